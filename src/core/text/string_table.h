#pragma once
// Numbered strings compiled in from resources/strings.tsv and resources/lessons.tsv (UTF-8 there,
// CP932 here). Ids are fixed: some are stored in users' settings files.
#include <initializer_list>
#include <string>
#include <string_view>

namespace kibiki {

// The string with that id, or nullptr when there is none (a missing resource).
const std::string* FindString(int id);

// Like the framework's LoadString: true and out set when the id exists; out unchanged otherwise.
bool LoadString(int id, std::string& out);

// Convenience for callers that treat a missing string as empty.
std::string StringOrEmpty(int id);

// The text with each "%s" replaced by the next value, in the encoding of both; a "%s" inside a
// value is not filled again, and extra values are dropped.
std::string FillIn(std::string text, std::initializer_list<std::string_view> values);
// The same for the string with that id.
std::string FillIn(int id, std::initializer_list<std::string_view> values);

}  // namespace kibiki
