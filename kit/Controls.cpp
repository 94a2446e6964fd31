#include "kit/Controls.h"

#include "core/Module1.h"
#include "core/Platform.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QWindow>

PictureBox::PictureBox(QWidget* parent, QRect geometry) : QWidget(parent) {
    if (!geometry.isNull()) setGeometry(geometry);
}

void PictureBox::SetPicture(const QPixmap& p) {
    picture_ = p;
    update();
}

void PictureBox::SetFramed(bool on) {
    if (framed_ == on) return;
    framed_ = on;
    update();
}

void PictureBox::SetStretch(bool on) {
    stretch_ = on;
    update();
}

void PictureBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (!picture_.isNull()) {
        if (stretch_) {
            p.setRenderHint(QPainter::SmoothPixmapTransform);
            p.drawPixmap(rect(), picture_);
        } else {
            const QSize s = picture_.deviceIndependentSize().toSize();
            p.drawPixmap((width() - s.width()) / 2, (height() - s.height()) / 2, picture_);
        }
    }
    if (framed_) {
        p.setPen(QPen(Qt::black, 1));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void PictureBox::mousePressEvent(QMouseEvent* e) {
    down_ = true;
    emit pressed(e->button());
}

void PictureBox::mouseReleaseEvent(QMouseEvent* e) {
    const bool inside = rect().contains(e->position().toPoint());
    const bool wasDown = down_;
    down_ = false;
    emit released(e->button(), inside);
    if (wasDown && inside) emit clicked();
}

QFont GameFont(qreal pointSize, bool bold) {
    QFont f;
    f.setFamilies(
        {QStringLiteral("Liberation Sans"), QStringLiteral("Arial"), QStringLiteral("DejaVu Sans")});
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(pointSize);
    f.setBold(bold);
    return f;
}

QLabel* MakeLabel(QWidget* parent, QRect geometry, const QString& text, Qt::Alignment align,
                  const QFont& font) {
    auto* l = new QLabel(text, parent);
    l->setGeometry(geometry);
    l->setAlignment(align);
    l->setFont(font);
    l->setAttribute(Qt::WA_TranslucentBackground);
    return l;
}

QPushButton* MakeButton(QWidget* parent, QRect geometry, const QString& text) {
    auto* b = new QPushButton(text, parent);
    b->setGeometry(geometry);
    b->setFont(GameFont(8.25, false));
    return b;
}

QPixmap LoadHeaderPicture(int n) {
    QByteArray bytes;
    Sys().ReadFile(GameFile(QStringLiteral("\\sound\\%1.gif").arg(n)), bytes);
    return QPixmap::fromImage(LoadGamePicture(bytes));
}

void CentreOnScreen(QWidget* w) {
    const QScreen* s = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    if (!s) return;
    const QRect g = s->geometry();
    const QSize size =
        w->frameGeometry().size().isValid() && w->isVisible() ? w->frameGeometry().size() : w->size();
    w->move(g.x() + (g.width() - size.width()) / 2, g.y() + (g.height() - size.height()) / 2);
}

void CentreWhenFramed(QWidget* w) {
    QTimer::singleShot(0, w, [w] {
        if (w->isVisible() && w->frameGeometry().size() != w->size()) CentreOnScreen(w);
    });
}

qreal ArtRatio(const QWidget* w) {
    const QScreen* s = w && w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    return s ? s->devicePixelRatio() : 1.0;
}

GameDialog::GameDialog(const QString& title) : QDialog(nullptr, Qt::Dialog | Qt::FramelessWindowHint) {
    setWindowTitle(title);
    setFixedSize(378, 278);
    setModal(true);
    setAttribute(Qt::WA_DeleteOnClose, false);
}

void GameDialog::SetBackground(const QPixmap& p) {
    background_ = p;
    update();
}

void GameDialog::ShowModal() {
    if (unloaded_ || ProgramEnding) return;
    exec();
}

void GameDialog::Unload() {
    if (unloaded_) return;
    unloaded_ = true;
    Form_Unload();
    done(QDialog::Accepted);
    hide();
    deleteLater();
}

void GameDialog::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (!background_.isNull()) p.drawPixmap(0, 0, background_);
}

void GameDialog::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (!activated_) {
        activated_ = true;
        // After the dialog is on screen and its modal loop is running, as a window that has
        // just become active would see it.
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (!unloaded_) Form_Activate();
            },
            Qt::QueuedConnection);
    }
}

void GameDialog::closeEvent(QCloseEvent* e) {
    // No close box: only the dialog's own buttons close it.
    if (!unloaded_) e->ignore();
}

void GameDialog::reject() {}
