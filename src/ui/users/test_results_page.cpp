/*
 * Charts each test's characters per 10 minutes as squares and its accuracy as a joined line over
 * time, on a page that shows a hint when there are no tests. CTestResultsChart keeps the points
 * and the chosen index. Its Layout asks TestResultChartFor for the axes and date ticks twice,
 * because the date ticks need the plot width, which the value labels decide. CTestResultsPage
 * turns the log's runs into points, gives them to the chart and copies the chart's accessible
 * description into the summary label.
 */
#include "ui/users/test_results_page.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QToolTip>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <utility>

#include "practice_log/practice_log.h"
#include "progress/progress_summary.h"
#include "ui/app/accessible.h"
#include "ui/app/point_tip.h"
#include "ui/users/chart_keys.h"
#include "ui/users/chart_painter.h"

namespace kibiki::ui {

namespace {

const QColor kCharsColour(0, 90, 181), kAccuracyColour(220, 50, 32);  // as the speed chart's

}  // namespace

// The plot rectangle, the margins and the core's chart figures. X spans the chart's first to last
// minute.
struct CTestResultsChart::Frame {
    QRect plot;
    int nLeft = 0, nRight = 0;
    TestResultChart chart;
    double X(std::int64_t nMinute) const {
        // The same 8-pixel inset at each side as the speed chart.
        return plot.left() + 8 + double(nMinute - chart.nFirst) / double(chart.nLast - chart.nFirst) * (plot.width() - 16);
    }
    // One map for both axes: a.dLow on the plot bottom, a.dHigh one plot height above it.
    static double Y(const QRect& r, const ValueAxis& a, double v) {
        return r.bottom() - (v - a.dLow) / (a.dHigh - a.dLow) * r.height();
    }
    double YChars(double v) const { return Y(plot, chart.charsAxis, v); }
    double YAccuracy(double v) const { return Y(plot, chart.accuracyAxis, v); }
};

CTestResultsChart::CTestResultsChart(QWidget* pParent) : QWidget(pParent) {
    setObjectName(QStringLiteral("test_results_chart"));
    setMinimumSize(240, 160);
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
}

// The accessible description becomes the summary of the new points, which the page also shows. The
// chosen test resets to the newest.
void CTestResultsChart::SetPoints(std::vector<TestResultPoint> points) {
    m_points = std::move(points);
    setAccessibleDescription(QString::fromStdString(TestResultsSummary(m_points)));
    m_nChosen = m_points.empty() ? 0 : m_points.size() - 1;
    update();
}

// No records are needed here: the spoken text and the tip come from the point itself. An index
// past the end is clamped to the newest test.
void CTestResultsChart::Choose(std::size_t i) {
    if (m_points.empty()) return;
    m_nChosen = std::min(i, m_points.size() - 1);
    update();
    Announce(*this, QString::fromStdString(SpokenTestResult(m_points[m_nChosen])));
    ShowTipBeside(*this, CharsPoint(m_nChosen).toPoint(), QString::fromStdString(TestResultTip(m_points[m_nChosen])));
}

void CTestResultsChart::keyPressEvent(QKeyEvent* pEvent) {
    if (const auto next = ChartPointAfterKey(pEvent->key(), m_nChosen, m_points.size())) Choose(*next);
    else QWidget::keyPressEvent(pEvent);
}

void CTestResultsChart::focusInEvent(QFocusEvent* pEvent) {
    QWidget::focusInEvent(pEvent);
    update();
}

void CTestResultsChart::focusOutEvent(QFocusEvent* pEvent) {
    QWidget::focusOutEvent(pEvent);
    QToolTip::hideText();
    update();
}

CTestResultsChart::Frame CTestResultsChart::Layout() const {
    Frame f;
    const QFontMetrics fm(font());
    const int nTop = fm.height() + 10;
    const int nBottom = fm.height() + 8;
    const int nSteps = std::clamp((height() - nTop - nBottom) / (2 * fm.height()), 2, 8);
    const int nLabelWidth = ChartPainter::DateLabelWidth(fm);
    // The date ticks need the plot's width, which the value labels decide: measured on a first
    // pass with the widest labels the axes could have.
    f.chart = TestResultChartFor(m_points, nSteps, 1);
    int nCharsLabel = 0, nAccuracyLabel = 0;
    for (double v : f.chart.charsAxis.aTicks) nCharsLabel = std::max(nCharsLabel, fm.horizontalAdvance(QString::number(v)));
    for (double v : f.chart.accuracyAxis.aTicks)
        nAccuracyLabel = std::max(nAccuracyLabel, fm.horizontalAdvance(QString::number(v)));
    f.nLeft = fm.height() + nCharsLabel + 10;
    f.nRight = fm.height() + nAccuracyLabel + 10;
    f.plot = QRect(f.nLeft, nTop, width() - f.nLeft - f.nRight, height() - nTop - nBottom);
    // The second pass asks for as many date labels as fit the now-known plot width; the margins
    // stay as measured.
    f.chart = TestResultChartFor(m_points, nSteps, std::max(1, (f.plot.width() - 16) / nLabelWidth));
    return f;
}

QPointF CTestResultsChart::CharsPoint(std::size_t i) const {
    const Frame f = Layout();
    return {f.X(m_points[i].nMinute), f.YChars(m_points[i].dCharsPer10Min)};
}

// There is no column check first: both marks of every test are measured against a 6-pixel radius,
// and on a tie the later test wins.
QString CTestResultsChart::TipAt(QPoint pos) const {
    const Frame f = Layout();
    double best = 6.0 * 6.0;
    std::size_t nBest = m_points.size();
    for (std::size_t i = 0; i < m_points.size(); ++i) {
        const double x = f.X(m_points[i].nMinute);
        for (double y : {f.YChars(m_points[i].dCharsPer10Min), f.YAccuracy(m_points[i].dAccuracy)}) {
            const double d = (x - pos.x()) * (x - pos.x()) + (y - pos.y()) * (y - pos.y());
            if (d <= best) {
                best = d;
                nBest = i;
            }
        }
    }
    return nBest < m_points.size() ? QString::fromStdString(TestResultTip(m_points[nBest])) : QString();
}

bool CTestResultsChart::event(QEvent* pEvent) {
    return ShowTipAt(this, pEvent, [this](QPoint pos) { return TipAt(pos); }) || QWidget::event(pEvent);
}

void CTestResultsChart::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QFontMetrics fm(font());
    const Frame f = Layout();
    const QRect& plot = f.plot;
    // Below 40 pixels either way, only the background shows.
    if (plot.width() < 40 || plot.height() < 40) return;

    ChartPainter chart(p, palette(), fm, plot, width());
    chart.Legend(kCharsColour, ChartPainter::Mark::Square, QStringLiteral("10分あたりの字数"));
    chart.Legend(kAccuracyColour, ChartPainter::Mark::Line, QStringLiteral("正確さ"));

    chart.PlotFrame(hasFocus());
    chart.LeftAxis(f.chart.charsAxis.aTicks, [&](double v) { return f.YChars(v); }, kCharsColour, f.nLeft);
    chart.RightAxis(f.chart.accuracyAxis.aTicks, [&](double v) { return f.YAccuracy(v); }, kAccuracyColour, f.nRight);
    chart.AxisTitles(kCharsColour, QStringLiteral("字/10分"), kAccuracyColour, QStringLiteral("正確さ(%)"));
    chart.DateTicks(f.chart.ticks.aTicks, [&](std::int64_t m) { return f.X(m); });

    // Each test a square (characters) and accuracy as a line through the tests.
    p.setClipRect(plot.adjusted(-4, -4, 4, 4));
    // Accuracy joins consecutive tests in stored order, and then a small dot marks each test on
    // the line.
    p.setPen(QPen(kAccuracyColour, 2));
    for (std::size_t i = 1; i < m_points.size(); ++i)
        p.drawLine(QPointF(f.X(m_points[i - 1].nMinute), f.YAccuracy(m_points[i - 1].dAccuracy)),
                   QPointF(f.X(m_points[i].nMinute), f.YAccuracy(m_points[i].dAccuracy)));
    p.setBrush(kAccuracyColour);
    for (const TestResultPoint& pt : m_points) p.drawEllipse(QPointF(f.X(pt.nMinute), f.YAccuracy(pt.dAccuracy)), 2, 2);
    // The squares are drawn last, without outline, so they sit over the accuracy line.
    p.setPen(Qt::NoPen);
    p.setBrush(kCharsColour);
    for (const TestResultPoint& pt : m_points)
        p.drawRect(QRectF(f.X(pt.nMinute) - 3.5, f.YChars(pt.dCharsPer10Min) - 3.5, 7, 7));
    // The ring marks both marks of the chosen test, and only while the chart has focus.
    if (hasFocus() && m_nChosen < m_points.size()) {
        const TestResultPoint& pt = m_points[m_nChosen];
        chart.ChosenPoint(f.X(pt.nMinute), {f.YChars(pt.dCharsPer10Min), f.YAccuracy(pt.dAccuracy)});
    }
}

CTestResultsPage::CTestResultsPage(QWidget* pParent) : QWidget(pParent) {
    setObjectName(QStringLiteral("test_results_page"));
    auto* pLayout = new QVBoxLayout(this);
    m_pHint = new QLabel(QString::fromUtf8(kNoTestResults), this);
    m_pHint->setObjectName(QStringLiteral("test_results_hint"));
    m_pHint->setWordWrap(true);
    m_pHint->setAlignment(Qt::AlignCenter);
    pLayout->addWidget(m_pHint);
    m_pChart = new CTestResultsChart(this);
    m_pChart->setAccessibleName(QStringLiteral("腕試しの結果のグラフ"));
    pLayout->addWidget(m_pChart, 1);
    m_pSummary = new QLabel(this);
    m_pSummary->setObjectName(QStringLiteral("test_results_summary"));
    m_pSummary->setWordWrap(true);
    pLayout->addWidget(m_pSummary);
    // Starting with no runs shows the hint and hides both the chart and the summary.
    SetRuns({});
}

// Visibility follows whether any tests came out of the runs, so a log holding only other runs
// still shows the hint.
void CTestResultsPage::SetRuns(const std::vector<LoggedRun>& runs) {
    m_pChart->SetPoints(TestResultPoints(runs));
    const bool empty = m_pChart->Points().empty();
    m_pHint->setVisible(empty);
    m_pChart->setVisible(!empty);
    m_pSummary->setText(m_pChart->accessibleDescription());
    m_pSummary->setVisible(!empty);
}

void CTestResultsPage::ReadLog(PracticeLog* pLog) {
    std::vector<LoggedRun> runs;
    // A null log reads nothing. A read that reports a fault drops whatever it read, so partial
    // results are never charted.
    if (pLog && pLog->ReadRunSummaries(runs) != LogFault::None) runs.clear();
    SetRuns(runs);
}

}  // namespace kibiki::ui
