#pragma once
// The program's one table of texts: every string id with its English text. The window reads it
// through its language catalogs (app/AppStrings), the engine through UiPort::Text; a language
// that lacks a text shows the English one. Placeholders are %1 to %9.
#include <initializer_list>
#include <string>
#include <string_view>

namespace pelmora {

struct StringEntry {
    int Id;
    const char* English;
};

// The whole table, ordered by id.
const StringEntry* StringTableBegin();
const StringEntry* StringTableEnd();

// The English text of a string id; empty when the table lacks the id.
std::string_view EnglishText(int id);

// text with each %1 ... %9 replaced by its argument, all in one pass: a '%' inside an argument
// (a path, a subject) is never taken for a placeholder. A placeholder without an argument and
// any other '%' stay as they are.
std::string FillPlaceholders(std::string_view text, std::initializer_list<std::string_view> args);

}  // namespace pelmora
