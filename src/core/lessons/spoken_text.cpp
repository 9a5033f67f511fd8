/*
 * Builds the UTF-8 text a screen reader speaks for the practice form: control names, the key due,
 * a miss, and the end and stopped messages. Strings come from the string table in CP932, are
 * converted to UTF-8, and Spoken fills their %1-%3 placeholders. SpokenKana reads kana as hiragana
 * by widening half-width kana and then shifting katakana code points down. Key indexes give hand
 * and finger names from the keyboard tables.
 */
#include "lessons/spoken_text.h"

#include "kana/jis_keyboard.h"
#include "kana/kana_tables.h"
#include "lessons/evaluation.h"
#include "lessons/practice_form.h"
#include "text/cp932.h"
#include "text/sjis.h"
#include "text/string_ids.h"
#include "text/string_table.h"

namespace kibiki {

namespace {

// The table's text (UTF-8) with %1, %2, %3 replaced by the arguments (UTF-8).
std::string Spoken(int nId, std::string_view a1 = {}, std::string_view a2 = {}, std::string_view a3 = {}) {
    // Only %1, %2 and %3 are replaced; a % followed by anything else is copied unchanged.
    // Arguments not given are empty, e.g. "%1 (%2)" with only "a" gives "a ()".
    const std::string format = Cp932ToUtf8(StringOrEmpty(nId));
    const std::string_view args[] = {a1, a2, a3};
    std::string out;
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] == '%' && i + 1 < format.size() && format[i + 1] >= '1' && format[i + 1] <= '3') {
            out += args[format[i + 1] - '1'];
            ++i;
        } else {
            out += format[i];
        }
    }
    return out;
}

std::string HandOf(int nKey) {
    return Spoken(IsRightHandKey(nKey) ? IDS_SPOKEN_RIGHT_HAND : IDS_SPOKEN_LEFT_HAND);
}

std::string FingerOf(int nKey) { return Cp932ToUtf8(FingerGroupName(FingerGroupOfKey(nKey))); }

// A single byte as it reads: half-width kana as hiragana, a space by its name.
std::string SpokenByte(unsigned char ch) {
    // A space is spoken by its key name; every other byte goes through SpokenKana.
    if (ch == ' ') return Cp932ToUtf8(StringOrEmpty(IDS_SPACE_KEY));
    return SpokenKana(std::string(1, static_cast<char>(ch)));
}

}  // namespace

std::string SpokenKana(std::string_view cp932) {
    std::string wide;
    // Steps by CharLenAt, so a two-byte character is taken whole; only single bytes 0xA1-0xDF,
    // half-width kana in CP932, go through ConvertKana.
    for (std::size_t i = 0; i < cp932.size(); i += CharLenAt(cp932, i)) {
        const std::string_view ch = cp932.substr(i, CharLenAt(cp932, i));
        std::string hira;
        if (ch.size() == 1 && static_cast<unsigned char>(ch[0]) >= 0xA1 && static_cast<unsigned char>(ch[0]) <= 0xDF)
            ConvertKana(hira, false, ch);
        // If the conversion gives nothing, the character is kept as it was.
        wide += hira.empty() ? std::string(ch) : hira;
    }
    std::string out = Cp932ToUtf8(wide);
    // Katakana U+30A1-U+30F6 (E3 82 A1 .. E3 83 B6) are their hiragana less 0x60.
    for (std::size_t i = 0; i + 2 < out.size(); ++i) {
        auto b = [&](std::size_t k) { return static_cast<unsigned char>(out[i + k]); };
        if (b(0) != 0xE3) continue;
        int cp = 0x3000 | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F);
        if (cp < 0x30A1 || cp > 0x30F6) continue;
        cp -= 0x60;
        out[i + 1] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out[i + 2] = static_cast<char>(0x80 | (cp & 0x3F));
        // Skips the two rewritten trailing bytes.
        i += 2;
    }
    return out;
}

std::string SpokenControlName(int nId, std::string_view shownCp932) {
    // Single kana (a legend, a missed key) read as hiragana; titles and figures as they stand.
    const bool bKana = (nId >= IDC_KEY_FIRST && nId <= IDC_KEY_LAST) || nId == IDC_MISS_KEY;
    const std::string shown = bKana ? SpokenKana(shownCp932) : Cp932ToUtf8(shownCp932);
    if (nId >= IDC_KEY_FIRST && nId <= IDC_KEY_LAST) {
        // A key control's offset from IDC_KEY_FIRST is its key index for the hand and finger
        // lookups.
        const int key = nId - IDC_KEY_FIRST;
        return Spoken(IDS_SPOKEN_CAP, shown, HandOf(key), FingerOf(key));
    }
    if (nId >= IDC_FINGER_FIRST && nId <= IDC_FINGER_LAST) {
        const int finger = nId - IDC_FINGER_FIRST;
        // Finger controls 0-3 are spoken with the left hand, 4 and up with the right.
        return Spoken(finger < 4 ? IDS_SPOKEN_LEFT_HAND : IDS_SPOKEN_RIGHT_HAND) +
               Cp932ToUtf8(FingerGroupName(GroupOfFinger(finger)));
    }
    if (nId >= IDC_MARKER_FIRST && nId <= IDC_MARKER_LAST) return Spoken(IDS_SPOKEN_MARKER);
    auto counter = [&](int nIdsWith) {
        // An empty counter says its label alone.
        std::string text = Spoken(nIdsWith, shown.empty() ? "" : shown);
        if (shown.empty()) {
            const std::size_t space = text.find(' ');
            text = text.substr(0, space);
        }
        return text;
    };
    switch (nId) {
        case IDC_TITLE: return counter(IDS_SPOKEN_TITLE);
        case IDC_QUESTION: return Spoken(IDS_SPOKEN_QUESTION);
        case IDC_ANSWER: return Spoken(IDS_SPOKEN_ANSWER);
        case IDC_MISS_COUNT: return counter(IDS_SPOKEN_MISS_COUNT);
        case IDC_ACCURACY: return counter(IDS_SPOKEN_ACCURACY);
        case IDC_REMAINING: return counter(IDS_SPOKEN_REMAINING);
        case IDC_MISS_KEY: return counter(IDS_SPOKEN_MISS_KEY);
        case IDC_SHIFT_LEFT: return Spoken(IDS_SPOKEN_SHIFT_LEFT);
        case IDC_SHIFT_RIGHT: return Spoken(IDS_SPOKEN_SHIFT_RIGHT);
        case IDC_PROGRESS: return Spoken(IDS_SPOKEN_PROGRESS);
        case 0: return Spoken(IDS_SPOKEN_PRACTICE);
        default: return {};
    }
}

// A due byte of 0 means no key is due, so nothing is spoken.
std::string SpokenDue(PracticeMode mode, unsigned char chDue) {
    if (chDue == 0) return {};
    if (!IsKanaAnswer(mode)) return Spoken(IDS_SPOKEN_DUE, SpokenByte(chDue));
    // A key found among the shifted keys adds the shift phrase; otherwise the mode's key table is
    // searched, and if no key is found only the byte is spoken.
    int key = ShiftedKeyOf(chDue, true);
    const bool bShift = key >= 0;
    if (!bShift) FindKeyIndex(mode, chDue, key);
    if (key < 0) return Spoken(IDS_SPOKEN_DUE, SpokenByte(chDue));
    std::string finger = FingerOf(key);
    if (bShift) finger += Spoken(IDS_SPOKEN_WITH_SHIFT);
    return Spoken(IDS_SPOKEN_DUE_KANA, SpokenByte(chDue), HandOf(key), finger);
}

std::string SpokenMiss(PracticeMode mode, unsigned char chTyped) {
    // Keys that type no character still reach the judge as a miss; heard as "ミス: " they
    // would leave a listener guessing.
    switch (chTyped) {
        case 0x1B: return Spoken(IDS_SPOKEN_MISS, Spoken(IDS_SPOKEN_KEY_ESC));
        case '\r':
        case '\n': return Spoken(IDS_SPOKEN_MISS, Spoken(IDS_SPOKEN_KEY_ENTER));
        case '\t': return Spoken(IDS_SPOKEN_MISS, Spoken(IDS_SPOKEN_KEY_TAB));
        case 0x08: return Spoken(IDS_SPOKEN_MISS, Spoken(IDS_SPOKEN_KEY_BACKSPACE));
        case ' ': return Spoken(IDS_SPOKEN_MISS, SpokenByte(' '));  // as when due, not turned to hiragana
        default: break;
    }
    // Any other control byte below 0x20, and DEL, is spoken as a generic control key.
    if (chTyped < 0x20 || chTyped == 0x7F) return Spoken(IDS_SPOKEN_MISS, Spoken(IDS_SPOKEN_KEY_CONTROL));
    // A printable miss is turned into its text for the mode by MissedKeyText, then spoken as
    // hiragana.
    return Spoken(IDS_SPOKEN_MISS, SpokenKana(MissedKeyText(mode, chTyped)));
}

std::string SpokenEnd(double dAccuracy) { return Spoken(IDS_SPOKEN_END, WholeNumber(dAccuracy)); }

std::string SpokenStopped() { return Spoken(IDS_SPOKEN_STOPPED); }

}  // namespace kibiki
