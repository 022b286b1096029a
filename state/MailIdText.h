#pragma once
// How an address text of a mail (a display To, Cc or Bcc text, a sender or recipient name) is
// cut into mail IDs. The scan collects the IDs the user picks from this way, and the split's
// mail-ID filter compares with them the same way, so a picked ID always matches its source.
#include <string>
#include <string_view>
#include <vector>

namespace pelmora {

// ASCII lower case: the one folding both sides apply.
void FoldMailIdCase(std::string& text);

// The ";"-separated entries of an address text as they stand, trimmed of white space; empty
// entries are passed over. The views point into text.
std::vector<std::string_view> AddressTextEntries(std::string_view text);

// The same entries, folded: the mail IDs of an address text.
std::vector<std::string> MailIdEntries(std::string_view text);

}  // namespace pelmora
