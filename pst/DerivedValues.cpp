#include "pst/DerivedValues.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "format/LittleEndian.h"
#include "format/PropertySets.h"
#include "format/PropertyTypes.h"
#include "pst/CodePages.h"
#include "pst/EntryIdShape.h"
#include "pst/LocaleCodePage.h"
#include "pst/Lzfu.h"
#include "pst/NamedPropMap.h"
#include "pst/TextUnits.h"

namespace pelmora {
namespace {

// A search key, and the address type and address it is worked out from.
struct KeyedAddress {
    uint16_t Key;
    uint16_t Type;
    uint16_t Address;
};
constexpr KeyedAddress kAddresses[] = {
    {0x0C1D, 0x0C1E, 0x0C1F},  // the sender
    {0x003B, 0x0064, 0x0065},  // the represented sender
    {0x0051, 0x0075, 0x0076},  // who received it
    {0x0052, 0x0077, 0x0078},  // whom it was received for
    {0x300B, 0x3002, 0x3003},  // a recipient row's own
};
// The search key of a message or any other object that is not a person names it by 16 bytes.
constexpr uint16_t kOwnSearchKey = 0x300B;
constexpr uint32_t kOwnSearchKeySize = 16;
constexpr uint16_t kSubject = 0x0037;
constexpr uint16_t kSubjectPrefix = 0x003D;
constexpr uint16_t kTopic = 0x0070;
constexpr uint16_t kNormalizedSubject = 0x0E1D;
constexpr uint16_t kArticleNumber = 0x0E23;
constexpr uint16_t kVersionHistory = 0x0E34;
constexpr uint16_t kLocale = 0x3FF1;
constexpr uint16_t kTransportHeaders = 0x007D;
constexpr uint16_t kMessageId = 0x1035;
constexpr uint16_t kSentMailEntryId = 0x0E0A;
constexpr uint16_t kCompressedRtf = 0x1009;
constexpr uint16_t kSyncBodyTag = 0x1008;
constexpr std::size_t kSyncBodyTagMost = 100;
// The sender's name and entry id, and the represented sender's.
constexpr uint16_t kSenderName = 0x0C1A;
constexpr uint16_t kSenderEntryId = 0x0C19;
constexpr uint16_t kRepresentedName = 0x0042;
constexpr uint16_t kRepresentedEntryId = 0x0041;
// The sender's SMTP address and the represented sender's.
constexpr uint16_t kSenderSmtp = 0x5D01;
constexpr uint16_t kRepresentedSmtp = 0x5D02;
constexpr uint16_t kReceivedBySmtp = 0x5D07, kReceivedForSmtp = 0x5D08;
// A recipient's SMTP address, and its SIP address: of the samples' and their splits' 110 rows
// that keep the SIP address, 14 give "sip:" and the SMTP address there, the rest a blank.
constexpr uint16_t kRecipientSmtp = 0x39FE;
constexpr uint16_t kSipAddress = 0x5FE5;
// A recipient's display name, its transmittable display name, and the copy its row keeps.
constexpr uint16_t kDisplayName = 0x3001;
constexpr uint16_t kTransmittableName = 0x3A20;
constexpr uint16_t kRecipientDisplayName = 0x5FF6;

// An address type and address, and the SMTP address given beside them: where the type is SMTP,
// a store writes the address twice. MS-OXOMSG PidTagSenderSmtpAddress.
struct SmtpPair {
    uint16_t Type;
    uint16_t Address;
    uint16_t Smtp;
};
constexpr SmtpPair kSmtpPairs[] = {
    {0x0C1E, 0x0C1F, kSenderSmtp},       // the sender
    {0x0064, 0x0065, kRepresentedSmtp},  // the represented sender
    {0x3002, 0x3003, kRecipientSmtp},    // a recipient row's own
};
// The internet code page, the HTML body that names its character set, and the message status.
constexpr uint16_t kInternetCodePage = 0x3FDE;
constexpr uint16_t kHtmlBody = 0x1013;
constexpr uint16_t kMessageStatus = 0x0E17;
// The status bits defined: highlighted, tagged, hidden, marked for deletion, 0x10 (kept by
// sound files beside deletion), draft, answered, in conflict, remote download and delete.
constexpr uint32_t kDefinedStatus = 0x3B1F;
// The conversation index, which a message's tracking text (a named text) repeats.
constexpr uint16_t kConversationIndex = 0x0071;
// An attachment's file names and how it is attached: one attached by value (its bytes kept in
// the file) keeps its long file name beside its short one, filled or empty (all 1,781 of the
// samples' and outputs' do; an embedded message's 2 keep a short name alone).
constexpr uint16_t kShortFileName = 0x3704, kAttachMethod = 0x3705, kLongFileName = 0x3707;
constexpr uint32_t kAttachedByValue = 1;
constexpr std::string_view kTrackingName = "ConversationIndexTrackingEx";

// Names a store writes alike: a recipient's display name, its transmittable display name and
// the copy the row keeps for the recipient itself. One emptied beside another was damaged.
constexpr uint16_t kAlikeNames[] = {kDisplayName, kTransmittableName, kRecipientDisplayName};
// A recipient row's texts that give the first letter of its address type and of its address.
struct FirstLetter {
    uint16_t Letter;
    uint16_t Of;
};
constexpr FirstLetter kFirstLetters[] = {{0x403D, 0x3002}, {0x403E, 0x3003}};
// A person's entry id and name: a message's sender, the one it represents, who received it and
// for whom, then a recipient row's own and the copy it keeps for the recipient. A one-off entry
// id gives the name too; two persons of a message with one entry id are one person, whose name
// a store writes to both.
struct PersonName {
    uint16_t EntryId;
    uint16_t Name;
};
constexpr PersonName kPersons[] = {{kSenderEntryId, kSenderName},
                                   {kRepresentedEntryId, kRepresentedName},
                                   {0x003F, 0x0040},
                                   {0x0043, 0x0044},
                                   {0x0FFF, 0x3001},
                                   {0x5FF7, 0x5FF6}};
constexpr std::size_t kMessagePersons = 4;

// The ids looked for, each with its place in a row (-1 while not found).
constexpr uint16_t kIds[] = {0x0C1D,
                             0x0C1E,
                             0x0C1F,
                             0x003B,
                             0x0064,
                             0x0065,
                             0x0051,
                             0x0075,
                             0x0076,
                             0x0052,
                             0x0077,
                             0x0078,
                             0x300B,
                             0x3002,
                             0x3003,
                             kSubject,
                             kSubjectPrefix,
                             kTopic,
                             kNormalizedSubject,
                             kArticleNumber,
                             kVersionHistory,
                             kTransportHeaders,
                             kMessageId,
                             kSentMailEntryId,
                             kSyncBodyTag,
                             kSenderName,
                             kSenderEntryId,
                             kRepresentedName,
                             kRepresentedEntryId,
                             kDisplayName,
                             kCompressedRtf,
                             kLocale,
                             kSenderSmtp,
                             kRepresentedSmtp,
                             kReceivedBySmtp,
                             kReceivedForSmtp,
                             kRecipientDisplayName,
                             kInternetCodePage,
                             kHtmlBody,
                             kMessageStatus,
                             kConversationIndex,
                             kTransmittableName,
                             0x403D,
                             0x403E,
                             0x003F,
                             0x0040,
                             0x0043,
                             0x0044,
                             0x0FFF,
                             0x5FF7,
                             kRecipientSmtp,
                             kSipAddress,
                             kShortFileName,
                             kAttachMethod,
                             kLongFileName};
constexpr uint16_t kLastId = *std::max_element(std::begin(kIds), std::end(kIds));

// Every value of every row comes by here: each id's slot among those looked for is one load
// away (-1 for an id not looked for).
constexpr auto kSlotOfId = [] {
    std::array<int8_t, kLastId + 1> slots{};
    slots.fill(-1);
    for (std::size_t slot = 0; slot < std::size(kIds); ++slot) slots[kIds[slot]] = int8_t(slot);
    return slots;
}();

// An id's slot; -1 for one not looked for. The rules name their ids as constants, whose slots
// are then known when compiling.
constexpr int SlotOf(uint16_t id) { return id <= kLastId ? kSlotOfId[id] : -1; }

struct Places {
    std::array<std::ptrdiff_t, std::size(kIds)> At;
    Places() { At.fill(-1); }
    std::ptrdiff_t& operator[](uint16_t id) { return At[size_t(SlotOf(id))]; }
};

constexpr uint8_t Capital(uint16_t unit) {
    return unit >= 'a' && unit <= 'z' ? uint8_t(unit - 'a' + 'A') : uint8_t(unit);
}

// What a search key gives: the address type and the address in capitals joined by ':', ended
// by a NUL. This program's own outputs give a directory sender the type "SMTP" and keep its key
// "EX:/..." (24 of their records): that pair is taken as given. Letters beyond the ASCII range
// are capitalised by rules not known here: such keys are taken as given.
enum class KeyAgreement { Agrees, AddressDiffers, TypeDiffers };
KeyAgreement KeyGivesAddress(const PropertyValue& key, const TextUnits& type,
                             const TextUnits& address) {
    if (!address.Ascii()) return KeyAgreement::Agrees;
    const std::span<const uint8_t> bytes =
        key.Data ? std::span<const uint8_t>(*key.Data) : std::span<const uint8_t>();
    if (bytes.size() < address.Count() + 3 || bytes.back() != 0)
        return KeyAgreement::AddressDiffers;
    const std::size_t typeLength = bytes.size() - address.Count() - 2;
    const auto keyType = bytes.first(typeLength);
    if (std::find(keyType.begin(), keyType.end(), ':') != keyType.end() ||
        std::find(keyType.begin(), keyType.end(), 0) != keyType.end() || bytes[typeLength] != ':')
        return KeyAgreement::AddressDiffers;
    for (std::size_t i = 0; i < address.Count(); ++i)
        if (bytes[typeLength + 1 + i] != Capital(address.At(i)))
            return KeyAgreement::AddressDiffers;
    static constexpr uint8_t kSmtp[] = {'S', 'M', 'T', 'P'}, kDirectory[] = {'E', 'X'};
    if (address.At(0) == '/' && SameText(type, TextUnits(kSmtp, false), false) &&
        std::equal(keyType.begin(), keyType.end(), std::begin(kDirectory), std::end(kDirectory)))
        return KeyAgreement::Agrees;
    if (!type.Ascii() || type.Count() != typeLength) return KeyAgreement::TypeDiffers;
    for (std::size_t i = 0; i < typeLength; ++i)
        if (keyType[i] != Capital(type.At(i))) return KeyAgreement::TypeDiffers;
    return KeyAgreement::Agrees;
}

// A subject without its prefix: a stored subject may start with the mark 0x01 and one unit
// giving the prefix's length plus one; else it starts with the prefix given beside it.
TextUnits TopicOfSubject(const PropertyValue& subject, const TextUnits& prefix) {
    const TextUnits units(subject);
    if (units.Count() >= 2 && units.At(0) == 0x01) {
        const std::size_t marked = units.At(1) == 0 ? 0 : units.At(1) - 1u;
        return units.From(2 + marked);
    }
    if (prefix.Count() > 0 && prefix.Count() <= units.Count() &&
        SameText(units.First(prefix.Count()), prefix, false))
        return units.From(prefix.Count());
    return units;
}

constexpr bool IsWordUnit(uint16_t unit) {
    return (unit >= '0' && unit <= '9') || (unit >= 'A' && unit <= 'Z') ||
           (unit >= 'a' && unit <= 'z');
}

// Whether a topic is the subject's cut short: it starts the subject's topic and ends after a
// space, inside a word, or before blanks that end the subject. A thread's topic that a reply's
// edited subject goes on from ends with a word ("Lunch" of "RE: Lunch at noon"). None of the
// samples' and their outputs' 1,780 topics starts the subject's and is shorter; words are told only
// in ASCII.
bool CutShortOf(const TextUnits& topic, const TextUnits& subjectTopic) {
    const std::size_t count = topic.Count();
    if (count == 0 || count >= subjectTopic.Count() ||
        !SameText(subjectTopic.First(count), topic, false))
        return false;
    const auto blank = [](uint16_t unit) { return unit == ' ' || unit == '\t'; };
    const uint16_t last = topic.At(count - 1);
    if (blank(last) || (IsWordUnit(last) && IsWordUnit(subjectTopic.At(count)))) return true;
    // No edit of a reply's subject adds blanks alone.
    for (std::size_t at = count; at < subjectTopic.Count(); ++at)
        if (!blank(subjectTopic.At(at))) return false;
    return true;
}

// Whether a version history lists at least one entry, and as many as its count says.
bool VersionHistoryWhole(const PropertyValue& history) {
    constexpr size_t kCountSize = 4, kEntrySize = 20;
    if (history.Size() < kCountSize + kEntrySize) return false;
    const uint64_t count = Get32(history.Data->data());
    return history.Size() - kCountSize == count * kEntrySize;
}

// Whether a value is one its property never takes: a locale beyond the bits an LCID has (a
// language and a sort order), an internet article number 0 (a folder numbers its articles from
// 1), a replica version history other than its count's entries (a 32-bit count, then a 16-byte
// replica id and a 32-bit version for each: it lists at least its own version, and all 46 of the
// samples and their outputs, at every depth, keep one entry in 24 bytes), an RTF
// body's sync tag longer than the 100 characters stores keep of it (the samples' and outputs'
// 775 tags hold at most 100, 680 exactly 100), a message status with bits none defines, an
// internet code page that names none, transport headers without text (a transport writes at
// least the fields it received the message by: none of the samples' 99 and outputs' 130 is
// empty, at any depth).
bool NoValueOfProperty(const PropertyValue& value) {
    switch (value.Id) {
        case kTransportHeaders:
            return IsTextType(value.Type) && TextUnits(value).Count() == 0;
        case kLocale:
            return value.Type == PT_LONG && FixedValue<uint32_t>(value) > 0xFFFFF;
        case kArticleNumber:
            return value.Type == PT_LONG && value.Data && FixedValue<uint32_t>(value) == 0;
        case kVersionHistory:
            return value.Type == PT_BINARY && !VersionHistoryWhole(value);
        case kSyncBodyTag:
            return IsTextType(value.Type) && TextUnits(value).Count() > kSyncBodyTagMost;
        case kMessageStatus:
            return value.Type == PT_LONG && (FixedValue<uint32_t>(value) & ~kDefinedStatus) != 0;
        case kInternetCodePage:
            return value.Type == PT_LONG && value.Data &&
                   !CodePageExists(FixedValue<uint32_t>(value));
        default:
            return false;
    }
}

// Whether transport headers hold a Message-ID field: a line that starts with its name, in
// any case.
bool HeadersGiveMessageId(const TextUnits& headers) {
    static constexpr char kName[] = "message-id:";
    constexpr std::size_t kLength = sizeof kName - 1;
    for (std::size_t at = 0; at + kLength <= headers.Count(); ++at) {
        if (at > 0 && headers.At(at - 1) != '\n') continue;
        std::size_t i = 0;
        while (i < kLength && Capital(headers.At(at + i)) == Capital(uint8_t(kName[i]))) ++i;
        if (i == kLength) return true;
    }
    return false;
}

// Whether a message's locale is of another ANSI code page than the one its RTF body says it is
// written in (its \\ansicpg, near the start of the text). A store writes the body in its
// locale's page: measured over the 106 messages of the 26 samples and their outputs that keep
// both, the two agree in every one (932 beside 0x411, 1252 beside 0x409). A locale of a
// language not known here, and a body that gives no page or whose bytes were left unread, are
// not held to it.
bool LocaleDisagreesWithRtf(const PropertyValue& locale, const PropertyValue& rtf) {
    if (locale.Type != PT_LONG || rtf.Type != PT_BINARY || !rtf.Data) return false;
    const uint16_t page = AnsiCodePageOfLocale(FixedValue<uint32_t>(locale));
    if (page == 0) return false;
    constexpr std::size_t kHeaderText = 128;
    const std::vector<uint8_t> text = LzfuRtfStart(*rtf.Data, kHeaderText);
    static constexpr std::string_view kWord = "\\ansicpg";
    const auto at = std::search(text.begin(), text.end(), kWord.begin(), kWord.end());
    if (at == text.end()) return false;
    uint32_t said = 0;
    std::size_t digits = 0;
    for (auto digit = at + std::ptrdiff_t(kWord.size());
         digit != text.end() && *digit >= '0' && *digit <= '9' && digits < 6; ++digit, ++digits)
        said = said * 10 + uint32_t(*digit - '0');
    return digits > 0 && said != page;
}

// Whether row lacks id and its records did not name it either (one left out is counted already).
bool Gone(const PropertyRowSet& row, const Places& places, uint16_t id) {
    if (places.At[size_t(SlotOf(id))] >= 0) return false;
    return std::none_of(row.Unread.begin(), row.Unread.end(),
                        [id](const UnreadRecord& record) { return record.Id == id; });
}

// A personal distribution list keeps its members twice, as entry ids and as one-off entry ids
// of the same people, and a checksum of them: the contact set's LIDs of the three, each with the
// bit it takes among those the list holds. A list too long for those values keeps its members
// in a stream of their own instead (MS-OXOCNTC): such a list is not held to the three.
struct ListPart {
    int32_t Lid;
    unsigned Bit;
};
constexpr ListPart kListParts[] = {{0x8054, 1u}, {0x8055, 2u}, {0x804C, 4u}};
constexpr unsigned kWholeList = 7u;
constexpr ListPart kListStream = {0x8064, 8u};

// The bit of a named value that is one of a list's parts or its stream; 0 for any other.
unsigned ListPartBit(const PropertyValue& value, const NamedPropMap* names) {
    if (value.Id < 0x804C || value.Id > kListStream.Lid || !names) return 0;
    for (const ListPart& part : {kListParts[0], kListParts[1], kListParts[2], kListStream}) {
        if (value.Id != part.Lid) continue;
        const NamedPropMapping* mapping = names->Find(value.MapId);
        return mapping && mapping->Guid == kPsetIdAddress.Bytes ? part.Bit : 0;
    }
    return 0;
}

// The internet account a message was sent or received through (the common set's LIDs): its
// name, and its stamp (the account's number and a key of it). Stores keep the two together: of
// the samples and their outputs, at every depth, each of the 35 contexts that keeps one keeps
// both (the stamp's key is the name in 16 of them, the account's directory name, or either cut,
// in the others, so only their presence is held).
constexpr int32_t kAccountNameLid = 0x8580, kAccountStampLid = 0x8581;

// The bit of a named value that is the account's name (1) or stamp (2); 0 for any other.
unsigned AccountPartBit(const PropertyValue& value, const NamedPropMap* names) {
    if ((value.Id != kAccountNameLid && value.Id != kAccountStampLid) || !names) return 0;
    const NamedPropMapping* mapping = names->Find(value.MapId);
    if (!mapping || mapping->Guid != kPsetIdCommon.Bytes) return 0;
    return value.Id == kAccountNameLid ? 1u : 2u;
}

// Names as gone, unless its records named it already, the value of id and type that row lacks.
void NoteGone(PropertyRowSet& row, uint16_t id, uint16_t type) {
    if (std::none_of(row.Unread.begin(), row.Unread.end(),
                     [id](const UnreadRecord& record) { return record.Id == id; }))
        row.Unread.push_back({id, type, UnreadReason::GoneWhileGiven});
}

// A to-do item's sub-ordinal (the common set's LID), which breaks ties between items of one
// ordinal date: a text of the numerals 0 to 9 alone, which stores start at "5555555"
// (MS-OXOFLAG). Each of the samples' 3 values (a task's, a note's, a contents table row's) and
// the outputs' 2, at any depth, is "5555555".
constexpr int32_t kToDoSubOrdinalLid = 0x85A1;

// Whether a named value is a to-do sub-ordinal that is no such text: empty, or holding another
// character.
bool NoSubOrdinal(const PropertyValue& value, const NamedPropMap* names) {
    if (value.Id != kToDoSubOrdinalLid || !IsTextType(value.Type) || !names) return false;
    const NamedPropMapping* mapping = names->Find(value.MapId);
    if (!mapping || mapping->Guid != kPsetIdCommon.Bytes) return false;
    const TextUnits text(value);
    if (text.Count() == 0) return true;
    for (std::size_t at = 0; at < text.Count(); ++at)
        if (text.At(at) < '0' || text.At(at) > '9') return true;
    return false;
}

// Whether the value at `at` (-1: none) is a text without units.
bool EmptyText(const PropertyRowSet& row, std::ptrdiff_t at) {
    return at >= 0 && IsTextType(row.Values[size_t(at)].Type) &&
           TextUnits(row.Values[size_t(at)]).Count() == 0;
}
bool FilledText(const PropertyRowSet& row, std::ptrdiff_t at) {
    return at >= 0 && IsTextType(row.Values[size_t(at)].Type) &&
           TextUnits(row.Values[size_t(at)]).Count() > 0;
}

// Whether a SIP address names an address: "sip:" and at least one unit after it.
bool SipGivesAddress(const PropertyRowSet& row, std::ptrdiff_t at) {
    if (at < 0 || !IsTextType(row.Values[size_t(at)].Type)) return false;
    const TextUnits sip(row.Values[size_t(at)]);
    constexpr std::string_view kScheme = "sip:";
    if (sip.Count() <= kScheme.size()) return false;
    for (std::size_t i = 0; i < kScheme.size(); ++i)
        if ((sip.At(i) | 0x20) != uint16_t(kScheme[i])) return false;
    return true;
}

// Whether two persons of a message are one, whose name (and SMTP address) a store writes to
// both: their entry ids are alike and hold bytes. A sender who sends for himself is his
// represented sender too: the sender is the represented sender also where either entry id is
// absent (the samples' and outputs' 259 senders' names are all given and the represented
// sender's).
bool OnePerson(const PropertyRowSet& row, const Places& places, const PersonName& person,
               const PersonName& other) {
    const bool sendsForHimself =
        person.EntryId == kSenderEntryId && other.EntryId == kRepresentedEntryId;
    // Every person's entry id has a slot.
    const std::ptrdiff_t idAt = places.At[kSlotOfId[person.EntryId]],
                         otherIdAt = places.At[kSlotOfId[other.EntryId]];
    if (idAt < 0 || otherIdAt < 0) return sendsForHimself;
    const PropertyValue& id = row.Values[size_t(idAt)];
    return (sendsForHimself || id.Size() > 0) && id.Data == row.Values[size_t(otherIdAt)].Data;
}

// Whether the value at entryAt is an entry id that gives a name (a one-off's display name).
bool OneOffGivesName(const PropertyRowSet& row, std::ptrdiff_t entryAt) {
    if (entryAt < 0 || !row.Values[size_t(entryAt)].Data) return false;
    const auto given = AddressOfEntryId(*row.Values[size_t(entryAt)].Data);
    return given && TextUnits(given->DisplayName, given->Wide).Count() > 0;
}

// Adds to held each name emptied while another value of the row gives it: a name of
// kAlikeNames beside another, a recipient's SMTP address beside a SIP address, a first letter
// beside its text, a person's name beside a one-off entry id that gives one or beside the name
// of another person of the message who is the same.
void HoldEmptyNames(const PropertyRowSet& row, Places& places,
                    std::vector<std::pair<std::size_t, UnreadReason>>& held) {
    for (const uint16_t id : kAlikeNames) {
        if (!EmptyText(row, places[id])) continue;
        if (std::any_of(std::begin(kAlikeNames), std::end(kAlikeNames),
                        [&](uint16_t other) { return FilledText(row, places[other]); }))
            held.emplace_back(size_t(places[id]), UnreadReason::EmptyBesideName);
    }
    if (EmptyText(row, places[kRecipientSmtp]) && SipGivesAddress(row, places[kSipAddress]))
        held.emplace_back(size_t(places[kRecipientSmtp]), UnreadReason::EmptyBesideName);
    for (const FirstLetter& pair : kFirstLetters)
        if (EmptyText(row, places[pair.Letter]) && FilledText(row, places[pair.Of]))
            held.emplace_back(size_t(places[pair.Letter]), UnreadReason::EmptyBesideName);
    for (std::size_t person = 0; person < std::size(kPersons); ++person) {
        const std::ptrdiff_t nameAt = places[kPersons[person].Name],
                             entryAt = places[kPersons[person].EntryId];
        if (!EmptyText(row, nameAt)) continue;
        if (OneOffGivesName(row, entryAt)) {
            held.emplace_back(size_t(nameAt), UnreadReason::EmptyBesideName);
            continue;
        }
        for (std::size_t other = 0; person < kMessagePersons && other < kMessagePersons; ++other) {
            if (other != person && FilledText(row, places[kPersons[other].Name]) &&
                OnePerson(row, places, kPersons[person], kPersons[other])) {
                held.emplace_back(size_t(nameAt), UnreadReason::EmptyBesideName);
                break;
            }
        }
    }
}

// The binary values of an object that could be a person's search key kept under another tag:
// ended by a NUL, as a key is. Few values of a row are, so a few places are kept.
class MovedKeys {
  public:
    void Note(const PropertyValue& value, std::size_t at) {
        if (count_ < places_.size() && value.Type == PT_BINARY && value.Size() >= 3 &&
            value.Data->back() == 0)
            places_[count_++] = at;
    }
    // The place of the value that is the key of address; -1 where none is.
    std::ptrdiff_t Holding(const PropertyRowSet& row, const TextUnits& address) const {
        for (std::size_t i = 0; i < count_; ++i)
            if (KeyGivesAddress(row.Values[places_[i]], TextUnits({}, false), address) !=
                KeyAgreement::AddressDiffers)
                return std::ptrdiff_t(places_[i]);
        return -1;
    }

  private:
    std::array<std::size_t, 4> places_{};
    std::size_t count_ = 0;
};

}  // namespace

void HoldDerivedValues(PropertyRowSet& row, bool ownValues, const NamedPropMap* names) {
    Places places;
    bool any = false;
    unsigned listParts = 0, accountParts = 0;
    std::ptrdiff_t emptyTrackingAt = -1, noSubOrdinalAt = -1;
    MovedKeys moved;
    for (std::size_t at = 0; at < row.Values.size(); ++at) {
        const PropertyValue& value = row.Values[at];
        if (value.Named) {
            listParts |= ListPartBit(value, names);
            accountParts |= AccountPartBit(value, names);
            if (value.Id == -1 && IsTextType(value.Type) && TextUnits(value).Count() == 0 &&
                value.Name == kTrackingName)
                emptyTrackingAt = std::ptrdiff_t(at);
            else if (NoSubOrdinal(value, names))
                noSubOrdinalAt = std::ptrdiff_t(at);
            continue;
        }
        const int slot = SlotOf(uint16_t(value.Id));
        if (slot < 0) {
            moved.Note(value, at);
            continue;
        }
        places.At[size_t(slot)] = std::ptrdiff_t(at);
        any = true;
    }
    // A list that keeps some of its parts lost the others (one left out is counted already).
    if (ownValues && listParts != 0 && listParts != kWholeList && !(listParts & kListStream.Bit)) {
        for (const ListPart& part : kListParts)
            if (!(listParts & part.Bit))
                NoteGone(row, names->MapIdOf(kPsetIdAddress.Bytes, uint32_t(part.Lid)),
                         uint16_t(part.Bit == 4u ? PT_LONG : PT_MV_BINARY));
    }
    // An account's name without its stamp, or its stamp without its name, lost the other.
    if (ownValues && (accountParts == 1u || accountParts == 2u))
        NoteGone(row,
                 names->MapIdOf(kPsetIdCommon.Bytes,
                                uint32_t(accountParts == 1u ? kAccountStampLid : kAccountNameLid)),
                 PT_UNICODE);
    if (!any && noSubOrdinalAt < 0) return;

    std::vector<std::pair<std::size_t, UnreadReason>> held;
    if (noSubOrdinalAt >= 0)
        held.emplace_back(size_t(noSubOrdinalAt), UnreadReason::NotValueOfProperty);
    // A store that keeps its people's search keys beside their types keeps one beside each type
    // it keeps with an address, filled or empty (all 228 and 158 of the samples' and outputs'
    // messages, at every depth), so a key gone there was lost; a store that keeps none there (as
    // some writers do) is not held to them. Such a store keeps each filled address beside its
    // type too (all 228), so a type gone there was lost; other writers keep an address without
    // its type.
    const bool keysKept =
        ownValues &&
        std::any_of(std::begin(kAddresses), std::end(kAddresses), [&](const KeyedAddress& pair) {
            return pair.Key != kOwnSearchKey && places[pair.Key] >= 0 &&
                   FilledText(row, places[pair.Type]);
        });
    for (const KeyedAddress& pair : kAddresses) {
        const std::ptrdiff_t typeAt = places[pair.Type], addressAt = places[pair.Address];
        if (typeAt < 0 && keysKept && pair.Key != kOwnSearchKey && FilledText(row, addressAt) &&
            Gone(row, places, pair.Type))
            NoteGone(row, pair.Type, PT_UNICODE);
        if (typeAt < 0 || addressAt < 0) continue;
        const TextUnits type(row.Values[size_t(typeAt)]), address(row.Values[size_t(addressAt)]);
        if (address.Count() == 0 && type.Count() > 0 && keysKept && pair.Key != kOwnSearchKey &&
            places[pair.Key] < 0 && Gone(row, places, pair.Key))
            NoteGone(row, pair.Key, PT_BINARY);
        if (address.Count() == 0) continue;
        if (type.Count() == 0) {
            held.emplace_back(size_t(typeAt), UnreadReason::EmptyBesideAddress);
            continue;
        }
        const std::ptrdiff_t keyAt = places[pair.Key];
        if (keyAt >= 0 && row.Values[size_t(keyAt)].Type == PT_BINARY) {
            // A key whose type is not the type beside it (every sound one is, in capitals)
            // tells a cut or altered type from an altered key no better than the other way:
            // both go.
            const KeyAgreement agreement =
                KeyGivesAddress(row.Values[size_t(keyAt)], type, address);
            if (agreement != KeyAgreement::Agrees)
                held.emplace_back(size_t(keyAt), UnreadReason::DisagreesWithAddress);
            if (agreement == KeyAgreement::TypeDiffers)
                held.emplace_back(size_t(typeAt), UnreadReason::DisagreesWithAddress);
        }
        // A person's key gone while another tag of the object holds it was retagged there.
        if (keyAt < 0 && ownValues && pair.Key != kOwnSearchKey && Gone(row, places, pair.Key)) {
            const std::ptrdiff_t movedAt = address.Ascii() ? moved.Holding(row, address) : -1;
            const bool moves =
                movedAt >= 0 && std::none_of(held.begin(), held.end(), [movedAt](const auto& h) {
                    return h.first == size_t(movedAt);
                });
            if (moves) held.emplace_back(size_t(movedAt), UnreadReason::HoldsAnothersValue);
            if (moves || keysKept) NoteGone(row, pair.Key, PT_BINARY);
        }
    }
    // An object's own search key, with no address beside it, is 16 bytes.
    const std::ptrdiff_t ownKeyAt = places[kOwnSearchKey];
    if (ownKeyAt >= 0 && places[0x3003] < 0 && places[0x3002] < 0 &&
        row.Values[size_t(ownKeyAt)].Type == PT_BINARY &&
        row.Values[size_t(ownKeyAt)].Size() != kOwnSearchKeySize)
        held.emplace_back(size_t(ownKeyAt), UnreadReason::SizeNotOfType);

    // The SMTP address is the address itself where the type says it is SMTP.
    for (const SmtpPair& pair : kSmtpPairs) {
        const std::ptrdiff_t typeAt = places[pair.Type], addressAt = places[pair.Address],
                             smtpAt = places[pair.Smtp];
        if (typeAt < 0 || addressAt < 0 || smtpAt < 0 ||
            !IsTextType(row.Values[size_t(smtpAt)].Type))
            continue;
        const TextUnits type(row.Values[size_t(typeAt)]), address(row.Values[size_t(addressAt)]);
        static constexpr uint8_t kSmtp[] = {'S', 'M', 'T', 'P'};
        // Outputs of this program's earlier versions give a directory sender the type SMTP
        // beside its directory name (which starts with '/') and its SMTP address.
        if (address.Count() == 0 || address.At(0) == '/' ||
            !SameText(type, TextUnits(kSmtp, false), true))
            continue;
        if (!SameText(TextUnits(row.Values[size_t(smtpAt)]), address, true))
            held.emplace_back(size_t(smtpAt), UnreadReason::DisagreesWithSmtp);
    }

    // The normalized subject is the subject without its prefix. So is the topic of a new
    // message; a reply keeps the topic of its thread, so one whose subject was edited holds
    // another: only an empty topic beside a subject is damage, or one cut short of the subject's.
    const std::ptrdiff_t subjectAt = places[kSubject];
    if (subjectAt >= 0 && IsTextType(row.Values[size_t(subjectAt)].Type)) {
        const TextUnits topic = TopicOfSubject(
            row.Values[size_t(subjectAt)],
            places[kSubjectPrefix] >= 0 ? TextUnits(row.Values[size_t(places[kSubjectPrefix])])
                                        : TextUnits({}, false));
        for (const uint16_t id : {kTopic, kNormalizedSubject}) {
            const std::ptrdiff_t at = places[id];
            if (at < 0 || !IsTextType(row.Values[size_t(at)].Type)) continue;
            const TextUnits own(row.Values[size_t(at)]);
            if (own.Count() == 0 && topic.Count() > 0)
                held.emplace_back(size_t(at), UnreadReason::EmptyBesideSubject);
            else if (id == kNormalizedSubject ? !SameText(own, topic, false)
                                              : CutShortOf(own, topic))
                held.emplace_back(size_t(at), UnreadReason::DisagreesWithSubject);
        }
    }
    // The sender's SMTP address emptied where the represented sender's is given, or that one
    // where the sender's is, the two one person (the samples' and outputs' 48 messages that keep
    // both beside one entry id give both, filled); so for who received it and for whom (8 give
    // both, filled). One person's two address types, and two addresses, are alike too (all 771
    // and 19 such pairs of types, and 251 and 19 of addresses): of two that differ neither is
    // known to be the person's.
    // The persons and their addresses stand in one order in kPersons and kAddresses.
    struct OnePersonTwice {
        std::size_t Person, Other;
        uint16_t Smtp, OtherSmtp;
    };
    for (const OnePersonTwice& pair : {OnePersonTwice{0, 1, kSenderSmtp, kRepresentedSmtp},
                                       OnePersonTwice{2, 3, kReceivedBySmtp, kReceivedForSmtp}}) {
        if (!OnePerson(row, places, kPersons[pair.Person], kPersons[pair.Other])) continue;
        if (EmptyText(row, places[pair.Smtp]) && FilledText(row, places[pair.OtherSmtp]))
            held.emplace_back(size_t(places[pair.Smtp]), UnreadReason::EmptyBesideName);
        if (EmptyText(row, places[pair.OtherSmtp]) && FilledText(row, places[pair.Smtp]))
            held.emplace_back(size_t(places[pair.OtherSmtp]), UnreadReason::EmptyBesideName);
        const KeyedAddress &own = kAddresses[pair.Person], &other = kAddresses[pair.Other];
        for (const auto [id, otherId] :
             {std::pair{own.Type, other.Type}, std::pair{own.Address, other.Address}}) {
            const std::ptrdiff_t at = places[id], otherAt = places[otherId];
            if (FilledText(row, at) && FilledText(row, otherAt) &&
                !SameText(TextUnits(row.Values[size_t(at)]), TextUnits(row.Values[size_t(otherAt)]),
                          true)) {
                held.emplace_back(size_t(at), UnreadReason::DisagreesWithRepeat);
                held.emplace_back(size_t(otherAt), UnreadReason::DisagreesWithRepeat);
            }
        }
    }
    // A recipient's row gives its display name up to three times (kAlikeNames: the 3,353 rows of
    // the samples and their splits that hold two or three give one text). A name that agrees
    // with none of the others is not known to be the recipient's, and of two that differ
    // neither is. One emptied is told by the alike names' rule, which keeps the others.
    for (const uint16_t id : kAlikeNames) {
        if (!FilledText(row, places[id])) continue;
        const TextUnits name(row.Values[size_t(places[id])]);
        bool others = false, agrees = false;
        for (const uint16_t other : kAlikeNames) {
            if (other == id || !FilledText(row, places[other])) continue;
            others = true;
            agrees = agrees || SameText(name, TextUnits(row.Values[size_t(places[other])]), false);
        }
        if (others && !agrees)
            held.emplace_back(size_t(places[id]), UnreadReason::DisagreesWithName);
    }
    // Two persons of a message whose entry ids hold the same bytes are one, named alike: the
    // 136 such pairs of the samples and their outputs give one name. Of two names that differ
    // neither is known to be the person's.
    for (std::size_t person = 0; person < kMessagePersons; ++person) {
        const std::ptrdiff_t nameAt = places[kPersons[person].Name],
                             idAt = places[kPersons[person].EntryId];
        if (!FilledText(row, nameAt) || idAt < 0 || row.Values[size_t(idAt)].Size() == 0) continue;
        for (std::size_t other = 0; other < kMessagePersons; ++other) {
            const std::ptrdiff_t otherNameAt = places[kPersons[other].Name],
                                 otherIdAt = places[kPersons[other].EntryId];
            if (other == person || !FilledText(row, otherNameAt) || otherIdAt < 0 ||
                row.Values[size_t(otherIdAt)].Data != row.Values[size_t(idAt)].Data)
                continue;
            if (!SameText(TextUnits(row.Values[size_t(nameAt)]),
                          TextUnits(row.Values[size_t(otherNameAt)]), false)) {
                held.emplace_back(size_t(nameAt), UnreadReason::DisagreesWithName);
                break;
            }
        }
    }
    for (const uint16_t id : {kArticleNumber, kVersionHistory, kLocale, kSyncBodyTag,
                              kMessageStatus, kInternetCodePage, kTransportHeaders}) {
        const std::ptrdiff_t at = places[id];
        if (at >= 0 && NoValueOfProperty(row.Values[size_t(at)]))
            held.emplace_back(size_t(at), UnreadReason::NotValueOfProperty);
        else if (at >= 0 && id == kLocale && ownValues && places[kCompressedRtf] >= 0 &&
                 LocaleDisagreesWithRtf(row.Values[size_t(at)],
                                        row.Values[size_t(places[kCompressedRtf])]))
            held.emplace_back(size_t(at), UnreadReason::DisagreesWithRtf);
    }
    // The internet code page is the one the HTML body's character set names.
    if (const std::ptrdiff_t pageAt = places[kInternetCodePage], htmlAt = places[kHtmlBody];
        pageAt >= 0 && htmlAt >= 0 && row.Values[size_t(pageAt)].Type == PT_LONG &&
        row.Values[size_t(htmlAt)].Data &&
        HtmlCharsetRefutes(*row.Values[size_t(htmlAt)].Data,
                           FixedValue<uint32_t>(row.Values[size_t(pageAt)])))
        held.emplace_back(size_t(pageAt), UnreadReason::DisagreesWithBody);
    HoldEmptyNames(row, places, held);
    // The tracking text repeats the conversation index: emptied, it lost what that gives.
    if (const std::ptrdiff_t indexAt = places[kConversationIndex];
        emptyTrackingAt >= 0 && indexAt >= 0 && row.Values[size_t(indexAt)].Size() > 0)
        held.emplace_back(size_t(emptyTrackingAt), UnreadReason::EmptyBesideName);
    // An object's own values keep the message id that its transport headers carry (a table's
    // row keeps what its columns pick).
    if (ownValues) {
        // A message this store sent (it names where its sent copy goes) may keep its id in the
        // headers alone.
        const std::ptrdiff_t headersAt = places[kTransportHeaders];
        if (headersAt >= 0 && places[kSentMailEntryId] < 0 && Gone(row, places, kMessageId) &&
            HeadersGiveMessageId(TextUnits(row.Values[size_t(headersAt)])))
            row.Unread.push_back({kMessageId, PT_UNICODE, UnreadReason::GoneWhileGiven});
        // A person's name gone while the one-off entry id beside it gives one: each of the 156
        // one-off entry ids of a message's people in the samples and their splits that name
        // someone stands beside that person's name.
        for (std::size_t person = 0; person < kMessagePersons; ++person)
            if (Gone(row, places, kPersons[person].Name) &&
                OneOffGivesName(row, places[kPersons[person].EntryId]))
                row.Unread.push_back(
                    {kPersons[person].Name, PT_UNICODE, UnreadReason::GoneWhileGiven});
    }
    // A file attached by value with its short name alone lost its long one.
    if (const std::ptrdiff_t methodAt = places[kAttachMethod];
        ownValues && methodAt >= 0 && row.Values[size_t(methodAt)].Type == PT_LONG &&
        FixedValue<uint32_t>(row.Values[size_t(methodAt)]) == kAttachedByValue &&
        places[kShortFileName] >= 0 && Gone(row, places, kLongFileName))
        NoteGone(row, kLongFileName, PT_UNICODE);
    // Each value is taken out once, from the last back, whatever rules held it.
    std::sort(held.begin(), held.end(),
              [](const auto& a, const auto& b) { return a.first > b.first; });
    held.erase(std::unique(held.begin(), held.end(),
                           [](const auto& a, const auto& b) { return a.first == b.first; }),
               held.end());
    for (const auto& [at, why] : held) {
        const PropertyValue& value = row.Values[at];
        row.Unread.push_back({value.MapId, uint16_t(value.Type), why});
        row.Values.erase(row.Values.begin() + std::ptrdiff_t(at));
    }
}

}  // namespace pelmora
