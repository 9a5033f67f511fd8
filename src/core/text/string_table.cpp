/*
 * Serves the compiled-in string entries by id from a table built on first use. The table is a
 * dense vector covering the lowest through the highest id, with a flag per slot telling which ids
 * exist. FindString is the single lookup. LoadString and StringOrEmpty copy its result, and FillIn
 * substitutes the "%s" markers in order.
 */
#include "text/string_table.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace kibiki {
namespace detail {
struct StringEntry { int id; const char* bytes; std::size_t length; };
extern const StringEntry kStringEntries[];
extern const std::size_t kStringCount;
}  // namespace detail

namespace {

struct Table {
    int firstId = 0;
    std::vector<std::string> texts;
    std::vector<bool> present;
};

// Dense by id: lookups sit on the keystroke path.
const Table& TheTable() {
    // A function-local static is built once, and its initialisation is thread-safe under C++11.
    static const Table table = [] {
        Table t;
        if (detail::kStringCount == 0) return t;
        const auto* first = detail::kStringEntries;
        const auto* last = first + detail::kStringCount - 1;  // entries are sorted by id
        t.firstId = first->id;
        // The span takes the first and last entries as the lowest and highest ids, which holds
        // only while the entries stay sorted by id. Ids 40000 to 49218 give 9219 slots.
        const std::size_t span = static_cast<std::size_t>(last->id - first->id) + 1;
        t.texts.resize(span);
        t.present.resize(span);
        for (std::size_t i = 0; i < detail::kStringCount; ++i) {
            const auto& e = detail::kStringEntries[i];
            t.texts[e.id - t.firstId].assign(e.bytes, e.length);
            t.present[e.id - t.firstId] = true;
        }
        return t;
    }();
    return table;
}

}  // namespace

const std::string* FindString(int id) {
    const Table& t = TheTable();
    if (id < t.firstId) return nullptr;
    const auto i = static_cast<std::size_t>(id - t.firstId);
    // Ids below the first, past the span, or in a gap between entries all give nullptr.
    return i < t.texts.size() && t.present[i] ? &t.texts[i] : nullptr;
}

bool LoadString(int id, std::string& out) {
    const std::string* s = FindString(id);
    if (!s) return false;
    out = *s;
    return true;
}

std::string StringOrEmpty(int id) {
    const std::string* s = FindString(id);
    return s ? *s : std::string();
}

std::string FillIn(std::string text, std::initializer_list<std::string_view> values) {
    std::size_t at = 0;
    for (const std::string_view v : values) {
        at = text.find("%s", at);
        if (at == std::string::npos) break;
        text.replace(at, 2, v);
        // Skipping past the inserted value keeps a "%s" inside it from being filled. "%s/%s" with
        // {"5", "10"} gives "5/10".
        at += v.size();
    }
    return text;
}

std::string FillIn(int id, std::initializer_list<std::string_view> values) {
    return FillIn(StringOrEmpty(id), values);
}

}  // namespace kibiki
