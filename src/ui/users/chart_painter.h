#pragma once
// What the progress charts paint alike: the legend along the top, a value axis on each side with
// its title turned sideways, and the dates under the plot.
#include <QColor>
#include <QFontMetrics>
#include <QPainter>
#include <QRect>
#include <QString>
#include <functional>
#include <initializer_list>
#include <vector>

#include "progress/chart_axes.h"

namespace kibiki {

class ChartPainter {
public:
    // nWidth: the widget's; plot: the frame the values are drawn in.
    ChartPainter(QPainter& p, const QPalette& palette, const QFontMetrics& fm, const QRect& plot, int nWidth);

    enum class Mark { Dot, Square, Line };
    // The next legend entry, left to right from the plot's left edge.
    void Legend(const QColor& colour, Mark mark, const QString& text);

    // Ticks on the left with a light grid across the plot (nLeft: the room left of the plot), or
    // short ticks on the right (nRight: the room right of it); yOf maps a value to its pixel row.
    void LeftAxis(const std::vector<double>& ticks, const std::function<double(double)>& yOf, const QColor& colour,
                  int nLeft);
    void RightAxis(const std::vector<double>& ticks, const std::function<double(double)>& yOf, const QColor& colour,
                   int nRight);
    // The axes' titles, read upwards on the left and downwards on the right.
    void AxisTitles(const QColor& left, const QString& leftText, const QColor& right, const QString& rightText);

    // Dates under the plot with a light line up through it; xOf maps a minute to its column.
    void DateTicks(const std::vector<DateTick>& ticks, const std::function<double(std::int64_t)>& xOf);

    // The plot's frame: in the highlight colour and thicker while the keys move through the points.
    void PlotFrame(bool bFocused);
    // The point the keys chose: a dashed line up through the plot at x, a ring at each of ys,
    // drawn over the painter's clipping.
    void ChosenPoint(double x, std::initializer_list<double> ys);

    // The room one date label takes, so that labels never touch.
    static int DateLabelWidth(const QFontMetrics& fm);

private:
    QPainter& m_p;
    const QPalette& m_palette;
    const QFontMetrics& m_fm;
    QRect m_plot;
    int m_nWidth;
    int m_nLegendX;
};

}  // namespace kibiki
