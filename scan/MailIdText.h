#pragma once
// How an address text of a mail (a display To, Cc or Bcc text, a sender or recipient name) is
// cut into mail IDs. The scan collects the IDs the user picks from this way, and the split's
// mail-ID filter compares with them the same way, so a picked ID always matches its source.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pelmora {

struct PstItem;

// ASCII lower case: the one folding both sides apply.
void FoldMailIdCase(std::string& text);

// The ";"-separated entries of an address text, folded and trimmed of white space; empty
// entries are passed over.
std::vector<std::string> MailIdEntries(std::string_view text);

// Per recipient type (0 originator, 1 To, 2 Cc, 3 Bcc): whether the item's recipient table
// stands for the recipients of that type, so that its display text is not needed.
using RecipientTypeFlags = std::array<int32_t, 4>;

// The address texts of a mail that name its mail IDs, in the order the filter tests them: the
// To text (display To, else the received-representing name, else the received-by address),
// the sender's name, the Cc and Bcc texts (each unless the table covers its type), then each
// recipient row's name or, without one, its address. The views point into the item.
std::vector<std::string_view> MailIdTexts(const PstItem& item, const RecipientTypeFlags& covered);

}  // namespace pelmora
