#pragma once
// Steps the writers of ANSI-layout sources share across kinds: the flags a new item may carry,
// the text tests, the item's message times, and the text lists and subject as these writers put
// them.
#include <cstdint>
#include <initializer_list>

#include "pst/PstItem.h"
#include "writers/ItemWriterFrame.h"

namespace pelmora::ansi {

inline constexpr int32_t kTextListLimitCompanies = 50;
inline constexpr int32_t kTextListLimitContacts = 100;
inline constexpr int32_t kTextListLimitKeywords = 20;

inline constexpr AttachmentRules kAttachmentRules{.FileNameType = ptypes::String8};

// PR_MESSAGE_FLAGS of the new item: the source's settable bits, else read (1).
uint32_t MessageFlags(const PstItem& item);

// A text that is there and not empty.
bool Present(const Text& text);
// The first present text, else the first one.
const Text& FirstPresent(std::initializer_list<const Text*> texts);

const PstItemMessage* MessageOf(const PstItem& item);
FileTime SubmitTime(const PstItem& item);
FileTime DeliveryTimeOf(const PstItem& item);

// The subject, when present.
void PutSubject(ItemWriterFrame& frame, const PstItemMessage& m);

}  // namespace pelmora::ansi
