/*
 * Draws a learner's speed and accuracy for each run of one lesson over time, and lets the learner
 * pick runs by arrow key or by pointer. CProgressChart holds the series and the records it came
 * from. Layout rebuilds a Frame from the widget's current size and font for every paint, tip
 * lookup and point lookup, so no geometry is kept between calls. CProgressPage fills a lesson
 * combo box from the history and opens the lesson practised last. On each choice it builds a
 * series, hands it to the chart with the shared records and shows the chart's summary below.
 */
#include "ui/users/progress_chart.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QToolTip>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <set>
#include <utility>
#include <vector>

#include "ui/app/accessible.h"
#include "ui/app/point_tip.h"
#include "ui/app/qt_text.h"
#include "ui/users/chart_keys.h"
#include "ui/users/chart_painter.h"
#include "progress/chart_axes.h"
#include "progress/progress_summary.h"
#include "users/history_record.h"

namespace kibiki::ui {

namespace {

const QColor kSpeedColour(0, 90, 181), kAccuracyColour(220, 50, 32);  // apart without red-green

}  // namespace

// Where everything sits for the current size and series.
struct CProgressChart::Frame {
    QRect plot;
    // Widths of the margins left and right of the plot: each is the font height plus the widest
    // tick label on that side plus 10 pixels.
    int nLeft = 0, nRight = 0;
    ValueAxis speed, accuracy;
    // The minutes shown at the plot's left and right ends; Layout always leaves them at least 60
    // apart, so X never divides by zero.
    std::int64_t t0 = 0, t1 = 1;
    double X(std::int64_t nMinute) const {
        // Leaves an 8-pixel inset at each side so the end dots are not cut: with plot.left() 50
        // and width 300, t0 maps to 58 and t1 to 50+8+284 = 342.
        return plot.left() + 8 + double(nMinute - t0) / double(t1 - t0) * (plot.width() - 16);
    }
    // A linear map that puts speed.dLow on plot.bottom() and speed.dHigh one plot height above it.
    double YSpeed(double v) const { return plot.bottom() - (v - speed.dLow) / (speed.dHigh - speed.dLow) * plot.height(); }
    double YAccuracy(double v) const {
        return plot.bottom() - (v - accuracy.dLow) / (accuracy.dHigh - accuracy.dLow) * plot.height();
    }
};

// SetSeries({}) with no records makes the accessible description the empty summary, and Choose
// does nothing until a page supplies records. StrongFocus lets the arrow keys reach keyPressEvent,
// and mouse tracking delivers moves without a button held.
CProgressChart::CProgressChart(QWidget* pParent) : QWidget(pParent) {
    setObjectName(QStringLiteral("progress_chart"));
    setAccessibleName(QStringLiteral("速さと正確さのグラフ"));
    SetSeries({});
    setMinimumSize(240, 160);
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
}

// Series and records are replaced together, so tips and spoken text read the records the points
// came from. The summary is worked out once here for both the accessible description and the text
// of an empty plot.
void CProgressChart::SetSeries(ProgressSeries series, std::shared_ptr<const CHistoryRecords> pRecords) {
    m_series = std::move(series);
    m_pRecords = std::move(pRecords);
    m_strSummary = QString::fromStdString(ChartSummary(m_series));
    setAccessibleDescription(m_strSummary);
    // The chosen run resets to the newest point, or to 0 when there are no points.
    m_nChosen = m_series.aPoints.empty() ? 0 : m_series.aPoints.size() - 1;
    update();
}

// With no points or no records this does nothing, not even a repaint. Otherwise i is clamped to
// the last index, so a step past the end stays on the newest run.
void CProgressChart::Choose(std::size_t i) {
    const auto& pts = m_series.aPoints;
    if (pts.empty() || !m_pRecords) return;
    m_nChosen = std::min(i, pts.size() - 1);
    update();
    Announce(*this, QString::fromStdString(SpokenPoint(*m_pRecords, pts[m_nChosen])));
    // The tip is placed beside the chosen speed dot, using the layout for the current size.
    ShowTipBeside(*this, SpeedPoint(m_nChosen).toPoint(), QString::fromStdString(PointTip(*m_pRecords, pts[m_nChosen])));
}

void CProgressChart::keyPressEvent(QKeyEvent* pEvent) {
    // Keys that ChartPointAfterKey gives no index for go on to QWidget, so Tab and other keys keep
    // working.
    if (const auto next = ChartPointAfterKey(pEvent->key(), m_nChosen, m_series.aPoints.size())) Choose(*next);
    else QWidget::keyPressEvent(pEvent);
}

void CProgressChart::focusInEvent(QFocusEvent* pEvent) {
    QWidget::focusInEvent(pEvent);
    // Repaints so that the frame's focus look and the ring around the chosen run show.
    update();
}

void CProgressChart::focusOutEvent(QFocusEvent* pEvent) {
    QWidget::focusOutEvent(pEvent);
    // Hides any tip left by Choose, because its ring is no longer drawn once focus leaves.
    QToolTip::hideText();
    update();
}

// Order matters here. The step count comes from the height and the ticks from the steps. The
// margins come from the tick labels, so the plot rectangle is known last.
CProgressChart::Frame CProgressChart::Layout() const {
    Frame f;
    const QFontMetrics fm(font());
    const auto& pts = m_series.aPoints;
    // With no points the speed range is 0..0 and accuracy 0..100, and ValueAxisFor gets these as
    // they are.
    double sMin = 0, sMax = 0, aMin = 0, aMax = 100;
    if (!pts.empty()) {
        // Sentinels that the first point's values replace. The means are included so the mean
        // lines fall inside the range passed to the axes.
        sMin = aMin = 1e300;
        sMax = aMax = -1e300;
        for (const ProgressPoint& pt : pts) {
            sMin = std::min({sMin, pt.dSpeed, pt.dSpeedAverage});
            sMax = std::max({sMax, pt.dSpeed, pt.dSpeedAverage});
            aMin = std::min({aMin, pt.dAccuracy, pt.dAccuracyAverage});
            aMax = std::max({aMax, pt.dAccuracy, pt.dAccuracyAverage});
        }
        // The span is taken from the first and last points, so the points must run oldest first.
        f.t0 = pts.front().nMinute;
        f.t1 = pts.back().nMinute;
    }
    // Worked example: one run at minute 1000 gives 1000..1000, which is widened to 280..1720 so
    // the lone dot sits mid-plot. The empty case 0..1 becomes -720..721.
    if (f.t1 - f.t0 < 60) {  // one moment: a day around it
        f.t0 -= 12 * 60;
        f.t1 += 12 * 60;
    }
    const int nTop = fm.height() + 10;
    const int nBottom = fm.height() + 8;
    // A step for every two lines of text at most, so no two value labels touch.
    const int nSteps = std::clamp((height() - nTop - nBottom) / (2 * fm.height()), 2, 8);
    // Both axes get the same step count, with the bounds 0..kMaxAxisSpeed for speed and 0..100 for
    // accuracy.
    f.speed = ValueAxisFor(sMin, sMax, 0, kMaxAxisSpeed, nSteps);
    f.accuracy = ValueAxisFor(aMin, aMax, 0, 100, nSteps);
    int nSpeedLabel = 0, nAccuracyLabel = 0;
    for (double v : f.speed.aTicks) nSpeedLabel = std::max(nSpeedLabel, fm.horizontalAdvance(QString::number(v)));
    for (double v : f.accuracy.aTicks)
        nAccuracyLabel = std::max(nAccuracyLabel, fm.horizontalAdvance(QString::number(v)));
    f.nLeft = fm.height() + nSpeedLabel + 10;
    f.nRight = fm.height() + nAccuracyLabel + 10;
    // In a narrow widget this can be small or negative; paintEvent then draws nothing when the
    // plot is under 40 by 40.
    f.plot = QRect(f.nLeft, nTop, width() - f.nLeft - f.nRight, height() - nTop - nBottom);
    return f;
}

// Lays out afresh on each call, so the point matches the current size. The index i is not checked.
QPointF CProgressChart::SpeedPoint(std::size_t i) const {
    const Frame f = Layout();
    return {f.X(m_series.aPoints[i].nMinute), f.YSpeed(m_series.aPoints[i].dSpeed)};
}

QPointF CProgressChart::AccuracyPoint(std::size_t i) const {
    const Frame f = Layout();
    return {f.X(m_series.aPoints[i].nMinute), f.YAccuracy(m_series.aPoints[i].dAccuracy)};
}

// Without records there is no tip. Otherwise it looks for the dot nearest pos, testing both the
// speed dot and the accuracy dot of each run.
QString CProgressChart::TipAt(QPoint pos) const {
    if (!m_pRecords) return {};
    const Frame f = Layout();
    const auto& pts = m_series.aPoints;
    // Squared distance, so a dot counts only within a 6-pixel radius. Because the test is <=, a
    // later run at the same distance wins, so of stacked runs the newest one is shown.
    double best = 6.0 * 6.0;
    std::size_t nBest = pts.size();
    for (std::size_t i = 0; i < pts.size(); ++i) {
        const double x = f.X(pts[i].nMinute);
        // Runs more than 6 pixels away in x cannot be within the radius, so they are skipped
        // before any distance is computed.
        if (std::abs(x - pos.x()) > 6) continue;
        for (double y : {f.YSpeed(pts[i].dSpeed), f.YAccuracy(pts[i].dAccuracy)}) {
            const double d = (x - pos.x()) * (x - pos.x()) + (y - pos.y()) * (y - pos.y());
            if (d <= best) {
                best = d;
                nBest = i;
            }
        }
    }
    // If nBest still equals the size, no dot was near enough.
    return nBest < pts.size() ? QString::fromStdString(PointTip(*m_pRecords, pts[nBest])) : QString();
}

bool CProgressChart::event(QEvent* pEvent) {
    // ShowTipAt is tried first; only when it returns false does the event go on to QWidget.
    return ShowTipAt(this, pEvent, [this](QPoint pos) { return TipAt(pos); }) || QWidget::event(pEvent);
}

void CProgressChart::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QFontMetrics fm(font());
    const QColor text = palette().color(QPalette::Text);
    const auto& pts = m_series.aPoints;
    const Frame f = Layout();
    const QRect& plot = f.plot;
    // Below 40 pixels either way, only the auto-filled background shows.
    if (plot.width() < 40 || plot.height() < 40) return;

    ChartPainter chart(p, palette(), fm, plot, width());
    chart.Legend(kSpeedColour, ChartPainter::Mark::Dot, QStringLiteral("速度"));
    chart.Legend(kSpeedColour, ChartPainter::Mark::Line, QStringLiteral("速度(10回平均)"));
    chart.Legend(kAccuracyColour, ChartPainter::Mark::Dot, QStringLiteral("正解率"));
    chart.Legend(kAccuracyColour, ChartPainter::Mark::Line, QStringLiteral("正解率(10回平均)"));

    chart.PlotFrame(hasFocus());
    // With no runs, only the legend, the frame and the centred summary are drawn.
    if (pts.empty()) {
        p.setPen(text);
        p.drawText(plot, Qt::AlignCenter, m_strSummary);
        return;
    }

    // Value axes: speed left with a light grid, accuracy right; each ranged to its data.
    chart.LeftAxis(f.speed.aTicks, [&](double v) { return f.YSpeed(v); }, kSpeedColour, f.nLeft);
    chart.RightAxis(f.accuracy.aTicks, [&](double v) { return f.YAccuracy(v); }, kAccuracyColour, f.nRight);
    chart.AxisTitles(kSpeedColour, QStringLiteral("速度(%1)").arg(QString::fromUtf8(kKeysPerMinute)), kAccuracyColour,
                     QStringLiteral("正解率(%)"));

    // Dates on whole days, weeks or months, as many as fit without touching.
    const int nLabelWidth = ChartPainter::DateLabelWidth(fm);
    // Worked example: a plot 500 wide with date labels 60 wide asks for (500-16)/60 = 8 dates, and
    // never fewer than 1.
    chart.DateTicks(DateTicksFor(f.t0, f.t1, std::max(1, (plot.width() - 16) / nLabelWidth)).aTicks,
                    [&](std::int64_t m) { return f.X(m); });

    // Means as lines, broken across long pauses; each run as a dot. Years of practice put many
    // runs on one pixel: a line keeps one vertex a pixel column, a dot is drawn once a pixel.
    p.setClipRect(plot.adjusted(-4, -4, 4, 4));
    // One flag per point; a true flag means that run is not joined to the one before it.
    const std::vector<bool> breaks = MeanLineBreaks(pts);
    auto drawMean = [&](const QColor& c, auto yOf) {
        // Separate segments: Qt strokes one long zigzag polyline as a single self-crossing
        // shape, hundreds of times slower.
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(c, 2, Qt::SolidLine, Qt::FlatCap));
        std::vector<QLineF> segments;
        QPointF last;
        for (std::size_t i = 0; i < pts.size(); ++i) {
            const QPointF at(f.X(pts[i].nMinute), yOf(pts[i]));
            if (breaks[i]) {
                // A run that is broken from both neighbours has no segment, so it is drawn as a
                // point to stay visible.
                if (i + 1 == pts.size() || breaks[i + 1]) p.drawPoint(at);  // a run alone
            } else if (std::lround(last.x()) == std::lround(at.x()) && !segments.empty() &&
                       segments.back().p2() == last) {
                segments.back().setP2(at);
            } else {
                segments.emplace_back(last, at);
            }
            last = at;
        }
        // All segments are drawn in a single call.
        p.drawLines(segments.data(), static_cast<int>(segments.size()));
    };
    drawMean(kSpeedColour, [&](const ProgressPoint& pt) { return f.YSpeed(pt.dSpeedAverage); });
    drawMean(kAccuracyColour, [&](const ProgressPoint& pt) { return f.YAccuracy(pt.dAccuracyAverage); });
    auto drawDots = [&](const QColor& c, auto yOf) {
        // One dot painted once and stamped at every run: thousands of runs stay quick.
        const qreal dpr = devicePixelRatioF();
        QPixmap dot(QSize(7, 7) * dpr);
        dot.setDevicePixelRatio(dpr);
        dot.fill(Qt::transparent);
        {
            QPainter d(&dot);
            d.setRenderHint(QPainter::Antialiasing);
            d.setPen(Qt::NoPen);
            d.setBrush(c);
            d.drawEllipse(QPointF(3.5, 3.5), 2.5, 2.5);
        }
        // Rounded positions already stamped. A run landing on one of them is skipped, so the cost
        // follows the pixels covered rather than the number of runs.
        std::set<std::pair<long, long>> drawn;
        for (const ProgressPoint& pt : pts) {
            const QPointF at(f.X(pt.nMinute), yOf(pt));
            if (drawn.insert({std::lround(at.x()), std::lround(at.y())}).second)
                p.drawPixmap(at - QPointF(3.5, 3.5), dot);
        }
    };
    drawDots(kSpeedColour, [&](const ProgressPoint& pt) { return f.YSpeed(pt.dSpeed); });
    drawDots(kAccuracyColour, [&](const ProgressPoint& pt) { return f.YAccuracy(pt.dAccuracy); });
    // The ring marks both dots of the chosen run, and only while the chart has focus.
    if (hasFocus() && m_nChosen < pts.size()) {
        const ProgressPoint& pt = pts[m_nChosen];
        chart.ChosenPoint(f.X(pt.nMinute), {f.YSpeed(pt.dSpeed), f.YAccuracy(pt.dAccuracy)});
    }
}

// A label and combo box on top, the chart taking all extra height (stretch 1), and the summary
// below. SetRecords then fills the box and opens the first lesson.
CProgressPage::CProgressPage(std::shared_ptr<const CHistoryRecords> pRecords, QWidget* pParent) : QWidget(pParent) {
    auto* pLayout = new QVBoxLayout(this);
    pLayout->setContentsMargins(4, 4, 4, 4);
    pLayout->setSpacing(4);
    auto* pRow = new QHBoxLayout;
    auto* pLabel = new QLabel(QStringLiteral("レッスン"), this);
    m_pFilter = new QComboBox(this);
    m_pFilter->setObjectName(QStringLiteral("chart_filter"));
    m_pFilter->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    pLabel->setBuddy(m_pFilter);
    pRow->addWidget(pLabel);
    pRow->addWidget(m_pFilter);
    pRow->addStretch();
    pLayout->addLayout(pRow);
    m_pChart = new CProgressChart(this);
    pLayout->addWidget(m_pChart, 1);
    m_pSummary = new QLabel(this);
    m_pSummary->setObjectName(QStringLiteral("chart_summary"));
    m_pSummary->setWordWrap(true);
    pLayout->addWidget(m_pSummary);
    connect(m_pFilter, &QComboBox::currentIndexChanged, this, &CProgressPage::OnFilter);
    SetRecords(std::move(pRecords));
}

void CProgressPage::SetRecords(std::shared_ptr<const CHistoryRecords> pRecords) {
    // A null pointer becomes an empty history, so m_pRecords is never null after this.
    m_pRecords = pRecords ? std::move(pRecords) : std::make_shared<const CHistoryRecords>();
    m_aFilters.clear();
    // Signals are blocked while the box is rebuilt, so clearing and adding items do not reach
    // OnFilter. OnFilter is then called once at the end.
    const QSignalBlocker block(m_pFilter);
    m_pFilter->clear();
    // Each built-in mode and lesson the history holds, in mode then lesson order, then each
    // custom lesson by name.
    std::set<std::pair<int, int>> builtIn;
    for (const HistoryRecord& r : m_pRecords->Records())
        if (r.IsBuiltIn()) builtIn.insert({r.nMode, r.nLesson});
    for (const auto& [nMode, nLesson] : builtIn) {
        ProgressFilter f;
        f.nMode = nMode;
        f.nLesson = nLesson;
        m_aFilters.push_back(f);
        // Lesson names are CP932 and are converted for display.
        m_pFilter->addItem(FromCp932(BuiltInLessonName(nLesson, nMode)));
    }
    for (const std::string& name : m_pRecords->CustomNames()) {
        ProgressFilter f;
        f.bCustom = true;
        f.strCustomName = name;
        m_aFilters.push_back(f);
        m_pFilter->addItem(FromCp932(name));
    }
    // An empty history leaves the box disabled and nOpen at -1.
    m_pFilter->setEnabled(!m_aFilters.empty());
    // The lesson just practised first: it is the one the learner wants to see.
    int nOpen = m_aFilters.empty() ? -1 : 0;
    // If no filter matches, or no lesson practised last is found, the first entry stays chosen.
    if (ProgressFilter last; LastPractisedFilter(*m_pRecords, last))
        for (std::size_t i = 0; i < m_aFilters.size(); ++i) {
            const ProgressFilter& f = m_aFilters[i];
            if (f.bCustom == last.bCustom && f.nMode == last.nMode && f.nLesson == last.nLesson &&
                f.strCustomName == last.strCustomName)
                nOpen = static_cast<int>(i);
        }
    // An index of -1 leaves an empty box with nothing selected.
    m_pFilter->setCurrentIndex(nOpen);
    OnFilter(nOpen);
}

void CProgressPage::OnFilter(int nIndex) {
    // An index outside the filters, such as -1, gives the chart an empty series and no records.
    if (nIndex < 0 || std::size_t(nIndex) >= m_aFilters.size()) m_pChart->SetSeries({});
    else m_pChart->SetSeries(BuildProgressSeries(*m_pRecords, m_aFilters[std::size_t(nIndex)]), m_pRecords);
    // Without runs the chart says so itself.
    m_pSummary->setText(m_pChart->Series().aPoints.empty() ? QString() : m_pChart->Summary());
    // The label is hidden while it is empty, so it takes no room.
    m_pSummary->setVisible(!m_pSummary->text().isEmpty());
}

}  // namespace kibiki::ui
