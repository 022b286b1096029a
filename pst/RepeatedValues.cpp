#include "pst/RepeatedValues.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <span>
#include <string_view>
#include <utility>

#include "format/LittleEndian.h"
#include "format/PropertySets.h"
#include "format/PropertyTypes.h"
#include "pst/Lzfu.h"
#include "pst/TextUnits.h"

namespace pelmora {
namespace {
namespace repeated_values {

// The values looked at, each with its slot among the places found.
enum Slot : std::size_t {
    MessageClass,
    ConversationIndex,
    TransportHeaders,
    PlainBody,
    CompressedRtf,
    RtfTextCount,
    HtmlBody,
    ArticleNumber,
    ArticleNumberCopy,
    SenderEntryId,
    RepresentedEntryId,
    SenderSmtp,
    RepresentedSmtp,
    SenderName,
    SenderAddress,
    RepresentedName,
    RepresentedAddress,
    ReceivedEntryId,
    ReceivedName,
    ReceivedAddress,
    ReceivedForEntryId,
    ReceivedForName,
    ReceivedForAddress,
    Tracking,
    ReadReceipt,
    Signed,
    FileUnderId,
    FileUnderList,
    AddressSlots,
    AddressSlotBits,
    AllDay,
    Duration,
    RecurrenceType,
    Recurring,
    RecurrencePattern,
    MessageId,
    References,
    InReplyTo,
    ListHelp,
    ListSubscribe,
    ListUnsubscribe,
    SlotCount
};

// An unnamed property's slot; SlotCount for one not looked at.
constexpr Slot SlotOfTag(int32_t id) {
    switch (id) {
        case 0x001A:
            return MessageClass;
        case 0x0071:
            return ConversationIndex;
        case 0x007D:
            return TransportHeaders;
        case 0x1000:
            return PlainBody;
        case 0x1009:
            return CompressedRtf;
        // The count of the RTF body's characters that are not blanks, kept beside it.
        case 0x1007:
            return RtfTextCount;
        case 0x1013:
            return HtmlBody;
        case 0x0E23:
            return ArticleNumber;
        // Stores keep the internet article number twice: the samples' and outputs' 48 messages
        // that hold both give one number.
        case 0x0E2F:
            return ArticleNumberCopy;
        case 0x0C19:
            return SenderEntryId;
        case 0x0041:
            return RepresentedEntryId;
        case 0x5D01:
            return SenderSmtp;
        case 0x5D02:
            return RepresentedSmtp;
        case 0x0C1A:
            return SenderName;
        case 0x0C1F:
            return SenderAddress;
        case 0x0042:
            return RepresentedName;
        case 0x0065:
            return RepresentedAddress;
        case 0x003F:
            return ReceivedEntryId;
        case 0x0040:
            return ReceivedName;
        case 0x0076:
            return ReceivedAddress;
        case 0x0043:
            return ReceivedForEntryId;
        case 0x0044:
            return ReceivedForName;
        case 0x0078:
            return ReceivedForAddress;
        case 0x1035:
            return MessageId;
        case 0x1039:
            return References;
        case 0x1042:
            return InReplyTo;
        case 0x1043:
            return ListHelp;
        case 0x1044:
            return ListSubscribe;
        case 0x1045:
            return ListUnsubscribe;
        default:
            return SlotCount;
    }
}

// A message's tracking text of its conversation ("II=" and the index in hex, among others),
// and its flag that it is a read receipt, which only a report's class has.
constexpr std::string_view kTrackingName = "ConversationIndexTrackingEx";
constexpr std::string_view kReadReceiptName = "IsReadReceipt";
constexpr std::string_view kReportClass = "report.";
// Its flag that it is signed, which only a secure message's class has (a signed one's, or a
// report on one).
constexpr std::string_view kSignedName = "IsSigned";
constexpr std::string_view kSecureClassParts[] = {".smime", ".secure"};
// A contact's choice of how it is filed, and the choices it offers (the contact set's LIDs).
constexpr int32_t kFileUnderIdLid = 0x8006;
constexpr int32_t kFileUnderListLid = 0x8026;
constexpr uint32_t kFiledUnderNone = 0xFFFFFFFF;
// The address-book slots a contact fills (its e-mail addresses and faxes, numbered), and the
// same slots as a bit each.
constexpr int32_t kAddressSlotsLid = 0x8028;
constexpr int32_t kAddressSlotBitsLid = 0x8029;

// An appointment's all-day flag and its length in minutes (the appointment set's LIDs): an
// all-day event lasts whole days.
constexpr int32_t kAllDayLid = 0x8215;
constexpr int32_t kDurationLid = 0x8213;
constexpr uint32_t kMinutesOfDay = 24 * 60;
// An appointment's recurrence told three times: its type (none, daily, weekly, monthly or
// yearly), its flag that it recurs, and its recurrence pattern (the appointment set's LIDs).
constexpr int32_t kRecurrenceTypeLid = 0x8231;
constexpr int32_t kRecurringLid = 0x8223;
constexpr int32_t kRecurrencePatternLid = 0x8216;
constexpr uint32_t kLastRecurrenceType = 4;

// The named values held here, by LID and the set that defines it.
struct NamedSlot {
    int32_t Lid;
    bool OfContacts;  // the contact set's; else the appointment set's
    Slot At;
};
constexpr NamedSlot kNamedSlots[] = {{kFileUnderIdLid, true, FileUnderId},
                                     {kFileUnderListLid, true, FileUnderList},
                                     {kAddressSlotsLid, true, AddressSlots},
                                     {kAddressSlotBitsLid, true, AddressSlotBits},
                                     {kAllDayLid, false, AllDay},
                                     {kDurationLid, false, Duration},
                                     {kRecurrenceTypeLid, false, RecurrenceType},
                                     {kRecurringLid, false, Recurring},
                                     {kRecurrencePatternLid, false, RecurrencePattern}};

// The header a store files with a value of its own (adding a character set to it).
constexpr std::string_view kContentType = "content-type";

constexpr uint16_t Lower(uint16_t unit) {
    return unit >= 'A' && unit <= 'Z' ? uint16_t(unit - 'A' + 'a') : unit;
}
constexpr bool Blank(uint16_t unit) { return unit == ' ' || unit == '\t'; }

// Whether a text starts with ASCII letters, in any case, from at.
bool StartsWith(const TextUnits& text, std::size_t at, std::string_view lower) {
    if (at + lower.size() > text.Count()) return false;
    for (std::size_t i = 0; i < lower.size(); ++i)
        if (Lower(text.At(at + i)) != uint8_t(lower[i])) return false;
    return true;
}

// Whether a text holds ASCII letters, in any case, anywhere.
bool Holds(const TextUnits& text, std::string_view lower) {
    for (std::size_t at = 0; at + lower.size() <= text.Count(); ++at)
        if (StartsWith(text, at, lower)) return true;
    return false;
}

// Whether an HTML body gives any text: a character after its <body> tag (or anywhere, where it
// has none) that is neither within a tag, nor a blank, nor a no-break space's entity.
bool HtmlGivesText(std::span<const uint8_t> html) {
    static constexpr std::string_view kBody = "<body", kSpace = "&nbsp;";
    const TextUnits text(html, false);
    std::size_t at = 0;
    for (std::size_t i = 0; i < text.Count(); ++i)
        if (StartsWith(text, i, kBody)) {
            at = i;
            break;
        }
    bool inTag = false;
    for (; at < text.Count(); ++at) {
        const uint16_t unit = text.At(at);
        if (inTag) {
            inTag = unit != '>';
        } else if (unit == '<') {
            inTag = true;
        } else if (unit == '&' && StartsWith(text, at, kSpace)) {
            at += kSpace.size() - 1;
        } else if (unit > ' ') {
            return true;
        }
    }
    return false;
}

// Whether an RTF text gives a character: one that is neither a blank nor part of a control
// word, outside the groups that hold no text of the message (those marked to be skipped by
// readers that do not know them, as encapsulated HTML tags are, and the font, colour and style
// tables, the document's information and pictures). A character given by its code (\'hh), by
// its Unicode number (\u) or escaped (\{) counts; other control symbols do not.
bool RtfGivesText(std::span<const uint8_t> rtf) {
    static constexpr std::string_view kNoText[] = {
        "fonttbl", "colortbl", "stylesheet", "info", "pict", "listtable", "listoverridetable"};
    const auto letter = [](uint8_t unit) {
        return (unit >= 'a' && unit <= 'z') || (unit >= 'A' && unit <= 'Z');
    };
    // The depth of the group being skipped, or 0.
    int depth = 0, skipFrom = 0;
    bool groupStart = false;
    for (std::size_t at = 0; at < rtf.size(); ++at) {
        const uint8_t unit = rtf[at];
        const bool opensGroup = groupStart;
        groupStart = false;
        if (unit == '{') {
            ++depth;
            groupStart = true;
        } else if (unit == '}') {
            if (depth-- == skipFrom) skipFrom = 0;
        } else if (unit != '\\') {
            if (skipFrom == 0 && depth > 0 && unit > ' ') return true;
        } else if (at + 1 < rtf.size() && letter(rtf[at + 1])) {
            // A control word: letters, a number perhaps signed, and a blank that ends it.
            const std::size_t from = ++at;
            while (at + 1 < rtf.size() && letter(rtf[at + 1])) ++at;
            const std::string_view word(reinterpret_cast<const char*>(&rtf[from]), at + 1 - from);
            if (at + 1 < rtf.size() && rtf[at + 1] == '-') ++at;
            while (at + 1 < rtf.size() && rtf[at + 1] >= '0' && rtf[at + 1] <= '9') ++at;
            if (at + 1 < rtf.size() && rtf[at + 1] == ' ') ++at;
            if (skipFrom != 0) continue;
            if (opensGroup &&
                std::find(std::begin(kNoText), std::end(kNoText), word) != std::end(kNoText))
                skipFrom = depth;
            else if (word == "u" && depth > 0)
                return true;
        } else if (at + 1 < rtf.size()) {
            const uint8_t symbol = rtf[++at];
            if (skipFrom != 0) continue;
            if (opensGroup && symbol == '*')
                skipFrom = depth;
            else if (depth > 0 &&
                     (symbol == '\'' || symbol == '{' || symbol == '}' || symbol == '\\'))
                return true;
        }
    }
    return false;
}

// Whether a tracking text names another conversation index than index, or none: its "II="
// field, where it gives one in hex, is the index's bytes in hex; a text without the field is
// cut (each of the 48 tracking texts of the samples and their outputs has it).
bool TrackingRefutesIndex(const TextUnits& tracking, std::span<const uint8_t> index) {
    static constexpr std::string_view kField = "ii=";
    for (std::size_t at = 0; at < tracking.Count(); ++at) {
        if ((at > 0 && tracking.At(at - 1) != ';') || !StartsWith(tracking, at, kField)) continue;
        const std::size_t from = at + kField.size();
        std::size_t end = from;
        const auto hexDigit = [](uint16_t unit) {
            return (unit >= '0' && unit <= '9') || (Lower(unit) >= 'a' && Lower(unit) <= 'f');
        };
        while (end < tracking.Count() && hexDigit(tracking.At(end))) ++end;
        // Another form keeps the conversation in brackets by other ids.
        if (end == from) return false;
        if (end - from != 2 * index.size()) return true;
        static constexpr char kDigits[] = "0123456789abcdef";
        for (std::size_t i = 0; i < index.size(); ++i)
            if (Lower(tracking.At(from + 2 * i)) != uint8_t(kDigits[index[i] >> 4]) ||
                Lower(tracking.At(from + 2 * i + 1)) != uint8_t(kDigits[index[i] & 0xF]))
                return true;
        return false;
    }
    return true;
}

// Whether the transport headers hold a field of the name whose value (unfolded, its blanks at
// either end aside) is not value, and none of that name that is; or, where mustCarry, hold no
// field of the name at all. A field's hyphens need not be in the name: stores file some headers
// without them (pstsdk-sample2 keeps Accept-Language as "acceptlanguage").
bool HeadersRefute(const TextUnits& headers, std::string_view name, const TextUnits& value,
                   bool mustCarry = false) {
    std::size_t first = 0, last = value.Count();
    while (first < last && Blank(value.At(first))) ++first;
    while (last > first && Blank(value.At(last - 1))) --last;
    bool found = false;
    for (std::size_t at = 0; at + name.size() < headers.Count(); ++at) {
        if (at > 0 && headers.At(at - 1) != '\n') continue;
        std::size_t i = 0, colon = at;
        for (; colon < headers.Count(); ++colon) {
            if (i < name.size() && Lower(headers.At(colon)) == Lower(uint8_t(name[i])))
                ++i;
            else if (headers.At(colon) != '-')
                break;
        }
        if (i < name.size() || colon >= headers.Count() || headers.At(colon) != ':') continue;
        found = true;
        std::size_t v = first;
        for (std::size_t h = colon + 1; h < headers.Count(); ++h) {
            const uint16_t unit = headers.At(h);
            // A line end followed by a blank folds the field onto the next line.
            if (unit == '\r' || unit == '\n') {
                const std::size_t next =
                    h +
                    (unit == '\r' && h + 1 < headers.Count() && headers.At(h + 1) == '\n' ? 2 : 1);
                if (next < headers.Count() && Blank(headers.At(next))) {
                    h = next - 1;
                    continue;
                }
                break;
            }
            if (v < last && unit == value.At(v)) {
                ++v;
            } else if ((v == first || v == last) && Blank(unit)) {
                continue;
            } else {
                v = last + 1;
                break;
            }
        }
        if (v == last) return false;
    }
    return found || mustCarry;
}

// The internet fields a message keeps under tags of their own, copied from the transport
// headers: its id, the ids it refers and replies to, and a list's help and subscription
// addresses. Over the 26 samples and their outputs, each of the 77 such texts beside transport
// headers (65 ids, 6 references, 6 in-reply-to ids; no list field) is the headers' field of its
// name, its blanks aside.
struct CopiedField {
    Slot Value;
    std::string_view Name;
};
constexpr CopiedField kCopiedFields[] = {
    {MessageId, "message-id"},         {References, "references"},
    {InReplyTo, "in-reply-to"},        {ListHelp, "list-help"},
    {ListSubscribe, "list-subscribe"}, {ListUnsubscribe, "list-unsubscribe"}};

// A person of a message: the sender, the one he sends for, who received it and for whom.
struct Person {
    Slot EntryId;
    Slot Name;
    Slot Address;
};
constexpr Person kPersons[] = {{SenderEntryId, SenderName, SenderAddress},
                               {RepresentedEntryId, RepresentedName, RepresentedAddress},
                               {ReceivedEntryId, ReceivedName, ReceivedAddress},
                               {ReceivedForEntryId, ReceivedForName, ReceivedForAddress}};

TextUnits NameUnits(const std::string& name) {
    return TextUnits(std::span(reinterpret_cast<const uint8_t*>(name.data()), name.size()), false);
}

bool NamesContentType(const std::string& name) {
    return name.size() == kContentType.size() && StartsWith(NameUnits(name), 0, kContentType);
}

// A body part's transfer encoding is one token (RFC 2045: "base64", "quoted-printable", "7bit"
// and the like), blanks at either end aside: no blank, control or special character inside.
constexpr std::string_view kTransferEncoding = "content-transfer-encoding";

bool NamesTransferEncoding(const std::string& name) {
    return name.size() == kTransferEncoding.size() &&
           StartsWith(NameUnits(name), 0, kTransferEncoding);
}

bool IsToken(const TextUnits& text) {
    static constexpr std::string_view kSpecials = "()<>@,;:\\\"/[]?=";
    std::size_t first = 0, last = text.Count();
    while (first < last && Blank(text.At(first))) ++first;
    while (last > first && Blank(text.At(last - 1))) --last;
    if (first == last) return false;
    for (std::size_t at = first; at < last; ++at) {
        const uint16_t unit = text.At(at);
        if (unit <= ' ' || unit >= 0x7F || kSpecials.find(char(unit)) != std::string_view::npos)
            return false;
    }
    return true;
}

// Whether a header's name says it carries an internet address: one that ends in "ipaddress", or
// the originating address.
bool NamesAddressHeader(const std::string& name) {
    static constexpr std::string_view kEnd = "ipaddress", kOriginating = "x-originating-ip";
    const TextUnits units = NameUnits(name);
    return (name.size() >= kEnd.size() && StartsWith(units, name.size() - kEnd.size(), kEnd)) ||
           (name.size() == kOriginating.size() && StartsWith(units, 0, kOriginating));
}

// Whether a text is an internet address, in brackets or not: four numbers to 255 joined by
// dots, or hex digits (and the dots of an embedded IPv4 address) with two colons at least.
bool IsInternetAddress(TextUnits text) {
    if (text.Count() >= 2 && text.At(0) == '[' && text.At(text.Count() - 1) == ']')
        text = text.From(1).First(text.Count() - 2);
    std::size_t colons = 0, dots = 0, digits = 0;
    uint32_t number = 0;
    bool hex = false, numbersFit = true;
    for (std::size_t i = 0; i < text.Count(); ++i) {
        const uint16_t unit = text.At(i);
        if (unit >= '0' && unit <= '9') {
            number = number * 10 + (unit - '0');
            numbersFit = numbersFit && ++digits <= 3 && number <= 255;
        } else if (unit == '.' || unit == ':') {
            if (unit == '.' && digits == 0) return false;
            (unit == '.' ? dots : colons) += 1;
            digits = 0;
            number = 0;
        } else if (Lower(unit) >= 'a' && Lower(unit) <= 'f') {
            hex = true;
        } else {
            return false;
        }
    }
    if (colons >= 2) return dots == 0 || dots == 3;
    return !hex && dots == 3 && digits > 0 && numbersFit;
}

// The values a row holds at most of the named internet headers.
constexpr std::size_t kMostHeaders = 16;

}  // namespace repeated_values
}  // namespace

void HoldRepeatedValues(PropertyRowSet& row, const NamedPropMap* names) {
    namespace rv = repeated_values;
    std::array<std::ptrdiff_t, rv::SlotCount> places;
    places.fill(-1);
    std::array<std::size_t, rv::kMostHeaders> headerPlaces{};
    std::size_t headerCount = 0;
    for (std::size_t at = 0; at < row.Values.size(); ++at) {
        const PropertyValue& value = row.Values[at];
        if (!value.Named) {
            if (const rv::Slot slot = rv::SlotOfTag(value.Id); slot != rv::SlotCount)
                places[slot] = std::ptrdiff_t(at);
            continue;
        }
        if (const auto slot = std::find_if(
                std::begin(rv::kNamedSlots), std::end(rv::kNamedSlots),
                [&value](const rv::NamedSlot& named) { return named.Lid == value.Id; });
            slot != std::end(rv::kNamedSlots)) {
            const NamedPropMapping* mapping = names ? names->Find(value.MapId) : nullptr;
            if (mapping &&
                mapping->Guid == (slot->OfContacts ? kPsetIdAddress : kPsetIdAppointment).Bytes)
                places[slot->At] = std::ptrdiff_t(at);
            continue;
        }
        if (value.Id != -1) continue;
        if (value.Name == rv::kTrackingName) {
            places[rv::Tracking] = std::ptrdiff_t(at);
        } else if (value.Name == rv::kReadReceiptName) {
            places[rv::ReadReceipt] = std::ptrdiff_t(at);
        } else if (value.Name == rv::kSignedName) {
            places[rv::Signed] = std::ptrdiff_t(at);
        } else if (names && headerCount < headerPlaces.size() && IsTextType(value.Type)) {
            const NamedPropMapping* mapping = names->Find(value.MapId);
            if (mapping && mapping->Guid == kPsInternetHeaders.Bytes)
                headerPlaces[headerCount++] = at;
        }
    }
    const auto at = [&row, &places](rv::Slot slot) -> const PropertyValue* {
        return places[slot] >= 0 ? &row.Values[size_t(places[slot])] : nullptr;
    };
    std::array<std::pair<std::size_t, UnreadReason>, 22 + rv::kMostHeaders> held;
    std::size_t heldCount = 0;
    const auto hold = [&held, &heldCount, &places](rv::Slot slot, UnreadReason why) {
        held[heldCount++] = {size_t(places[slot]), why};
    };

    // The plain text of a message is the text its HTML or RTF body gives.
    if (const PropertyValue* plain = at(rv::PlainBody);
        plain && IsTextType(plain->Type) && TextUnits(*plain).Count() == 0) {
        const PropertyValue *html = at(rv::HtmlBody), *rtf = at(rv::CompressedRtf),
                            *rtfCount = at(rv::RtfTextCount);
        // The RTF body's count of its characters where it keeps one, else its text: of the
        // samples' and outputs' RTF bodies, none of the 1,245 beside an empty plain body gives a
        // character, and 1,166 of the 1,210 beside plain text do. An empty plain body is rare,
        // so the RTF is seldom decompressed.
        const auto rtfGivesText = [rtf, rtfCount] {
            if (!rtf || rtf->Size() == 0) return false;
            if (rtfCount && rtfCount->Type == PT_LONG) return FixedValue<uint32_t>(*rtfCount) > 0;
            const auto text = DecompressLzfuRtf(*rtf->Data);
            return text && rv::RtfGivesText(*text);
        };
        if ((html && html->Data && rv::HtmlGivesText(*html->Data)) || rtfGivesText())
            hold(rv::PlainBody, UnreadReason::EmptyBesideName);
    }
    // A person's entry id is never stored empty beside the person's name or address (the
    // samples' and outputs' 316 empty ones of who received a message and for whom stand alone).
    for (const rv::Person& person : rv::kPersons) {
        const PropertyValue *id = at(person.EntryId), *name = at(person.Name),
                            *address = at(person.Address);
        if (id && id->Type == PT_BINARY && id->Size() == 0 &&
            ((name && TextUnits(*name).Count() > 0) ||
             (address && TextUnits(*address).Count() > 0)))
            hold(person.EntryId, UnreadReason::EmptyBesideName);
    }
    // Which of two article numbers or of one person's two SMTP addresses was changed cannot be
    // told: both go.
    if (const PropertyValue* number = at(rv::ArticleNumber), *copy = at(rv::ArticleNumberCopy);
        number && copy && number->Type == PT_LONG && copy->Type == PT_LONG &&
        FixedValue<uint32_t>(*number) != FixedValue<uint32_t>(*copy)) {
        hold(rv::ArticleNumber, UnreadReason::DisagreesWithRepeat);
        hold(rv::ArticleNumberCopy, UnreadReason::DisagreesWithRepeat);
    }
    // A sender who sends for himself (one entry id names both) has one SMTP address: the
    // samples' and outputs' 48 messages that give both beside one entry id give one address.
    if (const PropertyValue* ownId = at(rv::SenderEntryId),
        *representedId = at(rv::RepresentedEntryId), *own = at(rv::SenderSmtp),
        *represented = at(rv::RepresentedSmtp);
        ownId && representedId && ownId->Size() > 0 && ownId->Data == representedId->Data && own &&
        represented && TextUnits(*own).Count() > 0 && TextUnits(*represented).Count() > 0 &&
        !SameText(TextUnits(*own), TextUnits(*represented), true)) {
        hold(rv::SenderSmtp, UnreadReason::DisagreesWithRepeat);
        hold(rv::RepresentedSmtp, UnreadReason::DisagreesWithRepeat);
    }
    // The tracking text names the conversation index (all 40 of the samples and outputs that
    // give one in hex do).
    if (const PropertyValue* tracking = at(rv::Tracking), *index = at(rv::ConversationIndex);
        tracking && index && index->Size() > 0 && IsTextType(tracking->Type) &&
        rv::TrackingRefutesIndex(TextUnits(*tracking), *index->Data))
        hold(rv::Tracking, UnreadReason::DisagreesWithRepeat);
    // Only a read report is a read receipt (the samples' 14 flags are all clear, on notes).
    if (const PropertyValue* receipt = at(rv::ReadReceipt), *kind = at(rv::MessageClass);
        receipt && kind && receipt->Type == PT_BOOLEAN && FixedValue<uint8_t>(*receipt) != 0 &&
        IsTextType(kind->Type) && !rv::StartsWith(TextUnits(*kind), 0, rv::kReportClass))
        hold(rv::ReadReceipt, UnreadReason::DisagreesWithClass);
    // Only a secure message is signed (the samples' 7 flags are all clear, on notes).
    if (const PropertyValue* flag = at(rv::Signed), *kind = at(rv::MessageClass);
        flag && kind && flag->Type == PT_BOOLEAN && FixedValue<uint8_t>(*flag) != 0 &&
        IsTextType(kind->Type) &&
        std::none_of(std::begin(rv::kSecureClassParts), std::end(rv::kSecureClassParts),
                     [&kind](std::string_view part) { return rv::Holds(TextUnits(*kind), part); }))
        hold(rv::Signed, UnreadReason::DisagreesWithClass);
    // A contact is filed under one of the choices it offers (the samples' and outputs' 10
    // contacts that list them are), and one filed under a choice offers them: each of those 10
    // is filed under one, and the 6 lists and contacts that keep no choices file under none
    // (0xFFFFFFFF). Filed under a choice beside no choices, it lost them.
    if (const PropertyValue* choice = at(rv::FileUnderId), *offered = at(rv::FileUnderList);
        choice && !offered && names && choice->Type == PT_LONG &&
        FixedValue<uint32_t>(*choice) != rv::kFiledUnderNone) {
        const uint16_t listId = names->MapIdOf(kPsetIdAddress.Bytes, rv::kFileUnderListLid);
        if (std::none_of(row.Unread.begin(), row.Unread.end(),
                         [listId](const UnreadRecord& record) { return record.Id == listId; }))
            row.Unread.push_back({listId, PT_MV_LONG, UnreadReason::GoneWhileGiven});
    } else if (choice && offered && choice->Type == PT_LONG && offered->Type == PT_MV_LONG &&
               offered->Size() > 0) {
        const std::span<const uint8_t> list(*offered->Data);
        bool listed = false;
        for (std::size_t i = 0; i + 4 <= list.size() && !listed; i += 4)
            listed = Get32(&list[i]) == FixedValue<uint32_t>(*choice);
        if (!listed) hold(rv::FileUnderId, UnreadReason::NotValueOfProperty);
    }
    // A contact's slot bits are its listed slots' (the samples' and outputs' 16 contacts and
    // lists that keep the bits agree: 9 beside slots 0 and 3, 1 beside slot 0, 0 beside no list).
    if (const PropertyValue* bits = at(rv::AddressSlotBits); bits && bits->Type == PT_LONG) {
        const PropertyValue* slots = at(rv::AddressSlots);
        uint64_t listed = 0;
        if (slots && slots->Type == PT_MV_LONG && slots->Data) {
            const std::span<const uint8_t> list(*slots->Data);
            for (std::size_t i = 0; i + 4 <= list.size(); i += 4) {
                const uint32_t slot = Get32(&list[i]);
                listed |= slot < 32 ? uint64_t(1) << slot : uint64_t(1) << 32;
            }
        }
        if (listed != FixedValue<uint32_t>(*bits))
            hold(rv::AddressSlotBits, UnreadReason::DisagreesWithRepeat);
    }
    // An all-day event lasts whole days (the samples' and outputs' 6 appointments, of 30 and 60
    // minutes, are none).
    if (const PropertyValue* allDay = at(rv::AllDay), *length = at(rv::Duration);
        allDay && length && allDay->Type == PT_BOOLEAN && FixedValue<uint8_t>(*allDay) != 0 &&
        length->Type == PT_LONG && FixedValue<uint32_t>(*length) % rv::kMinutesOfDay != 0)
        hold(rv::AllDay, UnreadReason::DisagreesWithRepeat);
    // An appointment recurs, or not, as its recurrence type, its flag and its pattern all say:
    // over the samples and their outputs, each of the 8 appointments that keep a type gives 0
    // beside a clear flag and no pattern, or 2 beside a set flag and a weekly pattern. A type
    // past the five defined is none; a type or a flag that the other two refute was changed.
    // Which kind of recurrence the type names is not held against the pattern's.
    if (const PropertyValue* type = at(rv::RecurrenceType); type && type->Type == PT_LONG) {
        if (FixedValue<uint32_t>(*type) > rv::kLastRecurrenceType) {
            hold(rv::RecurrenceType, UnreadReason::NotValueOfProperty);
        } else if (const PropertyValue* flag = at(rv::Recurring);
                   flag && flag->Type == PT_BOOLEAN) {
            const PropertyValue* pattern = at(rv::RecurrencePattern);
            const bool typeRecurs = FixedValue<uint32_t>(*type) != 0,
                       flagRecurs = FixedValue<uint8_t>(*flag) != 0,
                       patternRecurs = pattern && pattern->Type == PT_BINARY && pattern->Size() > 0;
            if (typeRecurs != flagRecurs)
                hold(typeRecurs == patternRecurs ? rv::Recurring : rv::RecurrenceType,
                     UnreadReason::DisagreesWithRepeat);
        }
    }
    // A header filed as a named value repeats the field of the transport headers: the samples'
    // and outputs' 58 such values whose field the headers carry give it, its blanks aside, but
    // for the content type. One that carries an internet address is one (their 24 are), a
    // transfer encoding is a token, and none is empty (of their 342).
    const PropertyValue* headers = at(rv::TransportHeaders);
    // A field copied under a tag of its own is one the headers carry, as they carry it: one they
    // do not carry stands under another field's tag.
    if (headers && IsTextType(headers->Type) && TextUnits(*headers).Count() > 0)
        for (const rv::CopiedField& field : rv::kCopiedFields)
            if (const PropertyValue* value = at(field.Value);
                value && IsTextType(value->Type) &&
                rv::HeadersRefute(TextUnits(*headers), field.Name, TextUnits(*value), true))
                hold(field.Value, UnreadReason::DisagreesWithRepeat);
    for (std::size_t i = 0; i < headerCount; ++i) {
        const PropertyValue& value = row.Values[headerPlaces[i]];
        if ((rv::NamesAddressHeader(value.Name) && !rv::IsInternetAddress(TextUnits(value))) ||
            (rv::NamesTransferEncoding(value.Name) && !rv::IsToken(TextUnits(value))) ||
            TextUnits(value).Count() == 0)
            held[heldCount++] = {headerPlaces[i], UnreadReason::NotValueOfProperty};
        else if (headers && !rv::NamesContentType(value.Name) &&
                 rv::HeadersRefute(TextUnits(*headers), value.Name, TextUnits(value)))
            held[heldCount++] = {headerPlaces[i], UnreadReason::DisagreesWithRepeat};
    }
    if (heldCount == 0) return;
    // Each value is taken out once, from the last back.
    const auto heldSpan = std::span(held).first(heldCount);
    std::sort(heldSpan.begin(), heldSpan.end(),
              [](const auto& a, const auto& b) { return a.first > b.first; });
    for (std::size_t i = 0; i < heldCount; ++i) {
        if (i > 0 && held[i].first == held[i - 1].first) continue;
        const PropertyValue& value = row.Values[held[i].first];
        row.Unread.push_back({value.MapId, uint16_t(value.Type), held[i].second});
        row.Values.erase(row.Values.begin() + std::ptrdiff_t(held[i].first));
    }
}

}  // namespace pelmora
