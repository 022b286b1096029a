#pragma once
// The window's side of the one string table (state/StringTable): the text of a string id in
// the current language. Catalogs of other languages are keyed by the ids ("IDS_<id>", Qt's
// id-based translation); a text a catalog lacks comes out in English.
#include <QString>
#include <cstdint>

#include "state/NamedStrings.h"
#include "state/StringTable.h"

namespace pelmora {

// The catalog key of a string id: "IDS_" followed by the id.
QByteArray StringKey(int id);
// The text of a string id in the current language; English where the catalog has none, empty
// only for an id the table lacks.
QString AppString(int id);
// "prompt\ntip" strings: the part after the line break (the tooltip), and the part before it.
QString TooltipOf(int id);
QString DescriptionOf(int id);
// A byte count as the window shows it, with the display language's decimal separator
// ("2,20 MB" in German, "2.20 MB" in English).
QString ShownByteSize(int64_t bytes);
// A system error number (errno) as the window says it, in the display language.
QString ShownSystemError(int error);

}  // namespace pelmora
