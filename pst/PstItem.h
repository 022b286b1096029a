#pragma once
// The decoded form of one node of a source PST: a message-like item or a folder, with its
// recipients, attachments and (for a distribution list) one-off members. Every text is UTF-8;
// every part, text, time and raw value is absent until a property fills it.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "format/ItemKind.h"
#include "pst/BlockRefs.h"
#include "pst/PropertyValue.h"

namespace pelmora {

using Text = std::optional<std::string>;
using Raw = std::optional<std::vector<uint8_t>>;
using FileTime = std::optional<uint64_t>;  // 100-ns intervals since 1601-01-01 UTC

// One value as the source stores it, kept so that a copy carries also what no field of the
// record holds. Texts are kept in their UTF-16 form (8-bit ones decoded with the item's code
// page, a list of them as a list of UTF-16 texts). A named property is kept by its set and its
// LID or name, since its id is the source file's own.
struct StoredProperty {
    uint16_t Id = 0;  // the property id; for a named property the source's id
    uint16_t Type = 0;
    bool Named = false;
    std::array<uint8_t, 16> Set{};
    uint32_t Lid = 0;
    std::optional<std::string> Name;  // a named property named by a string
    std::vector<uint8_t> Bytes;
};
using StoredProperties = std::vector<StoredProperty>;

struct ItemSubject {
    int32_t Marker = 0;        // 1 when the stored subject starts with the prefix marker U+0001
    int32_t PrefixLength = 0;  // the prefix length the marker announces
    pelmora::Text Text;        // the subject without the marker and its length
};

struct PstItemMessage {
    Text Body;
    uint32_t BodySize = 0;
    Text DisplayBcc;
    Text DisplayCc;
    FileTime ClientSubmitTime;
    Raw ConversationIndex;
    FileTime MessageDeliveryTime;
    uint32_t MessageFlags = 0;
    uint32_t FlagStatus = 0;
    Text TransportMessageHeaders;
    Raw BodyHtml;  // the stored HTML bytes
    // The HTML was stored as text: BodyHtml holds it decoded to UTF-8, in no code page of the
    // item's.
    bool BodyHtmlIsUtf8 = false;
    uint32_t Importance = 0;
    // Whether the item stores an importance at all: 0 is Low, not "none".
    bool HasImportance = false;
    Raw RtfCompressed;
    uint32_t RtfCompressedSize = 0;
    Text InReplyToId;
    Text InternetMessageId;
    uint32_t IconIndex = 0;
    Text ToAttendeesString;
    Text AllAttendeesString;
    Raw ReceivedRepresentingSearchKey;
    Raw SentRepresentingSearchKey;
    Text SentRepresentingName;
    Raw SenderSearchKey;
    Text ConversationTopic;
    Text ReceivedByAddressType;
    Text ReceivedByEmailAddress;
    Text ReceivedRepresentingAddressType;
    Text ReceivedRepresentingName;
    Text ReplyRecipientNames;
    Text OriginalMessageId;
    Text SentRepresentingAddressType;
    Text SentRepresentingEmailAddress;
    Text SenderAddressType;
    Text SenderEmailAddress;
    Text DisplayTo;
    std::optional<ItemSubject> Subject;
    Raw Keywords;  // multi-valued text block as stored
    uint32_t KeywordsSize = 0;
    Raw Contacts;
    uint32_t ContactsSize = 0;
    uint32_t MessageSize = 0;
    Text OriginalDisplayBcc;
    Text OriginalDisplayCc;
    Text OriginalDisplayTo;
    FileTime ReportTime;
    FileTime OriginalSubmitTime;
    Text OriginalSubject;
    uint32_t InternetCodepage = 0;
    // Beside the fields above: the sender's name and the code page of 8-bit texts.
    Text SenderName;
    uint32_t MessageCodepage = 0;
};

struct PstItemFolder {
    Raw IpmWastebasketEntryId;
    uint32_t ContentCount = 0;
    Raw FinderEntryId;
    Raw IpmSubtreeEntryId;
    uint32_t ContentUnreadCount = 0;
};

struct PstItemContact {
    Text WorkAddressPostalCode, Lid80CF, Account, Email1EmailAddress, Email1OriginalDisplayName,
        Email1AddressType, Email2EmailAddress, Email2OriginalDisplayName, Email2AddressType,
        Email3EmailAddress, Email3OriginalDisplayName, Email3AddressType, Assistant,
        AssistantTelephoneNumber, Billing;
    FileTime Birthday;
    Text WorkAddress, BusinessAddressCity, BusinessAddressCountry, BusinessFaxNumber,
        BusinessHomePage, BusinessTelephoneNumber, Business2TelephoneNumber,
        BusinessAddressPostOfficeBox, BusinessAddressPostalCode, BusinessAddressStateOrProvince,
        BusinessAddressStreet, CarTelephoneNumber, CompanyMainTelephoneNumber, CompanyName,
        WorkAddressCountry;
    Raw Lid8056;
    uint32_t Lid8056Size = 0;
    uint32_t Lid8057 = 0;
    Text Email1DisplayName, Email2DisplayName, Email3DisplayName, Lid80A1, ComputerNetworkName,
        CustomerId, CallbackTelephoneNumber;
    Raw ChildrensNames;
    uint32_t ChildrensNamesSize = 0;
    Text PostalAddress, DepartmentName, DisplayNamePrefix, GivenName, DisplayName, FlagRequest,
        FreeBusyLocation, FtpSite, FileUnder;
    int16_t Gender = 0;
    Text GovernmentIdNumber, Hobbies, HomeAddress, HomeAddressCity, HomeAddressCountry,
        HomeFaxNumber, HomeTelephoneNumber, Home2TelephoneNumber, HomeAddressPostOfficeBox,
        HomeAddressPostalCode, HomeAddressStateOrProvince, HomeAddressStreet,
        InstantMessagingAddress, Initials, IsdnNumber, Title, Keyword, Language, Location;
    uint32_t MailPermission = 0;
    Text ManagerName, MiddleName, Mileage, MobileTelephoneNumber, Nickname, OfficeLocation,
        OrganizationalIdNumber, OtherAddress, OtherAddressCity, OtherAddressCountry,
        OtherTelephoneNumber, OtherAddressPostOfficeBox, OtherAddressPostalCode,
        OtherAddressStateOrProvince, OtherAddressStreet, PagerTelephoneNumber, PersonalHomePage,
        ReferredByName, PrimaryFaxNumber, PrimaryTelephoneNumber, Profession, RadioTelephoneNumber;
    uint32_t SendRichInfo = 0;
    Text SpouseName, Generation, Surname, TelexNumber, TransmittableDisplayName,
        TelecommunicationsDeviceForDeafTelephoneNumber, ContactUserField1, ContactUserField2,
        ContactUserField3, ContactUserField4;
    FileTime WeddingAnniversary;
};

struct PstItemAppointment {
    FileTime AppointmentEndWhole;
    Text Location;
    FileTime ReminderSignalTime;
    FileTime AppointmentStartWhole;
    Text TimeZoneDescription;
    uint32_t BusyStatus = 0;
    uint32_t AppointmentColor = 0;
    uint32_t AppointmentStateFlags = 0;
    uint32_t AppointmentSubType = 0;
    uint32_t ReminderDelta = 0;
    uint32_t ReminderSet = 0;
    uint32_t AppointmentDuration = 0;
    uint32_t ConferencingCheck = 0;
    std::optional<uint32_t> ConferencingType;  // none when the item stores no kind
    Text OrganizerAlias;
    Text Directory;
    uint32_t Private = 0;
    Text NetShowUrl;
    Raw Keywords;
    uint32_t KeywordsSize = 0;
    uint32_t Recurring = 0;
    uint32_t RecurrenceType = 0;
    Text RecurrencePattern;
    Raw AppointmentRecur;
    uint32_t AppointmentRecurSize = 0;
    FileTime ClipStart;
    FileTime ClipEnd;
    // The time zone the appointment was made in: the old structure and the definitions of the
    // start's, the end's and the recurrence's zones, as stored.
    Raw TimeZoneStruct;
    Raw TimeZoneDefinitionStart;
    Raw TimeZoneDefinitionEnd;
    Raw TimeZoneDefinitionRecur;
};

struct PstItemJournal {
    FileTime LogEnd;
    FileTime LogStart;
    Text LogType;
    Raw Companies;
    uint32_t CompaniesSize = 0;
    uint32_t LogDuration = 0;
    uint32_t SideEffects = 0;
};

struct PstItemStickyNote {
    int32_t NoteColor = 0;
    int32_t NoteHeight = 0;
    int32_t NoteWidth = 0;
    int32_t NoteX = 0;
    int32_t NoteY = 0;
};

struct PstItemTask {
    uint32_t TaskStatus = 0;
    uint32_t TaskActualEffort = 0;
    uint32_t TaskEstimatedEffort = 0;
    Text TaskOwner;
    FileTime TaskDueDate;
    FileTime TaskStartDate;
    FileTime TaskDateCompleted;
    uint32_t TaskComplete = 0;
    uint32_t TeamTask = 0;
    FileTime ReminderTime;
    Text ReminderFileParameter;
    uint32_t ReminderPlaySound = 0;
    double PercentComplete = 0;
    uint32_t TaskRecurrenceSize = 0;
    uint32_t TaskFRecurring = 0;
    Raw TaskRecurrence;
};

// One member of a distribution list kept as a one-off entry id.
struct OneOffMember {
    Text DisplayName;
    Text AddressType;
    Text EmailAddress;
};

// The one-off members of a distribution list, split by the form their entry was stored in.
struct OneOffMemberList {
    std::vector<OneOffMember> Members;      // entries with 8-bit texts
    std::vector<OneOffMember> WideMembers;  // entries with UTF-16 texts
};

struct PstItem;

// A part of an item that the source names but could not give: which part, and of what. The
// reader only says so; the log says it in the user's language.
struct UnreadPart {
    enum class What : uint8_t {
        // The item's own.
        SubnodeList,
        SomeValues,
        Values,      // Number of its values
        ValueNames,  // the names of Number of its values
        ValueSet,    // the property set of its named value Number (its stored id)
        ValueName,   // the name of its named value Number, its two copies in the map at odds
        PlainBody,
        RtfBody,
        RtfBodyInFull,    // a stream that does not match the sizes its header gives
        RtfBodyChecksum,  // a stream whose data fails its own checksum
        HtmlBody,
        Property,  // Number is the property id
        Record,    // Number is the tag of a stored property left out for Reason
        AttachmentTable,
        RecipientTable,
        RecipientsUnlikeLists,  // read, its rows unlike those its To, Cc and Bcc lists name
        UnnamedSubnode,         // value subnode Number, which none of its records names
        // Of the attachment Attachment names.
        AttachmentRow,  // its row in the attachment table
        Attachment,     // the attachment object as a whole
        AttachmentSubnodeList,
        AttachmentSomeValues,
        AttachmentValues,
        AttachmentValueNames,
        AttachmentValueSet,
        AttachmentValueName,
        AttachmentData,
        AttachmentDataUnlikeSize,  // read, of a length its attachment size does not allow
        AttachmentProperty,
        AttachmentRecord,
        AttachmentObject,
        EmbeddedMessage,           // the message it embeds
        AttachmentRowDisagrees,    // its table row and its object give property Number otherwise
        AttachmentUnnamedSubnode,  // value subnode Number, which none of its records names
    };
    // An attachment by the first name it gives, else by its place in the table (from 1).
    struct AttachmentRef {
        std::string Name;
        size_t Position = 0;
        bool operator==(const AttachmentRef&) const = default;
    };

    What Part = What::SomeValues;
    uint32_t Number = 0;
    UnreadReason Reason = UnreadReason::NoAllocation;
    AttachmentRef Attachment{};
    // The attachments whose embedded messages hold the part, outermost first: empty for a part
    // of the item itself.
    std::vector<AttachmentRef> Within{};
    bool operator==(const UnreadPart&) const = default;
};

struct ItemAttachment {
    Text FileName;
    Text LongFileName;
    Text DisplayName;
    Text MimeTag;
    Raw Data;  // the attachment's bytes; absent when it stores none
    // Bytes too large to hold, left in the source to be copied from there a piece at a time;
    // Data is then empty.
    std::optional<SourceValue> DataInSource;
    Text ContentId;
    Text ContentLocation;
    uint32_t DataSize = 0;
    uint32_t AttachMethod = 0;
    uint8_t Hidden = 0;
    uint32_t RowId = 0;  // the subnode holding the attachment's own properties
    // Beside the fields above: the size the attachment declares, and its embedded message.
    uint32_t AttachSize = 0;
    std::unique_ptr<PstItem> EmbeddedMessage;
    // What ties an attached exception to its occurrence of a recurring appointment (the
    // replace, start and end times, the link id and the attachment flags): tag and value.
    std::vector<std::pair<uint32_t, uint64_t>> OccurrenceLink;
    // Every value of the attachment's row and object, but its bytes.
    StoredProperties Stored;
};

struct ItemRecipient {
    Text AddressType;
    Text DisplayName;
    int32_t RecipientType = -1;  // 0 originator, 1 To, 2 Cc, 3 Bcc; -1 when the row has none
    Text EmailAddress;
    Text SmtpAddress;
    Text TransmittableDisplayName;
    StoredProperties Stored;  // every value of the row
};

struct PstItem {
    std::optional<PstItemMessage> Message;
    std::optional<PstItemFolder> Folder;
    std::optional<PstItemContact> Contact;
    std::optional<PstItemAppointment> Appointment;
    std::optional<PstItemJournal> Journal;
    std::optional<PstItemStickyNote> StickyNote;
    std::optional<PstItemTask> Task;
    std::optional<OneOffMemberList> MemberList;
    std::vector<ItemAttachment> Attachments;  // in the attachment table's order
    // The tags of the attachment table's columns: which of the attachments' values the source's
    // table lists differs from file to file and item to item, so a copy lists the same ones.
    std::vector<uint32_t> AttachmentColumns;
    size_t CurrentAttachment = 0;  // cursor into Attachments
    ItemKind Kind = ItemKind::None;
    Text MessageClass;
    Text DisplayName;
    Text Comment;
    FileTime CreationTime;
    FileTime LastModificationTime;
    std::vector<ItemRecipient> Recipients;  // in the recipient table's order
    // Beside the fields above: the node id, the code page 8-bit texts were read in, and the
    // number of named properties whose names the map gave.
    uint64_t NodeId = 0;
    uint32_t CodePage = 0;
    uint32_t NamedPropertyCount = 0;
    // Every value of the item's own properties but its bodies, which the fields above hold
    // whole; kept only when the whole item is decoded.
    StoredProperties Stored;
    // The parts the source names for this item (or for a message it embeds) that could not be
    // read there: the item holds everything else.
    std::vector<UnreadPart> UnreadParts;
};

}  // namespace pelmora
