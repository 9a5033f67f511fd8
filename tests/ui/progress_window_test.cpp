// "学習の記録": its pages found by object name, the chart opening on the lesson last practised,
// the weak keys, the calendar with the daily goal, and the view state it keeps.
#include <QComboBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <fstream>

#include "progress/practice_days.h"
#include "text/cp932.h"
#include "ui/app/color_static.h"
#include "ui/app/colorref.h"
#include "ui/app/kibiki_app.h"
#include "ui/app/main_frame.h"
#include "ui/app/qt_profile.h"
#include "ui/users/calendar_page.h"
#include "ui/users/heat_map_page.h"
#include "ui/users/progress_chart.h"
#include "ui/users/progress_window.h"
#include "ui/users/test_results_page.h"
#include "ui/users/key_speed_view.h"
#include "ui/users/weak_keys_page.h"
#include "lessons/kibiki_view.h"
#include "lessons/lesson.h"
#include "practice_log/practice_log.h"
#include <QRadioButton>
#include "ui_test_util.h"
#include "users/user_settings.h"

using namespace kibiki;
using namespace kibiki::ui;
using namespace kibiki::ui::test;

namespace {

// Each test gets its own temporary folder, used as the settings folder, with the user 花子. The
// window's view-state file is also redirected into that folder. The previous view-state path is
// kept so the destructor can restore it for later tests.
class ProgressWindowTest : public ::testing::Test {
protected:
    ProgressWindowTest() {
        // SetFolder receives a path that ends in a slash, so file names can be appended to it
        // directly.
        settings.SetFolder(Folder());
        settings.m_strUser = Utf8ToCp932("花子");
        // SetViewStateFile returns the path it replaces. Keeping that path here lets the
        // destructor restore it, so size and page saved by one test land only in this test's
        // folder.
        strOuterViewState = CProgressWindow::SetViewStateFile(dir.filePath("view.ini"));
    }
    // Restores the outer view-state path after the window objects are gone.
    ~ProgressWindowTest() override { CProgressWindow::SetViewStateFile(strOuterViewState); }
    std::string Folder() const { return dir.path().toStdString() + "/"; }
    void WriteHistory(const std::string& utf8Lines) {
        // Converted to CP932 and written in binary, so the \r\n line ends reach the file byte for
        // byte. Each call replaces the whole history.
        std::ofstream(Folder() + "花子.hst", std::ios::binary) << Utf8ToCp932(utf8Lines);
    }
    // Reads 花子.dat raw so a test can compare the exact bytes before and after a change. A file
    // that cannot be opened reads as an empty string.
    std::string SettingsFile() {
        std::ifstream in(Folder() + "花子.dat", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Searches all descendants by object name. A missing child is recorded as a non-fatal failure
    // that names it, and the null pointer is still returned, so a bare call works as a presence
    // check.
    template <class T>
    T* Find(QWidget& w, const char* pszName) {
        T* p = w.findChild<T*>(QString::fromUtf8(pszName));
        EXPECT_NE(p, nullptr) << pszName;
        return p;
    }

    QTemporaryDir dir;
    QString strOuterViewState;
    CUserSettings settings;
    // A fixed day, so 'today', streaks and the calendar's last cell do not follow the real clock.
    // It is the day of the newest history lines below.
    const std::int64_t today = DayOfDate(2004, 5, 8);
};

// Checks the four tab titles in order and that each named child exists. Most Find calls here are
// made only for their presence check.
TEST_F(ProgressWindowTest, FourPagesEachFoundByName) {
    WriteHistory("2004年05月08日 08:00,31,140,85, \r\n");
    CProgressWindow w(settings, nullptr, nullptr, true, today);
    EXPECT_EQ(w.windowTitle(), "学習の記録");
    auto* pPages = Find<QTabWidget>(w, "progress_pages");
    ASSERT_EQ(pPages->count(), 4);
    EXPECT_EQ(pPages->tabText(0), "速さと正確さ");
    EXPECT_EQ(pPages->tabText(1), "苦手キー");
    EXPECT_EQ(pPages->tabText(2), "カレンダー");
    EXPECT_EQ(pPages->tabText(3), "腕試し");
    Find<CProgressChart>(w, "progress_chart");
    Find<QComboBox>(w, "chart_filter");
    // The weak keys are one view of a stack that has room for more.
    auto* pViews = Find<QStackedWidget>(w, "weak_key_views");
    // The stack holds exactly one view, and that view is the heat-map page.
    EXPECT_EQ(pViews->count(), 1);
    EXPECT_EQ(pViews->widget(0), Find<CHeatMapPage>(w, "heat_map_page"));
    Find<CCalendarGrid>(w, "calendar_grid");
    for (const char* name : {"today_minutes", "current_streak", "longest_streak", "totals", "streak_rule",
                             "legend_text_0", "legend_text_4", "legend_swatch_4"})
        Find<QLabel>(w, name);
    Find<QSpinBox>(w, "daily_goal");
    EXPECT_TRUE(Find<QWidget>(w, "close"));
    // The window can be resized: its size policy is not Fixed, and it opens wider than its
    // minimum.
    EXPECT_FALSE(w.sizePolicy().horizontalPolicy() == QSizePolicy::Fixed);
    EXPECT_LT(w.minimumWidth(), w.width());
}

// The 腕試し page: a hint without tests; with the log's tests, their points and tips.
TEST_F(ProgressWindowTest, TheTestsPageShowsAHintOrTheLogsTests) {
    CProgressWindow w(settings, nullptr, nullptr, true, today);
    w.resize(900, 600);
    // isVisible is only true once the window is shown and the tests tab is current, so both happen
    // before any visibility check.
    w.show();
    w.Pages()->setCurrentIndex(CProgressWindow::PAGE_TESTS);
    CTestResultsPage* page = w.TestsPage();
    ASSERT_EQ(page, Find<CTestResultsPage>(w, "test_results_page"));
    // Reading without a log leaves the page with no tests, so the hint shows and the chart stays
    // hidden.
    page->ReadLog(nullptr);
    EXPECT_TRUE(page->Hint()->isVisible());
    EXPECT_FALSE(page->Chart()->isVisible());
    EXPECT_TRUE(page->Hint()->text().contains("腕試しの記録はまだありません"));

    // Two one-minute tests a day (86400 s) apart. The tips below show 60 → 600 and 80 → 800 per
    // ten minutes, that is, ten times the per-minute figure.
    page->SetRuns({test::FinishedOneMinuteTest(1700000000, 60, 10), test::FinishedOneMinuteTest(1700000000 + 86400, 80, 10)});
    EXPECT_FALSE(page->Hint()->isVisible());
    ASSERT_TRUE(page->Chart()->isVisible());
    ASSERT_EQ(page->Chart()->Points().size(), 2u);
    // The later, faster test stands higher; its tip says what it was.
    EXPECT_LT(page->Chart()->CharsPoint(1).y(), page->Chart()->CharsPoint(0).y());
    // Asking for the tip at the point's own position yields that point's tip.
    const QString tip = page->Chart()->TipAt(page->Chart()->CharsPoint(1).toPoint());
    EXPECT_TRUE(tip.contains("10分あたり 800字")) << tip.toStdString();
    page->Chart()->grab();  // paints without a fault

    // Read without the chart: the summary under it, and each test from the keys.
    EXPECT_TRUE(page->Summary()->isVisible());
    // The summary counts both tests, and its best figure is the 800-per-ten-minutes test at 95%
    // accuracy.
    EXPECT_TRUE(page->Summary()->text().startsWith("腕試し 2回。最新 ")) << page->Summary()->text().toStdString();
    EXPECT_TRUE(page->Summary()->text().endsWith("。最高 10分あたり 800字、正確さ 95%"));
    // Before a point is chosen, the chart's accessible description is the summary text.
    EXPECT_EQ(page->Chart()->accessibleDescription(), page->Summary()->text());
    page->Chart()->setFocus();
    // Focusing the chart chooses the newest test. Left then moves to the older one, and End goes
    // back to the last.
    EXPECT_EQ(page->Chart()->Chosen(), 1u);
    QTest::keyClick(page->Chart(), Qt::Key_Left);
    EXPECT_EQ(page->Chart()->Chosen(), 0u);
    EXPECT_TRUE(page->Chart()->accessibleDescription().endsWith("。腕試し1分。10分あたり 600字。正確さ 95%"))
        << page->Chart()->accessibleDescription().toStdString();
    QTest::keyClick(page->Chart(), Qt::Key_End);
    EXPECT_EQ(page->Chart()->Chosen(), 1u);
    page->Chart()->grab();  // the chosen test ringed
}

TEST_F(ProgressWindowTest, ChartOpensOnTheLessonLastPractisedAndTipsItsPoints) {
    // Each history line holds a date and time, a lesson, a speed, an accuracy and the missed keys
    // with their counts. The assertions show lesson 31 as Lesson3(ローマ字) and lesson 10 as
    // Lesson1(かな).
    WriteHistory("2004年05月06日 09:07,31,120,95,A K  3 1 \r\n"
                 "2004年05月06日 09:30,10,60,90, \r\n"
                 "2004年05月07日 10:00,ことわざ,80,100, \r\n"
                 "2004年05月08日 08:00,31,140,85, \r\n"
                 "2004年05月08日 09:00,10,70,92, \r\n");
    CProgressWindow w(settings, nullptr, nullptr, true, today);
    w.resize(900, 600);
    w.show();
    CProgressPage* page = w.ChartPage();
    QComboBox* pFilter = page->Filter();
    QStringList items;
    for (int i = 0; i < pFilter->count(); ++i) items << pFilter->itemText(i);
    EXPECT_EQ(items, QStringList({"Lesson1(かな)", "Lesson3(ローマ字)", "ことわざ"}));
    // The newest line (05-08 09:00) is lesson 10, so the filter opens there, with its two runs on
    // 05-06 and 05-08.
    EXPECT_EQ(pFilter->currentText(), "Lesson1(かな)");  // the newest line's lesson

    const auto& pts = [&]() -> const std::vector<ProgressPoint>& { return page->Chart()->Series().aPoints; };
    ASSERT_EQ(pts().size(), 2u);
    // Lesson3 has runs at 120 and 140. The second point's averages are (120+140)/2 = 130 and
    // (95+85)/2 = 90.
    pFilter->setCurrentIndex(1);
    ASSERT_EQ(pts().size(), 2u);
    EXPECT_EQ(pts()[0].dSpeed, 120);
    EXPECT_EQ(pts()[1].dSpeed, 140);
    EXPECT_EQ(pts()[1].dSpeedAverage, 130);
    EXPECT_EQ(pts()[1].dAccuracyAverage, 90);
    CProgressChart* pChart = page->Chart();
    EXPECT_EQ(pChart->TipAt(pChart->SpeedPoint(0).toPoint()),
              "2004-05-06 09:07\nLesson3(ローマ字)\n速度 120打/分\n正解率 95%\n間違えたキー A×3　K×1");
    EXPECT_TRUE(pChart->TipAt(pChart->AccuracyPoint(1).toPoint()).startsWith("2004-05-08 08:00\n"));
    // A spot away from every point has an empty tip.
    EXPECT_EQ(pChart->TipAt(QPoint(2, 2)), "");
    // The points sit inside the chart, the newer to the right.
    EXPECT_LT(pChart->SpeedPoint(0).x(), pChart->SpeedPoint(1).x());
    EXPECT_TRUE(pChart->rect().contains(pChart->AccuracyPoint(1).toPoint()));
    // ことわざ has one run, at 100% accuracy.
    pFilter->setCurrentIndex(2);
    ASSERT_EQ(pts().size(), 1u);
    EXPECT_EQ(pts()[0].dAccuracy, 100);
}

TEST_F(ProgressWindowTest, WeakKeysPageShadesEachCapByItsMissesInTheChosenModeAndRuns) {
    std::string lines;
    for (int i = 0; i < 60; ++i) lines += "2004年05月06日 09:07,10,120,95,ち  1 \r\n";  // kana input
    lines += "2004年05月07日 09:07,10,120,95,し  30 \r\n";                               // the latest
    lines += "2004年05月07日 10:00,11,100,90,A  7 \r\n";                                 // romaji input
    lines += "2004年05月07日 11:00,ことわざ,80,90,ち  9 \r\n";                           // custom
    WriteHistory(lines);
    // With type 0 the mode chooser opens on index 0, as asserted below.
    settings.m_nType = 0;
    CProgressWindow w(settings, nullptr, nullptr, true, today);
    w.Pages()->setCurrentWidget(w.WeakKeysPage());
    CHeatMapPage* page = w.WeakKeysPage()->HeatMap();
    EXPECT_EQ(page->ModeChooser()->currentIndex(), 0);
    // The latest 50 kana-input runs: し 30 times, ち once in each of 49 runs.
    EXPECT_EQ(page->Counted()[10].nCount, 30);
    EXPECT_EQ(page->Counted()[2].nCount, 49);
    // Miss counts map to shade levels: 49 → 4, 30 → 3, 0 → 0. The custom lesson's ち×9 is left out,
    // as the note says.
    EXPECT_EQ(page->Counted()[2].nLevel, 4);
    EXPECT_EQ(page->Counted()[10].nLevel, 3);
    EXPECT_EQ(page->Counted()[0].nLevel, 0);
    EXPECT_EQ(page->Cap(2)->text(), "ち 49");
    EXPECT_EQ(page->Cap(2)->toolTip(), "ち：49回");
    EXPECT_EQ(page->Cap(0)->text(), "ぬ");
    EXPECT_EQ(*page->Cap(2)->BackColor(), HeatBackColour(4));
    EXPECT_EQ(page->Note()->text(), "50回の練習から（オリジナルレッスンは含みません）");

    // With all runs counted, ち reaches 60. The note counts 61 runs, the 60 ち runs plus the し run;
    // the romaji and custom runs fall outside this mode.
    page->RunsChooser()->setCurrentIndex(1);  // all of them
    EXPECT_EQ(page->Counted()[2].nCount, 60);
    EXPECT_EQ(page->Note()->text(), "61回の練習から（オリジナルレッスンは含みません）");
    // Mode 1 counts only the romaji run: A×7 sits on cap 2, and し drops to 0.
    page->ModeChooser()->setCurrentIndex(1);  // romaji input: ASCII legends
    EXPECT_EQ(page->Cap(2)->text(), "A 7");
    EXPECT_EQ(page->Counted()[10].nCount, 0);
    // Mode 3 has no runs, so the note says so and all 48 caps are unshaded.
    page->ModeChooser()->setCurrentIndex(3);
    EXPECT_EQ(page->Note()->text(), "この練習モードの記録はまだありません");
    for (int k = 0; k < 48; ++k) EXPECT_EQ(page->Counted()[k].nLevel, 0);
}

TEST_F(ProgressWindowTest, CalendarShowsTheDaysAndTheGoalIsSavedOnlyWhileSet) {
    // A custom lesson's run counts 200 keystrokes: 20 打/分 is ten minutes.
    WriteHistory("2004年05月05日 09:00,W,20,95, \r\n"
                 "2004年05月06日 09:00,W,20,95, \r\n"
                 "2004年05月06日 23:58,W,20,95, \r\n"  // over midnight: the 6th's
                 "2004年05月08日 09:00,W,40,95, \r\n");
    // A fresh user file is saved before the window opens, so `before` holds exactly what SaveUser
    // writes. The goal's effect can then be compared as a single appended line.
    std::ofstream(Folder() + "花子.dat", std::ios::binary) << CUserSettings::NewUserFileText();
    settings.LoadUser(Utf8ToCp932("花子"));
    ASSERT_TRUE(settings.SaveUser());
    const std::string before = SettingsFile();
    CProgressWindow w(settings, nullptr, nullptr, true, today);
    w.resize(900, 600);
    w.Pages()->setCurrentWidget(w.CalendarPage());
    w.show();
    // Today's one run at 40 打/分 is 200/40 = 5 minutes. The total is 10+10+10+5 = 35 minutes over 4
    // runs.
    EXPECT_EQ(Find<QLabel>(w, "today_minutes")->text(), "今日 5分");
    EXPECT_EQ(Find<QLabel>(w, "current_streak")->text(), "連続 1日");
    // Without a goal, any practice counts. 05-05 and 05-06 make the longest run of two days, and
    // today alone makes the current streak of one day.
    EXPECT_EQ(Find<QLabel>(w, "longest_streak")->text(), "最長 2日");
    EXPECT_EQ(Find<QLabel>(w, "totals")->text(), "これまでの合計 35分・4回");
    EXPECT_EQ(Find<QLabel>(w, "legend_text_1")->text(), "10分未満");
    CCalendarGrid* pGrid = w.CalendarPage()->Grid();
    EXPECT_EQ(pGrid->TipAt(pGrid->CellOf(DayOfDate(2004, 5, 6)).center()), "2004年5月6日(木)\n20分・2回");
    EXPECT_EQ(pGrid->TipAt(pGrid->CellOf(DayOfDate(2004, 5, 7)).center()), "2004年5月7日(金)\n練習なし");
    // A day after today has no cell.
    EXPECT_TRUE(pGrid->CellOf(today + 1).isEmpty());
    // Every shown day's cell lies inside the grid and none overlaps the next.
    const QRect first = pGrid->CellOf(pGrid->Grid().nFirstDay), last = pGrid->CellOf(today);
    EXPECT_TRUE(pGrid->rect().contains(first));
    EXPECT_TRUE(pGrid->rect().contains(last));
    // The next day's cell begins below the first day's cell.
    EXPECT_LT(first.bottom(), pGrid->CellOf(pGrid->Grid().nFirstDay + 1).top());

    // A goal: set here, written as one line at the end, and every figure follows it.
    QSpinBox* pGoal = Find<QSpinBox>(w, "daily_goal");
    EXPECT_EQ(pGoal->text(), "なし");
    // Setting the spin box changes the settings and rewrites the file at once.
    pGoal->setValue(10);
    EXPECT_EQ(settings.m_nDailyGoal, 10);
    EXPECT_EQ(SettingsFile(), before + "DailyGoal=10\r\n");
    EXPECT_EQ(Find<QLabel>(w, "today_minutes")->text(), "今日 5／10分");
    EXPECT_EQ(Find<QLabel>(w, "current_streak")->text(), "連続 0日");  // the 7th broke it; today is open
    // With a goal of 10, 05-05 (10 minutes) and 05-06 (20 minutes) still meet it, so the longest
    // streak stays 2.
    EXPECT_EQ(Find<QLabel>(w, "longest_streak")->text(), "最長 2日");
    EXPECT_EQ(Find<QLabel>(w, "legend_text_3")->text(), "目標達成");
    EXPECT_TRUE(Find<QLabel>(w, "streak_rule")->text().contains("目標"));
    // A goal of 0 shows as なし, and the line is removed, leaving the file as it was before.
    pGoal->setValue(0);
    EXPECT_EQ(SettingsFile(), before);
}

TEST_F(ProgressWindowTest, RemembersItsSizeAndPageAsViewState) {
    {
        CProgressWindow w(settings, nullptr, nullptr, true, today);
        EXPECT_EQ(w.Pages()->currentIndex(), CProgressWindow::PAGE_CHART);
        w.resize(1000, 700);
        w.Pages()->setCurrentIndex(CProgressWindow::PAGE_CALENDAR);
        // Closes the window the way the user's cancel does.
        w.reject();
    }
    CProgressWindow again(settings, nullptr, nullptr, true, today);
    EXPECT_EQ(again.size(), QSize(1000, 700));
    EXPECT_EQ(again.Pages()->currentIndex(), CProgressWindow::PAGE_CALENDAR);
    // The view state does not go into the user's settings text.
    EXPECT_EQ(settings.FileText().find("Progress"), std::string::npos);
}

TEST_F(ProgressWindowTest, TheUserMenuOpensIt) {
    // Points the application's settings at this test's folder. It is unset at the end so later
    // tests are unaffected.
    qputenv("KIBIKI_SETTING_DIR", Folder().c_str());
    QtProfile profile(dir.filePath("Kibiki.conf"));
    CKibikiApp app(profile);
    app.InitInstance();
    QAction* pAction = app.Frame().Action(ID_USER_PROGRESS);
    ASSERT_NE(pAction, nullptr);
    EXPECT_EQ(pAction->text(), "学習の記録(&R)...");
    QString strTitle;
    // The handler receives the modal dialog and rejects it, so trigger() returns with the title
    // recorded.
    OnNextModal([&strTitle](QWidget* p) {
        strTitle = p->windowTitle();
        qobject_cast<QDialog*>(p)->reject();
    });
    pAction->trigger();
    EXPECT_EQ(strTitle, "学習の記録");
    qunsetenv("KIBIKI_SETTING_DIR");
}

TEST_F(ProgressWindowTest, KeysTypedGoToTheLogAndItsWeakKeysStartADrill) {
    qputenv("KIBIKI_SETTING_DIR", Folder().c_str());
    QtProfile profile(dir.filePath("Kibiki.conf"));
    CKibikiApp app(profile);
    app.InitInstance();
    // A run of a built-in lesson: every key right but ten misses, stopped before the end.
    ASSERT_TRUE(app.View().StartLesson(BuiltInLesson(app.Doc().UserMode(), 1)));
    // The byte used as the wrong key throughout this test.
    const unsigned char wrong = 0xB1;  // ｱ
    int missed = 0;
    for (int i = 0; i < 18 && app.View().IsRunning(); ++i) {
        const unsigned char due = app.Doc().NextExpectedKey();
        // Every sixth key (i = 5, 11, 17) is preceded by a wrong key, but only when the wrong key
        // is not itself due. missed therefore counts only real misses, at most three.
        if (i % 6 == 5 && due != wrong) {
            app.View().OnTypedChar(wrong);
            ++missed;
        }
        app.View().OnTypedChar(due);
    }
    // Stopping before the lesson ends is what the log records as RunEnd::Stopped.
    app.View().StopRun();
    const std::string logPath = Folder() + Utf8ToCp932("花子") + ".db";
    PracticeLog* log = app.Recorder().ExistingLog();
    ASSERT_NE(log, nullptr) << "no log for the user " << app.Doc().Settings().m_strUser;
    std::vector<LoggedRun> runs;
    ASSERT_EQ(log->ReadRunSummaries(runs), LogFault::None);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].nMisses, missed);
    EXPECT_EQ(runs[0].end, RunEnd::Stopped);
    // Earlier practice the log already kept: か slow and often missed.
    LoggedRun earlier = runs[0];
    earlier.keys.clear();
    for (int i = 0; i < 40; ++i) {
        LoggedKey k;
        k.chDue = 0xB6;  // ｶ
        k.chTyped = i % 4 ? 0xB6 : 0xB1;
        k.nMs = 400;
        k.nFlags = i % 4 ? LoggedKey::kRight : 0;
        earlier.keys.push_back(k);
    }
    ASSERT_EQ(log->WriteRun(earlier), LogFault::None);

    // 学習の記録 > 苦手キー opens on the log's view; its drill closes the window and starts.
    bool bSeen = false;
    std::vector<std::string> badgesBefore;
    // Opens on the weak-keys page and checks that it reads from the log and that the miss view has
    // at least one badge. It keeps those badges, then clicks the drill button from the speed view.
    OnNextModal([&](QWidget* p) {
        auto* window = qobject_cast<CProgressWindow*>(p);
        ASSERT_NE(window, nullptr);
        window->Pages()->setCurrentIndex(CProgressWindow::PAGE_WEAK_KEYS);
        CWeakKeysPage* page = window->WeakKeysPage();
        ASSERT_NE(page->SpeedView(), nullptr);
        EXPECT_TRUE(Find<QRadioButton>(*page, "weak_keys_from_log")->isChecked());
        CKeySpeedView* view = page->SpeedView();
        view->SetView(FigureView::Misses);
        int badges = 0;
        for (const FigureCap& cap : view->Caps()) badges += !cap.strBadge.empty();
        EXPECT_GE(badges, 1);
        for (const FigureCap& cap : view->Caps()) badgesBefore.push_back(cap.strBadge);
        EXPECT_NE(view->Note()->text().indexOf(QStringLiteral("練習ログ")), -1) << view->Note()->text().toStdString();
        view->SetView(FigureView::Speed);
        bSeen = true;
        Find<QPushButton>(*view, "speed_drill_keys")->click();
    });
    app.Frame().Action(ID_USER_PROGRESS)->trigger();
    EXPECT_TRUE(bSeen);
    EXPECT_TRUE(app.View().IsRunning());
    EXPECT_EQ(app.Doc().CurrentLesson().source, LessonSource::WeakKeyDrill);
    // rfind(..., 0) == 0 tests that the title starts with 苦手キー:.
    EXPECT_EQ(app.Doc().CurrentLesson().strTitle.rfind(Utf8ToCp932("苦手キー:"), 0), 0u);

    // The drill's own misses reach the log and the page the next time it opens.
    int drillMissed = 0;
    for (int i = 0; i < 30 && app.View().IsRunning(); ++i) {
        const unsigned char due = app.Doc().NextExpectedKey();
        // Each due key other than ｱ is preceded by one wrong ｱ, so every such key adds one miss.
        if (due != wrong) {
            app.View().OnTypedChar(wrong);
            ++drillMissed;
        }
        app.View().OnTypedChar(due);
    }
    app.View().StopRun();
    ASSERT_GT(drillMissed, 0);
    runs.clear();
    ASSERT_EQ(log->ReadRunSummaries(runs), LogFault::None);
    // Three runs: the stopped lesson, the added earlier run and the drill. The drill is last and
    // is logged with source "drill".
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs.back().strSource, "drill");
    EXPECT_EQ(runs.back().nMisses, drillMissed);
    std::vector<std::string> badgesAfter;
    // Reopens the window, reads the miss badges cap by cap and closes it, so they can be compared
    // with the badges read before the drill.
    OnNextModal([&](QWidget* p) {
        auto* window = qobject_cast<CProgressWindow*>(p);
        ASSERT_NE(window, nullptr);
        window->Pages()->setCurrentIndex(CProgressWindow::PAGE_WEAK_KEYS);
        CKeySpeedView* view = window->WeakKeysPage()->SpeedView();
        ASSERT_NE(view, nullptr);
        view->SetView(FigureView::Misses);
        for (const FigureCap& cap : view->Caps()) badgesAfter.push_back(cap.strBadge);
        window->reject();
    });
    app.Frame().Action(ID_USER_PROGRESS)->trigger();
    ASSERT_EQ(badgesAfter.size(), badgesBefore.size());
    int changed = 0;
    // Badges are compared position by position, and at least one must differ after the drill's
    // misses.
    for (std::size_t i = 0; i < badgesAfter.size(); ++i) changed += badgesAfter[i] != badgesBefore[i];
    EXPECT_GE(changed, 1) << "the page shows the misses as they were before the drill";
    qunsetenv("KIBIKI_SETTING_DIR");
}

}  // namespace
