/*
 * Wires the trainer together: InitInstance builds the main frame with its practice form, ties the
 * document's settings to the profile and the form, creates the view over document, form, layout
 * and clock, and routes the form's key, layout and typed-character callbacks to the view. Menu
 * commands reach OnCommand through the frame's Command signal; mode and text-size commands are
 * matched by table, dialogs open only while the view can start a lesson, and every command ends by
 * giving the form the focus, refreshing the menus and speaking what is pending. A drill chosen in
 * a progress window is stored and run only after that window closes.
 */
#include "ui/app/kibiki_app.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QKeyEvent>
#include <QTimer>
#include <random>
#include <ctime>
#include <malloc.h>

#include "ui/app/about_dlg.h"
#include "ui/app/application.h"
#include "ui/app/data_folder.h"
#include "ui/app/main_frame.h"
#include "ui/app/practice_window.h"
#include "ui/app/qt_text.h"
#include "ui/kana/roman_setting_dlg.h"
#include "ui/guide/color_dlg.h"
#include "lessons/color_settings.h"
#include "lessons/custom_start.h"
#include "ui/lessons/custom_lesson_dlg.h"
#include "ui/lessons/timed_test_dlg.h"
#include "lessons/kibiki_view.h"
#include "lessons/view_commands.h"
#include "platform/profile.h"
#include "progress/practice_days.h"
#include "progress/weak_key_drill_start.h"
#include "text/string_ids.h"
#include "users/setting_folder.h"
#include "ui/users/progress_window.h"
#include "ui/users/show_history_dlg.h"
#include "ui/users/test_results_page.h"
#include "ui/users/weak_keys_page.h"
#include "ui/users/user_select_dlg.h"

namespace kibiki::ui {

namespace {

// Pairs each mode menu command with its mode; OnCommand sets the mode from it, and UpdateMenus
// checks the entry equal to the document's mode.
struct ModeCommand { int nCommand; PracticeMode mode; };
constexpr ModeCommand kModeCommands[] = {{ID_MODE_KANA, PracticeMode::KanaInput},
                                         {ID_MODE_ROMAN, PracticeMode::RomajiInput},
                                         {ID_MODE_HIRAGANA_ROMAN, PracticeMode::HiraganaRomaji},
                                         {ID_MODE_KANA_KANJI, PracticeMode::KanaKanji},
                                         {ID_MODE_ROMAN_KANJI, PracticeMode::RomajiKanji}};
struct ValueCommand { int nCommand, nValue; };
// Text sizes run opposite to the names: small is 3 and large is 1, the values compared with the
// view's Font() for the check mark.
constexpr ValueCommand kFontCommands[] = {{ID_FONT_SMALL, 3}, {ID_FONT_MEDIUM, 2}, {ID_FONT_LARGE, 1}};

}  // namespace

// ShowHelp opens pages only through m_fnOpenUrl, which defaults to the desktop's URL handler.
CKibikiApp::CKibikiApp(Profile& profile)
    : m_fnOpenUrl([](const QUrl& url) { return QDesktopServices::openUrl(url); }),
      m_profile(profile) {}

// Clearing m_fnEnded first stops the spoken listener from calling Speak, which reaches the form,
// while the view and frame are torn down.
CKibikiApp::~CKibikiApp() {
    // The view refers to the form; it goes first.
    m_spoken.m_fnEnded = nullptr;
    m_pView.reset();
    // The recorder is flushed once the view it listens to is gone and before the frame goes.
    m_recorder.Flush();
    m_pFrame.reset();
}

PracticeWindow& CKibikiApp::Form() { return *m_pFrame->Form(); }

// Order matters: the frame must exist before Form(), and the settings get their profile and
// messenger before the view is built over the document.
void CKibikiApp::InitInstance() {
    m_pFrame = std::make_unique<CMainFrame>();
    PracticeWindow& form = Form();
    m_doc.Settings().SetProfile(&m_profile);
    m_doc.Settings().SetMessenger(&form);
    m_doc.SetKeyboard(&m_keys);
    m_pView = std::make_unique<CKibikiView>(m_doc, form, m_layout, m_clock);
    m_pView->AddListener(&m_recorder);

    m_layout.Refresh();
    form.SetKeyTranslator(&m_translator);
    // Runs before each key is translated, so the layout group follows that key's native modifiers;
    // Escape refreshes the menus only when the view acted on it.
    form.m_fnKeyEvent = [this](const QKeyEvent& event) {
        m_layout.SetGroupFromNativeModifiers(event.nativeModifiers());
        if (event.key() == Qt::Key_Escape && m_pView->OnEscape()) UpdateMenus();
    };
    form.m_fnLayoutChanged = [this] { m_layout.Refresh(); };
    m_pView->AddListener(&m_spoken);
    // Each time the listener reports an end, Speak takes whatever text it now holds and announces
    // it on the form.
    m_spoken.m_fnEnded = [this] { Speak(); };
    form.m_fnTypedChar = [this](char ch) {
        // The byte goes through unsigned char so CP932 bytes above 0x7F reach the view as 128 to
        // 255, not as negative values.
        m_pView->OnTypedChar(static_cast<unsigned char>(ch));
        Speak();
    };
    // The goal line is built when the lesson ends, from the settings and the local day at that
    // moment.
    m_pView->SetLessonEndNote([this] { return LessonEndGoalLine(m_doc.Settings(), LocalDay(std::time(nullptr))); });
    form.m_fnEnableSettingMenus = [this](bool bEnable) {
        m_pFrame->SetMenuEnabled(MENU_USER, bEnable);
        m_pFrame->SetMenuEnabled(MENU_SETTINGS, bEnable);
        UpdateMenus();
    };
    m_pFrame->m_fnUpdateMenus = [this] { UpdateMenus(); };
    // The frame is the connection's context, so commands stop arriving once the frame is
    // destroyed.
    QObject::connect(m_pFrame.get(), &CMainFrame::Command, m_pFrame.get(),
                     [this](int nCommand) { OnCommand(nCommand); });

    InitialUpdate(*m_pView, m_doc, m_profile);
    // Sizing waits for the first frame; a question-line query made earlier applies the pending
    // size itself, so lines are never counted at the wrong font.
    Form().ApplyTextSizeAfterFirstFrame(m_pView->PageLines());
    Form().AfterFirstFrame([] { SetWindowIcon(*qApp); });
#ifdef __GLIBC__
    // What start-up freed (fontconfig's set-up on its thread, the font sizes tried) goes back.
    Form().AfterFirstFrame([] { malloc_trim(0); });
#endif
    m_pView->OnNewDocument();  // the start-up document: no lesson dialog
    UpdateMenus();
    m_pFrame->show();
    // The form holds the focus so the first key typed goes to the lesson.
    form.setFocus();
    Speak();
}

void CKibikiApp::AttachLog(CProgressWindow& window) {
    CWeakKeysPage::LogAccess access;
    access.fnLog = [this] { return m_recorder.ExistingLog(); };
    // A drill starts once the windows over the practice window have closed.
    access.fnDrillKeys = [this, &window](PracticeMode mode) {
        // The drill reads the log when it runs, after the window has closed, not when it was
        // chosen.
        m_fnPendingDrill = [this, mode] { StartWeakKeyDrill(*m_pView, m_doc, m_recorder.ExistingLog(), mode); };
        window.accept();
    };
    access.fnDrillPairs = [this, &window](PracticeMode mode, const std::vector<KeyPair>& pairs) {
        // The pairs are copied into the stored drill, since the vector passed in is not kept
        // beyond this call.
        m_fnPendingDrill = [this, mode, pairs] { StartPairDrill(*m_pView, m_doc, pairs, mode); };
        window.accept();
    };
    window.WeakKeysPage()->AttachLog(std::move(access));
    window.TestsPage()->ReadLog(m_recorder.ExistingLog());
}

void CKibikiApp::RunPendingDrill() {
    if (!m_fnPendingDrill) return;
    // A moved-from std::function is left valid but unspecified, so it is cleared explicitly;
    // running a local copy lets the drill store a new pending drill without erasing it.
    const std::function<void()> fn = std::move(m_fnPendingDrill);
    m_fnPendingDrill = nullptr;
    fn();
    UpdateMenus();
}

// Enables the lesson commands from the view's current state and checks the mode and size entries;
// called after every command, tick and drill so the menus never lag.
void CKibikiApp::UpdateMenus() {
    CMainFrame& frame = *m_pFrame;
    frame.SetCommandEnabled(ID_FILE_NEW, m_pView->CanStartLesson());
    frame.SetCommandEnabled(ID_WEAK_KEY_DRILL, m_pView->CanStartLesson());
    frame.SetCommandEnabled(ID_TIMED_TEST, m_pView->CanStartLesson());
    frame.SetCommandEnabled(ID_LESSON_END, m_pView->CanEndLesson());
    for (const auto& c : kModeCommands) frame.SetCommandChecked(c.nCommand, m_doc.UserMode() == c.mode);
    for (const auto& c : kFontCommands) frame.SetCommandChecked(c.nCommand, m_pView->Font() == c.nValue);
}

void CKibikiApp::StartTimedTest() {
    std::vector<std::string> names, paths;
    RegisteredLessons(m_doc.Settings(), names, paths);
    CTimedTestDlg dlg(DefaultTestChoice(m_doc.UserMode()), names, paths, m_pFrame.get());
    if (dlg.exec() != QDialog::Accepted) return;
    Lesson lesson;
    // The test lesson is chosen with a fresh random seed; a failed choice or a lesson the view
    // refuses leaves the timer untouched.
    if (!ChosenTestLesson(dlg.Choice(), std::random_device{}(), m_doc.Settings().m_strKanaSepa, lesson, &Form()) ||
        !m_pView->StartLesson(std::move(lesson)))
        return;
    // The core decides when the time is up; the timer only asks it. It pauses while the
    // result dialog is open, which the tick itself may show.
    if (!m_pTestTimer) {
        // Created once and parented to the frame, so it is destroyed with it and reused by later
        // tests.
        m_pTestTimer = new QTimer(m_pFrame.get());
        m_pTestTimer->setInterval(100);
        QObject::connect(m_pTestTimer, &QTimer::timeout, m_pFrame.get(), [this] {
            // Stopped before OnTimer, since a result dialog shown inside it would run its own
            // event loop and could receive further ticks.
            m_pTestTimer->stop();
            m_pView->OnTimer();
            // Restarted only while the view still reports a timed test; after the test ends it
            // stays stopped until StartTimedTest starts it again.
            if (m_pView->IsTimedTest()) m_pTestTimer->start();
            UpdateMenus();
        });
    }
    m_pTestTimer->start();
    UpdateMenus();
}

void CKibikiApp::OnCommand(int nCommand) {
    for (const auto& c : kModeCommands)
        if (c.nCommand == nCommand) SetPracticeMode(*m_pView, m_doc, c.mode);
    for (const auto& c : kFontCommands)
        if (c.nCommand == nCommand) {
            SetTextSize(*m_pView, m_doc, c.nValue);
            // The view's page line count after the size change sets the cell height of both boxes.
            Form().ApplyTextSize(m_pView->PageLines());
        }
    switch (nCommand) {
        case ID_FILE_NEW:
            if (m_pView->CanStartLesson()) m_pView->OnNewDocument();
            break;
        case ID_WEAK_KEY_DRILL:
            StartWeakKeyDrill(*m_pView, m_doc, m_recorder.ExistingLog());
            break;
        case ID_TIMED_TEST:
            if (m_pView->CanStartLesson()) StartTimedTest();
            break;
        case ID_LESSON_END:
            if (m_pView->CanEndLesson()) m_pView->FinishRun();
            break;
        case ID_APP_EXIT:
            m_pFrame->close();
            break;
        case ID_USER_SELECT:
            if (m_pView->CanStartLesson()) SelectUser();
            break;
        case ID_USER_HISTORY:
            if (m_pView->CanStartLesson()) {
                CShowHistoryDlg dlg(m_doc.Settings(), m_pFrame.get(), m_layout.IsJisLayout());
                dlg.m_fnHistoryDeleted = [this] { m_recorder.ClearLog(); };
                dlg.m_fnPrepareProgress = [this](CProgressWindow& window) { AttachLog(window); };
                // The history dialog asks this after its progress window closes: a stored drill
                // closes it too, so the drill runs with nothing above the practice window.
                dlg.m_fnCloseAfterProgress = [this] { return static_cast<bool>(m_fnPendingDrill); };
                dlg.exec();
                RunPendingDrill();
            }
            break;
        case ID_USER_PROGRESS:
            if (m_pView->CanStartLesson()) {
                CProgressWindow window(m_doc.Settings(), nullptr, m_pFrame.get(), m_layout.IsJisLayout());
                AttachLog(window);
                window.exec();
                RunPendingDrill();
            }
            break;
        case ID_ROMAN_SETTINGS:
            if (m_pView->CanStartLesson()) {
                CRomanSettingDlg dlg(m_doc.Settings(), m_doc.RomanMode(), m_pFrame.get());
                if (dlg.exec() == QDialog::Accepted) dlg.Model().Apply(m_doc);
            }
            break;
        case ID_COLOR_SETTINGS:
            if (m_pView->CanStartLesson()) {
                CColorDlg dlg(m_doc.Settings(), m_pFrame.get());
                if (dlg.exec() == QDialog::Accepted) dlg.Model().Apply(m_doc.Settings(), *m_pView);
            }
            break;
        case ID_CUSTOM_LESSONS:
            if (m_pView->CanStartLesson()) {
                CCustomLessonDlg dlg(m_doc.Settings(), SampleLessonFolder(), m_pFrame.get());
                dlg.exec();
            }
            break;
        case ID_HELP_CONTENTS:
            ShowHelp();
            break;
        case ID_APP_ABOUT: {
            CAboutDlg dlg(m_pFrame.get());
            dlg.exec();
            break;
        }
        default:
            break;
    }
    // Whatever the command opened is closed now: the next key is the lesson's.
    Form().setFocus(Qt::OtherFocusReason);
    UpdateMenus();
    Speak();
}

void CKibikiApp::Speak() {
    std::string text;
    // Nothing is announced when the listener holds no new text.
    if (m_spoken.Take(text)) Form().Announce(text);
}

QStringList CKibikiApp::HelpPageCandidates() { return DataPathCandidates(QStringLiteral("help/index.html")); }

void CKibikiApp::SelectUser() {
    const std::string strFolder = m_doc.Settings().Folder();
    // The folder is created before the dialog lists users in it; the current user falls back to
    // "default" when the profile names none.
    EnsureFolder(strFolder);
    CUserSelectDlg dlg(strFolder, m_profile.GetProfileString("Settings", "User", "default"),
                       m_pFrame.get());
    if (dlg.exec() != QDialog::Accepted) return;
    // The text size is reapplied only when SwitchUser reports that the user changed.
    if (SwitchUser(*m_pView, m_doc, m_profile, dlg.ChosenUser())) Form().ApplyTextSize(m_pView->PageLines());
}

void CKibikiApp::ShowHelp() {
    // Only the first candidate that exists as a file is tried; if opening it fails the loop stops
    // rather than trying later ones.
    for (const QString& strPath : m_aHelpCandidates) {
        if (!QFileInfo(strPath).isFile()) continue;
        if (m_fnOpenUrl(QUrl::fromLocalFile(QFileInfo(strPath).canonicalFilePath()))) return;
        break;
    }
    // Reached when no candidate file exists or opening one failed.
    Form().ShowMessage(ToCp932(LoadUiString(IDS_HELP_FAILED)), "", MsgButtons::Ok, MsgIcon::Warning);
}

}  // namespace kibiki::ui
