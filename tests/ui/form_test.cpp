// The practice window as laid out from its template, and the controls it is built from.
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <gtest/gtest.h>

#include "ui/app/color_edit.h"
#include "ui/app/color_static.h"
#include "ui/app/dialog_units.h"
#include "ui/app/fonts.h"
#include "ui/app/main_frame.h"
#include "ui/app/practice_window.h"
#include "ui/guide/guide_static.h"
#include "text/cp932.h"

using namespace kibiki::ui;

// The cases expect X(x) to be x·7/4 and Y(y) to be y·13/8, rounded half away from zero: X(2) is
// 3.5 and gives 4, Y(-4) is -6.5 and gives -7, and X(379) is 663.25 and gives 663.
TEST(DialogUnits, MapsLikeDialogTemplatesRoundingHalvesAway) {
    const DialogUnits du(7, 13);
    struct Case { int x, y, px, py; } cases[] = {
        {0, 0, 0, 0}, {4, 8, 7, 13}, {1, 1, 2, 2}, {2, 4, 4, 7}, {379, 269, 663, 437}, {-2, -4, -4, -7}};
    for (const auto& c : cases) {
        EXPECT_EQ(du.X(c.x), c.px) << c.x;
        EXPECT_EQ(du.Y(c.y), c.py) << c.y;
    }
    // Adjacent items share their edge whatever the rounding.
    EXPECT_EQ(du.Rect(20, 144, 24, 24).right() + 1, du.Rect(44, 144, 3, 24).left());
    // The expected width is the difference of the two mapped edges, X(2)−X(1) = 4−2 = 2, and not X
    // of the width. This is what lets neighbouring rects meet without a gap or an overlap.
    EXPECT_EQ(du.Rect(1, 1, 1, 1).width(), du.X(2) - du.X(1));
}

// The base height must equal the font's line height. The base width must lie strictly between 4
// and that height.
TEST(DialogUnits, ComeFromTheFontAverageLetterAndHeight) {
    const QFont font = FormFont();
    const DialogUnits du(font);
    EXPECT_EQ(du.BaseY(), QFontMetrics(font).height());
    EXPECT_GT(du.BaseX(), 4);
    EXPECT_LT(du.BaseX(), du.BaseY());
}

// The cases expect the base size scaled by 96/dpi and rounded down: 17 at 120 dpi is 13.6 and
// expects 13, and 23 at 120 dpi is 18.4 and expects 18.
TEST(Fonts, PointSizesShrinkWithTheDisplayScaling) {
    struct Case { int base; double dpi; int points; } cases[] = {
        {15, 96, 15}, {14, 96, 14}, {17, 96, 17}, {23, 96, 23},
        {15, 120, 12}, {14, 120, 11}, {17, 120, 13}, {23, 120, 18},
        {15, 0, 15},  // unknown DPI counts as 96
    };
    for (const auto& c : cases) EXPECT_EQ(ScaledPointSize(c.base, c.dpi), c.points) << c.base << "@" << c.dpi;
}

// Members initialise in declaration order, so form is bound only after frame is built, and du only
// after form. Reordering them would read from an object not yet constructed.
class FormTest : public ::testing::Test {
protected:
    CMainFrame frame;
    PracticeWindow& form = *frame.Form();
    const DialogUnits& du = form.Units();
};

// A fixed size shows as equal minimum and maximum sizes.
TEST_F(FormTest, FrameIsFixedSizeTitledKibikiWithoutMaximise) {
    EXPECT_EQ(frame.windowTitle(), "Kibiki");
    EXPECT_EQ(frame.minimumSize(), frame.maximumSize());
    EXPECT_FALSE(frame.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(frame.windowFlags() & Qt::WindowMinimizeButtonHint);
    // 379×269 dialog units is the template size of the whole form, mapped through the form's own
    // units.
    EXPECT_EQ(form.size(), du.Size(379, 269));
    EXPECT_EQ(frame.width(), form.width());
    const QRect screen = frame.screen()->availableGeometry();
    // A tolerance of one pixel allows for an odd difference between the window size and the screen
    // size, whose half cannot be exact.
    EXPECT_LE(std::abs(frame.geometry().center().x() - screen.center().x()), 1);
    EXPECT_LE(std::abs(frame.geometry().center().y() - screen.center().y()), 1);
}

// Each child is found by object name, and its geometry must equal its template rect in dialog
// units mapped through the form's DialogUnits.
TEST_F(FormTest, ControlsSitAtTheirTemplatePlaces) {
    struct Item { const char* name; int x, y, cx, cy; } items[] = {
        {"title", 81, 5, 225, 18},          {"question", 23, 29, 259, 47},
        {"answer", 23, 79, 259, 47},        {"progress", 283, 30, 7, 47},
        {"miss_count", 333, 35, 31, 16},    {"accuracy", 333, 53, 31, 16},
        {"remaining", 333, 71, 31, 16},     {"miss_key", 333, 92, 31, 26},
        {"finger_left_little", 20, 130, 22, 11}, {"finger_left_index", 102, 130, 49, 11},
        {"finger_right_little", 264, 130, 104, 11},
        {"shift_left", 4, 243, 34, 24},     {"shift_right", 341, 243, 34, 24},
        {"marker_A", 41, 236, 9, 5},        {"marker_;", 283, 236, 9, 5},
        // key caps: first of each row, a middle one, the last of the number row
        {"cap_ぬ", 20, 144, 24, 24},  {"cap_た", 26, 177, 24, 24},  {"cap_ち", 33, 210, 24, 24},
        {"cap_つ", 43, 243, 24, 24},  {"cap_け", 303, 210, 24, 24}, {"cap_ろ", 313, 243, 24, 24},
        {"cap_へ", 317, 144, 24, 24}, {"cap_ー", 344, 144, 24, 24},
    };
    for (const auto& it : items) {
        // The names hold kana, so they are read as UTF-8 to match the object names.
        const QWidget* p = form.findChild<QWidget*>(QString::fromUtf8(it.name));
        ASSERT_NE(p, nullptr) << it.name;
        EXPECT_EQ(p->geometry(), du.Rect(it.x, it.y, it.cx, it.cy)) << it.name;
    }
    // Labels without ids
    EXPECT_EQ(form.findChild<QWidget*>("label問題")->geometry(), du.Rect(3, 48, 16, 8));
    EXPECT_EQ(form.findChild<QWidget*>("labelミスキー")->geometry(), du.Rect(304, 101, 27, 8));
}

// Caps are grouped by their top edge. Because std::map keeps the keys in ascending y, the counts
// come out in order from the top row down. The test can pass only when kKeyCount is 13+12+12+11 =
// 48.
TEST_F(FormTest, KeyboardRowsHoldThirteenTwelveTwelveAndElevenCaps) {
    std::map<int, int> capsAtY;
    for (int k = 0; k < kKeyCount; ++k) ++capsAtY[form.KeyCap(k)->y()];
    ASSERT_EQ(capsAtY.size(), 4u);
    std::vector<int> counts;
    for (const auto& [y, n] : capsAtY) counts.push_back(n);
    EXPECT_EQ(counts, (std::vector<int>{13, 12, 12, 11}));
}

// Each case gives a control id with the point size and boldness its font must have, so the ids
// with size 14 or 9 must not be bold.
TEST_F(FormTest, FontsFollowThePointSizesOfTheForm) {
    struct Case { int id; int points; bool bold; } cases[] = {
        {1000, 15, true}, {1047, 15, true}, {1079, 14, false}, {1080, 14, false}, {1072, 17, true},
        {1075, 14, false}, {1077, 14, false}, {1078, 14, false}, {1076, 23, false}, {1060, 9, false},
    };
    for (const auto& c : cases) {
        const QFont f = form.Control(c.id)->font();
        EXPECT_EQ(f.pointSize(), c.points) << c.id;
        EXPECT_EQ(f.bold(), c.bold) << c.id;
    }
    EXPECT_EQ(form.FingerLabel(3)->text(), "人差し指");
    EXPECT_EQ(form.Static(1080)->text(), "SHIFT");
}

// Focus is reported only inside the active window, so the frame is shown and made active before
// any focus is checked.
TEST_F(FormTest, ClickingIntoATextBoxLeavesTheFocusWithTheForm) {
    frame.show();
    QApplication::setActiveWindow(&frame);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    form.setFocus();
    for (int id : {1073, 1074}) {
        CColorEdit* pEdit = form.Edit(id);
        // The mouse events of a scroll area arrive at its viewport, so the click is sent there and
        // not to the edit itself.
        QTest::mouseClick(pEdit->viewport(), Qt::LeftButton, {}, QPoint(10, 10));
        EXPECT_FALSE(pEdit->hasFocus()) << id;
        pEdit->setFocus();  // even when asked directly, the box passes the focus on
        EXPECT_FALSE(pEdit->hasFocus()) << id;
        EXPECT_EQ(QApplication::focusWidget(), &form) << id;
    }
}

// The top menus must appear in this order with these access keys. Each command id must exist with
// its exact text, and id 32782 must have no action.
TEST_F(FormTest, MenuBarCarriesTheCommandsWithAccessKeysAndNoNetworkItem) {
    QStringList titles;
    for (QAction* p : frame.menuBar()->actions()) titles << p->text();
    EXPECT_EQ(titles, (QStringList{"レッスン(&L)", "ユーザ(&U)", "設定(&O)", "ヘルプ(&H)"}));
    struct Case { int id; const char* text; } cases[] = {
        {57600, "レッスンの開始(&N)..."}, {32771, "レッスンの終了"}, {57665, "Kibikiの終了(&X)"},
        {149, "選択(&S)..."}, {150, "履歴表示(&H)..."}, {32776, "かな入力練習"},
        {32777, "ローマ字入力練習"}, {32778, "ひらがなローマ字入力練習"}, {147, "かな入力練習（漢字）"},
        {148, "ローマ字入力練習（漢字）"}, {32774, "色の設定..."}, {32775, "オリジナルレッスン..."},
        {137, "小"}, {138, "中"}, {139, "大"}, {32781, "ローマ字の設定..."}, {32772, "目次(&C)"},
        {57664, "バージョン情報(&A)..."},
    };
    for (const auto& c : cases) {
        ASSERT_NE(frame.Action(c.id), nullptr) << c.id;
        EXPECT_EQ(frame.Action(c.id)->text(), QString::fromUtf8(c.text)) << c.id;
    }
    EXPECT_EQ(frame.Action(57600)->shortcut(), QKeySequence("Ctrl+N"));
    EXPECT_EQ(frame.Action(32782), nullptr);
    // Every action is searched, including those outside the menu bar, for a network item.
    for (QAction* p : frame.findChildren<QAction*>()) EXPECT_FALSE(p->text().contains("ネットワーク"));
}

// Sinking a cap replaces the modal frame with static plus client edges. Raising it drops the
// static edge and restores the modal frame, so even a title that started with both ends with only
// the modal frame.
TEST(ColorStatic, CapLooksSwapRaisedAndSunkenKeepingOtherEdges) {
    CColorStatic cap;
    cap.SetEdges(CColorStatic::kModalFrame);
    cap.SetSunken(true);
    EXPECT_EQ(cap.Edges(), unsigned(CColorStatic::kStaticEdge | CColorStatic::kClientEdge));
    cap.SetSunken(false);
    EXPECT_EQ(cap.Edges(), unsigned(CColorStatic::kModalFrame));
    CColorStatic title;
    title.SetEdges(CColorStatic::kStaticEdge | CColorStatic::kModalFrame);
    title.SetSunken(false);
    EXPECT_EQ(title.Edges(), unsigned(CColorStatic::kModalFrame));
}

// The colour is checked at the centre, away from the drawn edge, and must match exactly.
TEST(ColorStatic, PaintsTheStoredColorRefExactly) {
    CColorStatic cap;
    cap.resize(40, 40);
    cap.SetEdges(CColorStatic::kModalFrame);
    cap.SetBackColor(0x00FF8000);  // blue 0xFF, green 0x80, red 0x00
    const QImage img = cap.grab().toImage();
    EXPECT_EQ(img.pixelColor(20, 20), QColor(0x00, 0x80, 0xFF));
    EXPECT_NE(img.pixelColor(0, 0), QColor(0x00, 0x80, 0xFF));  // the edge is drawn
}

// Back colour 0x00FFFF gives red FF, green FF, blue 00. Text colour 0xCC3300 gives the ink red 00,
// green 33, blue CC.
TEST(ColorStatic, AFramedCapIsRingedInItsLegendColourOutsideTheLegend) {
    CColorStatic cap;
    cap.resize(40, 40);
    cap.SetEdges(CColorStatic::kModalFrame);
    cap.SetBackColor(0x00FFFF);
    cap.SetTextColor(0xCC3300);
    const QColor ink(0x00, 0x33, 0xCC);
    // Before framing, no edge pixel is drawn in the ink colour.
    EXPECT_NE(cap.grab().toImage().pixelColor(1, 20), ink);
    cap.SetFramed(true);
    const QImage img = cap.grab().toImage();
    // The points (2,20) and (37,20) must lie in the ring, which holds only if kFrameWidth is at
    // least 3 on a cap 40 wide.
    for (const QPoint at : {QPoint(0, 0), QPoint(2, 20), QPoint(20, 39), QPoint(37, 20)})
        EXPECT_EQ(img.pixelColor(at), ink) << at.x() << "," << at.y();
    EXPECT_EQ(img.pixelColor(CColorStatic::kFrameWidth, 20), QColor(0xFF, 0xFF, 0x00));  // the face inside
}

// In these colour values the lowest byte is red, so 0x000000FF draws pure red. A hidden marker
// must leave the bottom middle pixel unpainted.
TEST(GuideStatic, DrawsAnUpwardTriangleOnlyWhenVisible) {
    CGuideStatic marker;
    marker.resize(16, 9);
    marker.SetMarkerColor(0x000000FF);
    QImage img = marker.grab().toImage();
    EXPECT_EQ(img.pixelColor(8, 7), QColor(0xFF, 0, 0));  // bottom middle
    EXPECT_NE(img.pixelColor(1, 1), QColor(0xFF, 0, 0));  // above the left slope
    marker.SetMarkerVisible(false);
    img = marker.grab().toImage();
    EXPECT_NE(img.pixelColor(8, 7), QColor(0xFF, 0, 0));
}

// For one, two and three lines the chosen font's height must fit h/n and fall short of it by at
// most 2 pixels.
TEST(ColorEdit, CellHeightMakesTheChosenNumberOfLinesFillTheBox) {
    CMainFrame frame;
    CColorEdit* pEdit = frame.Form()->Edit(1073);
    const int h = pEdit->FormatHeight();
    for (int nLines : {1, 2, 3}) {
        pEdit->SetCellHeight(h / nLines);
        const int cell = QFontMetrics(pEdit->font()).height();
        EXPECT_LE(cell, h / nLines) << nLines;
        EXPECT_GE(cell, h / nLines - 2) << nLines;
    }
}

// The size a legend is drawn at is kept between paints; it must follow the text, the set size
// and the room, or a cap would keep the size of the legend it showed before.
TEST(ColorStatic, DrawnSizeFollowsTextSizeAndRoom) {
    CColorStatic cap;
    cap.setFont(FormFont());
    cap.SetEdges(CColorStatic::kModalFrame);
    cap.resize(40, 40);
    cap.SetPointSize(15);
    cap.setText(QStringLiteral("ち"));
    // A one-letter legend fits, so it is drawn at the set size.
    EXPECT_EQ(cap.DrawnFont().pointSizeF(), 15);
    cap.setText(QStringLiteral("SHIFT"));
    const qreal shrunk = cap.DrawnFont().pointSizeF();
    EXPECT_LT(shrunk, 15);
    // The shrunk legend must fit the width less an edge and the air on each side.
    EXPECT_LE(QFontMetrics(cap.DrawnFont()).horizontalAdvance(cap.text()), 40 - 2 * (cap.EdgeWidth() + CColorStatic::kTextAir));
    // With room again the size must return to the set size, so the shrink is not kept.
    cap.resize(120, 40);
    EXPECT_EQ(cap.DrawnFont().pointSizeF(), 15);
    cap.SetPointSize(9);
    EXPECT_EQ(cap.DrawnFont().pointSizeF(), 9);
    cap.resize(40, 40);
    cap.SetPointSize(15);
    // Returning to the same text, size and width must give the same shrunk size again.
    EXPECT_EQ(cap.DrawnFont().pointSizeF(), shrunk);
    EXPECT_EQ(cap.DrawnFont().bold(), cap.font().bold());
}

// Text that extends the shown text is added to it; the box must end as if it had been set whole.
TEST(ColorEdit, AddedTextEndsLikeTextSetWhole) {
    CMainFrame frame;
    CColorEdit* pAdded = frame.Form()->Edit(1073);
    CColorEdit* pWhole = frame.Form()->Edit(1074);
    // Each step through "まの\r\nきく" extends the one before. The empty text and the last two do not
    // extend it, so they must be set whole.
    const std::vector<std::string> steps = {kibiki::Utf8ToCp932("ま"), kibiki::Utf8ToCp932("まの"),
                                            kibiki::Utf8ToCp932("まの\r\nき"), kibiki::Utf8ToCp932("まの\r\nきく"),
                                            "", kibiki::Utf8ToCp932("ち"), kibiki::Utf8ToCp932("と")};
    for (const std::string& text : steps) {
        pAdded->SetCp932Text(text);
        pWhole->SetCp932Text("x");  // a prefix of none of them: the text is set whole
        pWhole->SetCp932Text(text);
        EXPECT_EQ(pAdded->toPlainText(), pWhole->toPlainText()) << text;
        EXPECT_EQ(pAdded->document()->blockCount(), pWhole->document()->blockCount()) << text;
        // However the text arrived, the caret must stay at 0 with no selection and no undo
        // history.
        EXPECT_EQ(pAdded->textCursor().position(), 0) << text;
        EXPECT_FALSE(pAdded->textCursor().hasSelection()) << text;  // nothing shown selected
        EXPECT_FALSE(pAdded->document()->isUndoAvailable()) << text;
        EXPECT_EQ(pAdded->LineFromOffset(static_cast<int>(text.size())), pWhole->LineFromOffset(static_cast<int>(text.size())));
    }
}

TEST(ColorEdit, LinesAndCaretCountInCp932Bytes) {
    CMainFrame frame;
    CColorEdit* pEdit = frame.Form()->Edit(1073);
    // A cell height of a third of the box makes the 120 bytes of text wrap onto more than one
    // line.
    pEdit->SetCellHeight(pEdit->FormatHeight() / 3);
    std::string text;
    for (int i = 0; i < 60; ++i) text += kibiki::Utf8ToCp932("あ");
    pEdit->SetCp932Text(text);
    const int nLines = pEdit->LineCount();
    EXPECT_GT(nLines, 1);
    EXPECT_EQ(pEdit->LineFromOffset(0), 0);
    EXPECT_EQ(pEdit->LineFromOffset(static_cast<int>(text.size())), nLines - 1);
    // The first character of line 1 sits at an even byte offset: lines never split a kana.
    int nFirst = 0;
    while (nFirst < int(text.size()) && pEdit->LineFromOffset(nFirst) == 0) nFirst += 2;
    EXPECT_EQ(pEdit->LineFromOffset(nFirst - 1), 0);
    pEdit->SetHiddenCaret(nFirst);
    // The caret index counts characters and each あ is two bytes, so an offset of 40 would give
    // index 20.
    EXPECT_EQ(pEdit->CaretIndex(), nFirst / 2);
    // An offset inside a double-byte character stands for that character.
    pEdit->SetHiddenCaret(nFirst + 1);
    EXPECT_EQ(pEdit->CaretIndex(), nFirst / 2);
}
