#pragma once
// The keys that move through a chart's points, oldest to newest: ← → one, PageUp PageDown ten,
// Home End the ends.
#include <cstddef>
#include <optional>

#include <Qt>

namespace kibiki::ui {

// The point chosen after nKey from nChosen among nCount points; none for another key or no point.
inline std::optional<std::size_t> ChartPointAfterKey(int nKey, std::size_t nChosen, std::size_t nCount) {
    if (nCount == 0) return std::nullopt;
    const std::size_t nLast = nCount - 1;
    auto back = [&](std::size_t n) { return nChosen > n ? nChosen - n : 0; };
    auto on = [&](std::size_t n) { return nChosen + n < nLast ? nChosen + n : nLast; };
    switch (nKey) {
        case Qt::Key_Left: return back(1);
        case Qt::Key_Right: return on(1);
        case Qt::Key_PageUp: return back(10);
        case Qt::Key_PageDown: return on(10);
        case Qt::Key_Home: return std::size_t{0};
        case Qt::Key_End: return nLast;
        default: return std::nullopt;
    }
}

}  // namespace kibiki::ui
