#pragma once
// A numbered set of pictures, each drawn the first time it is asked for and kept from then on.
// A window can hold every picture it may show without paying for the ones it never shows; a
// copy handed out shares the one drawing, so it compares equal (cacheKey) to the set's entry.
#include <QPixmap>
#include <array>
#include <cstddef>
#include <functional>

namespace Art {

template <std::size_t N> class Set {
public:
    using Draw = std::function<QPixmap(int n)>;

    // Forgets what was drawn; later requests draw with `draw`.
    void SetDraw(Draw draw) {
        draw_ = std::move(draw);
        pictures_.fill(QPixmap());
    }
    const QPixmap& operator[](std::size_t n) const {
        QPixmap& p = pictures_.at(n);
        if (p.isNull() && draw_) p = draw_(int(n));
        return p;
    }
    static constexpr std::size_t size() { return N; }

private:
    Draw draw_;
    mutable std::array<QPixmap, N> pictures_;
};

} // namespace Art
