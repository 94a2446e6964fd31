#include "help/frm_help.h"

#include "assets/art/Art.h"
#include "core/GameFiles.h"
#include "core/Platform.h"
#include "kit/KeyboardAndAccess.h"
#include "kit/WindowPlacement.h"

#include <QFontMetrics>
#include <QIcon>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QUrl>

const char* const kWebAddress = "https://quarlow.example.org/";

namespace {
enum : int { kRules = 0, kOK = 4, kAbout = 5 };
} // namespace

FrmHelp::FrmHelp(QWidget* owner, int page)
    : QDialog(owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      page_(page), life_(new WindowLife(this, WindowLife::Framed, [this] { Form_Activate(); })) {
    Form_Load();
}

void FrmHelp::Form_Load() {
    setWindowTitle(QStringLiteral("Quarlow - Help"));
    // No icon of its own, and not the board's either (a window without one inherits it).
    QPixmap noIcon(16, 16);
    noIcon.fill(Qt::transparent);
    setWindowIcon(QIcon(noIcon));
    setModal(true);
    // Laid out for a window with a title bar and a menu bar; this one has neither a menu nor a
    // full title bar, so the client area is that much taller and the text box reaches into it.
    const FrameMetrics f = Sys().Frames();
    setFixedSize(441, 281 + f.menuHeight + f.captionHeight - f.toolCaptionHeight);

    txt_help = new QPlainTextEdit(this);
    txt_help->setReadOnly(true);
    // Selectable and scrollable from the keyboard too, but never editable.
    txt_help->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    txt_help->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txt_help->setFont(GameFont(8.25, false));

    lbl_splash = new QLabel(this);
    lbl_splash->setGeometry(1, 1, 0, 0);
    lbl_splash->setCursor(Art::LinkCursor());

    const qreal dpr = ArtRatio(this);
    img_help2 = new PictureBox(this, {308, 25, 104, 148});
    img_help2->SetStretch(true);
    img_help2->SetPicture(Art::Illustration(dpr));
    btn_help[kRules] = MakeButton(this, {300, 214, 127, 23}, QStringLiteral("Rules"));
    btn_help[kAbout] = MakeButton(this, {300, 243, 127, 23}, QStringLiteral("About"));
    btn_help[kOK] = MakeButton(this, {300, 270, 127, 23}, QStringLiteral("OK"));
    for (const int i : {kRules, kAbout, kOK}) {
        btn_help[i]->setAutoDefault(false);
        connect(btn_help[i], &QPushButton::clicked, this, [this, i] { btn_help_Click(i); });
    }
    txt_help->setGeometry(5, 8, 281, 292);
    img_logo = new PictureBox(this, {295, 58, 140, 102});
    img_logo->SetStretch(true);
    img_logo->SetPicture(Art::Logo(dpr));
    img_logo->hide();

    QFont linkFont = GameFont(8.25, true);
    linkFont.setUnderline(true);
    const QString host = QUrl(QString::fromLatin1(kWebAddress)).host();
    QRect urlBox(315, 162, 93, 18);
    // A host name wider than the box grows it about its centre rather than being cut off.
    const int needed = QFontMetrics(linkFont).horizontalAdvance(host) + 4;
    if (needed > urlBox.width())
        urlBox.adjust(-(needed - urlBox.width() + 1) / 2, 0, (needed - urlBox.width()) / 2, 0);
    lbl_url = MakeLabel(this, urlBox, host, Qt::AlignHCenter | Qt::AlignTop, linkFont);
    QPalette pal = lbl_url->palette();
    pal.setColor(QPalette::WindowText, QColor(0, 0, 255));
    lbl_url->setPalette(pal);
    lbl_url->setCursor(lbl_splash->cursor());
    lbl_url->installEventFilter(this);
    lbl_url->hide();
    MakeKeyboardLink(lbl_url, [this] { lbl_url_Click(); });
    lbl_url->setAccessibleDescription(QStringLiteral("Our web site"));
    txt_help->setAccessibleName(QStringLiteral("Help text"));
    img_help2->SetSpokenName(QStringLiteral("Illustration"));
    img_logo->SetSpokenName(QStringLiteral("Quarlow logo"));

    CentreOnScreen(this);
}

// Once, after the first showing: a page chosen with the buttons stays when the window is
// merely re-activated, for example after the link's message box.
void FrmHelp::Form_Activate() {
    btn_help[kOK]->setFocus();
    if (page_ == kRulesPage)
        ShowRules();
    else if (page_ == kAboutPage)
        ShowAbout();
}

// The buttons are not default buttons (no default frame); Return presses the one that has the
// focus, or "OK".
void FrmHelp::keyPressEvent(QKeyEvent* e) {
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) &&
        (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        auto* focused = qobject_cast<QPushButton*>(focusWidget());
        QPushButton* target = focused && focused->isVisible() ? focused : btn_help[kOK];
        if (!e->isAutoRepeat()) target->click();
        return;
    }
    QDialog::keyPressEvent(e);
}

// The close box closes the window as "OK" does.
void FrmHelp::reject() {
    Unload();
}

void FrmHelp::btn_help_Click(int index) {
    switch (index) {
    case kRules:
        ShowRules();
        break;
    case kAbout:
        ShowAbout();
        break;
    case kOK:
        Unload();
        break;
    default:
        break;
    }
}

void FrmHelp::ShowRules() {
    DisplayHelp(QStringLiteral("rules.txt"));
    img_help2->show();
    img_logo->hide();
    lbl_url->hide();
}

void FrmHelp::ShowAbout() {
    DisplayHelp(QStringLiteral("brindt.txt"));
    img_help2->hide();
    img_logo->show();
    lbl_url->show();
}

void FrmHelp::DisplayHelp(const QString& fileName) {
    // Read afresh every time, so an edited page shows its new text at once.
    txt_help->setPlainText(ReadHelpFile(GameFile(QStringLiteral("\\") + fileName)));
    txt_help->moveCursor(QTextCursor::Start);
    txt_help->verticalScrollBar()->setValue(0);
}

QString FrmHelp::ReadHelpFile(const QString& path) {
    return ReadHelpText(path);
}

bool FrmHelp::eventFilter(QObject* watched, QEvent* e) {
    if (watched == lbl_url &&
        (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonRelease)) {
        const auto* m = static_cast<QMouseEvent*>(e);
        if (m->button() != Qt::LeftButton) return false;
        if (e->type() == QEvent::MouseButtonPress) {
            urlPressed_ = true;
        } else {
            // A click is a press and a release both on the link.
            const bool click = urlPressed_ && lbl_url->rect().contains(m->position().toPoint());
            urlPressed_ = false;
            if (click) lbl_url_Click();
        }
        return true;
    }
    return QDialog::eventFilter(watched, e);
}

void FrmHelp::lbl_url_Click() {
    if (IsUnloaded() || !lbl_url->isVisible()) return;
    if (!Sys().OpenUrl(QUrl(QString::fromLatin1(kWebAddress))))
        Sys().MessageBox(this, QStringLiteral("oops, unable to link you there"));
}
