/*
 * Turns the progress chart's points, the test results and the practice calendar into sentences for
 * the page and for a screen reader. Phrase takes each text from the CP932 string table, converts
 * it to UTF-8 and fills in its "%s" markers. Joined then glues several phrases with the
 * IDS_SUMMARY_JOIN separator. The spoken forms reuse the tooltips of PointTip and TestResultTip,
 * with their line breaks turned into that separator. CalendarFiguresOf builds the calendar's four
 * labels once, and CalendarSummary joins them.
 */
#include "progress/progress_summary.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string_view>

#include "progress/chart_axes.h"
#include "text/cp932.h"
#include "text/string_ids.h"
#include "text/string_table.h"

namespace kibiki {

namespace {

// The table's text (UTF-8) with each "%s" replaced by the next value.
std::string Phrase(int nId, std::initializer_list<std::string_view> values = {}) {
    // Conversion comes before filling, so the values, already UTF-8, are never converted.
    return FillIn(Cp932ToUtf8(StringOrEmpty(nId)), values);
}

// std::lround rounds halves away from zero: 39.5 gives "40", and 39.4 gives "39".
std::string Whole(double d) { return std::to_string(std::lround(d)); }

std::string Joined(std::initializer_list<std::string_view> phrases) {
    const std::string join = Phrase(IDS_SUMMARY_JOIN);
    std::string out;
    for (std::string_view p : phrases) {
        // Skipping empty phrases keeps separators from doubling: {"a", "", "b"} gives "a", the
        // separator, then "b".
        if (p.empty()) continue;
        if (!out.empty()) out += join;
        out += p;
    }
    return out;
}

// A tip's lines as one sentence-separated text, as a reader says them.
std::string LinesJoined(std::string text) {
    const std::string join = Phrase(IDS_SUMMARY_JOIN);
    // The search resumes past the separator just inserted, so a line break inside the separator is
    // never replaced again.
    for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + join.size()))
        text.replace(at, 1, join);
    return text;
}

}  // namespace

std::string ChartSummary(const ProgressSeries& series) {
    const auto& pts = series.aPoints;
    if (pts.empty()) return Phrase(IDS_CHART_NO_RUNS);
    const ProgressPoint& last = pts.back();
    // The bests are maxima over all points, while the newest figures and the means come only from
    // the last point.
    double dFastest = 0, dMostAccurate = 0;
    for (const ProgressPoint& pt : pts) {
        dFastest = std::max(dFastest, pt.dSpeed);
        dMostAccurate = std::max(dMostAccurate, pt.dAccuracy);
    }
    return Joined({Phrase(IDS_CHART_RUNS, {std::to_string(pts.size())}),
                   Phrase(IDS_CHART_NEWEST, {DayText(DayOfMinute(last.nMinute)), Whole(last.dSpeed), Whole(last.dAccuracy)}),
                   Phrase(IDS_CHART_MEAN, {Whole(last.dSpeedAverage), Whole(last.dAccuracyAverage)}),
                   Phrase(IDS_CHART_BEST, {Whole(dFastest), Whole(dMostAccurate)})});
}

std::string SpokenPoint(const CHistoryRecords& records, const ProgressPoint& point) {
    return LinesJoined(PointTip(records, point));
}

std::string TestResultsSummary(const std::vector<TestResultPoint>& points) {
    // With no tests the result is empty rather than a phrase.
    if (points.empty()) return {};
    const TestResultPoint& last = points.back();
    double dMostChars = 0, dMostAccurate = 0;
    for (const TestResultPoint& pt : points) {
        dMostChars = std::max(dMostChars, pt.dCharsPer10Min);
        dMostAccurate = std::max(dMostAccurate, pt.dAccuracy);
    }
    return Joined({Phrase(IDS_TESTS_RUNS, {std::to_string(points.size())}),
                   Phrase(IDS_TESTS_NEWEST, {DayText(DayOfMinute(last.nMinute)), last.strLesson,
                                             Whole(last.dCharsPer10Min), Whole(last.dAccuracy)}),
                   Phrase(IDS_TESTS_BEST, {Whole(dMostChars), Whole(dMostAccurate)})});
}

std::string SpokenTestResult(const TestResultPoint& point) { return LinesJoined(TestResultTip(point)); }

CalendarFigures CalendarFiguresOf(const PracticeDays& days, std::int64_t nToday, int nGoal) {
    // The goal is clamped once, so the streaks and the today text use the same goal. A clamped
    // goal of 0 selects the form without a goal.
    nGoal = ClampGoal(nGoal);
    const Streaks streaks = StreaksOf(days, nToday, nGoal);
    const PracticeDay* pToday = days.Find(nToday);
    // A day without a record reads as 0 minutes.
    const std::string today = std::to_string(pToday ? WholeMinutes(pToday->dMinutes) : 0);
    CalendarFigures f;
    f.strToday = nGoal > 0 ? Phrase(IDS_CALENDAR_TODAY_GOAL, {today, std::to_string(nGoal)})
                           : Phrase(IDS_CALENDAR_TODAY, {today});
    f.strCurrent = Phrase(IDS_CALENDAR_CURRENT, {std::to_string(streaks.nCurrent)});
    f.strLongest = Phrase(IDS_CALENDAR_LONGEST, {std::to_string(streaks.nLongest)});
    f.strTotals = Phrase(IDS_CALENDAR_TOTALS, {MinutesText(days.dTotalMinutes), std::to_string(days.nRuns)});
    return f;
}

std::string CalendarSummary(const CalendarFigures& f) {
    return Joined({f.strToday, f.strCurrent, f.strLongest, f.strTotals});
}

std::string DayFigures(const PracticeDays& days, std::int64_t nDay, int nGoal) {
    const PracticeDay* pDay = days.Find(nDay);
    // A day without a record gives only the no-run phrase and skips the goal check.
    if (!pDay) return Phrase(IDS_CALENDAR_NO_RUN);
    std::string text = Phrase(IDS_CALENDAR_DAY, {MinutesText(pDay->dMinutes), std::to_string(pDay->nRuns)});
    nGoal = ClampGoal(nGoal);
    // The goal-met phrase is appended without the join separator.
    if (nGoal > 0 && CountsForStreak(*pDay, nGoal)) text += Phrase(IDS_CALENDAR_GOAL_MET);
    return text;
}

std::string SpokenDay(const PracticeDays& days, std::int64_t nDay, int nGoal) {
    // Puts the date first and the day's figures second, joined by the separator.
    return Joined({DayText(nDay), DayFigures(days, nDay, nGoal)});
}

}  // namespace kibiki
