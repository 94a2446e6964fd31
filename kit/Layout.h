#pragma once
// Text, labels, buttons and pictures placed in pixels as the game's layout gives them.
#include <QFont>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

// The game's sans-serif text at the given point size.
QFont GameFont(qreal pointSize, bool bold);

QLabel* MakeLabel(QWidget* parent, QRect geometry, const QString& text, Qt::Alignment align,
                  const QFont& font);
QPushButton* MakeButton(QWidget* parent, QRect geometry, const QString& text);

// Header picture n of the dialogs ("\sound\<n>.gif" beside the program); null when the file
// is missing, not a picture or damaged.
QPixmap LoadHeaderPicture(int n);

// The device pixel ratio the artwork of `w` is drawn at.
qreal ArtRatio(const QWidget* w);
