#pragma once
// The start-up window: the display check, then the splash picture whose one spot opens the board.
#include "kit/Layout.h"
#include "kit/PictureBox.h"
#include "kit/WindowLife.h"

#include <QWidget>

// The one message the start-up can give: the game's layout is drawn for small fonts only.
extern const char* const kLargeFontsMessage;

class FrmSplash : public QWidget {
    Q_OBJECT
public:
    FrmSplash();
    bool IsUnloaded() const { return life_->Unloaded(); }

    // False when the display check refused the screen and the program must end.
    bool Started() const { return started_; }

    QLabel* lbl_splash = nullptr;
    PictureBox* Image1 = nullptr;

    // The spot's click: the splash goes for good and the board takes over.
    void Image1_Click();

signals:
    // The player passed the splash: the board is to show.
    void Played();

protected:
    void paintEvent(QPaintEvent*) override;
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void Form_Load();
    void Form_Activate();
    void Unload();
    WindowLife* life_;
    QPixmap art_;
    bool started_ = false;
};

// The splash picture at `dpr`: the one shipped beside the game (splash.png, splash@2x.png) when it
// is there and whole, otherwise drawn.
QPixmap SplashArt(qreal dpr);

// The display check value: 1440 / pixels per inch, rounded half to even.
int DisplayCheckValue(double logicalDpi);
