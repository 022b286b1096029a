#pragma once
// The address texts of a mail that name its mail IDs: what the scan collects for the user's
// choice and what the split's mail-ID filter tests, in one order.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pelmora {

struct PstItem;

// Per recipient type (0 originator, 1 To, 2 Cc, 3 Bcc): whether the item's recipient table
// stands for the recipients of that type, so that its display text is not needed.
using RecipientTypeFlags = std::array<bool, 4>;

// The To text (display To, else the received-representing name, else the received-by address),
// the sender's name, the Cc and Bcc texts (each unless the table covers its type), then each
// recipient row's name or, without one, its address. The views point into the item.
std::vector<std::string_view> MailIdTexts(const PstItem& item, const RecipientTypeFlags& covered);

// The entries of those texts, cut and folded as the scan collects them; none when memory ran
// out.
std::vector<std::string> MailIdEntriesOf(const PstItem& item, const RecipientTypeFlags& covered);

}  // namespace pelmora
