#pragma once
// The notice that a track holds five or more cards of one suit and must be dealt again.
#include "kit/GameDialog.h"
#include "kit/Layout.h"

class FrmRedeal : public GameDialog {
    Q_OBJECT
public:
    // `suit` is the suit the track holds too many of.
    FrmRedeal(QWidget* owner, int suit);

    QLabel* lbl_message1 = nullptr;
    QLabel* lbl_message2 = nullptr;
    QPushButton* btn_OK = nullptr;

    void btn_OK_Click();

protected:
    void Form_Activate() override;
};
