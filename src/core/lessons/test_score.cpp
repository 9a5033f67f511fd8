/*
 * Scores a timed test against yardsticks read once from the string table: grades (set, name, pass
 * line in characters per 10 minutes, deduction per miss) and bands (set, name, characters per
 * minute). ScoreTimedTest works out the rates, and for each named set keeps the last listed grade
 * or band that was met. For the first set it also records the first unmet grade and its shortfall.
 * The text helpers turn these results, a countdown and a history name into table strings.
 */
#include "lessons/test_score.h"

#include <cstdlib>

#include "lessons/evaluation.h"
#include "text/sjis.h"
#include "text/string_ids.h"
#include "text/string_table.h"

namespace kibiki {

namespace {

// Pass lines are characters per 10 minutes, so they are compared against the net count scaled by
// this many milliseconds.
constexpr std::int64_t kTenMinutesMs = 600000;

// Splits on tabs and keeps empty fields, e.g. "a\t\tb" gives {"a","","b"}.
std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> fields;
    std::size_t from = 0;
    for (std::size_t tab; (tab = line.find('\t', from)) != std::string::npos; from = tab + 1)
        fields.push_back(line.substr(from, tab - from));
    fields.push_back(line.substr(from));
    return fields;
}

bool PositiveNumber(const std::string& s, int& n) {
    // At most six digits, so atoi cannot overflow; a value of 0 is refused by the final test.
    if (s.empty() || s.size() > 6 || s.find_first_not_of("0123456789") != std::string::npos) return false;
    n = std::atoi(s.c_str());
    return n > 0;
}

TestYardsticks ReadYardsticks() {
    TestYardsticks y;
    // Ids with no string, or lines of the wrong shape, are skipped without a message; grades keep
    // table order, which scoring depends on.
    for (int id = IDS_TEST_GRADE_FIRST; id <= IDS_TEST_GRADE_LAST; ++id) {
        const std::string* line = FindString(id);
        if (!line) continue;
        const auto f = Fields(*line);
        TestGrade g;
        if (f.size() != 4 || f[0].empty() || f[1].empty() || !PositiveNumber(f[2], g.nPassLine)) continue;
        // The text "0" skips PositiveNumber, which would refuse it, and nDeduction keeps
        // TestGrade's initial value.
        if (f[3] != "0" && !PositiveNumber(f[3], g.nDeduction)) continue;
        g.strSet = f[0];
        g.strGrade = f[1];
        y.grades.push_back(std::move(g));
    }
    for (int id = IDS_TEST_BAND_FIRST; id <= IDS_TEST_BAND_LAST; ++id) {
        const std::string* line = FindString(id);
        if (!line) continue;
        const auto f = Fields(*line);
        TestBand b;
        if (f.size() != 3 || f[0].empty() || f[1].empty() || !PositiveNumber(f[2], b.nPerMinute)) continue;
        b.strSet = f[0];
        b.strBand = f[1];
        y.bands.push_back(std::move(b));
    }
    return y;
}

// Returns the set of that name, appending it if new, so sets appear in the order grades and then
// bands first name them.
TestSetResult& SetOf(std::vector<TestSetResult>& sets, const std::string& name) {
    for (TestSetResult& s : sets)
        if (s.strSet == name) return s;
    sets.push_back({name, {}});
    return sets.back();
}

}  // namespace

const TestYardsticks& DefaultYardsticks() {
    // A function-local static is built once, on the first call; later changes to the table are not
    // seen.
    static const TestYardsticks y = ReadYardsticks();
    return y;
}

TestScore ScoreTimedTest(const TestTally& t, const TestYardsticks& y) {
    TestScore s;
    s.nChars = t.nChars;
    s.nMisses = t.nMisses;
    s.dAccuracy = AccuracyPercent(t.dKeystrokes, t.nMisses);
    s.dKeysPerMinute = KeystrokesPerMinute(t.dKeystrokes, t.dwElapsedMs);
    s.dKanaPerMinute = KeystrokesPerMinute(t.nKana, t.dwElapsedMs);
    s.dCharsPerMinute = KeystrokesPerMinute(t.nChars, t.dwElapsedMs);
    s.dCharsPer10Min = s.dCharsPerMinute * 10;

    // Whole milliseconds keep the boundaries exact: a pass line met to the character passes.
    const std::int64_t ms = t.dwElapsedMs > 0 ? t.dwElapsedMs : 1;
    const std::string* firstSet = y.grades.empty() ? nullptr : &y.grades.front().strSet;
    for (const TestGrade& g : y.grades) {
        TestSetResult& set = SetOf(s.sets, g.strSet);
        // Net characters can go negative, e.g. 500 characters with 4 misses at a deduction of 5
        // gives 480.
        const std::int64_t net = static_cast<std::int64_t>(t.nChars) - static_cast<std::int64_t>(t.nMisses) * g.nDeduction;
        const std::int64_t lineMs = static_cast<std::int64_t>(g.nPassLine) * ms;
        const std::int64_t netMs = net * kTenMinutesMs;
        // Both sides are multiplied by ms, avoiding a division: 40 net characters in 60000 ms
        // gives 24,000,000 against a pass line of 300 at 18,000,000, so the grade is met.
        if (netMs >= lineMs) {
            set.strReached = g.strGrade;
        } else if (g.strSet == *firstSet && s.strNextGrade.empty()) {
            // The characters per 10 minutes still missing, rounded up.
            s.nShort = static_cast<int>((lineMs - netMs + ms - 1) / ms);
            s.strNextGrade = g.strGrade;
        }
    }
    for (const TestBand& b : y.bands) {
        TestSetResult& set = SetOf(s.sets, b.strSet);
        // Bands compare raw characters per minute, with no deduction for misses.
        if (static_cast<std::int64_t>(t.nChars) * 60000 >= static_cast<std::int64_t>(b.nPerMinute) * ms)
            set.strReached = b.strBand;
    }
    return s;
}

std::string NextGradeText(const TestScore& score) {
    if (score.strNextGrade.empty()) return {};
    return FillIn(IDS_TEST_NEXT_GRADE, {std::to_string(score.nShort), score.strNextGrade});
}

std::string ReachedText(const TestSetResult& set) {
    if (set.strReached.empty()) return StringOrEmpty(IDS_TEST_NONE_REACHED);
    return FillIn(IDS_TEST_REACHED, {set.strReached});
}

std::string CountdownText(std::uint32_t dwLeftMs) {
    // A partial second rounds up, so 61001 ms shows 1:02 and 0:00 appears only at zero.
    const std::uint32_t sec = dwLeftMs / 1000 + (dwLeftMs % 1000 ? 1 : 0);
    const std::uint32_t s = sec % 60;
    return FillIn(IDS_TEST_COUNTDOWN, {std::to_string(sec / 60) + (s < 10 ? ":0" : ":") + std::to_string(s)});
}

std::string TimedTestName(int nMinutes) {
    return FillIn(IDS_TEST_HISTORY_NAME, {std::to_string(nMinutes)});
}

// CharLenAt makes a two-byte character count once.
int CountChars(std::string_view text) {
    int n = 0;
    for (std::size_t i = 0; i < text.size(); i += CharLenAt(text, i)) ++n;
    return n;
}

}  // namespace kibiki
