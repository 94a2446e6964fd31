/*
 * Builds the game's fixed-pixel pieces: a sans-serif font, translucent labels and buttons placed
 * at given rectangles, header pictures read beside the program, and the pixel ratio that artwork
 * is drawn at.
 */
#include "kit/Layout.h"

#include "core/GameFiles.h"
#include "core/Platform.h"
#include "kit/GamePicture.h"

#include <QGuiApplication>
#include <QScreen>

QFont GameFont(qreal pointSize, bool bold) {
    QFont f;
    // The families are tried in order; the style hint picks a sans-serif face when none is
    // installed.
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

qreal ArtRatio(const QWidget* w) {
    // A null widget, or one not yet on a screen, is measured on the primary screen; with no screen
    // at all the ratio is 1.
    const QScreen* s = w && w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    return s ? s->devicePixelRatio() : 1.0;
}
