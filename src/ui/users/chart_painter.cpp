/*
 * Draws the pieces shared by the progress charts through a caller's QPainter during one paint
 * pass. The painter, palette and font metrics are held by reference, so a ChartPainter must not
 * outlive them. The caller supplies the value-to-pixel mappings, yOf and xOf, so no scale is known
 * here. Legend keeps state between calls, moving m_nLegendX past each entry.
 */
#include "ui/users/chart_painter.h"

#include <QPalette>
#include <algorithm>
#include <cmath>

namespace kibiki {

ChartPainter::ChartPainter(QPainter& p, const QPalette& palette, const QFontMetrics& fm, const QRect& plot,
                           int nWidth)
    : m_p(p), m_palette(palette), m_fm(fm), m_plot(plot), m_nWidth(nWidth), m_nLegendX(plot.left()) {}

void ChartPainter::Legend(const QColor& colour, Mark mark, const QString& text) {
    const int x = m_nLegendX;
    // The mark is centred on the text line whose baseline is 4 + ascent.
    const int y = 4 + m_fm.height() / 2;
    m_p.setPen(QPen(colour, 2));
    switch (mark) {
        case Mark::Line: m_p.drawLine(x, y, x + 14, y); break;
        case Mark::Dot:
            m_p.setBrush(colour);
            m_p.drawEllipse(QPointF(x + 7, y), 3, 3);
            break;
        case Mark::Square:
            m_p.setBrush(colour);
            m_p.drawRect(QRectF(x + 4, y - 3, 6, 6));
            break;
    }
    m_p.setBrush(Qt::NoBrush);
    m_p.setPen(m_palette.color(QPalette::Text));
    m_p.drawText(x + 18, 4 + m_fm.ascent(), text);
    // The 14-pixel mark plus a 4-pixel gap come before the text, and 14 pixels separate entries.
    // For example, x 40 with text 50 pixels wide puts the next entry at 122.
    m_nLegendX = x + 18 + m_fm.horizontalAdvance(text) + 14;
}

void ChartPainter::LeftAxis(const std::vector<double>& ticks, const std::function<double(double)>& yOf,
                            const QColor& colour, int nLeft) {
    for (const double v : ticks) {
        const int y = int(std::lround(yOf(v)));
        m_p.setPen(QPen(m_palette.color(QPalette::Midlight), 1, Qt::DotLine));
        m_p.drawLine(m_plot.left(), y, m_plot.right(), y);
        m_p.setPen(colour);
        // The label box starts right of the sideways title column. With font height 16 and nLeft
        // 60 it spans x 18 to 56, right-aligned.
        m_p.drawText(QRect(m_fm.height() + 2, y - m_fm.height() / 2, nLeft - m_fm.height() - 6, m_fm.height()),
                     Qt::AlignRight | Qt::AlignVCenter, QString::number(v));
    }
}

void ChartPainter::RightAxis(const std::vector<double>& ticks, const std::function<double(double)>& yOf,
                             const QColor& colour, int nRight) {
    // Only short tick marks are drawn here, 3 pixels in from the plot's right edge, so one pen
    // serves every tick.
    m_p.setPen(colour);
    for (const double v : ticks) {
        const int y = int(std::lround(yOf(v)));
        m_p.drawLine(m_plot.right() - 3, y, m_plot.right(), y);
        m_p.drawText(QRect(m_plot.right() + 4, y - m_fm.height() / 2, nRight - m_fm.height() - 6, m_fm.height()),
                     Qt::AlignLeft | Qt::AlignVCenter, QString::number(v));
    }
}

void ChartPainter::AxisTitles(const QColor& left, const QString& leftText, const QColor& right,
                              const QString& rightText) {
    const auto sideways = [&](int cx, int angle, const QColor& c, const QString& s) {
        m_p.save();
        m_p.setPen(c);
        // The origin moves to the title column's centre at the plot's vertical middle. The rotated
        // text is then centred in a box as long as the plot is high.
        m_p.translate(cx, m_plot.center().y());
        m_p.rotate(angle);
        m_p.drawText(QRect(-m_plot.height() / 2, -m_fm.height() / 2, m_plot.height(), m_fm.height()), Qt::AlignCenter,
                     s);
        m_p.restore();
    };
    sideways(m_fm.height() / 2 + 1, -90, left, leftText);
    // -90 degrees reads upward on the left. The right title mirrors it at the widget's right edge,
    // reading downward.
    sideways(m_nWidth - m_fm.height() / 2 - 1, 90, right, rightText);
}

void ChartPainter::DateTicks(const std::vector<DateTick>& ticks, const std::function<double(std::int64_t)>& xOf) {
    const int nLabelWidth = DateLabelWidth(m_fm);
    for (const DateTick& t : ticks) {
        const int cx = int(std::lround(xOf(t.nMinute)));
        m_p.setPen(QPen(m_palette.color(QPalette::Midlight), 1, Qt::DotLine));
        m_p.drawLine(cx, m_plot.top(), cx, m_plot.bottom());
        m_p.setPen(m_palette.color(QPalette::Text));
        QRect r(cx - nLabelWidth / 2, m_plot.bottom() + 3, nLabelWidth, m_fm.height());
        // Labels are kept inside the widget. For example, a tick at x 10 with an 80-pixel label
        // would start at -30, so it moves to 0.
        if (r.left() < 0) r.moveLeft(0);
        if (r.right() > m_nWidth) r.moveRight(m_nWidth);
        m_p.drawText(r, Qt::AlignCenter, QString::fromStdString(t.strLabel));
    }
}

void ChartPainter::PlotFrame(bool bFocused) {
    m_p.setPen(bFocused ? QPen(m_palette.color(QPalette::Highlight), 2) : QPen(m_palette.color(QPalette::Mid)));
    m_p.drawRect(m_plot);
}

void ChartPainter::ChosenPoint(double x, std::initializer_list<double> ys) {
    // Clipping stays off after this returns, for anything drawn later.
    m_p.setClipping(false);  // a ring on a point at the plot's edge is drawn whole
    m_p.setPen(QPen(m_palette.color(QPalette::Highlight), 1, Qt::DashLine));
    m_p.drawLine(QPointF(x, m_plot.top()), QPointF(x, m_plot.bottom()));
    m_p.setPen(QPen(m_palette.color(QPalette::Text), 2));
    m_p.setBrush(Qt::NoBrush);
    for (double y : ys) m_p.drawEllipse(QPointF(x, y), 6, 6);
}

int ChartPainter::DateLabelWidth(const QFontMetrics& fm) {
    // The label width is the wider of the sample text and WidestTickLabel, plus 16 pixels of
    // margin.
    return std::max(fm.horizontalAdvance(QStringLiteral("2026/12")),
                    fm.horizontalAdvance(QString::fromUtf8(WidestTickLabel()))) +
           16;
}

}  // namespace kibiki
