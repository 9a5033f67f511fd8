/*
 * A hand-drawn vertical progress bar. setRange and setValue keep the value clamped inside the
 * range and call update only when something changed. paintEvent draws a framed box and fills it
 * from the bottom in proportion to where the value sits in the range.
 */
#include "ui/app/progress_bar.h"

#include <QPainter>
#include <QPalette>
#include <algorithm>

namespace kibiki::ui {

CProgressBar::CProgressBar(QWidget* pParent) : QWidget(pParent) {
    setFocusPolicy(Qt::NoFocus);
    // It fills all of itself: a new question's bar repaints without the form behind it.
    setAttribute(Qt::WA_OpaquePaintEvent, true);
}

void CProgressBar::setRange(int nLower, int nUpper) {
    // An upper bound below the lower one collapses the range to a single point, so the span is
    // never negative.
    nUpper = std::max(nLower, nUpper);
    const int nValue = std::clamp(m_nValue, nLower, nUpper);
    if (nLower == m_nLower && nUpper == m_nUpper && nValue == m_nValue) return;
    m_nLower = nLower;
    m_nUpper = nUpper;
    m_nValue = nValue;
    update();
}

void CProgressBar::setValue(int nValue) {
    nValue = std::clamp(nValue, m_nLower, m_nUpper);
    if (nValue == m_nValue) return;
    m_nValue = nValue;
    update();
}

void CProgressBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect outer = rect();
    p.fillRect(outer, palette().color(QPalette::Base));
    p.setPen(QColor(0x64, 0x64, 0x64));
    p.drawRect(outer.adjusted(0, 0, -1, -1));
    const QRect inner = outer.adjusted(2, 2, -2, -2);
    const int nSpan = m_nUpper - m_nLower;
    if (nSpan <= 0 || m_nValue <= m_nLower || inner.height() <= 0) return;
    // Filled from the bottom, in whole pixels.
    const int h = static_cast<int>(static_cast<long long>(inner.height()) * (m_nValue - m_nLower) / nSpan);
    p.fillRect(QRect(inner.left(), inner.bottom() - h + 1, inner.width(), h), QColor(0x06, 0xB0, 0x25));
}

}  // namespace kibiki::ui
