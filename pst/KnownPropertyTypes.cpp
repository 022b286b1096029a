#include "pst/KnownPropertyTypes.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <iterator>

#include "format/PropertySets.h"
#include "format/PropertyTypes.h"

namespace pelmora {
namespace {

struct KnownTag {
    uint16_t Id;
    uint16_t Type;
};

constexpr uint16_t kText = PT_UNICODE;
constexpr uint16_t kTexts = PT_MV_UNICODE;
constexpr uint16_t kLong = PT_LONG;
constexpr uint16_t kBool = PT_BOOLEAN;
constexpr uint16_t kTime = PT_SYSTIME;
constexpr uint16_t kBinary = PT_BINARY;
constexpr uint16_t kBinaries = PT_MV_BINARY;

// Sorted by id, then type; a property that is kept as either of two types has two rows.
constexpr KnownTag kTags[] = {
    {0x0002, kBool},      // alternate recipient allowed
    {0x000B, kBinary},    // conversation key
    {0x0017, kLong},      // importance
    {0x001A, kText},      // message class
    {0x0023, kBool},      // delivery report requested
    {0x0026, kLong},      // priority
    {0x0029, kBool},      // read receipt requested
    {0x002B, kBool},      // recipient reassignment prohibited
    {0x002E, kLong},      // original sensitivity
    {0x0036, kLong},      // sensitivity
    {0x0037, kText},      // subject
    {0x0039, kTime},      // client submit time
    {0x003A, kText},      // report name
    {0x003B, kBinary},    // sent-representing search key
    {0x003C, kBinary},    // X.400 content type
    {0x003D, kText},      // subject prefix
    {0x003E, kLong},      // non-receipt reason
    {0x003F, kBinary},    // received-by entry id
    {0x0040, kText},      // received-by name
    {0x0041, kBinary},    // sent-representing entry id
    {0x0042, kText},      // sent-representing name
    {0x0043, kBinary},    // received-representing entry id
    {0x0044, kText},      // received-representing name
    {0x0046, kBinary},    // read receipt entry id
    {0x0047, kBinary},    // message submission id
    {0x0049, kText},      // original subject
    {0x004D, kText},      // original author name
    {0x004F, kBinary},    // reply recipient entries
    {0x0050, kText},      // reply recipient names
    {0x0051, kBinary},    // received-by search key
    {0x0052, kBinary},    // received-representing search key
    {0x0053, kBinary},    // read receipt search key
    {0x0057, kBool},      // message to me
    {0x0058, kBool},      // message cc me
    {0x0059, kBool},      // message recipient me
    {0x005A, kText},      // original sender name
    {0x005B, kBinary},    // original sender entry id
    {0x005C, kBinary},    // original sender search key
    {0x005D, kText},      // original sent-representing name
    {0x005E, kBinary},    // original sent-representing entry id
    {0x005F, kBinary},    // original sent-representing search key
    {0x0060, kTime},      // start date
    {0x0061, kTime},      // end date
    {0x0062, kLong},      // owner appointment id
    {0x0063, kBool},      // response requested
    {0x0064, kText},      // sent-representing address type
    {0x0065, kText},      // sent-representing e-mail address
    {0x0066, kText},      // original sender address type
    {0x0067, kText},      // original sender e-mail address
    {0x0068, kText},      // original sent-representing address type
    {0x0069, kText},      // original sent-representing e-mail address
    {0x0070, kText},      // conversation topic
    {0x0071, kBinary},    // conversation index
    {0x0072, kText},      // original display bcc
    {0x0073, kText},      // original display cc
    {0x0074, kText},      // original display to
    {0x0075, kText},      // received-by address type
    {0x0076, kText},      // received-by e-mail address
    {0x0077, kText},      // received-representing address type
    {0x0078, kText},      // received-representing e-mail address
    {0x007D, kText},      // transport message headers
    {0x007F, kBinary},    // TNEF correlation key
    {0x0080, kText},      // report disposition
    {0x0C04, kLong},      // non-delivery report reason code
    {0x0C05, kLong},      // non-delivery report diagnostic code
    {0x0C06, kBool},      // non-receipt notification requested
    {0x0C08, kBool},      // originator non-delivery report requested
    {0x0C15, kLong},      // recipient type
    {0x0C17, kBool},      // reply requested
    {0x0C19, kBinary},    // sender entry id
    {0x0C1A, kText},      // sender name
    {0x0C1C, kLong},      // type of the transfer system's user
    {0x0C1D, kBinary},    // sender search key
    {0x0C1E, kText},      // sender address type
    {0x0C1F, kText},      // sender e-mail address
    {0x0E01, kBool},      // delete after submit
    {0x0E02, kText},      // display bcc
    {0x0E03, kText},      // display cc
    {0x0E04, kText},      // display to
    {0x0E05, kText},      // parent display
    {0x0E06, kTime},      // message delivery time
    {0x0E07, kLong},      // message flags
    {0x0E08, kLong},      // message size
    {0x0E09, kBinary},    // parent entry id
    {0x0E0A, kBinary},    // sent mail entry id
    {0x0E0F, kBool},      // responsibility
    {0x0E17, kLong},      // message status
    {0x0E1B, kBool},      // has attachments
    {0x0E1D, kText},      // normalized subject
    {0x0E1F, kBool},      // RTF in sync
    {0x0E20, kLong},      // attachment size
    {0x0E21, kLong},      // attachment number
    {0x0E23, kLong},      // internet article number
    {0x0E28, kText},      // primary send account
    {0x0E29, kText},      // next send account
    {0x0E2B, kLong},      // to-do item flags
    {0x0E2F, kLong},      // kept by every store seen as a 32-bit number, never otherwise
    {0x0E38, kLong},      // replication flags
    {0x0E4D, kBinary},    // creator security identifier, as stored by the server
    {0x0E58, kBinary},    // creator security identifier
    {0x0E59, kBinary},    // last modifier security identifier
    {0x0E79, kLong},      // trust sender
    {0x0FF4, kLong},      // access
    {0x0FF6, kBinary},    // instance key
    {0x0FF7, kLong},      // access level
    {0x0FF8, kBinary},    // mapping signature
    {0x0FF9, kBinary},    // record key
    {0x0FFA, kBinary},    // store record key
    {0x0FFB, kBinary},    // store entry id
    {0x0FFE, kLong},      // object type
    {0x0FFF, kBinary},    // entry id
    {0x1000, kText},      // body
    {0x1006, kLong},      // RTF sync body CRC
    {0x1007, kLong},      // RTF sync body count
    {0x1008, kText},      // RTF sync body tag
    {0x1009, kBinary},    // compressed RTF
    {0x1010, kLong},      // RTF sync prefix count
    {0x1011, kLong},      // RTF sync trailing count
    {0x1013, kText},      // HTML body, as a text
    {0x1013, kBinary},    // or as bytes
    {0x1035, kText},      // internet message id
    {0x1039, kText},      // internet references
    {0x1042, kText},      // in-reply-to id
    {0x1080, kLong},      // icon index
    {0x1081, kLong},      // last verb executed
    {0x1082, kTime},      // last verb execution time
    {0x1090, kLong},      // flag status
    {0x1091, kTime},      // flag complete time
    {0x10F4, kBool},      // hidden
    {0x10F6, kBool},      // read-only
    {0x3000, kLong},      // row id
    {0x3001, kText},      // display name
    {0x3002, kText},      // address type
    {0x3003, kText},      // e-mail address
    {0x3004, kText},      // comment
    {0x3007, kTime},      // creation time
    {0x3008, kTime},      // last modification time
    {0x300B, kBinary},    // search key
    {0x3010, kBinary},    // target entry id
    {0x3013, kBinary},    // conversation id
    {0x3016, kBool},      // conversation index tracking
    {0x3019, kBinary},    // policy tag
    {0x301B, kBinary},    // start date etc.
    {0x301C, kTime},      // retention date
    {0x301D, kLong},      // retention flags
    {0x340D, kLong},      // store support mask
    {0x340E, kLong},      // store state
    {0x35DF, kLong},      // valid folder mask
    {0x35E0, kBinary},    // IPM subtree entry id
    {0x35E2, kBinary},    // outbox entry id
    {0x35E3, kBinary},    // deleted items entry id
    {0x35E4, kBinary},    // sent items entry id
    {0x35E5, kBinary},    // views entry id
    {0x35E6, kBinary},    // common views entry id
    {0x35E7, kBinary},    // finder entry id
    {0x3600, kLong},      // container flags
    {0x3601, kLong},      // folder type
    {0x3602, kLong},      // content count
    {0x3603, kLong},      // content unread count
    {0x360A, kBool},      // subfolders
    {0x3613, kText},      // container class
    {0x3617, kLong},      // associated content count
    {0x36D0, kBinary},    // calendar folder entry id
    {0x36D1, kBinary},    // contacts folder entry id
    {0x36D2, kBinary},    // journal folder entry id
    {0x36D3, kBinary},    // notes folder entry id
    {0x36D4, kBinary},    // tasks folder entry id
    {0x36D5, kBinary},    // reminders folder entry id
    {0x36D7, kBinary},    // drafts folder entry id
    {0x36D8, kBinaries},  // additional special folder entry ids
    {0x36D9, kBinary},    // additional special folder entry ids, extended
    {0x36DA, kBinary},    // extended folder flags
    {0x36E2, kLong},      // ordinal most
    {0x36E4, kBinaries},  // free/busy entry ids
    {0x3701, PT_OBJECT},  // attachment data, as an object
    {0x3701, kBinary},    // or as bytes
    {0x3702, kBinary},    // attachment encoding
    {0x3703, kText},      // attachment extension
    {0x3704, kText},      // attachment file name
    {0x3705, kLong},      // attachment method
    {0x3707, kText},      // attachment long file name
    {0x3708, kText},      // attachment path name
    {0x3709, kBinary},    // attachment rendering
    {0x370A, kBinary},    // attachment tag
    {0x370B, kLong},      // rendering position
    {0x370C, kText},      // attachment transport name
    {0x370D, kText},      // attachment long path name
    {0x370E, kText},      // attachment MIME tag
    {0x370F, kBinary},    // attachment additional information
    {0x3712, kText},      // attachment content id
    {0x3713, kText},      // attachment content location
    {0x3714, kLong},      // attachment flags
    {0x3900, kLong},      // display type
    {0x3902, kBinary},    // template id
    {0x3905, kLong},      // display type ex
    {0x39FE, kText},      // SMTP address
    {0x39FF, kText},      // address book display name printable
    {0x3A00, kText},      // account
    {0x3A02, kText},      // callback telephone number
    {0x3A05, kText},      // generation
    {0x3A06, kText},      // given name
    {0x3A08, kText},      // business telephone number
    {0x3A09, kText},      // home telephone number
    {0x3A0A, kText},      // initials
    {0x3A0B, kText},      // keyword
    {0x3A0C, kText},      // language
    {0x3A0D, kText},      // location
    {0x3A0F, kText},      // message handling system common name
    {0x3A10, kText},      // organizational id number
    {0x3A11, kText},      // surname
    {0x3A12, kBinary},    // original entry id
    {0x3A15, kText},      // postal address
    {0x3A16, kText},      // company name
    {0x3A17, kText},      // title
    {0x3A18, kText},      // department name
    {0x3A19, kText},      // office location
    {0x3A1A, kText},      // primary telephone number
    {0x3A1C, kText},      // mobile telephone number
    {0x3A1D, kText},      // radio telephone number
    {0x3A1E, kText},      // car telephone number
    {0x3A1F, kText},      // other telephone number
    {0x3A20, kText},      // transmittable display name
    {0x3A21, kText},      // pager telephone number
    {0x3A22, kBinary},    // user certificate
    {0x3A23, kText},      // primary fax number
    {0x3A24, kText},      // business fax number
    {0x3A25, kText},      // home fax number
    {0x3A26, kText},      // country
    {0x3A27, kText},      // locality
    {0x3A28, kText},      // state or province
    {0x3A29, kText},      // street address
    {0x3A2A, kText},      // postal code
    {0x3A2B, kText},      // post office box
    {0x3A2C, kText},      // telex number
    {0x3A2D, kText},      // ISDN number
    {0x3A2E, kText},      // assistant telephone number
    {0x3A30, kText},      // assistant
    {0x3A40, kBool},      // send rich info
    {0x3A41, kTime},      // wedding anniversary
    {0x3A42, kTime},      // birthday
    {0x3A43, kText},      // hobbies
    {0x3A44, kText},      // middle name
    {0x3A45, kText},      // display name prefix
    {0x3A46, kText},      // profession
    {0x3A47, kText},      // referred-by name
    {0x3A48, kText},      // spouse name
    {0x3A49, kText},      // computer network name
    {0x3A4A, kText},      // customer id
    {0x3A4B, kText},      // TTY/TDD telephone number
    {0x3A4C, kText},      // FTP site
    {0x3A4D, PT_SHORT},   // gender
    {0x3A4E, kText},      // manager name
    {0x3A4F, kText},      // nickname
    {0x3A50, kText},      // personal home page
    {0x3A51, kText},      // business home page
    {0x3A57, kText},      // company main telephone number
    {0x3A58, kTexts},     // children's names
    {0x3A59, kText},      // home address city
    {0x3A5A, kText},      // home address country
    {0x3A5B, kText},      // home address postal code
    {0x3A5C, kText},      // home address state or province
    {0x3A5D, kText},      // home address street
    {0x3A5E, kText},      // home address post office box
    {0x3A5F, kText},      // other address city
    {0x3A60, kText},      // other address country
    {0x3A61, kText},      // other address postal code
    {0x3A62, kText},      // other address state or province
    {0x3A63, kText},      // other address street
    {0x3A64, kText},      // other address post office box
    {0x3A71, kLong},      // send internet encoding
    {0x3FDE, kLong},      // internet code page
    {0x3FF1, kLong},      // message locale id
    {0x3FF8, kText},      // creator name
    {0x3FF9, kBinary},    // creator entry id
    {0x3FFA, kText},      // last modifier name
    {0x3FFB, kBinary},    // last modifier entry id
    {0x3FFD, kLong},      // message code page
    {0x4019, kLong},      // sender flags
    {0x401A, kLong},      // sent-representing flags
    {0x401B, kLong},      // received-by flags
    {0x401C, kLong},      // received-representing flags
    {0x4030, kText},      // sender simple display name
    {0x4031, kText},      // sent-representing simple display name
    {0x5902, kLong},      // internet mail override format
    {0x5909, kLong},      // message editor format
    {0x5D01, kText},      // sender SMTP address
    {0x5D02, kText},      // sent-representing SMTP address
    {0x5D07, kText},      // received-by SMTP address
    {0x5D08, kText},      // received-representing SMTP address
    {0x5D0A, kText},      // creator SMTP address
    {0x5D0B, kText},      // last modifier SMTP address
    {0x5FDE, kLong},      // recipient resource state
    {0x5FDF, kLong},      // recipient order
    {0x5FF6, kText},      // recipient display name
    {0x5FF7, kBinary},    // recipient entry id
    {0x5FFD, kLong},      // recipient flags
    {0x5FFF, kLong},      // recipient track status
    {0x65E0, kBinary},    // source key
    {0x65E1, kBinary},    // parent source key
    {0x65E2, kBinary},    // change key
    {0x65E3, kBinary},    // predecessor change list
    {0x6604, kLong},      // a folder's store-provider number
    {0x6610, kLong},      // a folder's store-provider number
    {0x6633, kBool},      // store has no restrictions
    {0x6635, kLong},      // hidden content count
    {0x6636, kLong},      // hidden unread count
    {0x66FA, kLong},      // latest store ensure
    {0x67F2, kLong},      // row id of a table row
    {0x67F3, kLong},      // row version of a table row
    {0x67FF, kLong},      // store password checksum
    {0x7FF9, kTime},      // exception replace time
    {0x7FFA, kLong},      // attachment link id
    {0x7FFB, kTime},      // exception start time
    {0x7FFC, kTime},      // exception end time
    {0x7FFD, kLong},      // attachment flags
    {0x7FFE, kBool},      // attachment hidden
    {0x7FFF, kBool},      // attachment is a contact photo
};

// A named property of a well-known set, by its LID.
struct KnownLid {
    uint8_t Set;  // index into kSets
    uint16_t Lid;
    uint16_t Type;
};

constexpr const Guid* kSets[] = {&kPsetIdCommon,  &kPsetIdAppointment, &kPsetIdTask,
                                 &kPsetIdAddress, &kPsetIdLog,         &kPsetIdNote,
                                 &kPsetIdMeeting};
enum : uint8_t { kCommon, kAppointment, kTask, kAddress, kLog, kNote, kMeeting };

// Sorted by set, then LID.
constexpr KnownLid kLids[] = {
    {kCommon, 0x8501, kLong},          // reminder delta
    {kCommon, 0x8502, kTime},          // reminder time
    {kCommon, 0x8503, kBool},          // reminder set
    {kCommon, 0x8506, kBool},          // private
    {kCommon, 0x850E, kBool},          // aging: do not age me
    {kCommon, 0x8510, kLong},          // side effects
    {kCommon, 0x8514, kBool},          // smart no-attach
    {kCommon, 0x8516, kTime},          // common start
    {kCommon, 0x8517, kTime},          // common end
    {kCommon, 0x8518, kLong},          // task mode
    {kCommon, 0x851C, kBool},          // reminder override
    {kCommon, 0x851E, kBool},          // reminder plays a sound
    {kCommon, 0x851F, kText},          // reminder sound file
    {kCommon, 0x8520, kBinary},        // verb stream
    {kCommon, 0x8524, kText},          // verb response
    {kCommon, 0x8530, kText},          // flag request
    {kCommon, 0x8535, kText},          // billing
    {kCommon, 0x8539, kTexts},         // companies
    {kCommon, 0x853A, kTexts},         // contacts
    {kCommon, 0x8552, kLong},          // current version
    {kCommon, 0x8554, kText},          // current version name
    {kCommon, 0x8560, kTime},          // reminder signal time
    {kCommon, 0x8580, kText},          // internet account name
    {kCommon, 0x8581, kText},          // internet account stamp
    {kCommon, 0x8582, kBool},          // use TNEF
    {kCommon, 0x85A0, kTime},          // to-do ordinal date
    {kCommon, 0x85A1, kText},          // to-do sub-ordinal
    {kCommon, 0x85A4, kText},          // to-do title
    {kCommon, 0x85BF, kTime},          // valid flag string proof
    {kCommon, 0x85C0, kLong},          // flag string
    {kAppointment, 0x8201, kLong},     // sequence
    {kAppointment, 0x8202, kTime},     // sequence time
    {kAppointment, 0x8203, kLong},     // last sequence
    {kAppointment, 0x8204, kLong},     // change highlight
    {kAppointment, 0x8205, kLong},     // busy status
    {kAppointment, 0x8206, kBool},     // exceptional body
    {kAppointment, 0x8207, kLong},     // auxiliary flags
    {kAppointment, 0x8208, kText},     // location
    {kAppointment, 0x820D, kTime},     // start
    {kAppointment, 0x820E, kTime},     // end
    {kAppointment, 0x8213, kLong},     // duration
    {kAppointment, 0x8214, kLong},     // colour
    {kAppointment, 0x8215, kBool},     // all-day
    {kAppointment, 0x8216, kBinary},   // recurrence
    {kAppointment, 0x8217, kLong},     // state flags
    {kAppointment, 0x8218, kLong},     // response status
    {kAppointment, 0x8223, kBool},     // recurring
    {kAppointment, 0x8224, kLong},     // intended busy status
    {kAppointment, 0x8228, kTime},     // exception replace time
    {kAppointment, 0x8229, kBool},     // invited
    {kAppointment, 0x822B, kBool},     // exceptional attendees
    {kAppointment, 0x8231, kLong},     // recurrence type
    {kAppointment, 0x8232, kText},     // recurrence pattern
    {kAppointment, 0x8233, kBinary},   // time zone
    {kAppointment, 0x8234, kText},     // time zone description
    {kAppointment, 0x8235, kTime},     // clip start
    {kAppointment, 0x8236, kTime},     // clip end
    {kAppointment, 0x8238, kText},     // all attendees
    {kAppointment, 0x823B, kText},     // to attendees
    {kAppointment, 0x823C, kText},     // cc attendees
    {kAppointment, 0x825E, kBinary},   // time zone of the start
    {kAppointment, 0x825F, kBinary},   // time zone of the end
    {kAppointment, 0x8260, kBinary},   // time zone of the recurrence
    {kTask, 0x8101, kLong},            // status
    {kTask, 0x8102, PT_DOUBLE},        // percent complete
    {kTask, 0x8103, kBool},            // team task
    {kTask, 0x8104, kTime},            // start date
    {kTask, 0x8105, kTime},            // due date
    {kTask, 0x8107, kBool},            // reset reminder
    {kTask, 0x8108, kBool},            // accepted
    {kTask, 0x8109, kBool},            // dead occurrence
    {kTask, 0x810F, kTime},            // date completed
    {kTask, 0x8110, kLong},            // actual effort
    {kTask, 0x8111, kLong},            // estimated effort
    {kTask, 0x8112, kLong},            // version
    {kTask, 0x8113, kLong},            // state
    {kTask, 0x8115, kTime},            // last update
    {kTask, 0x8116, kBinary},          // recurrence
    {kTask, 0x8117, kBinary},          // assigners
    {kTask, 0x8119, kBool},            // status on complete
    {kTask, 0x811A, kLong},            // history
    {kTask, 0x811B, kBool},            // updates
    {kTask, 0x811C, kBool},            // complete
    {kTask, 0x811E, kBool},            // creator
    {kTask, 0x811F, kText},            // owner
    {kTask, 0x8120, kLong},            // multiple recipients
    {kTask, 0x8121, kText},            // assigner
    {kTask, 0x8122, kText},            // last user
    {kTask, 0x8123, kLong},            // ordinal
    {kTask, 0x8124, kBool},            // no compute
    {kTask, 0x8125, kText},            // last delegate
    {kTask, 0x8126, kBool},            // recurring
    {kTask, 0x8127, kText},            // role
    {kTask, 0x8129, kLong},            // ownership
    {kTask, 0x812A, kLong},            // acceptance state
    {kTask, 0x812C, kBool},            // fix offline
    {kTask, 0x8139, kLong},            // custom flags
    {kAddress, 0x8005, kText},         // file under
    {kAddress, 0x8006, kLong},         // file under id
    {kAddress, 0x8007, PT_MV_LONG},    // contact item data
    {kAddress, 0x8010, kText},         // department
    {kAddress, 0x8015, kBool},         // has picture
    {kAddress, 0x801A, kText},         // home address
    {kAddress, 0x801B, kText},         // work address
    {kAddress, 0x801C, kText},         // other address
    {kAddress, 0x8022, kLong},         // postal address id
    {kAddress, 0x8023, kLong},         // contact character set
    {kAddress, 0x8025, kBool},         // auto log
    {kAddress, 0x8026, PT_MV_LONG},    // file under list
    {kAddress, 0x8028, PT_MV_LONG},    // address book provider e-mail list
    {kAddress, 0x8029, kLong},         // address book provider array type
    {kAddress, 0x802B, kText},         // web page
    {kAddress, 0x8045, kText},         // work address street
    {kAddress, 0x8046, kText},         // work address city
    {kAddress, 0x8047, kText},         // work address state
    {kAddress, 0x8048, kText},         // work address postal code
    {kAddress, 0x8049, kText},         // work address country
    {kAddress, 0x804A, kText},         // work address post office box
    {kAddress, 0x804C, kLong},         // distribution list checksum
    {kAddress, 0x8053, kText},         // distribution list name
    {kAddress, 0x8054, PT_MV_BINARY},  // distribution list members
    {kAddress, 0x8055, PT_MV_BINARY},  // distribution list one-off members
    {kAddress, 0x8062, kText},         // instant messaging address
    {kAddress, 0x8080, kText},         // e-mail 1 display name
    {kAddress, 0x8082, kText},         // e-mail 1 address type
    {kAddress, 0x8083, kText},         // e-mail 1 address
    {kAddress, 0x8084, kText},         // e-mail 1 original display name
    {kAddress, 0x8085, kBinary},       // e-mail 1 original entry id
    {kAddress, 0x8090, kText},         // e-mail 2 display name
    {kAddress, 0x8092, kText},         // e-mail 2 address type
    {kAddress, 0x8093, kText},         // e-mail 2 address
    {kAddress, 0x8094, kText},         // e-mail 2 original display name
    {kAddress, 0x8095, kBinary},       // e-mail 2 original entry id
    {kAddress, 0x80A0, kText},         // e-mail 3 display name
    {kAddress, 0x80A2, kText},         // e-mail 3 address type
    {kAddress, 0x80A3, kText},         // e-mail 3 address
    {kAddress, 0x80A4, kText},         // e-mail 3 original display name
    {kAddress, 0x80A5, kBinary},       // e-mail 3 original entry id
    {kAddress, 0x80B2, kText},         // fax 1 address type
    {kAddress, 0x80B3, kText},         // fax 1 address
    {kAddress, 0x80B4, kText},         // fax 1 original display name
    {kAddress, 0x80B5, kBinary},       // fax 1 original entry id
    {kAddress, 0x80C2, kText},         // fax 2 address type
    {kAddress, 0x80C3, kText},         // fax 2 address
    {kAddress, 0x80C4, kText},         // fax 2 original display name
    {kAddress, 0x80C5, kBinary},       // fax 2 original entry id
    {kAddress, 0x80D2, kText},         // fax 3 address type
    {kAddress, 0x80D3, kText},         // fax 3 address
    {kAddress, 0x80D4, kText},         // fax 3 original display name
    {kAddress, 0x80D5, kBinary},       // fax 3 original entry id
    {kAddress, 0x80DB, kText},         // work address country code
    {kAddress, 0x80DD, kText},         // address country code
    {kAddress, 0x80DE, kTime},         // birthday, local
    {kLog, 0x8700, kText},             // journal entry type
    {kLog, 0x8706, kTime},             // start
    {kLog, 0x8707, kLong},             // duration
    {kLog, 0x8708, kTime},             // end
    {kLog, 0x870C, kLong},             // flags
    {kLog, 0x870E, kBool},             // document printed
    {kLog, 0x870F, kBool},             // document saved
    {kLog, 0x8710, kBool},             // document routed
    {kLog, 0x8711, kBool},             // document posted
    {kLog, 0x8712, kText},             // journal entry type description
    {kNote, 0x8B00, kLong},            // colour
    {kNote, 0x8B02, kLong},            // width
    {kNote, 0x8B03, kLong},            // height
    {kNote, 0x8B04, kLong},            // left
    {kNote, 0x8B05, kLong},            // top
    {kMeeting, 0x0001, kTime},         // attendee critical change
    {kMeeting, 0x0002, kText},         // where
    {kMeeting, 0x0003, kBinary},       // global object id
    {kMeeting, 0x0004, kBool},         // silent
    {kMeeting, 0x0005, kBool},         // recurring
    {kMeeting, 0x0006, kText},         // required attendees
    {kMeeting, 0x0007, kText},         // optional attendees
    {kMeeting, 0x0008, kText},         // resource attendees
    {kMeeting, 0x0009, kBool},         // delegate mail
    {kMeeting, 0x000A, kBool},         // exception
    {kMeeting, 0x000B, kBool},         // single invite
    {kMeeting, 0x000C, kLong},         // time zone
    {kMeeting, 0x000D, kLong},         // recurrence start date
    {kMeeting, 0x000E, kLong},         // recurrence start time
    {kMeeting, 0x000F, kLong},         // recurrence end date
    {kMeeting, 0x0010, kLong},         // recurrence end time
    {kMeeting, 0x0011, PT_SHORT},      // day interval
    {kMeeting, 0x0012, PT_SHORT},      // week interval
    {kMeeting, 0x0013, PT_SHORT},      // month interval
    {kMeeting, 0x0014, PT_SHORT},      // year interval
    {kMeeting, 0x0015, kLong},         // day of week mask
    {kMeeting, 0x0016, kLong},         // day of month mask
    {kMeeting, 0x0017, kLong},         // month of year mask
    {kMeeting, 0x0018, PT_SHORT},      // old recurrence type
    {kMeeting, 0x0019, PT_SHORT},      // a field of the older recurrence form
    {kMeeting, 0x001A, kTime},         // owner critical change
    {kMeeting, 0x001C, kLong},         // calendar type
    {kMeeting, 0x001D, kText},         // all attendees
    {kMeeting, 0x0023, kBinary},       // clean global object id
    {kMeeting, 0x0024, kText},         // appointment message class
};

constexpr bool TagIdLess(const KnownTag& left, const KnownTag& right) { return left.Id < right.Id; }
constexpr bool LidLess(const KnownLid& left, const KnownLid& right) {
    return left.Set != right.Set ? left.Set < right.Set : left.Lid < right.Lid;
}

constexpr bool TagsSorted() {
    for (size_t i = 1; i < std::size(kTags); ++i)
        if (kTags[i - 1].Id > kTags[i].Id ||
            (kTags[i - 1].Id == kTags[i].Id && kTags[i - 1].Type >= kTags[i].Type))
            return false;
    return true;
}
static_assert(TagsSorted());

constexpr bool LidsSorted() {
    for (size_t i = 1; i < std::size(kLids); ++i)
        if (kLids[i - 1].Set > kLids[i].Set ||
            (kLids[i - 1].Set == kLids[i].Set && kLids[i - 1].Lid >= kLids[i].Lid))
            return false;
    return true;
}
static_assert(LidsSorted());

constexpr KnownTagTypes MakeTagTypes() {
    KnownTagTypes table;
    for (const KnownTag& tag : kTags) {
        std::array<uint16_t, 2>& types = table.Types[tag.Id];
        types[types[0] ? 1 : 0] = tag.Type;
    }
    return table;
}

}  // namespace

constexpr KnownTagTypes kKnownTagTypes = MakeTagTypes();

bool LidFitsSet(const std::array<uint8_t, 16>& set, uint32_t lid) {
    struct Block {
        const Guid* Set;
        uint32_t High;
    };
    static constexpr Block kBlocks[] = {{&kPsetIdAppointment, 0x82},
                                        {&kPsetIdTask, 0x81},
                                        {&kPsetIdAddress, 0x80},
                                        {&kPsetIdLog, 0x87},
                                        {&kPsetIdNote, 0x8B}};
    for (const Block& block : kBlocks)
        if (block.Set->Bytes == set) return lid >> 8 == block.High;
    return true;
}

bool TypeFitsKnown(uint16_t known, uint16_t type) { return TextFamily(type) == known; }

uint16_t NamedPropertyType(const std::array<uint8_t, 16>& set, uint32_t lid) {
    // The LIDs of the MAPI set are the tags themselves; a tag of two types fixes neither.
    if (set == kPsMapi.Bytes) {
        if (lid >= 0x8000) return 0;
        const auto range = std::equal_range(std::begin(kTags), std::end(kTags),
                                            KnownTag{uint16_t(lid), 0}, TagIdLess);
        return range.second - range.first == 1 ? range.first->Type : 0;
    }
    const auto known = std::find_if(std::begin(kSets), std::end(kSets),
                                    [&set](const Guid* guid) { return guid->Bytes == set; });
    if (known == std::end(kSets) || lid > 0xFFFF) return 0;
    const KnownLid key{uint8_t(known - std::begin(kSets)), uint16_t(lid), 0};
    const auto at = std::lower_bound(std::begin(kLids), std::end(kLids), key, LidLess);
    return at != std::end(kLids) && !LidLess(key, *at) ? at->Type : 0;
}

uint16_t NamedPropertyType(const std::array<uint8_t, 16>& set, std::string_view name) {
    // A header of the internet headers' set is kept as its text; of the public strings, one
    // name's type is fixed: the categories.
    if (set == kPsInternetHeaders.Bytes) return kText;
    return set == kPsPublicStrings.Bytes && name == "Keywords" ? kTexts : 0;
}

}  // namespace pelmora
