#include "shell/frm_splash.h"

#include "assets/art/Art.h"
#include "core/Cards.h"
#include "core/GameFiles.h"
#include "core/Platform.h"
#include "core/Sound.h"
#include "core/Waiting.h"
#include "kit/GamePicture.h"
#include "kit/WindowPlacement.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPainter>

const char* const kLargeFontsMessage =
    "Your video display is set to LARGE FONTS. This application requires a setting of Small Fonts. Right "
    "click on your desktop, select PROPERTIES,then SETTINGS. Change Fonts from Large to Small, then click on "
    "the APPLY button.";

namespace {
// The value a large-fonts display gives (120 pixels per inch, and every density from 116 to 125).
constexpr int kLargeFonts = 12;

// The splash picture as drawn when the game was built (tools/make_splash), for the two ratios it
// is shipped at; null at any other ratio, or when the file is missing or damaged.
QPixmap ShippedSplash(qreal dpr) {
    const char* name = dpr == 1 ? "splash.png" : dpr == 2 ? "splash@2x.png" : nullptr;
    if (!name) return {};
    QByteArray bytes;
    if (!Sys().ReadFile(GameFile(QString::fromLatin1(name)), bytes)) return {};
    QImage image = LoadGamePicture(bytes, "PNG");
    if (image.size() != QSize(440, 363) * dpr) return {};
    image.setDevicePixelRatio(dpr);
    return QPixmap::fromImage(std::move(image));
}
} // namespace

// Reading the picture costs far less than drawing it, which start-up would otherwise wait for.
QPixmap SplashArt(qreal dpr) {
    QPixmap shipped = ShippedSplash(dpr);
    return shipped.isNull() ? Art::Splash(dpr) : shipped;
}

int DisplayCheckValue(double dpi) {
    // A screen that reports no usable density is let through rather than refused.
    if (!(dpi > 0)) return 0;
    const double t = 1440.0 / dpi;
    if (t >= 32767) return 32767;
    return int(RoundHalfEven(t));
}

FrmSplash::FrmSplash()
    : QWidget(nullptr, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      life_(new WindowLife(this, WindowLife::Framed, [this] { Form_Activate(); })) {
    Form_Load();
}

void FrmSplash::Form_Load() {
    setWindowTitle(QStringLiteral("Quarlow"));
    // Laid out for an ordinary title bar; the thin tool bar leaves the client area that much taller.
    const FrameMetrics f = Sys().Frames();
    setFixedSize(441, 361 + f.captionHeight - f.toolCaptionHeight);
    setAutoFillBackground(true);
    QPalette pal = palette();
    // The spare strip below the artwork takes the colour of the artwork's outer frame line.
    pal.setColor(QPalette::Window, QColor(30, 13, 3));
    setPalette(pal);

    lbl_splash = new QLabel(this);
    lbl_splash->setGeometry(1, 1, 0, 0);
    lbl_splash->setCursor(Art::LinkCursor());
    Image1 = new PictureBox(this, {378, 309, 59, 51});
    // On a screen too small for it, the spot that opens the game stays on the screen.
    CentreOnScreen(this, Image1->geometry());
    life_->KeepOnScreen(Image1->geometry());

    const int t = DisplayCheckValue(Sys().DesktopDpi());
    Image1->setCursor(lbl_splash->cursor());
    connect(Image1, &PictureBox::clicked, this, &FrmSplash::Image1_Click);
    Image1->SetControl(QAccessible::Button);
    Image1->SetSpokenName(QStringLiteral("Play"));

    if (t == kLargeFonts) {
        // Before any window shows: the message, then the program ends without the board.
        Sys().MessageBox(nullptr, QString::fromLatin1(kLargeFontsMessage));
        Unload();
        return;
    }
    art_ = SplashArt(ArtRatio(this));
    started_ = true;
}

void FrmSplash::Form_Activate() {
    PlayWaveFile(GameFile(QStringLiteral("\\SOUND\\8STRBEL.WAV")));
}

void FrmSplash::Image1_Click() {
    if (IsUnloaded() || !started_) return;
    Unload();
    emit Played();
}

// Return or Space passes the splash as a click on its spot does.
void FrmSplash::keyPressEvent(QKeyEvent* e) {
    const int key = e->key();
    if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) && !e->isAutoRepeat()) {
        Image1_Click();
        return;
    }
    QWidget::keyPressEvent(e);
}

void FrmSplash::Unload() {
    // Hidden rather than closed: closing the splash means ending the program.
    if (life_->Unload()) deleteLater();
}

void FrmSplash::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (!art_.isNull()) p.drawPixmap(0, 0, art_);
}

void FrmSplash::closeEvent(QCloseEvent* e) {
    // Closed through the window system instead of the spot: nothing is left to play with, so
    // the program ends rather than waiting on.
    e->accept();
    if (!life_->Unload()) return;
    deleteLater();
    EndProgram();
}
