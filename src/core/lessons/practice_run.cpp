// The run record through a lesson: reset, question loading and drawing, question completion.
#include <algorithm>

#include "kana/kana_input.h"
#include "kana/kana_tables.h"
#include "lessons/catalogue.h"
#include "lessons/evaluation.h"
#include "lessons/kibiki_doc.h"
#include "lessons/practice_form.h"
#include "lessons/test_text.h"
#include "platform/clock.h"
#include "text/sjis.h"
#include "text/string_ids.h"
#include "text/string_table.h"

namespace kibiki {

namespace {

// In Random20 order a lesson asks this many questions, each drawn from a pool of m_nDrawSize
// entries, whatever the pool's size.
constexpr int kRandomQuestions = 20;
// Byte limit for the quoted beginning of an over-long question; ReportLongText cuts on a character
// boundary within it.
constexpr std::size_t kLongTextShown = 40;

// Romaji letters are typed with the kana lock off: printable ASCII only.
bool AsciiKeysCanType(const std::string& letters) {
    // std::all_of is true on an empty string, so an empty romaji spelling passes this check.
    return std::all_of(letters.begin(), letters.end(),
                       [](char c) { return c >= 0x20 && c <= 0x7E; });
}

std::string Decimal(int n) { return std::to_string(n); }

}  // namespace

// Clears every per-run counter, the matcher and the kanji segment before FirstQuestion loads
// question 0; the sentence ends are emptied here because a timed test's LoadQuestion refills them.
void CKibikiDoc::ResetRun(std::string& strDisplay, PracticeForm& form) {
    m_run.m_dKeystrokes = 0.0;
    m_run.m_nKanaTyped = 0;
    m_run.m_nFinishedChars = -1;
    m_run.m_aSentenceEnds.clear();
    m_run.m_nSentencesDone = 0;
    m_run.m_nKanaPos = 0;
    m_run.m_nQuestionsDone = 0;
    m_run.m_nMisses = 0;
    m_run.m_bBaseStroke = true;
    m_run.m_bVoiced = false;
    m_matcher.Restart();
    m_segments.m_nSegment = -1;
    m_run.m_chGuideKey = 0;
    m_run.m_missedKeys.clear();
    // A start tick of 0 marks the run as not yet begun, so the first keystroke can stamp the
    // start.
    m_run.m_dwStartTick = 0;

    // The reset must come first: LoadQuestion writes the question, the sentence ends and the
    // matcher's romaji, which the clears above would otherwise wipe.
    FirstQuestion(form, strDisplay);
    // In romaji-answer modes the spelling is built from the loaded reading; if that fails the
    // display is emptied, so the caller sees no question to type.
    if (IsRomajiAnswer(m_lesson.mode) && !strDisplay.empty() && !BuildRoman(m_run.m_strQuestion))
        strDisplay.clear();
}

void CKibikiDoc::FirstQuestion(PracticeForm& form, std::string& strDisplay) {
    // Seeded from the clock's seconds, so each run draws a different order; with no clock the seed
    // is 0 and the draw order repeats.
    m_rng.seed(static_cast<std::uint32_t>(m_pClock ? m_pClock->Now() : 0));
    const int lines = static_cast<int>(m_lesson.texts.aReadings.size());
    const bool random = m_lesson.order == QuestionOrder::Random20;
    m_run.m_nQuestionCount = 0;
    m_nDrawSize = 0;
    if (m_lesson.source == LessonSource::BuiltIn) {
        if (LessonIdRange(m_lesson.mode, m_lesson.nNumber, m_nFirstId, m_nLastId)) {
            // Built-in questions are a run of consecutive string ids, e.g. ids 100..129: in order
            // that is 30 questions; in random order it is 20 draws from those 30.
            m_run.m_nQuestionCount = random ? kRandomQuestions : m_nLastId - m_nFirstId + 1;
            if (random) m_nDrawSize = m_nLastId - m_nFirstId + 1;
        }
    } else if (m_lesson.source == LessonSource::TimedTest) {
        // A timed test joins all its lines into one question, or has none if the lesson has no
        // lines.
        m_run.m_nQuestionCount = lines > 0 ? 1 : 0;  // one long question
    } else {
        // File and drill lessons ask one question per line, or 20 random draws among the lines.
        m_run.m_nQuestionCount = random ? kRandomQuestions : lines;
        if (random) m_nDrawSize = lines;
    }
    strDisplay.clear();
    // Only question 0 is loaded here; NextQuestion loads the later ones by the count already done.
    if (m_run.m_nQuestionCount > 0) LoadQuestion(0, strDisplay);
    // A test counts down its sentences, not its one question.
    const bool test = m_lesson.source == LessonSource::TimedTest && !strDisplay.empty();
    form.SetControlText(IDC_REMAINING,
                        Decimal(test ? static_cast<int>(m_run.m_aSentenceEnds.size()) : m_run.m_nQuestionCount));
}

// Called after AdvanceQuestion has counted the finished question, so the done count is the next
// index, e.g. with 30 questions and 1 done it loads index 1 and shows 29 remaining.
bool CKibikiDoc::NextQuestion(PracticeForm& form, std::string& strDisplay) {
    strDisplay.clear();
    const bool bTypeable = LoadQuestion(m_run.m_nQuestionsDone, strDisplay);
    const int left = m_run.m_nQuestionCount - m_run.m_nQuestionsDone;
    form.SetControlText(IDC_REMAINING, Decimal(left));
    return bTypeable;
}

bool CKibikiDoc::LoadQuestion(int nQuestion, std::string& strDisplay) {
    const PracticeMode type = m_lesson.mode;
    const bool kanjiMode = HasKanjiQuestions(type);
    const bool random = m_lesson.order == QuestionOrder::Random20;
    std::string text, kanji;
    if (m_lesson.source == LessonSource::BuiltIn) {
        // In random order nQuestion is not used; DrawIndex picks an offset within the m_nDrawSize
        // ids of the lesson's range.
        const int id = m_nFirstId + (random ? DrawIndex(m_rng, m_nDrawSize) : nQuestion);
        LoadString(id, text);
        if (kanjiMode) {
            // The entry holds the kanji and its reading together; it is moved out so that
            // SplitKanjiReading can refill text with the reading alone.
            const std::string entry = std::move(text);
            SplitKanjiReading(entry, kanji, text);
        }
    } else if (m_lesson.source == LessonSource::TimedTest) {
        // Each load rebuilds the joined text and replaces the sentence ends, capped at
        // kMaxQuestionBytes; the joined display text stands in the kanji slot.
        TestText joined = JoinTestText(m_lesson.texts, KanaSeparator(), kMaxQuestionBytes);
        m_run.m_aSentenceEnds = std::move(joined.aReadingEnds);
        text = std::move(joined.strReading);
        kanji = std::move(joined.strDisplay);
    } else {
        const LessonTexts& texts = m_lesson.texts;
        const int index = random ? DrawIndex(m_rng, m_nDrawSize) : nQuestion;
        // An index out of range leaves text empty, which gives an empty display; AdvanceQuestion
        // treats that as running out of questions.
        if (index >= 0 && static_cast<std::size_t>(index) < texts.aReadings.size())
            text = texts.aReadings[index];
        if (kanjiMode && index >= 0 && static_cast<std::size_t>(index) < texts.aKanji.size())
            kanji = texts.aKanji[index];
        // Only user texts in Japanese have their romaji checked at load; built-in and English
        // texts skip this check.
        if (ShowsRomaji(type) && !m_lesson.bEnglish && !m_lesson.BuiltInTexts() && !text.empty() &&
            !BuildRoman(text)) {
            // BuildRoman has told the user which text is faulty.
            return false;
        }
    }

    // A line without kanji is split into segments from its reading alone, with an empty kanji
    // side.
    if (kanjiMode) {
        if (!kanji.empty()) {
            m_segments.SplitKanjiSegments(kanji, text, KanaSeparator());
        } else {
            std::string none;
            m_segments.SplitKanjiSegments(text, none, KanaSeparator());
        }
        m_run.m_strKanji = kanji;
        m_run.m_strQuestion = text;
        strDisplay = kanji.empty() ? text : kanji;
    } else if (ShowsRomaji(type)) {
        // In romaji display modes the question goes to the matcher, not to m_strQuestion.
        m_matcher.SetRoman(text);
        strDisplay = text;
    } else {
        m_run.m_strQuestion = text;
        strDisplay = text;
    }

    // A question that no keystroke could finish is refused as a faulty text: a display with
    // nothing to type (a kanji line without reading), a kana the kana keys do not give, or in
    // romaji input a character the ASCII keys do not give.
    bool typeable = true;
    // An empty display stays typeable, because it means there are no more questions rather than a
    // faulty line.
    if (!strDisplay.empty()) {
        if (IsKanaAnswer(type))
            typeable = !m_run.m_strQuestion.empty() && KanaKeysCanType(m_run.m_strQuestion);
        else if (ShowsRomaji(type))
            typeable = AsciiKeysCanType(m_matcher.Roman());
        else
            typeable = !m_run.m_strQuestion.empty();
    }
    // The length limit is measured on the display text, so a kanji line is judged by its kanji
    // rather than its reading.
    if (!typeable || strDisplay.size() > kMaxQuestionBytes) {
        if (!typeable) ReportFaultyText(m_pMessenger, text);
        else ReportLongText(strDisplay);
        // Both are emptied, so the caller cannot go on with a half-loaded question.
        m_run.m_strQuestion.clear();
        strDisplay.clear();
        return false;
    }
    return true;
}

// Kana answers count one stroke per two-byte kana passed, e.g. kana position 6 gives 3; romaji
// answers count the letters the matcher has reached.
double CKibikiDoc::UnfinishedKeystrokes() const {
    const std::size_t pos =
        std::min(static_cast<std::size_t>(std::max(m_run.m_nKanaPos, 0)), m_run.m_strQuestion.size());
    // A voiced kana's base stroke is already counted, as it is in a finished question.
    return IsKanaAnswer(m_lesson.mode) ? static_cast<double>(pos / 2)
                                       : static_cast<double>(std::max(m_matcher.RomanPos(), 0));
}

// Called when a run stops mid-question, so the strokes and kana already typed still count toward
// the totals.
void CKibikiDoc::CountUnfinishedQuestion() {
    const std::string& question = m_run.m_strQuestion;
    const std::size_t pos = std::min(static_cast<std::size_t>(std::max(m_run.m_nKanaPos, 0)), question.size());
    m_run.m_dKeystrokes += UnfinishedKeystrokes();
    // Romaji display modes do not add to the kana count.
    if (!ShowsRomaji(m_lesson.mode)) m_run.m_nKanaTyped += CountKana(std::string_view(question).substr(0, pos));
}

// Moves past every sentence whose end is at or before the kana position, e.g. ends {20,46,80},
// position 50 and 0 done gives 2 done and 1 left; it returns false without touching the outputs
// when no sentence was newly finished.
bool CKibikiDoc::TakeFinishedSentences(int& nLeft, std::string& strAccuracy) {
    const std::vector<int>& ends = m_run.m_aSentenceEnds;
    int done = m_run.m_nSentencesDone;
    while (done < static_cast<int>(ends.size()) && ends[static_cast<std::size_t>(done)] <= m_run.m_nKanaPos) ++done;
    if (done == m_run.m_nSentencesDone) return false;
    m_run.m_nSentencesDone = done;
    nLeft = static_cast<int>(ends.size()) - done;
    // A test's single question stays unfinished until the end, so its typed strokes are added
    // before working out the accuracy.
    strAccuracy = WholeNumber(AccuracyPercent(m_run.m_dKeystrokes + UnfinishedKeystrokes(), m_run.m_nMisses));
    return true;
}

void CKibikiDoc::ReportLongText(const std::string& strDisplay) {
    if (!m_pMessenger) return;
    // The question's beginning tells the user which line of the file to shorten.
    std::size_t cut = 0;
    // Stops before a character would pass the limit, e.g. 39 bytes followed by a two-byte
    // character gives a cut at 39.
    while (cut < strDisplay.size() && cut + CharLenAt(strDisplay, cut) <= kLongTextShown)
        cut += CharLenAt(strDisplay, cut);
    const std::string message = StringOrEmpty(IDS_QUESTION_TOO_LONG) + strDisplay.substr(0, cut) +
                                StringOrEmpty(IDS_ELLIPSIS);
    m_pMessenger->ShowMessage(message, std::string(), MsgButtons::Ok, MsgIcon::Warning);
}

// Returns true when the lesson ends or the next question is faulty (bFaulty is then set); returns
// false while the question is unfinished or after the next question has loaded.
bool CKibikiDoc::AdvanceQuestion(unsigned char& chGuide, std::string& strNext,
                                 std::string& strAccuracy, PracticeForm& form, bool& bFaulty) {
    LessonRun& run = m_run;
    const bool kana = IsKanaAnswer(m_lesson.mode);
    bFaulty = false;
    std::size_t length, position;
    if (kana) {
        length = run.m_strQuestion.size();
        position = static_cast<std::size_t>(std::max(run.m_nKanaPos, 0));
    } else {
        length = m_matcher.Roman().size();
        position = static_cast<std::size_t>(std::max(m_matcher.RomanPos(), 0));
    }
    strNext.clear();
    // A voiced kana is two keystrokes: the extra one counts on its base stroke.
    if (run.m_bVoiced) run.m_dKeystrokes += 1.0;
    if (position < length) return false;

    chGuide = run.m_chGuideKey;
    run.m_nKanaPos = 0;
    // The letters as typed: with an input method's spellings, a restart forgets them.
    run.m_dKeystrokes += kana ? static_cast<double>(run.m_strQuestion.size() / 2)
                              : static_cast<double>(m_matcher.Roman().size());
    m_matcher.Restart();

    strAccuracy = WholeNumber(AccuracyPercent(run.m_dKeystrokes, run.m_nMisses));
    if (!ShowsRomaji(m_lesson.mode)) run.m_nKanaTyped += CountKana(run.m_strQuestion);

    ++run.m_nQuestionsDone;
    const auto finish = [&] {
        // With no clock the end tick is 0, so OnRunEnd falls back to the tick of the last
        // keystroke.
        run.m_dwEndTick = m_pClock ? m_pClock->TickCount() : 0;
        return true;
    };
    // After the last question the lesson finishes without loading another.
    if (run.m_nQuestionsDone >= run.m_nQuestionCount) return finish();

    // A faulty next question stops the lesson with bFaulty set; the questions finished so far stay
    // counted.
    if (!NextQuestion(form, strNext)) {
        strNext.clear();
        bFaulty = true;
        return true;
    }
    if (strNext.empty()) {
        // Out of questions: the lesson ends with those typed so far.
        run.m_nQuestionsDone = run.m_nQuestionCount;
        return finish();
    }
    if (IsRomajiAnswer(m_lesson.mode) && !BuildRoman(run.m_strQuestion)) {
        strNext.clear();
        bFaulty = true;
        return true;
    }
    return false;
}

}  // namespace kibiki
