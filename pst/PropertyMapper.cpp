/*
 * Maps the decoded property rows of a PST item onto the typed parts of a PstItem.
 * MapItemProperties first picks the item's code page with CodePageOf. It then walks the row once,
 * sending each keyed value through a handler map that is built once and keyed by property id. Each
 * handler creates the part it writes (message, contact, appointment and so on) and fills one
 * field. A MappingPass carries the mapper, the item, the code page and the appointment time
 * candidates, which are settled only after the loop. Attachment rows go through a switch instead,
 * and KeepStoredValues copies raw values, with texts made UTF-16, into a list where a later
 * duplicate replaces an earlier one.
 */
#include "pst/PropertyMapper.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <unordered_map>

#include "format/MultiValueList.h"
#include "pst/OneOffMembers.h"

namespace pelmora {

namespace {

// ---- Message classes -------------------------------------------------------------------

struct ClassRow {
    std::string_view Pattern;
    ItemKind Kind;
};

// KindOfMessageClass returns the kind of the first row whose pattern is a case-folded prefix of
// the class, so order decides ties: "IPM.TaskRequest.Accept" already stops at "ipm.task" (Task),
// and "ipm.notes" counts as Mail. The size must equal the row count, because an extra
// value-initialized row would have an empty pattern, and an empty pattern is a prefix of every
// text.
constexpr std::array<ClassRow, 45> kMessageClassKindTable = {{
    {"ipm.note", ItemKind::Mail},
    {"ipm.post", ItemKind::Mail},
    {"ipm.fax", ItemKind::Mail},
    {"ipm.note.rules.ooftemplate.microsoft", ItemKind::Mail},
    {"ipm.note.rules.replytemplate.microsoft", ItemKind::Mail},
    {"ipm.note.storagequotawarning", ItemKind::Mail},
    {"ipm.recall.report.failure", ItemKind::Mail},
    {"ipm.recall.report.success", ItemKind::Mail},
    {"report.ipm.note.ipnrn", ItemKind::Mail},
    {"report.ipm.note.ndr", ItemKind::Mail},
    {"REPORT.IPM.Note.IPNRN", ItemKind::Mail},
    {"report.ipm.note.dr", ItemKind::Mail},
    {"report.ipm.note.delayed.dr", ItemKind::Mail},
    {"ipm.Document", ItemKind::Mail},
    {"IPM.Outlook.Recall", ItemKind::Mail},
    {"IPM.Recall.Report", ItemKind::Mail},
    {"IPM.Remote", ItemKind::Mail},
    {"IPM.Report", ItemKind::Mail},
    {"IPM.Resend", ItemKind::Mail},
    {"IPM.Note.Secure", ItemKind::Mail},
    {"IPM.Note.Secure.Sign", ItemKind::Mail},
    {"REPORT.IPM.NOTE.IPNNRN", ItemKind::Mail},
    {"REPORT.IPM.SCHEDULE.MEETING.REQUEST.NDR", ItemKind::Mail},
    {"REPORT.IPM.SCHEDULE.MEETING.RESP.POS.NDR", ItemKind::Mail},
    {"REPORT.IPM.SCHEDULE.MEETING.RESP.TENT.NDR", ItemKind::Mail},
    {"REPORT.IPM.SCHEDULE.MEETING.CANCELED.NDR", ItemKind::Mail},
    {"REPORT.IPM.NOTE.SMIME.NDR", ItemKind::Mail},
    {"IPM.File.Document", ItemKind::Mail},
    {"IPM.Sharing", ItemKind::Mail},
    {"REPORT.IPM.Schedule.Meeting.Request.NDR", ItemKind::Mail},
    {"ipm.contact", ItemKind::Contact},
    {"ipm.appointment", ItemKind::Appointment},
    {"ipm.schedule.meeting.resp.pos", ItemKind::Appointment},
    {"ipm.schedule.meeting.request", ItemKind::Appointment},
    {"ipm.schedule.meeting.canceled", ItemKind::Appointment},
    {"ipm.schedule.meeting.resp.neg", ItemKind::Appointment},
    {"ipm.schedule.meeting.resp.tent", ItemKind::Appointment},
    {"ipm.stickynote", ItemKind::StickyNote},
    {"ipm.activity", ItemKind::Journal},
    {"ipm.task", ItemKind::Task},
    {"IPM.TaskRequest.Accept", ItemKind::Task},
    {"IPM.TaskRequest.Decline", ItemKind::Task},
    {"IPM.TaskRequest", ItemKind::Task},
    {"IPM.TaskRequest.Update", ItemKind::Task},
    {"ipm.distlist", ItemKind::DistList},
}};

// Unlike MatchMessageClassPrefix this compares bytes exactly, so container classes are matched
// case-sensitively.
bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}

// ---- Value conversions -----------------------------------------------------------------

std::optional<uint64_t> TimeValue(const PropertyValue& value) {
    // A value with fewer than 8 bytes gives no time, and every caller then leaves its field as it
    // was.
    if (!value.Data || value.Data->size() < 8) return std::nullopt;
    return FixedValue<uint64_t>(value);
}

bool Bool16Value(const PropertyValue& value) {
    // A value without bytes reads as false; any nonzero 16-bit value reads as true.
    return value.Data && FixedValue<uint16_t>(value) != 0;
}

// A multi-valued text block worth keeping: larger than 12 bytes, 1 to 49 entries.
bool IsKeywordBlock(const PropertyValue& value) {
    // Twelve bytes or fewer cannot hold a count plus any entry, so such a block is rejected before
    // its count is read.
    if (!value.Data || value.Data->size() <= 12) return false;
    // The leading 32-bit word is the entry count. For example, a 20-byte block with count 2 is
    // kept, while a count of 0 or 50 rejects the block.
    uint32_t count = FixedValue<uint32_t>(value);
    return count >= 1 && count <= 49;
}

// A multi-valued 8-bit text list in the layout of its Unicode twin (count, offsets, UTF-16LE
// values without terminators), so that an item's text lists read alike whatever the file
// stored. A block whose offsets do not fit is left as it is.
void WidenTextList(PropertyValue& value, CodePageConverter& converter, uint32_t codePage) {
    if (!value.Data) return;
    const auto list = SplitMultiValues(PT_MV_STRING8, *value.Data);
    // On any failure the value keeps its PT_MV_STRING8 type, which is how callers such as
    // KeepStoredValues tell that widening did not happen.
    if (!list || !list->Intact() || list->Values.empty()) return;
    std::vector<std::vector<uint8_t>> texts;
    texts.reserve(list->Values.size());
    for (auto bytes : list->Values) {
        while (!bytes.empty() && bytes.back() == 0) bytes = bytes.first(bytes.size() - 1);
        // Each entry goes from the code page to UTF-8, then to UTF-16LE.
        texts.push_back(Utf8ToUtf16Le(converter.ToUtf8(bytes, codePage)));
    }
    // Both the data and the type are replaced, so handlers later read the list as a Unicode list.
    value.Data = BuildMultiValueList(texts);
    value.Type = PT_MV_UNICODE;
}

// ---- The dispatch ----------------------------------------------------------------------

struct MappingPass {
    // The mapper is reached through this member for text decoding and for its converter.
    PropertyMapper& Mapper;
    PstItem& Item;
    uint32_t CodePage;
    // Every text handler decodes with the item's code page chosen by CodePageOf, not with the
    // mapper's legacy default.
    Text TextOf(const PropertyValue& value) { return Mapper.DecodeText(value, CodePage); }
    // Appointment start and end candidates, settled after the pass.
    const PropertyValue* StartWhole = nullptr;
    // Set by the last record with that id, since each handler simply overwrites the pointer.
    const PropertyValue* EndWhole = nullptr;
    // Used both as a fallback start and, for recurring items, as the stored ClipStart.
    const PropertyValue* ClipStart = nullptr;
    // Used both as a fallback end and, for recurring items, as the stored ClipEnd.
    const PropertyValue* ClipEnd = nullptr;
    // The bitwise OR of every appointment Recurring and task TaskFRecurring value met; nonzero
    // means ClipStart and ClipEnd are kept.
    uint32_t RecurringSeen = 0;
};

// Only declared here; the specializations below tie each part type to its optional member of
// PstItem. Ensure of any other type therefore does not build.
template <class Part>
std::optional<Part>& PartOf(PstItem& item);
template <>
std::optional<PstItemMessage>& PartOf(PstItem& item) {
    return item.Message;
}
template <>
std::optional<PstItemFolder>& PartOf(PstItem& item) {
    return item.Folder;
}
template <>
std::optional<PstItemContact>& PartOf(PstItem& item) {
    return item.Contact;
}
template <>
std::optional<PstItemAppointment>& PartOf(PstItem& item) {
    return item.Appointment;
}
template <>
std::optional<PstItemJournal>& PartOf(PstItem& item) {
    return item.Journal;
}
template <>
std::optional<PstItemStickyNote>& PartOf(PstItem& item) {
    return item.StickyNote;
}
template <>
std::optional<PstItemTask>& PartOf(PstItem& item) {
    return item.Task;
}

// Creating the part on first touch is what lets a property's mere presence give an item a part,
// even when the value itself yields nothing.
template <class Part>
Part& Ensure(PstItem& item) {
    auto& part = PartOf<Part>(item);
    // An existing part is kept, so values already written by earlier handlers survive.
    if (!part) part.emplace();
    return *part;
}

using Handler = std::function<void(const PropertyValue&, MappingPass&)>;
using HandlerMap = std::unordered_map<int32_t, Handler>;

// The last record that decodes to a text wins. A record without bytes leaves the earlier text in
// place, though the part is still created.
template <class Part>
void TextRule(HandlerMap& map, int32_t id, Text Part::*field) {
    map[id] = [field](const PropertyValue& value, MappingPass& pass) {
        auto& part = Ensure<Part>(pass.Item);
        if (auto text = pass.TextOf(value)) part.*field = std::move(text);
    };
}

// A text that keeps the first value met.
template <class Part>
void FirstTextRule(HandlerMap& map, int32_t id, Text Part::*field) {
    // This writes only while the field is empty. A plain TextRule for the same field still
    // overwrites it whatever the order, so that rule's value wins either way.
    map[id] = [field](const PropertyValue& value, MappingPass& pass) {
        auto& part = Ensure<Part>(pass.Item);
        if (!(part.*field)) part.*field = pass.TextOf(value);
    };
}

template <class Part>
void TimeRule(HandlerMap& map, int32_t id, FileTime Part::*field) {
    // A time shorter than 8 bytes is ignored, leaving any earlier time.
    map[id] = [field](const PropertyValue& value, MappingPass& pass) {
        auto& part = Ensure<Part>(pass.Item);
        if (auto time = TimeValue(value)) part.*field = time;
    };
}

// FixedValue reads the member's own type T from the value's bytes; a record without bytes leaves
// the field untouched.
template <class Part, class T>
void FixedRule(HandlerMap& map, int32_t id, T Part::*field) {
    map[id] = [field](const PropertyValue& value, MappingPass& pass) {
        auto& part = Ensure<Part>(pass.Item);
        if (value.Data) part.*field = FixedValue<T>(value);
    };
}

// A number whose absence means something else than 0.
template <class Part, class T>
void FixedRule(HandlerMap& map, int32_t id, std::optional<T> Part::*field) {
    // Partial ordering picks this overload for std::optional members, so FixedValue reads the
    // inner type and a field with no record stays nullopt.
    map[id] = [field](const PropertyValue& value, MappingPass& pass) {
        auto& part = Ensure<Part>(pass.Item);
        if (value.Data) part.*field = FixedValue<T>(value);
    };
}

// Pass a null size member to keep only the bytes.
template <class Part>
void RawRule(HandlerMap& map, int32_t id, Raw Part::*field, uint32_t Part::*size) {
    map[id] = [field, size](const PropertyValue& value, MappingPass& pass) {
        auto& part = Ensure<Part>(pass.Item);
        // The bytes are copied only when present, so an empty record leaves an earlier copy in
        // place.
        if (value.Data) part.*field = *value.Data;
        // The size is written even when the value has no bytes, so it follows the record's Size()
        // rather than the kept copy.
        if (size) part.*size = value.Size();
    };
}

// Creates the part and stores nothing; the property only marks that the item has this part.
template <class Part>
void CreatesPart(HandlerMap& map, int32_t id) {
    map[id] = [](const PropertyValue&, MappingPass& pass) { Ensure<Part>(pass.Item); };
}

// Ids below 0x8000 are standard tags; the ones at 0x8000 and above (0x823B, 0x8238) reach this map
// only after TranslateNamedId has replaced a named id by its LID.
void AddMessageRules(HandlerMap& map) {
    using M = PstItemMessage;
    const std::pair<int32_t, Text M::*> texts[] = {
        {0x0042, &M::SentRepresentingName},
        {0x0044, &M::ReceivedRepresentingName},
        {0x0049, &M::OriginalSubject},
        {0x0050, &M::ReplyRecipientNames},
        {0x0064, &M::SentRepresentingAddressType},
        {0x0065, &M::SentRepresentingEmailAddress},
        {0x0070, &M::ConversationTopic},
        {0x0072, &M::OriginalDisplayBcc},
        {0x0073, &M::OriginalDisplayCc},
        {0x0074, &M::OriginalDisplayTo},
        {0x0075, &M::ReceivedByAddressType},
        {0x0076, &M::ReceivedByEmailAddress},
        {0x0077, &M::ReceivedRepresentingAddressType},
        {0x007D, &M::TransportMessageHeaders},
        {0x0C1A, &M::SenderName},
        {0x0C1E, &M::SenderAddressType},
        {0x0C1F, &M::SenderEmailAddress},
        {0x0E02, &M::DisplayBcc},
        {0x0E03, &M::DisplayCc},
        {0x0E04, &M::DisplayTo},
        {0x1035, &M::InternetMessageId},
        {0x1042, &M::InReplyToId},
        {0x1046, &M::OriginalMessageId},
        {0x823B, &M::ToAttendeesString},
        {0x8238, &M::AllAttendeesString},
    };
    // Every entry of the table above becomes an overwriting text rule.
    for (auto [id, field] : texts) TextRule(map, id, field);
    // All members in one braced list must share one member-pointer type, since each pair is
    // converted to the type deduced from the first entry; fields of another type are registered on
    // their own.
    for (auto [id, field] : {std::pair{0x0032, &M::ReportTime},
                             {0x0039, &M::ClientSubmitTime},
                             {0x004E, &M::OriginalSubmitTime},
                             {0x0E06, &M::MessageDeliveryTime}})
        TimeRule(map, id, field);
    // Search keys and the conversation index are kept as raw bytes without a size member.
    for (auto [id, field] : {std::pair{0x003B, &M::SentRepresentingSearchKey},
                             {0x0052, &M::ReceivedRepresentingSearchKey},
                             {0x0C1D, &M::SenderSearchKey},
                             {0x0071, &M::ConversationIndex}})
        RawRule<M>(map, id, field, nullptr);
    for (auto [id, field] : {std::pair{0x0E07, &M::MessageFlags},
                             {0x0E08, &M::MessageSize},
                             {0x1080, &M::IconIndex},
                             {0x1090, &M::FlagStatus},
                             {0x3FDE, &M::InternetCodepage},
                             {0x3FFD, &M::MessageCodepage}})
        FixedRule(map, id, field);
    // Only the first record with bytes and a nonzero value sticks: a stored 0 leaves Importance
    // open, so records 0 and then 2 give 2. HasImportance tells a read 0 from no record.
    map[0x0017] = [](const PropertyValue& value, MappingPass& pass) {
        auto& message = Ensure<M>(pass.Item);
        if (message.Importance == 0 && value.Data) {
            message.Importance = FixedValue<uint32_t>(value);
            message.HasImportance = true;
        }
    };
    // BodySize is the length of the decoded UTF-8 text, not of the stored bytes. Ten ASCII
    // characters stored as UTF-16 give 10, not 20.
    map[0x1000] = [](const PropertyValue& value, MappingPass& pass) {
        auto& message = Ensure<M>(pass.Item);
        if (auto body = pass.TextOf(value)) {
            message.BodySize = static_cast<uint32_t>(body->size());
            message.Body = std::move(body);
        }
    };
    // HTML stored as text is decoded to UTF-8 bytes. Any other type, typically binary, is kept as
    // stored, and the flag tells consumers which one they have.
    map[0x1013] = [](const PropertyValue& value, MappingPass& pass) {
        auto& message = Ensure<M>(pass.Item);
        if (!value.Data) return;
        if (value.Type == PT_UNICODE || value.Type == PT_STRING8) {
            // Data was checked above, and DecodeText returns a text whenever there are bytes, so
            // the dereference below has a value.
            auto html = pass.TextOf(value);
            message.BodyHtml = std::vector<uint8_t>(html->begin(), html->end());
            message.BodyHtmlIsUtf8 = true;
        } else {
            message.BodyHtml = *value.Data;
            message.BodyHtmlIsUtf8 = false;
        }
    };
    // The compressed RTF and its size are kept as stored; no decompression happens here.
    RawRule(map, 0x1009, &M::RtfCompressed, &M::RtfCompressedSize);
    RawRule(map, 0x853A, &M::Contacts, &M::ContactsSize);
    // The subject is reset before it is decoded, so a later empty subject record removes an
    // earlier one instead of leaving it.
    map[0x0037] = [](const PropertyValue& value, MappingPass& pass) {
        auto& message = Ensure<M>(pass.Item);
        message.Subject.reset();
        if (!value.Data || value.Data->empty()) return;
        // DecodeSubject splits off the prefix marker and length.
        message.Subject = pass.Mapper.DecodeSubject(value, pass.CodePage);
    };
}

// Folder entry ids are kept as raw bytes and the counts as fixed numbers; these rules create the
// folder part.
void AddFolderRules(HandlerMap& map) {
    using F = PstItemFolder;
    RawRule<F>(map, 0x35E3, &F::IpmWastebasketEntryId, nullptr);
    RawRule<F>(map, 0x35E7, &F::FinderEntryId, nullptr);
    RawRule<F>(map, 0x35E0, &F::IpmSubtreeEntryId, nullptr);
    FixedRule(map, 0x3602, &F::ContentCount);
    FixedRule(map, 0x3603, &F::ContentUnreadCount);
}

void AddContactRules(HandlerMap& map) {
    using C = PstItemContact;
    const std::pair<int32_t, Text C::*> texts[] = {
        {0x8048, &C::WorkAddressPostalCode},
        {0x80CF, &C::Lid80CF},
        {0x3A00, &C::Account},
        {0x8083, &C::Email1EmailAddress},
        {0x8084, &C::Email1OriginalDisplayName},
        {0x8082, &C::Email1AddressType},
        {0x8093, &C::Email2EmailAddress},
        {0x8094, &C::Email2OriginalDisplayName},
        {0x8092, &C::Email2AddressType},
        {0x80A3, &C::Email3EmailAddress},
        {0x80A4, &C::Email3OriginalDisplayName},
        {0x80A2, &C::Email3AddressType},
        {0x3A30, &C::Assistant},
        {0x3A2E, &C::AssistantTelephoneNumber},
        {0x8535, &C::Billing},
        {0x801B, &C::WorkAddress},
        {0x8046, &C::BusinessAddressCity},
        {0x3A26, &C::BusinessAddressCountry},
        {0x3A24, &C::BusinessFaxNumber},
        {0x3A51, &C::BusinessHomePage},
        {0x3A08, &C::BusinessTelephoneNumber},
        {0x3A1B, &C::Business2TelephoneNumber},
        {0x3A2B, &C::BusinessAddressPostOfficeBox},
        {0x3A2A, &C::BusinessAddressPostalCode},
        {0x3A28, &C::BusinessAddressStateOrProvince},
        {0x3A29, &C::BusinessAddressStreet},
        {0x3A1E, &C::CarTelephoneNumber},
        {0x3A57, &C::CompanyMainTelephoneNumber},
        {0x3A16, &C::CompanyName},
        {0x8049, &C::WorkAddressCountry},
        {0x8080, &C::Email1DisplayName},
        {0x8090, &C::Email2DisplayName},
        {0x80A0, &C::Email3DisplayName},
        {0x80A1, &C::Lid80A1},
        {0x3A49, &C::ComputerNetworkName},
        {0x3A4A, &C::CustomerId},
        {0x3A02, &C::CallbackTelephoneNumber},
        {0x3A15, &C::PostalAddress},
        {0x3A18, &C::DepartmentName},
        {0x3A45, &C::DisplayNamePrefix},
        {0x3A06, &C::GivenName},
        {0x8530, &C::FlagRequest},
        {0x80D8, &C::FreeBusyLocation},
        {0x3A4C, &C::FtpSite},
        {0x8005, &C::FileUnder},
        {0x3A07, &C::GovernmentIdNumber},
        {0x3A43, &C::Hobbies},
        {0x801A, &C::HomeAddress},
        {0x3A59, &C::HomeAddressCity},
        {0x3A5A, &C::HomeAddressCountry},
        {0x3A25, &C::HomeFaxNumber},
        {0x3A09, &C::HomeTelephoneNumber},
        {0x3A2F, &C::Home2TelephoneNumber},
        {0x3A5E, &C::HomeAddressPostOfficeBox},
        {0x3A5B, &C::HomeAddressPostalCode},
        {0x3A5C, &C::HomeAddressStateOrProvince},
        {0x3A5D, &C::HomeAddressStreet},
        {0x8062, &C::InstantMessagingAddress},
        {0x3A0A, &C::Initials},
        {0x3A2D, &C::IsdnNumber},
        {0x3A17, &C::Title},
        {0x3A0B, &C::Keyword},
        {0x3A0C, &C::Language},
        {0x3A0D, &C::Location},
        {0x3A4E, &C::ManagerName},
        {0x3A44, &C::MiddleName},
        {0x8534, &C::Mileage},
        {0x3A1C, &C::MobileTelephoneNumber},
        {0x3A4F, &C::Nickname},
        {0x3A19, &C::OfficeLocation},
        {0x3A10, &C::OrganizationalIdNumber},
        {0x801C, &C::OtherAddress},
        {0x3A60, &C::OtherAddressCountry},
        {0x3A1F, &C::OtherTelephoneNumber},
        {0x3A64, &C::OtherAddressPostOfficeBox},
        {0x3A61, &C::OtherAddressPostalCode},
        {0x3A62, &C::OtherAddressStateOrProvince},
        {0x3A63, &C::OtherAddressStreet},
        {0x3A21, &C::PagerTelephoneNumber},
        {0x3A50, &C::PersonalHomePage},
        {0x3A47, &C::ReferredByName},
        {0x3A23, &C::PrimaryFaxNumber},
        {0x3A1A, &C::PrimaryTelephoneNumber},
        {0x3A46, &C::Profession},
        {0x3A1D, &C::RadioTelephoneNumber},
        {0x3A48, &C::SpouseName},
        {0x3A05, &C::Generation},
        {0x3A11, &C::Surname},
        {0x3A2C, &C::TelexNumber},
        {0x3A20, &C::TransmittableDisplayName},
        {0x3A4B, &C::TelecommunicationsDeviceForDeafTelephoneNumber},
        {0x804F, &C::ContactUserField1},
        {0x8050, &C::ContactUserField2},
        {0x8051, &C::ContactUserField3},
        {0x8052, &C::ContactUserField4},
    };
    // Many of these ids are LIDs of named properties, which reach this map as ids once they have
    // been translated.
    for (auto [id, field] : texts) TextRule(map, id, field);
    // The work city of the address set wins over the plain property; the first of the
    // plain values stays. The e-mail 1 address is the named value when there is one.
    FirstTextRule(map, 0x3A27, &C::BusinessAddressCity);
    FirstTextRule(map, 0x3A5F, &C::OtherAddressCity);
    FirstTextRule(map, 0x3003, &C::Email1EmailAddress);
    // Anniversary and birthday are FILETIME values and need at least 8 bytes.
    TimeRule(map, 0x3A41, &C::WeddingAnniversary);
    TimeRule(map, 0x3A42, &C::Birthday);
    RawRule(map, 0x3A58, &C::ChildrensNames, &C::ChildrensNamesSize);
    RawRule(map, 0x8056, &C::Lid8056, &C::Lid8056Size);
    FixedRule(map, 0x8057, &C::Lid8057);
    FixedRule(map, 0x3A4D, &C::Gender);
    // This is written even for a record without bytes, which gives 0, so the last record always
    // decides.
    map[0x3A0E] = [](const PropertyValue& value, MappingPass& pass) {
        Ensure<C>(pass.Item).MailPermission = Bool16Value(value) ? 1 : 0;
    };
    // Unlike MailPermission, a record without bytes leaves the earlier setting alone.
    map[0x3A40] = [](const PropertyValue& value, MappingPass& pass) {
        if (value.Data) Ensure<C>(pass.Item).SendRichInfo = Bool16Value(value) ? 1 : 0;
    };
    // The property only marks the item as a contact.
    CreatesPart<C>(map, 0x8044);
    // The member list is created even when the record has no bytes, so the item still shows an
    // empty list; the one-off entries are parsed with the item's code page.
    map[0x8054] = [](const PropertyValue& value, MappingPass& pass) {
        if (!pass.Item.MemberList) pass.Item.MemberList.emplace();
        if (value.Data)
            ParseOneOffMembers(*value.Data, *pass.Item.MemberList, pass.Mapper.Converter(),
                               pass.CodePage);
    };
}

void AddAppointmentRules(HandlerMap& map) {
    using A = PstItemAppointment;
    // These appointment texts, including the recurrence pattern description, overwrite on each
    // record.
    for (auto [id, field] : {std::pair{0x8208, &A::Location},
                             {0x8234, &A::TimeZoneDescription},
                             {0x8242, &A::Directory},
                             {0x8243, &A::OrganizerAlias},
                             {0x8248, &A::NetShowUrl},
                             {0x8232, &A::RecurrencePattern}})
        TextRule(map, id, field);
    TimeRule(map, 0x8560, &A::ReminderSignalTime);
    // Reminder, busy status, duration and the other fixed appointment fields; one shared
    // member-pointer type for the whole list.
    for (auto [id, field] : {std::pair{0x8205, &A::BusyStatus},
                             {0x8213, &A::AppointmentDuration},
                             {0x8214, &A::AppointmentColor},
                             {0x8215, &A::AppointmentSubType},
                             {0x8217, &A::AppointmentStateFlags},
                             {0x8240, &A::ConferencingCheck},
                             {0x8501, &A::ReminderDelta},
                             {0x8503, &A::ReminderSet},
                             {0x8506, &A::Private},
                             {0x8231, &A::RecurrenceType}})
        FixedRule(map, id, field);
    FixedRule(map, 0x8241, &A::ConferencingType);
    // A recurring flag is kept both on the part and in the pass, which later decides whether the
    // clip times are stored.
    map[0x8223] = [](const PropertyValue& value, MappingPass& pass) {
        auto& appointment = Ensure<A>(pass.Item);
        if (!value.Data) return;
        appointment.Recurring = FixedValue<uint32_t>(value);
        // OR keeps any nonzero flag seen, whether from this record or from a task record.
        pass.RecurringSeen |= appointment.Recurring;
    };
    // The recurrence blob and its size are kept raw for later parsing.
    RawRule(map, 0x8216, &A::AppointmentRecur, &A::AppointmentRecurSize);
    // Time zone structures are kept as raw bytes without sizes.
    for (auto [id, field] : {std::pair{0x8233, &A::TimeZoneStruct},
                             {0x825E, &A::TimeZoneDefinitionStart},
                             {0x825F, &A::TimeZoneDefinitionEnd},
                             {0x8260, &A::TimeZoneDefinitionRecur}})
        RawRule<A>(map, id, field, nullptr);
    // Start and end are only noted here; MapItemProperties chooses between the whole and clip
    // times after every record has been seen.
    map[0x820D] = [](const PropertyValue& value, MappingPass& pass) {
        Ensure<A>(pass.Item);
        pass.StartWhole = &value;
    };
    map[0x820E] = [](const PropertyValue& value, MappingPass& pass) {
        Ensure<A>(pass.Item);
        pass.EndWhole = &value;
    };
    map[0x8235] = [](const PropertyValue& value, MappingPass& pass) {
        Ensure<A>(pass.Item);
        pass.ClipStart = &value;
    };
    map[0x8236] = [](const PropertyValue& value, MappingPass& pass) {
        Ensure<A>(pass.Item);
        pass.ClipEnd = &value;
    };
    // The first block that passes IsKeywordBlock is kept; later ones and malformed ones are
    // ignored.
    map[0x8085] = [](const PropertyValue& value, MappingPass& pass) {
        auto& appointment = Ensure<A>(pass.Item);
        if (!appointment.Keywords && IsKeywordBlock(value)) {
            appointment.Keywords = *value.Data;
            appointment.KeywordsSize = value.Size();
        }
    };
}

// Journal, sticky note and task rules each create their own part on first use.
void AddJournalStickyTaskRules(HandlerMap& map) {
    using J = PstItemJournal;
    // Two ids feed LogType; since both overwrite, whichever comes later in the row wins.
    TextRule(map, 0x8700, &J::LogType);
    TextRule(map, 0x8712, &J::LogType);
    TimeRule(map, 0x8706, &J::LogStart);
    TimeRule(map, 0x8708, &J::LogEnd);
    FixedRule(map, 0x8707, &J::LogDuration);
    FixedRule(map, 0x8510, &J::SideEffects);
    RawRule(map, 0x8539, &J::Companies, &J::CompaniesSize);

    using S = PstItemStickyNote;
    for (auto [id, field] : {std::pair{0x8B00, &S::NoteColor},
                             {0x8B02, &S::NoteWidth},
                             {0x8B03, &S::NoteHeight},
                             {0x8B04, &S::NoteX},
                             {0x8B05, &S::NoteY}})
        FixedRule(map, id, field);

    using T = PstItemTask;
    for (auto [id, field] : {std::pair{0x8101, &T::TaskStatus},
                             {0x8103, &T::TeamTask},
                             {0x8110, &T::TaskActualEffort},
                             {0x8111, &T::TaskEstimatedEffort},
                             {0x811C, &T::TaskComplete},
                             {0x851E, &T::ReminderPlaySound}})
        FixedRule(map, id, field);
    // Registered apart from the list above, whose pairs all share one member-pointer type.
    FixedRule(map, 0x8102, &T::PercentComplete);
    for (auto [id, field] : {std::pair{0x8104, &T::TaskStartDate},
                             {0x8105, &T::TaskDueDate},
                             {0x810F, &T::TaskDateCompleted},
                             {0x8502, &T::ReminderTime}})
        TimeRule(map, id, field);
    TextRule(map, 0x811F, &T::TaskOwner);
    TextRule(map, 0x851F, &T::ReminderFileParameter);
    // The property only marks the item as a task.
    CreatesPart<T>(map, 0x8112);
    // The raw recurrence blob is kept with its size; a record without bytes changes nothing.
    map[0x8116] = [](const PropertyValue& value, MappingPass& pass) {
        auto& task = Ensure<T>(pass.Item);
        if (!value.Data) return;
        task.TaskRecurrence = *value.Data;
        task.TaskRecurrenceSize = value.Size();
    };
    // Feeds RecurringSeen just as the appointment flag does, so a recurring task also keeps
    // appointment clip times when an appointment part exists.
    map[0x8126] = [](const PropertyValue& value, MappingPass& pass) {
        auto& task = Ensure<T>(pass.Item);
        if (!value.Data) return;
        task.TaskFRecurring = FixedValue<uint32_t>(value);
        pass.RecurringSeen |= task.TaskFRecurring;
    };
}

// These rules must be added last: they read and wrap entries made by the contact rules, and a
// later map[id] assignment replaces an earlier rule for the same id.
void AddTopLevelRules(HandlerMap& map) {
    // The class and the kind are set only when the record decodes to a text, so an empty record
    // keeps the earlier class.
    map[0x001A] = [](const PropertyValue& value, MappingPass& pass) {
        auto text = pass.TextOf(value);
        if (!text) return;
        pass.Item.MessageClass = std::move(text);
        pass.Item.Kind = KindOfMessageClass(pass.Item.MessageClass);
    };
    // A container class is assigned even when it decodes to nothing, and the kind then falls to
    // Other.
    map[0x3613] = [](const PropertyValue& value, MappingPass& pass) {
        pass.Item.MessageClass = pass.TextOf(value);
        pass.Item.Kind = KindOfContainerClass(pass.Item.MessageClass);
    };
    // Both the message and the contact part are created before the type check, so even a rejected
    // name leaves them in place.
    map[0x3001] = [](const PropertyValue& value, MappingPass& pass) {
        Ensure<PstItemMessage>(pass.Item);
        auto& contact = Ensure<PstItemContact>(pass.Item);
        // A name of another type is no name: its bytes read as text named a folder with them,
        // and its subfolders stood under that name.
        if (value.Type != PT_UNICODE && value.Type != PT_STRING8) return;
        // The same text goes to the contact and to the item; the contact gets a copy and the item
        // the moved original.
        if (auto text = pass.TextOf(value)) {
            contact.DisplayName = text;
            pass.Item.DisplayName = std::move(text);
        }
    };
    // A comment record makes the item message-like even when it decodes to nothing.
    map[0x3004] = [](const PropertyValue& value, MappingPass& pass) {
        Ensure<PstItemMessage>(pass.Item);
        if (auto text = pass.TextOf(value)) pass.Item.Comment = std::move(text);
    };
    // Creation and modification times live on the item itself but still create the message part.
    map[0x3007] = [](const PropertyValue& value, MappingPass& pass) {
        Ensure<PstItemMessage>(pass.Item);
        if (auto time = TimeValue(value)) pass.Item.CreationTime = time;
    };
    map[0x3008] = [](const PropertyValue& value, MappingPass& pass) {
        Ensure<PstItemMessage>(pass.Item);
        if (auto time = TimeValue(value)) pass.Item.LastModificationTime = time;
    };
    // The first user field also makes the item message-like.
    auto contactField = map[0x804F];
    // contactField is a copy of the contact rule taken before this assignment. Without the earlier
    // AddContactRules call it would be an empty std::function, and calling it would throw.
    map[0x804F] = [contactField](const PropertyValue& value, MappingPass& pass) {
        Ensure<PstItemMessage>(pass.Item);
        contactField(value, pass);
    };
}

// The map is built on first use; a function-local static is initialized once, even with several
// threads.
const HandlerMap& ItemHandlers() {
    static const HandlerMap handlers = [] {
        HandlerMap map;
        AddMessageRules(map);
        AddFolderRules(map);
        AddContactRules(map);
        AddAppointmentRules(map);
        AddJournalStickyTaskRules(map);
        AddTopLevelRules(map);
        return map;
    }();
    return handlers;
}

// The code page that an item's 8-bit texts are stored in: the message's own code page, else
// its internet code page, else the configured one. The ISO-2022-JP forms of Japanese mail
// are stored as Shift-JIS.
uint32_t CodePageOf(const PropertyRowSet& row, uint32_t legacy) {
    // A missing value, or one shorter than 4 bytes, counts as 0, which is "no code page".
    auto valueOf = [&](int32_t id) -> uint32_t {
        const PropertyValue* value = row.Find(id);
        return (value && value->Data && value->Data->size() >= 4) ? FixedValue<uint32_t>(*value)
                                                                  : 0;
    };
    uint32_t codePage = valueOf(0x3FFD);
    // 1200 in the message code page is passed over in favour of the internet one.
    if (codePage == 0 || codePage == 1200) codePage = valueOf(0x3FDE);
    // For example, a message code page of 0 and an internet code page of 50221 give 932.
    if (codePage >= 50220 && codePage <= 50222) codePage = 932;
    // 0, 1200 and 1201 are not used as an 8-bit code page; when nothing else is left, the
    // configured legacy code page applies.
    if (codePage == 0 || codePage == 1200 || codePage == 1201) codePage = legacy;
    return codePage;
}

}  // namespace

bool MatchMessageClassPrefix(std::string_view text, std::string_view pattern) {
    // The text only has to start with the pattern; a shorter text can never match.
    if (text.size() < pattern.size()) return false;
    // Stores and senders spell the same class in any case (REPORT.IPM.Note.IPNNRN beside the
    // table's REPORT.IPM.NOTE.IPNNRN): only ASCII letters fold, other bytes match themselves.
    auto fold = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    for (size_t i = 0; i < pattern.size(); ++i)
        if (fold(text[i]) != fold(pattern[i])) return false;
    return true;
}

ItemKind KindOfMessageClass(const Text& messageClass) {
    // No class gives None, while a class that is present but unknown gives Other.
    if (!messageClass) return ItemKind::None;
    std::string_view text = *messageClass;
    // Every table pattern starts with i or r in either case, so any other first letter skips the
    // table scan.
    if (text.empty() || !(text[0] == 'I' || text[0] == 'R' || text[0] == 'i' || text[0] == 'r'))
        return ItemKind::Other;
    for (const auto& row : kMessageClassKindTable)
        if (MatchMessageClassPrefix(text, row.Pattern)) return row.Kind;
    // With the match and the size test, this accepts exactly "ipm" in any case. "IPM.Custom"
    // matches no row and is Other.
    if (MatchMessageClassPrefix(text, "ipm") && text.size() < 4) return ItemKind::Mail;
    return ItemKind::Other;
}

// A missing container class gives Other here, not None.
ItemKind KindOfContainerClass(const Text& containerClass) {
    if (!containerClass) return ItemKind::Other;
    std::string_view text = *containerClass;
    // IPF prefixes are compared case-sensitively; only the distlist test below folds case.
    if (StartsWith(text, "IPF.Note") || StartsWith(text, "IPF.Imap")) return ItemKind::Mail;
    if (StartsWith(text, "IPF.Contact")) return ItemKind::Contact;
    if (StartsWith(text, "IPF.Journal")) return ItemKind::Journal;
    if (StartsWith(text, "IPF.Appointment")) return ItemKind::Appointment;
    if (StartsWith(text, "IPF.StickyNote")) return ItemKind::StickyNote;
    if (StartsWith(text, "IPF.Task")) return ItemKind::Task;
    if (MatchMessageClassPrefix(text, "ipm.distlist")) return ItemKind::DistList;
    return ItemKind::Other;
}

// Returns nullopt only when the value has no bytes. Bytes that are all zero give an empty string.
Text PropertyMapper::DecodeText(const PropertyValue& value, uint32_t codePage) {
    if (!value.Data) return std::nullopt;
    std::span<const uint8_t> bytes(*value.Data);
    if (value.Type == PT_UNICODE) {
        // An odd trailing byte is dropped, and then whole zero units from the end. For example, 61
        // 00 62 00 00 00 becomes 61 00 62 00, which reads "ab".
        size_t size = bytes.size() & ~size_t(1);
        while (size >= 2 && bytes[size - 1] == 0 && bytes[size - 2] == 0) size -= 2;
        return Utf16LeToUtf8(bytes.first(size));
    }
    size_t size = bytes.size();
    while (size > 0 && bytes[size - 1] == 0) --size;
    if (value.Type == PT_STRING8)
        return converter_.ToUtf8(bytes.first(size), codePage ? codePage : legacyCodePage_);
    // Any other type has its bytes, minus trailing zeros, copied unchanged into the string.
    return std::string(bytes.begin(), bytes.begin() + size);
}

// Marker and PrefixLength stay at their defaults when there is no marker.
ItemSubject PropertyMapper::DecodeSubject(const PropertyValue& value, uint32_t codePage) {
    ItemSubject subject;
    if (!value.Data) return subject;
    const auto& bytes = *value.Data;
    // Only U+0001 (in 8-bit text the byte 0x01) announces a prefix; any other first
    // character is part of the subject.
    size_t unit = value.Type == PT_UNICODE ? 2 : 1;
    // The marker needs two whole units: the 0x01 unit and a length unit.
    bool marked = bytes.size() >= 2 * unit && bytes[0] == 0x01 && (unit == 1 || bytes[1] == 0);
    PropertyValue rest = value;
    if (marked) {
        subject.Marker = 1;
        // The prefix length is the low byte of the second unit (bytes[2] for UTF-16). For example,
        // 8-bit "\x01\x04Re: Hi" gives Marker 1, PrefixLength 4 and text "Re: Hi".
        subject.PrefixLength = bytes[unit];
        // Only the marker and the length units are cut off; the prefix itself stays in the text.
        rest.Data = std::vector<uint8_t>(bytes.begin() + 2 * unit, bytes.end());
    }
    subject.Text = DecodeText(rest, codePage);
    // A subject that is empty after the marker counts as no subject.
    if (subject.Text && subject.Text->empty()) subject.Text.reset();
    return subject;
}

// Rows can be fed in more than once; values already in stored may be replaced but are never
// removed.
void PropertyMapper::KeepStoredValues(const PropertyRowSet& row, uint32_t codePage,
                                      const NamedPropMap* names,
                                      std::initializer_list<uint16_t> skipped,
                                      StoredProperties& stored) {
    for (const PropertyValue& value : row.Values) {
        const uint32_t type = value.Type;
        // Values with no type, object and error values are never kept.
        if (type == 0 || type == PT_OBJECT || type == PT_ERROR) continue;
        // A text, binary or list without bytes is an empty one; a fixed-size one is unreadable.
        const bool variable =
            type == PT_STRING8 || type == PT_UNICODE || type == PT_BINARY || IsMultiValued(type);
        if (!value.Data && !variable) continue;
        StoredProperty kept;
        kept.Id = value.MapId;
        kept.Type = uint16_t(type);
        // A named value is kept by its property set, LID and any string name, never by its map id,
        // and only when the map knows that id.
        if (value.MapId >= 0x8000) {
            const NamedPropMapping* mapping = names ? names->Find(value.MapId) : nullptr;
            if (!value.Named || mapping == nullptr) continue;
            kept.Named = true;
            kept.Set = mapping->Guid;
            kept.Lid = mapping->Lid;
            // A named value of a string name has one: Translate leaves it unnamed otherwise.
            if (mapping->Kind == 2) kept.Name = mapping->Name;
        } else if (std::find(skipped.begin(), skipped.end(), value.MapId) != skipped.end()) {
            continue;
        }
        const std::vector<uint8_t> empty;
        const std::vector<uint8_t>& bytes = value.Data ? *value.Data : empty;
        // Both 8-bit and Unicode texts are stored as UTF-16LE, so consumers see one text form. A
        // text without bytes becomes an empty one.
        if (type == PT_STRING8 || type == PT_UNICODE) {
            kept.Type = PT_UNICODE;
            kept.Bytes = Utf8ToUtf16Le(DecodeText(value, codePage).value_or(std::string()));
        } else if (type == PT_MV_STRING8 && !bytes.empty()) {
            PropertyValue widened = value;
            WidenTextList(widened, converter_, codePage);
            // A list that cannot be widened is dropped rather than kept in its 8-bit form.
            if (widened.Type != PT_MV_UNICODE) continue;
            kept.Type = PT_MV_UNICODE;
            kept.Bytes = std::move(*widened.Data);
        } else {
            kept.Bytes = bytes;
        }
        // Identity is the set, LID and name for named values, or the id for the others. The type
        // takes no part, so a PT_STRING8 and a PT_UNICODE record of one id collapse into one.
        auto same = std::find_if(stored.begin(), stored.end(), [&kept](const StoredProperty& p) {
            return p.Named == kept.Named &&
                   (kept.Named ? p.Set == kept.Set && p.Lid == kept.Lid && p.Name == kept.Name
                               : p.Id == kept.Id);
        });
        if (same != stored.end()) {
            *same = std::move(kept);
        } else {
            stored.push_back(std::move(kept));
        }
    }
}

// Public entry for widening one 8-bit list with the mapper's converter.
void PropertyMapper::WidenTexts(PropertyValue& value, uint32_t codePage) {
    WidenTextList(value, converter_, codePage);
}

// A row that is not the item's own is taken as the properties of the current attachment.
void PropertyMapper::ProcessItemProperties(const PropertyRowSet& row, PstItem& item,
                                           bool ownProperties) {
    if (ownProperties) {
        MapItemProperties(row, item);
    } else if (item.CurrentAttachment < item.Attachments.size()) {
        MapAttachmentProperties(row, item, item.Attachments[item.CurrentAttachment]);
    }
}

void PropertyMapper::MapItemProperties(const PropertyRowSet& row, PstItem& item) {
    // The code page is chosen before the loop because every text handler decodes with it;
    // MapAttachmentProperties reads it later too.
    item.CodePage = CodePageOf(row, legacyCodePage_);
    MappingPass pass{*this, item, item.CodePage};
    const auto& handlers = ItemHandlers();
    for (const auto& stored : row.Values) {
        PropertyValue widened;
        // The widened copy lives only for this iteration; handlers and IsKeywordBlock see a
        // Unicode list.
        if (stored.Type == PT_MV_STRING8) {
            widened = stored;
            WidenTextList(widened, converter_, item.CodePage);
        }
        const PropertyValue& value = stored.Type == PT_MV_STRING8 ? widened : stored;
        // Every named value is counted, whether a handler takes it or not.
        if (value.Named) ++item.NamedPropertyCount;
        // An id of -1 stands for a value named by a string; only the "Keywords" name is used, and
        // the first acceptable block wins.
        if (value.Id == -1) {
            // "Keywords" of the public strings: the item's categories.
            if (value.Name == "Keywords") {
                auto& message = Ensure<PstItemMessage>(item);
                if (!message.Keywords && IsKeywordBlock(value)) {
                    message.Keywords = *value.Data;
                    message.KeywordsSize = value.Size();
                }
            }
            continue;
        }
        // A value keyed by no tag or LID of its own goes to no handler: a meeting's named value
        // of LID 0x1A, a time, is no message class.
        if (!value.Keyed()) continue;
        // Ids without a handler are ignored.
        auto handler = handlers.find(value.Id);
        if (handler != handlers.end()) handler->second(value, pass);
    }
    if (item.Appointment) {
        auto& appointment = *item.Appointment;
        // A whole time wins over a clip time. For example, an item with only ClipStart still gets
        // a start taken from it.
        const PropertyValue* start = pass.StartWhole ? pass.StartWhole : pass.ClipStart;
        const PropertyValue* end = pass.EndWhole ? pass.EndWhole : pass.ClipEnd;
        if (start) appointment.AppointmentStartWhole = TimeValue(*start);
        if (end) appointment.AppointmentEndWhole = TimeValue(*end);
        // The clip times themselves are stored only for recurring items; a one-off appointment
        // keeps them only as fallbacks.
        if (pass.RecurringSeen) {
            if (pass.ClipStart) appointment.ClipStart = TimeValue(*pass.ClipStart);
            if (pass.ClipEnd) appointment.ClipEnd = TimeValue(*pass.ClipEnd);
        }
    }
}

void PropertyMapper::MapAttachmentProperties(const PropertyRowSet& row, const PstItem& item,
                                             ItemAttachment& attachment) {
    // Uses the code page of the item's own properties, so those must be mapped before its
    // attachments.
    uint32_t codePage = item.CodePage ? item.CodePage : legacyCodePage_;
    for (const auto& value : row.Values) {
        // Values keyed by no tag of their own never reach the switch.
        if (!value.Keyed()) continue;
        // Fields keep their earlier text when a record decodes to nothing.
        auto text = [&](Text& field) {
            if (auto decoded = DecodeText(value, codePage)) field = std::move(decoded);
        };
        switch (value.Id) {
            case 0x3704:
                text(attachment.FileName);
                break;
            case 0x3707:
                text(attachment.LongFileName);
                break;
            case 0x3001:
                text(attachment.DisplayName);
                break;
            case 0x370E:
                text(attachment.MimeTag);
                break;
            case 0x3712:
                text(attachment.ContentId);
                break;
            case 0x3713:
                text(attachment.ContentLocation);
                break;
            case 0x67F2:
                // The fixed fields below are written only for records with bytes, so a later
                // record overwrites an earlier one.
                if (value.Data) attachment.RowId = FixedValue<uint32_t>(value);
                break;
            case 0x3705:
                if (value.Data) attachment.AttachMethod = FixedValue<uint32_t>(value);
                break;
            case 0x7FFE:
                // Hidden is read as a single byte.
                if (value.Data) attachment.Hidden = FixedValue<uint8_t>(value);
                break;
            case 0x0E20:
                if (value.Data) attachment.AttachSize = FixedValue<uint32_t>(value);
                break;
            // Each of these ids may occur as a time or as a 32-bit number, and each record is
            // appended as a pair of tag and value.
            case 0x3714:
            case 0x7FF9:
            case 0x7FFA:
            case 0x7FFB:
            case 0x7FFC:
            case 0x7FFD:
                if (!value.Data) break;
                // The tag carries the id in its upper 16 bits and the type in its lower 16;
                // records of any other type are ignored.
                if (value.Type == PT_SYSTIME) {
                    if (auto time = TimeValue(value))
                        attachment.OccurrenceLink.emplace_back(
                            uint32_t(value.Id) << 16 | PT_SYSTIME, *time);
                } else if (value.Type == PT_LONG) {
                    // Long values are appended in row order without deduplication.
                    attachment.OccurrenceLink.emplace_back(uint32_t(value.Id) << 16 | PT_LONG,
                                                           FixedValue<uint32_t>(value));
                }
                break;
            case 0x3701:
                // The attachment's bytes; an embedded message (an object value) is decoded
                // by the node parser instead.
                if (value.Type != PT_OBJECT && value.Data) {
                    attachment.Data = *value.Data;
                    // DataSize comes from the record's Size(); the bytes are kept only when
                    // present.
                    attachment.DataSize = value.Size();
                }
                break;
            default:
                break;
        }
    }
}

}  // namespace pelmora
