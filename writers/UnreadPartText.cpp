/*
 * Builds the readable message for a part of a source item that could not be read. Each kind of
 * part picks a named string and fills its placeholders with a number, a property id, a record tag
 * with its reason, or an attachment label. Enclosing embedded messages are prefixed in order, and
 * the whole is wrapped in the part-not-read text.
 */
#include "writers/UnreadPartText.h"

#include <cstdio>
#include <iterator>

#include "state/NamedStrings.h"
#include "state/StringTable.h"

namespace pelmora {
namespace {

// Four hex digits, zero padded and uppercase: 0x1A gives "0x001A"; ids above 0xFFFF print more
// digits.
std::string PropertyIdText(uint32_t id) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%04X", id);
    return text;
}

// A stored property by its tag (id and type), and why its record could not be read.
std::string RecordText(const TextOfId& text, const UnreadPart& part) {
    // Indexed by UnreadReason, so the order here must follow the enum's order exactly.
    static constexpr int kReasons[] = {
        sid::RecordNamesNoAllocation,    sid::RecordOfUnknownType,
        sid::RecordNotOfItsType,         sid::RecordGivenTwice,
        sid::RecordOutOfOrder,           sid::RecordNotValueNode,
        sid::RecordSharedSubnode,        sid::RecordSharedAllocation,
        sid::RecordNotTypeOfProperty,    sid::RecordDisagreesWithEntryId,
        sid::RecordDisagreesWithAddress, sid::RecordEmptyBesideAddress,
        sid::RecordEmptyBesideSubject,   sid::RecordDisagreesWithSubject,
        sid::RecordDisagreesWithSmtp,    sid::RecordNotValueOfProperty,
        sid::RecordGoneWhileGiven,       sid::RecordHoldsAnothersValue,
        sid::RecordDisagreesWithRtf,     sid::RecordEmptyBesideName,
        sid::RecordDisagreesWithName,    sid::RecordDisagreesWithBody,
        sid::RecordRetaggedNeighbour,    sid::RecordNotSizeOfProperty,
        sid::RecordDisagreesWithRepeat,  sid::RecordDisagreesWithClass,
        sid::RecordEmptyAllocation};
    // Checks only the count against the last reason, not the order.
    static_assert(std::size(kReasons) == size_t(UnreadReason::EmptyAllocation) + 1);
    char tag[16];
    // For records Number holds the whole 32-bit tag, printed with eight digits.
    std::snprintf(tag, sizeof tag, "0x%08X", part.Number);
    return FillPlaceholders("%1 (%2)", {tag, text(kReasons[size_t(part.Reason)])});
}

// A named attachment is shown quoted; an unnamed one shows its position number instead.
std::string AttachmentText(const TextOfId& text, const UnreadPart::AttachmentRef& attachment) {
    return FillPlaceholders(text(sid::AttachmentLabel),
                            {attachment.Name.empty() ? std::to_string(attachment.Position)
                                                     : "\"" + attachment.Name + "\""});
}

std::string PartText(const TextOfId& text, const UnreadPart& part) {
    using W = UnreadPart::What;
    // Number and attachment label are built up front for every part, whether the chosen text uses
    // them or not.
    const std::string number = std::to_string(part.Number);
    const std::string attachment = AttachmentText(text, part.Attachment);
    const auto say = [&text](int id, std::initializer_list<std::string_view> args = {}) {
        return FillPlaceholders(text(id), args);
    };
    switch (part.Part) {
        case W::SubnodeList:
            return say(sid::UnreadSubnodeList);
        case W::SomeValues:
            return say(sid::UnreadSomeValues);
        case W::Values:
            return say(sid::UnreadValues, {number});
        case W::ValueNames:
            return say(sid::UnreadValueNames, {number});
        case W::ValueSet:
            // Value sets and names, properties and unnamed subnodes show Number as a property id;
            // value lists show it as a plain decimal.
            return say(sid::UnreadValueSet, {PropertyIdText(part.Number)});
        case W::ValueName:
            return say(sid::UnreadValueName, {PropertyIdText(part.Number)});
        case W::PlainBody:
            return say(sid::UnreadPlainBody);
        case W::RtfBody:
            return say(sid::UnreadRtfBody);
        case W::RtfBodyInFull:
            return say(sid::UnreadRtfBodyInFull);
        case W::RtfBodyChecksum:
            return say(sid::UnreadRtfBodyChecksum);
        case W::HtmlBody:
            return say(sid::UnreadHtmlBody);
        case W::Property:
            return say(sid::UnreadProperty, {PropertyIdText(part.Number)});
        case W::Record:
            return say(sid::UnreadRecord, {RecordText(text, part)});
        case W::AttachmentTable:
            return say(sid::UnreadAttachmentTable);
        case W::RecipientTable:
            return say(sid::UnreadRecipientTable);
        // The recipients-unlike-lists case uses the recipients-as-listed string.
        case W::RecipientsUnlikeLists:
            return say(sid::UnreadRecipientsAsListed);
        case W::UnnamedSubnode:
            return say(sid::UnreadUnnamedSubnode, {PropertyIdText(part.Number)});
        case W::AttachmentRow:
            return say(sid::UnreadAttachmentRow, {attachment});
        // An unreadable attachment is reported as its label alone.
        case W::Attachment:
            return attachment;
        case W::AttachmentSubnodeList:
            return say(sid::UnreadAttachmentSubnodeList, {attachment});
        case W::AttachmentSomeValues:
            return say(sid::UnreadAttachmentSomeValues, {attachment});
        case W::AttachmentValues:
            return say(sid::UnreadAttachmentValues, {number, attachment});
        case W::AttachmentValueNames:
            return say(sid::UnreadAttachmentValueNames, {number, attachment});
        case W::AttachmentValueSet:
            return say(sid::UnreadAttachmentValueSet, {PropertyIdText(part.Number), attachment});
        case W::AttachmentValueName:
            return say(sid::UnreadAttachmentValueName, {PropertyIdText(part.Number), attachment});
        case W::AttachmentData:
            return say(sid::UnreadAttachmentData, {attachment});
        case W::AttachmentDataUnlikeSize:
            return say(sid::UnreadAttachmentDataOfSize, {attachment});
        case W::AttachmentValuesUnderSize:
            return say(sid::UnreadAttachmentValuesUnderSize, {attachment});
        case W::AttachmentProperty:
            return say(sid::UnreadAttachmentProperty, {PropertyIdText(part.Number), attachment});
        case W::AttachmentRecord:
            return say(sid::UnreadAttachmentRecord, {RecordText(text, part), attachment});
        case W::AttachmentObject:
            return say(sid::UnreadAttachmentObject, {attachment});
        case W::EmbeddedMessage:
            return say(sid::UnreadEmbeddedMessage, {attachment});
        case W::AttachmentRowDisagrees:
            return say(sid::UnreadAttachmentRowDisagrees,
                       {PropertyIdText(part.Number), attachment});
        case W::AttachmentUnnamedSubnode:
            return say(sid::UnreadAttachmentUnnamedSubnode,
                       {PropertyIdText(part.Number), attachment});
    }
    // Fallback for a Part value outside the listed cases.
    return say(sid::UnreadSomeValues);
}

}  // namespace

// Each holder in Within adds an embedded-message prefix ending in ": ", outermost first; one
// holder named a.msg gives its embedded text for "a.msg", then ": ", then the part text.
std::string UnreadPartText(const TextOfId& text, const UnreadPart& part) {
    std::string said;
    for (const UnreadPart::AttachmentRef& holder : part.Within)
        said += FillPlaceholders(text(sid::UnreadEmbeddedMessage), {AttachmentText(text, holder)}) +
                ": ";
    said += PartText(text, part);
    return FillPlaceholders(text(sid::PartNotRead), {said});
}

}  // namespace pelmora
