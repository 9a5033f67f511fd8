// What a screen reader is told: control names from what the controls show, and during a run
// the key due, a miss and the end, taken once the view has moved on.
#include <gtest/gtest.h>

#include "lessons/practice_form.h"
#include "lessons/spoken_practice.h"
#include "lessons/spoken_text.h"
#include "support/practice_harness.h"

namespace kibiki {
namespace {

using test::PracticeHarness;
using test::Sj;

// Each case gives a control id, the text it shows (made CP932 by Sj) and the name expected. Id 0
// with nothing shown still has a name, while id 999 gets an empty one.
TEST(SpokenText, ControlNamesSayWhatIsShownWithItsMeaning) {
    struct Case { int nId; const char* shown; const char* name; };
    const Case cases[] = {
        {IDC_KEY_FIRST + 17, "ｶ", "か キー、左手人差し指"},
        {IDC_KEY_FIRST + 30, "K", "K キー、右手中指"},
        {IDC_KEY_FIRST + 0, "ﾇ", "ぬ キー、左手小指"},
        {IDC_KEY_FIRST + 41, "ﾞ", "゛ キー、右手小指"},
        {IDC_FINGER_FIRST + 0, "小指", "左手小指"},
        {IDC_FINGER_FIRST + 4, "人差し指", "右手人差し指"},
        {IDC_MISS_COUNT, "3", "ミス回数 3"},
        {IDC_MISS_COUNT, "", "ミス回数"},
        {IDC_ACCURACY, "92", "正解率 92%"},
        {IDC_REMAINING, "5", "あと 5問"},
        {IDC_MISS_KEY, "ﾀ", "ミスキー た"},
        {IDC_QUESTION, "かさ", "問題"},
        {IDC_SHIFT_RIGHT, "SHIFT", "右 SHIFT キー"},
        {IDC_MARKER_FIRST + 3, "", "ホームポジションの印"},
        {IDC_TITLE, "Lesson1　ホーム", "レッスン名 Lesson1　ホーム"},
        {0, "", "練習"},
        {999, "x", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SpokenControlName(c.nId, Sj(c.shown)), c.name) << c.nId << " " << c.shown;
}

// In kana mode a due key gives the kana, the finger and SHIFT where needed. In romaji mode it
// gives only the letter, and key 0 gives nothing.
TEST(SpokenText, DueMissAndEnd) {
    EXPECT_EQ(SpokenDue(PracticeMode::KanaInput, 0xB6), "次は か、左手人差し指");  // ｶ
    EXPECT_EQ(SpokenDue(PracticeMode::KanaInput, 0xA7), "次は ぁ、左手中指、SHIFT");  // ｧ
    EXPECT_EQ(SpokenDue(PracticeMode::RomajiInput, 'K'), "次は K");
    EXPECT_EQ(SpokenDue(PracticeMode::RomajiInput, 0), "");
    EXPECT_EQ(SpokenMiss(PracticeMode::KanaInput, 0xC0), "ミス: た");  // ﾀ
    EXPECT_EQ(SpokenMiss(PracticeMode::RomajiInput, 'Q'), "ミス: Q");
    // Keys that show nothing are said by name.
    const std::pair<unsigned char, const char*> unseen[] = {
        {0x1B, "ミス: Esc"}, {'\r', "ミス: Enter"}, {'\t', "ミス: Tab"}, {0x08, "ミス: BackSpace"},
        {0x01, "ミス: 制御キー"}, {0x7F, "ミス: 制御キー"}, {' ', "ミス: スペース"}};
    // Each unseen key must be said the same way in both modes.
    for (const auto& [ch, said] : unseen)
        for (PracticeMode mode : {PracticeMode::KanaInput, PracticeMode::RomajiInput})
            EXPECT_EQ(SpokenMiss(mode, ch), said) << int(ch);
    // Accuracy is rounded: 91.7 is said as 92.
    EXPECT_EQ(SpokenEnd(91.7), "レッスン終了、正解率 92%");
}

// Follows one custom kana run, with a No answer queued for the form's message box before the
// start. Take returns true only when there is text it has not yet given.
TEST(SpokenPractice, FollowsARunKeyByKey) {
    PracticeHarness h;
    SpokenPractice spoken(h.m_doc);
    h.m_view.AddListener(&spoken);
    std::string text;
    h.m_form.m_msgAnswers.push_back(MsgResult::No);
    h.StartCustom("#KANA\nT\nがき\n");
    ASSERT_TRUE(spoken.Take(text));
    EXPECT_EQ(text, "次は か、左手人差し指");
    EXPECT_FALSE(spoken.Take(text));  // nothing new

    h.Type("ﾀ");
    ASSERT_TRUE(spoken.Take(text));
    EXPECT_EQ(text, "ミス: た");
    h.Type("ﾀ");
    EXPECT_TRUE(spoken.Take(text)) << "a second miss is said again";

    h.Type("ｶ");
    ASSERT_TRUE(spoken.Take(text));
    // After か the voiced mark is due, so が is typed as two keys.
    EXPECT_EQ(text, "次は ゛、右手小指");
    h.Type("ﾞ");
    ASSERT_TRUE(spoken.Take(text));
    EXPECT_EQ(text, "次は き、左手人差し指");
    h.Type("ｷ");  // 3 keys of 5 right
    ASSERT_TRUE(spoken.Take(text));
    EXPECT_EQ(text, "レッスン終了、正解率 33%");
}

}  // namespace
}  // namespace kibiki
