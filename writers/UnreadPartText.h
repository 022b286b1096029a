#pragma once
// What an item written incompletely lacks, as the log says it: the reader names a part the
// source could not give by what it is and whose it is, and this says it in a language.
#include <functional>
#include <string>

#include "pst/PstItem.h"

namespace pelmora {

// The text of a string id in the language wanted (the port's, or English for the trace).
using TextOfId = std::function<std::string(int id)>;

// "<part> could not be read", the part inside the messages that embed it said first.
std::string UnreadPartText(const TextOfId& text, const UnreadPart& part);

}  // namespace pelmora
