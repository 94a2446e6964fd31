#pragma once
// The help window: the rules page and the about page with the link to our web site.
#include "help/HelpText.h"
#include "kit/Layout.h"
#include "kit/PictureBox.h"
#include "kit/WindowLife.h"

#include <QByteArray>
#include <QDialog>
#include <array>

class QPlainTextEdit;

// The web site the about page links to.
extern const char* const kWebAddress;

class FrmHelp : public QDialog {
    Q_OBJECT
public:
    enum Page { kRulesPage = 0, kAboutPage = 1 };
    // Opens on `page`, modal over `owner`.
    FrmHelp(QWidget* owner, int page);
    bool IsUnloaded() const { return life_->Unloaded(); }
    // Shows the window modally and returns once it has closed.
    void ShowModal() { life_->ShowModal(); }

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
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void Form_Load();
    void Form_Activate();
    void ShowRules();
    void ShowAbout();
    void Unload() { life_->Unload(); }
    int page_ = kRulesPage;
    WindowLife* life_;
    bool urlPressed_ = false;
};
