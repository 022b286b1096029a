#pragma once
// A message's subject as the mail program stores it: PR_SUBJECT opens with the marker U+0001
// and one character whose code is the length of the subject's prefix ("RE: ", "FW: ") plus
// one, so that a reader finds the normalized subject without guessing; U+0001 U+0001 when
// there is no prefix. The store keeps the text as it is put in memory and the marked one in the
// file and in the contents table; a text put with its marker (a copy's, whose source gives the
// length) keeps that marker, and an item read back keeps the marker it was stored with.
#include <string>
#include <string_view>

namespace pelmora::pststore {

// The marked form of a subject's UTF-8 text; an empty text, and one that opens with the
// marker already, are kept as they are. A prefix the message names (PR_SUBJECT_PREFIX, such as
// "Updated: ") that the text opens with is taken as it is; otherwise the prefix is derived.
std::string MarkedSubject(std::string_view text, std::string_view prefix = {});
// The text of a stored subject without its marker and the prefix length that follows it.
std::string UnmarkedSubject(std::string_view stored);
// The length in characters of the prefix a subject opens with: one to three letters, a colon
// and a space ("RE: ", "AW: "), as a store derives it when none was given; 0 for none.
size_t SubjectPrefixLength(std::string_view text);

}  // namespace pelmora::pststore
