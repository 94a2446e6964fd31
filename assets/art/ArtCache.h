#pragma once
// The game's artwork, kept for the whole run once drawn. Unlike QPixmapCache, nothing here is
// ever dropped: a picture the game has paid for is never drawn twice for the same ratio.
#include <QPixmap>
#include <QString>
#include <functional>

namespace Art {

// The picture stored under `name` at `dpr`, drawn with `draw` the first time it is asked for.
QPixmap Kept(const QString& name, qreal dpr, const std::function<QPixmap()>& draw);
// Whether the picture under `name` at `dpr` has been drawn.
bool IsKept(const QString& name, qreal dpr);

} // namespace Art
