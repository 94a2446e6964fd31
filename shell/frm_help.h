#pragma once
// The help window: the rules page and the about page with the link to our web site.
#include "shell/Controls.h"

#include <QDialog>
#include <array>

class QPlainTextEdit;

// The web site the about page links to.
extern const char* const kWebAddress;

class FrmHelp : public QDialog {
    Q_OBJECT
public:
    FrmHelp();
    bool IsUnloaded() const { return unloaded_; }
    void ShowModal();

    QPlainTextEdit* txt_help = nullptr;
    PictureBox* img_help2 = nullptr;
    PictureBox* img_logo = nullptr;
    QLabel* lbl_url = nullptr;
    std::array<QPushButton*, 6> btn_help{}; // 0 "Rules", 5 "About", 4 "OK"
    QLabel* lbl_splash = nullptr;

    void btn_help_Click(int index);
    void DisplayHelp(const QString& fileName);
    static QString ReadHelpFile(const QString& path);
    void lbl_url_Click();

protected:
    void showEvent(QShowEvent* e) override;
    void reject() override;

private:
    void Form_Activate();
    void ShowRules();
    void ShowAbout();
    bool unloaded_ = false;
};

extern Form<FrmHelp> frm_help;
