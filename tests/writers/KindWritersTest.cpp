// The contact, journal, sticky-note, task and distribution-list writers against the recording
// double: each writer's puts in its order, its edge values and its counters.
#include <gtest/gtest.h>

#include <algorithm>

#include "writers/ExpectedCalls.h"
#include "writers/LayoutItemWriters.h"
#include "writers/WriterTestSupport.h"

namespace pelmora {
namespace {

using namespace test;

// Drives each non-mail writer through WriteItemOfKind against a RecordedRun, whose recording
// double turns every dispatch call into one text line, and compares those lines with an
// ExpectedCalls script built call by call. A script pins both the values put and their order, so
// reordering a writer's puts breaks these tests even when the same values land. Besides the call
// stream, the tests read the engine's SourceItemCounts and WrittenItemCounts per kind slot, the
// engine's AttachedMails list of held copies, and the values a writer stores back into the item it
// was given. A last argument of 0 writes a top-level item into ItemCollection; 1 writes a held
// copy into the holding collection.
const char* kBirthday = "1965-04-12 00:00:00";
// These are the Date texts the script expects for the Birthday and WeddingAnniversary set below at
// midnight UTC; one falls before 1970 and one after 2038, and both are expected with the same
// date-only form.
const char* kWeddingAnniversary = "2040-09-01 00:00:00";

// Every contact field holds its own name as its value, so each expected put shows which field it
// carries; the class IPM.Contact.Custom is cut to IPM.Contact both in the create call and in the
// class put.
TEST(ContactWriter, EveryFieldOfTheTableInOrder) {
    RecordedRun run;
    LayoutItemWriters writers(PstFormat::Unicode);
    PstItem item;
    item.Kind = ItemKind::Contact;
    item.MessageClass = "IPM.Contact.Custom";  // always written as a contact
    auto& c = item.Contact.emplace();
    c.Account = "Account";
    c.Assistant = "Assistant";
    c.AssistantTelephoneNumber = "AssistantTelephoneNumber";
    c.Billing = "Billing";
    c.WorkAddress = "WorkAddress";
    c.BusinessAddressCity = "BusinessAddressCity";
    c.BusinessAddressCountry = "BusinessAddressCountry";
    c.BusinessFaxNumber = "BusinessFaxNumber";
    c.PrimaryFaxNumber = "PrimaryFaxNumber";
    c.BusinessHomePage = "BusinessHomePage";
    c.BusinessTelephoneNumber = "BusinessTelephoneNumber";
    c.Business2TelephoneNumber = "Business2TelephoneNumber";
    c.BusinessAddressPostOfficeBox = "BusinessAddressPostOfficeBox";
    c.BusinessAddressPostalCode = "BusinessAddressPostalCode";
    c.BusinessAddressStateOrProvince = "BusinessAddressStateOrProvince";
    c.BusinessAddressStreet = "BusinessAddressStreet";
    c.CarTelephoneNumber = "CarTelephoneNumber";
    c.CompanyMainTelephoneNumber = "CompanyMainTelephoneNumber";
    c.CompanyName = "CompanyName";
    c.ComputerNetworkName = "ComputerNetworkName";
    c.CustomerId = "CustomerId";
    c.TelecommunicationsDeviceForDeafTelephoneNumber =
        "TelecommunicationsDeviceForDeafTelephoneNumber";
    c.PostalAddress = "PostalAddress";
    c.DepartmentName = "DepartmentName";
    c.FtpSite = "FtpSite";
    c.FileUnder = "FileUnder";
    c.Surname = "Surname";
    c.DisplayName = "DisplayName";
    c.GovernmentIdNumber = "GovernmentIdNumber";
    c.Hobbies = "Hobbies";
    c.HomeAddress = "HomeAddress";
    c.HomeAddressCity = "HomeAddressCity";
    c.HomeAddressCountry = "HomeAddressCountry";
    c.HomeFaxNumber = "HomeFaxNumber";
    c.HomeTelephoneNumber = "HomeTelephoneNumber";
    c.Home2TelephoneNumber = "Home2TelephoneNumber";
    c.HomeAddressPostOfficeBox = "HomeAddressPostOfficeBox";
    c.HomeAddressPostalCode = "HomeAddressPostalCode";
    c.HomeAddressStateOrProvince = "HomeAddressStateOrProvince";
    c.HomeAddressStreet = "HomeAddressStreet";
    c.InstantMessagingAddress = "InstantMessagingAddress";
    c.Lid80A1 = "Lid80A1";
    c.CallbackTelephoneNumber = "CallbackTelephoneNumber";
    c.Initials = "Initials";
    c.IsdnNumber = "IsdnNumber";
    c.Title = "Title";
    c.Language = "Language";
    c.Location = "Location";
    c.ManagerName = "ManagerName";
    c.MiddleName = "MiddleName";
    c.Mileage = "Mileage";
    c.MobileTelephoneNumber = "MobileTelephoneNumber";
    c.Nickname = "Nickname";
    c.OfficeLocation = "OfficeLocation";
    c.OrganizationalIdNumber = "OrganizationalIdNumber";
    c.OtherAddress = "OtherAddress";
    c.OtherAddressCity = "OtherAddressCity";
    c.OtherAddressCountry = "OtherAddressCountry";
    c.OtherTelephoneNumber = "OtherTelephoneNumber";
    c.OtherAddressPostOfficeBox = "OtherAddressPostOfficeBox";
    c.OtherAddressPostalCode = "OtherAddressPostalCode";
    c.OtherAddressStateOrProvince = "OtherAddressStateOrProvince";
    c.OtherAddressStreet = "OtherAddressStreet";
    c.PagerTelephoneNumber = "PagerTelephoneNumber";
    c.PersonalHomePage = "PersonalHomePage";
    c.PrimaryTelephoneNumber = "PrimaryTelephoneNumber";
    c.Profession = "Profession";
    c.RadioTelephoneNumber = "RadioTelephoneNumber";
    c.ReferredByName = "ReferredByName";
    c.FlagRequest = "FlagRequest";
    c.Generation = "Generation";
    c.SpouseName = "SpouseName";
    c.TelexNumber = "TelexNumber";
    c.FreeBusyLocation = "FreeBusyLocation";
    c.Email1EmailAddress = "Email1EmailAddress";
    c.Email1AddressType = "Email1AddressType";
    c.Email2EmailAddress = "Email2EmailAddress";
    c.Email2AddressType = "Email2AddressType";
    c.Email3EmailAddress = "Email3EmailAddress";
    c.Email3AddressType = "Email3AddressType";
    c.WorkAddressPostalCode = "WorkAddressPostalCode";
    c.Email1DisplayName = "Email1DisplayName";
    c.Email2DisplayName = "Email2DisplayName";
    c.Email3DisplayName = "Email3DisplayName";
    c.GivenName = "GivenName";
    c.WorkAddressCountry = "WorkAddressCountry";
    c.DisplayNamePrefix = "DisplayNamePrefix";
    c.ContactUserField1 = "ContactUserField1";
    c.ContactUserField2 = "ContactUserField2";
    c.ContactUserField3 = "ContactUserField3";
    c.ContactUserField4 = "ContactUserField4";
    // Text lists are built with TextListBlock and their byte size stored beside them; the writer
    // is expected to emit ChildrensNames as a tagged texts:[...] value and Lid8056 as a named one,
    // each followed in the script by nothing else of its own.
    c.ChildrensNames = TextListBlock({u"Kid"});
    c.ChildrensNamesSize = uint32_t(c.ChildrensNames->size());
    // Gender is a plain number and is expected as an I4(2) put between DisplayName and
    // GovernmentIdNumber.
    c.Gender = 2;
    c.Lid8056 = TextListBlock({u"x@y.z"});
    c.Lid8056Size = uint32_t(c.Lid8056->size());
    // Whole-day UTC times, expected as Date values rather than the Time values the journal and
    // mail use.
    c.Birthday = UtcFileTime(1965, 4, 12);
    c.WeddingAnniversary = UtcFileTime(2040, 9, 1);
    c.Email1OriginalDisplayName = "Ann (ann@x.org)";
    auto& message = item.Message.emplace();
    message.MessageFlags = 9;  // above 7: 1
    message.Importance = 5;
    message.HasImportance = true;
    // FlagStatus 3 comes out as a put of I4(0), the same value the mail writer gives it.
    message.FlagStatus = 3;
    message.Subject = ItemSubject{0, 0, "Ann"};
    // The contact writer also reads the Appointment part: ReminderSet 0 is expected as the
    // bool:false put near the end of the script.
    item.Appointment.emplace().ReminderSet = 0;
    // FolderDispatch() is the folder the item is created in, and 0 marks a top-level item, so the
    // create call goes to ItemCollection.
    WriteItemOfKind(writers, run.Engine, FolderDispatch(), item, 0);

    // The script opens on ItemCollection for the create call (method 0x4 with the cut class),
    // switches with On to ContactItem for every later call, and ends with the save, method 0x6.
    ExpectedCalls expected("ItemCollection");
    // Several address fields appear twice, once as a put and once as a tagged value, and the list
    // values sit where the writer emits them, not where they were set; WorkAddressPostalCode and
    // WorkAddressCountry are expected as values named by string, and the Lid8056 list is followed
    // by a named I4(0).
    expected.Method(0x4, {Str("IPM.Contact")})
        .On("ContactItem")
        .Put(0x1E, Str("IPM.Contact"))
        .Tag(0x0E070003, I4(1))
        .Tag(0x3A00001E, Str("Account"))
        .Put(0x60040004, Str("Assistant"))
        .Put(0x60040006, Str("AssistantTelephoneNumber"))
        .Put(0xA, Str("Billing"))
        .Put(0x6004000C, Str("WorkAddress"))
        .Put(0x6004000E, Str("BusinessAddressCity"))
        .Tag(0x3A27001E, Str("BusinessAddressCity"))
        .Put(0x60040010, Str("BusinessAddressCountry"))
        .Tag(0x3A26001F, Str("BusinessAddressCountry"))
        .Put(0x6004001A, Str("BusinessFaxNumber"))
        .Put(0x600400B2, Str("PrimaryFaxNumber"))
        .Put(0x6004001C, Str("BusinessHomePage"))
        .Put(0x6004001E, Str("BusinessTelephoneNumber"))
        .Put(0x6004000A, Str("Business2TelephoneNumber"))
        .Put(0x60040014, Str("BusinessAddressPostOfficeBox"))
        .Put(0x60040012, Str("BusinessAddressPostalCode"))
        .Tag(0x3A2A001E, Str("BusinessAddressPostalCode"))
        .Put(0x60040016, Str("BusinessAddressStateOrProvince"))
        .Tag(0x3A28001E, Str("BusinessAddressStateOrProvince"))
        .Put(0x60040018, Str("BusinessAddressStreet"))
        .Tag(0x3A29001E, Str("BusinessAddressStreet"))
        .Put(0x60040022, Str("CarTelephoneNumber"))
        .Put(0x6004002B, Str("CompanyMainTelephoneNumber"))
        .Tag(0x3A58101E, "texts:[\"Kid\"]")
        .Put(0x6004002D, Str("CompanyName"))
        .Put(0x6004002F, Str("ComputerNetworkName"))
        .Put(0x60040031, Str("CustomerId"))
        .Put(0x600400CC, Str("TelecommunicationsDeviceForDeafTelephoneNumber"))
        .Put(0x60040086, Str("PostalAddress"))
        .Put(0x60040033, Str("DepartmentName"))
        .Put(0x6004004F, Str("FtpSite"))
        .Put(0x60040051, Str("FileUnder"))
        .Put(0x60040083, Str("Surname"))
        .Put(0x6004004B, Str("DisplayName"))
        .Put(0x60040054, I4(2))
        .Put(0x60040056, Str("GovernmentIdNumber"))
        .Put(0x60040059, Str("Hobbies"))
        .Put(0x6004005D, Str("HomeAddress"))
        .Put(0x6004005F, Str("HomeAddressCity"))
        .Put(0x60040061, Str("HomeAddressCountry"))
        .Tag(0x3A5A001F, Str("HomeAddressCountry"))
        .Put(0x6004006B, Str("HomeFaxNumber"))
        .Put(0x6004006D, Str("HomeTelephoneNumber"))
        .Put(0x6004005B, Str("Home2TelephoneNumber"))
        .Put(0x60040065, Str("HomeAddressPostOfficeBox"))
        .Put(0x60040063, Str("HomeAddressPostalCode"))
        .Put(0x60040067, Str("HomeAddressStateOrProvince"))
        .Put(0x60040069, Str("HomeAddressStreet"))
        .Put(0x6004006F, Str("InstantMessagingAddress"))
        .Named(kAddress, 0x8056, 0x101E, "texts:[\"x@y.z\"]")
        .Named(kAddress, 0x8057, 0x03, I4(0))
        .Put(0x600400DA, Str("Lid80A1"))
        .Tag(0x3A02001E, Str("CallbackTelephoneNumber"))
        .Put(0x60040071, Str("Initials"))
        .Put(0x60040075, Str("IsdnNumber"))
        .Put(0x60040077, Str("Title"))
        .Put(0x6004007B, Str("Language"))
        .Tag(0x3A0D001E, Str("Location"))
        .Put(0x60040094, Str("ManagerName"))
        .Put(0x60040096, Str("MiddleName"))
        .Put(0x1F, Str("Mileage"))
        .Put(0x60040098, Str("MobileTelephoneNumber"))
        .Put(0x6004009E, Str("Nickname"))
        .Put(0x600400A0, Str("OfficeLocation"))
        .Put(0x600400A2, Str("OrganizationalIdNumber"))
        .Put(0x600400A4, Str("OtherAddress"))
        .Put(0x600400A6, Str("OtherAddressCity"))
        .Put(0x600400A8, Str("OtherAddressCountry"))
        .Put(0x600400B4, Str("OtherTelephoneNumber"))
        .Put(0x600400AC, Str("OtherAddressPostOfficeBox"))
        .Put(0x600400AA, Str("OtherAddressPostalCode"))
        .Put(0x600400AE, Str("OtherAddressStateOrProvince"))
        .Put(0x600400B0, Str("OtherAddressStreet"))
        .Put(0x600400B6, Str("PagerTelephoneNumber"))
        .Put(0x600400B8, Str("PersonalHomePage"))
        .Put(0x600400BA, Str("PrimaryTelephoneNumber"))
        .Put(0x600400BC, Str("Profession"))
        .Put(0x600400BE, Str("RadioTelephoneNumber"))
        .Put(0x600400C0, Str("ReferredByName"))
        .Named(kCommon, 0x8530, 0x1E, Str("FlagRequest"))
        .Put(0x600400C6, Str("Generation"))
        .Put(0x600400C4, Str("SpouseName"))
        .Put(0x600400C8, Str("TelexNumber"))
        .Put(0x60040073, Str("FreeBusyLocation"))
        .Put(0x60040035, Str("Email1EmailAddress"))
        .Put(0x60040037, Str("Email1AddressType"))
        .Put(0x6004003B, Str("Email2EmailAddress"))
        .Put(0x6004003D, Str("Email2AddressType"))
        .Put(0x60040043, Str("Email3EmailAddress"))
        .Put(0x60040045, Str("Email3AddressType"))
        .NamedByName(kPublicStrings, "DAV:abstract", 0x1E, Str("WorkAddressPostalCode"))
        .Put(0x60040008, Date(kBirthday))
        .Put(0x60040002, Date(kWeddingAnniversary))
        .Put(0x600400E3, Str("Email1DisplayName"))
        .Put(0x6004003F, Str("Email2DisplayName"))
        .Put(0x60040047, Str("Email3DisplayName"))
        .Put(0x6004004D, Str("GivenName"))
        .NamedByName(kPublicStrings, "Company", 0x1E, Str("WorkAddressCountry"))
        .Put(0x600400CA, Str("DisplayNamePrefix"))
        .Put(0x600400CE, Str("ContactUserField1"))
        .Put(0x600400D0, Str("ContactUserField2"))
        .Put(0x600400D2, Str("ContactUserField3"))
        .Put(0x600400D4, Str("ContactUserField4"))
        .Put(0x2D, "bool:false")
        .Put(0x1B, I4(2))
        .Put(0x0, Str("Ann"))
        .Put(0x19, I4(0))
        .Named(kAddress, 0x8084, 0x1F, Str("Ann (ann@x.org)"))
        .Method(0x6);
    // Comparing the whole vectors checks the exact order and count of calls, not just the set of
    // values.
    EXPECT_EQ(run.Lines(), expected.Lines);
    // SourceItemCounts holds signed counts and WrittenItemCounts unsigned ones, hence 1 against
    // 1u; both count the one contact under ContactSlot.
    EXPECT_EQ(run.Engine.Results.SourceItemCounts[ContactSlot], 1);
    EXPECT_EQ(run.Engine.Results.WrittenItemCounts[ContactSlot], 1u);
    // The writer stores the flags it put back into the item's message part, so the item leaves
    // with 1 where it came in with 9.
    EXPECT_EQ(item.Message->MessageFlags, 1u);
}

// A contact with two image attachments: the one named contactpicture.JPG becomes the contact's
// photo, handed over as a file path, while me.jpg is carried as an ordinary attachment; the zone
// and date split are set only to show they do not change this.
TEST(ContactWriter, PictureAttachmentBecomesThePhotoOnce) {
    PinnedZone zone("Asia/Tokyo");
    RecordedRun run;
    run.Frame.Job.ItemFilterActive = run.Frame.Job.DateBetween = true;  // no matter
    run.Frame.Job.Mode = SplitMode::Date;
    LayoutItemWriters writers(PstFormat::Unicode);
    PstItem item;
    item.Kind = ItemKind::Contact;
    item.Message.emplace();
    auto& photo = item.Attachments.emplace_back();
    photo.LongFileName = "contactpicture.JPG";
    // DataSize is set alongside Data to the same 64 bytes.
    photo.Data = std::vector<uint8_t>(64, 0xFF);
    photo.DataSize = 64;
    auto& other = item.Attachments.emplace_back();
    other.FileName = "me.jpg";
    other.Data = std::vector<uint8_t>(1, 0xFF);  // one byte: carried
    other.DataSize = 1;
    WriteItemOfKind(writers, run.Engine, FolderDispatch(), item, 0);
    const auto lines = run.Lines();
    // Counts lines that start with prefix; rfind(prefix, 0) == 0 is a starts-with test, since
    // rfind from position 0 can only match there.
    auto count = [&lines](const std::string& prefix) {
        return std::count_if(lines.begin(), lines.end(),
                             [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
    };
    // The photo is put as a path under TMP built from the attachment's long file name, and it must
    // be put exactly once.
    EXPECT_EQ(count("ContactItem method 0x600400E0 (text:\"TMP/0contactpicture.JPG\")"), 1);
    // The one-byte image is added with its data size, two numeric arguments and its short file
    // name.
    EXPECT_EQ(count("AttachmentCollection method 0x65 (bytes:1, i4:1, i4:2, text:\"me.jpg\")"), 1);
    // Only one attachment call in all, so the picture is not added a second time as an attachment.
    EXPECT_EQ(count("AttachmentCollection method 0x65"), 1);
    EXPECT_EQ(run.Engine.Results.WrittenItemCounts[ContactSlot], 1u);
    // The temporary file the photo was written to is gone once the contact is saved.
    EXPECT_TRUE(run.LeftoverFiles().empty());
}

// The journal part's log values go first as named properties, then the Appointment and Message
// parts' values; the class IPM.Activity.Phone is cut to IPM.Activity, as the other kinds cut
// theirs.
TEST(JournalWriter, JournalBlockThenMessageValues) {
    RecordedRun run;
    LayoutItemWriters writers(PstFormat::Unicode);
    PstItem item;
    item.Kind = ItemKind::Journal;
    item.MessageClass = "IPM.Activity.Phone";
    auto& journal = item.Journal.emplace();
    // Start and end are full UTC times and are expected as Time values keeping their seconds.
    journal.LogStart = UtcFileTime(2024, 2, 1, 9, 15, 30);
    journal.LogEnd = UtcFileTime(2024, 2, 1, 9, 45, 30);
    journal.LogDuration = 30;
    // LogType is expected twice, under two named ids of the same set, with the same text.
    journal.LogType = "Phone call";
    // Companies is a text list with its byte size stored beside it, expected as a named
    // texts:["Acme"] value.
    journal.Companies = TextListBlock({u"Acme"});
    journal.CompaniesSize = uint32_t(journal.Companies->size());
    // The journal writer also reads the Appointment part; Private set to 1 is expected as a named
    // i2:1 value before the three tagged values.
    item.Appointment.emplace().Private = 1;
    auto& message = item.Message.emplace();
    message.MessageFlags = 1;
    message.Subject = ItemSubject{0, 0, "Call"};
    message.Body = "notes";
    WriteItemOfKind(writers, run.Engine, FolderDispatch(), item, 0);
    // After the log values and the tagged values, only the subject and the body are put before the
    // save.
    ExpectedCalls expected("ItemCollection");
    expected.Method(0x4, {Str("IPM.Activity")})
        .On("JournalItem")
        .Put(0x1E, Str("IPM.Activity"))
        .Tag(0x0E070003, I4(1))
        .Named(kLog, 0x8706, 0x40, Time("2024-02-01 09:15:30"))
        .Named(kLog, 0x8708, 0x40, Time("2024-02-01 09:45:30"))
        .Named(kLog, 0x8707, 0x03, I4(30))
        .Named(kLog, 0x8700, 0x1E, Str("Phone call"))
        .Named(kLog, 0x8712, 0x1E, Str("Phone call"))
        .Named(kCommon, 0x8539, 0x101E, "texts:[\"Acme\"]")
        .Named(kCommon, 0x8506, 0x0B, "i2:1")
        .Tag(0x0002000B, "i2:0")
        .Tag(0x002B000B, "i2:1")
        .Tag(0x00360003, I4(2))
        .Put(0x0, Str("Call"))
        .Put(0xB, Str("notes"))
        .Method(0x6);
    EXPECT_EQ(run.Lines(), expected.Lines);
}

// Runs the note writer once per colour, 0 to 4 and then 7, and checks that a colour above 4 is
// clamped to 4 both in the put and in the item itself.
TEST(StickyNoteWriter, EveryColourIsKeptAndSizesAboveZero) {
    // 0 to 4 are expected unchanged; 7 is expected back as 4, per std::min(colour, 4).
    for (int32_t colour : {0, 1, 2, 3, 4, 7}) {
        RecordedRun run;
        LayoutItemWriters writers(PstFormat::Unicode);
        PstItem item;
        item.Kind = ItemKind::StickyNote;
        item.MessageClass = "IPM.StickyNote.Extra";
        item.LastModificationTime = UtcFileTime(2024, 1, 2, 3, 4, 5);
        auto& note = item.StickyNote.emplace();
        note.NoteColor = colour;
        // Height 200 and X 10 are the only sizes set, and only those two appear in the script
        // after the colour.
        note.NoteHeight = 200;
        note.NoteX = 10;
        auto& message = item.Message.emplace();
        message.MessageFlags = 1;
        message.Body = "remember";
        message.Subject = ItemSubject{0, 0, "remember"};
        // A note attaches nothing; a held copy left for it is deleted, not kept.
        run.Engine.Item.AttachedMails.push_back({"HELD", AttachedItemCode::Mail});
        WriteItemOfKind(writers, run.Engine, FolderDispatch(), item, 0);
        // The body is put before the subject here, and the modification time is tagged last, just
        // before the save.
        ExpectedCalls expected("ItemCollection");
        // After the note is saved, the held copy is opened through the session by its entry id and
        // deleted with method 0x37; no attachment call appears, so a note never takes it.
        expected.Method(0x4, {Str("IPM.StickyNote")})
            .On("NoteItem")
            .Put(0x1E, Str("IPM.StickyNote"))
            .Tag(0x0E070003, I4(1))
            .Put(0x60040008, I4(std::min(colour, 4)))
            .Put(0x60040006, I4(10))
            .Put(0x60040002, I4(200))
            .Put(0xB, Str("remember"))
            .Put(0x0, Str("remember"))
            .Tag(0x30080040, Time("2024-01-02 03:04:05"))
            .Method(0x6)
            .On("Session")
            .Method(0x9, {Str("HELD"), Str("STORE"), I4(16)})
            .On("MailItem")
            .Method(0x37, {I4(0)});
        // Streaming the colour labels any failure with the iteration that caused it.
        EXPECT_EQ(run.Lines(), expected.Lines) << colour;
        // The clamp is stored back into the note part, not only put.
        EXPECT_EQ(item.StickyNote->NoteColor, std::min(colour, 4));
        // The deleted copy is also removed from AttachedMails, so the next item starts with none.
        EXPECT_TRUE(run.Engine.Item.AttachedMails.empty());
    }
}

// Task values with edge cases: a far-future due date is left out, status 7 is put and stored as 4,
// and the Contact, Appointment and Message parts add mileage, reminder, importance and the
// representing name.
TEST(TaskWriter, TaskRowsSharedValuesAndToText) {
    RecordedRun run;
    LayoutItemWriters writers(PstFormat::Unicode);
    PstItem item;
    item.Kind = ItemKind::Task;
    item.MessageClass = "IPM.Task";
    auto& task = item.Task.emplace();
    task.TaskDueDate = UtcFileTime(4501, 1, 1);  // "no date": not put
    task.TaskStartDate = UtcFileTime(2024, 4, 1);
    // The completion date keeps its noon hour; start and completion are expected as WallClockDate
    // values rather than the Date values the contact uses.
    task.TaskDateCompleted = UtcFileTime(2040, 1, 31, 12, 0, 0);
    task.TaskOwner = "Ann";
    // 7 is expected as I4(4) and read back as 4 at the end of the test.
    task.TaskStatus = 7;
    // Put as a named double, which the recorder prints to six decimals.
    task.PercentComplete = 0.5;
    task.TaskEstimatedEffort = 120;
    task.TaskComplete = 1;
    task.TaskFRecurring = 1;
    // Twelve bytes of recurrence data; only the byte count shows in the recorded line.
    task.TaskRecurrence = std::vector<uint8_t>(12, 1);
    task.TaskRecurrenceSize = 12;
    // The task writer reads Mileage from a Contact part and ReminderSet from an Appointment part,
    // both expected near the end of the script.
    item.Contact.emplace().Mileage = "12 km";
    item.Appointment.emplace().ReminderSet = 1;
    auto& message = item.Message.emplace();
    message.MessageFlags = 1;
    message.HasImportance = true;  // Low, stored: written as 0
    message.ReceivedRepresentingName = "Bob";
    message.Subject = ItemSubject{0, 0, "Report"};
    WriteItemOfKind(writers, run.Engine, FolderDispatch(), item, 0);
    ExpectedCalls expected("ItemCollection");
    // Between the representing name and the subject the task writer makes one argument-less method
    // call, 0x6004002C, so the subject is put after it and just before the save.
    expected.Method(0x4, {Str("IPM.Task")})
        .On("TaskItem")
        .Put(0x1E, Str("IPM.Task"))
        .Tag(0x0E070003, I4(1))
        .Put(0x60040020, WallClockDate(2024, 4, 1))
        .Put(0x6004000A, WallClockDate(2040, 1, 31, 12))
        .Put(0x60040016, Str("Ann"))
        .Put(0x60040022, I4(4))
        .Named(kTask, 0x8102, 0x05, "r8:0.500000")
        .Put(0x6004002A, I4(120))
        .Put(0x60040004, "bool:true")
        .Named(kTask, 0x8126, 0x0B, "i2:1")
        .Named(kTask, 0x8116, 0x102, "bytes:12")
        .Put(0x1F, Str("12 km"))
        .Put(0x2D, "bool:true")
        .Put(0x1B, I4(0))
        .Put(0x40, Str("Bob"))
        .Method(0x6004002C)
        .Put(0x0, Str("Report"))
        .Method(0x6);
    EXPECT_EQ(run.Lines(), expected.Lines);

    // A task that stores no importance gets none: 0 would mark it Low.
    RecordedRun without;
    // The same item is written again, so whatever the first write stored back, such as TaskStatus,
    // is already in place for this run.
    message.HasImportance = false;
    WriteItemOfKind(writers, without.Engine, FolderDispatch(), item, 0);
    // No line may hold a put of 0x1B, the put that carried importance 0 in the first run.
    for (const std::string& line : without.Lines())
        EXPECT_EQ(line.find("put 0x1B "), std::string::npos) << line;
    // The stored status survives both writes unchanged.
    EXPECT_EQ(item.Task->TaskStatus, 4u);
}

// With a mail-id split active a task is found and counted in SourceItemCounts but not written, and
// no call at all reaches the store.
TEST(TaskWriter, MailIdSplitWritesNoTaskButCountsIt) {
    RecordedRun run;
    run.Frame.Job.ItemFilterActive = true;
    run.Frame.Job.Mode = SplitMode::MailId;
    LayoutItemWriters writers(PstFormat::Unicode);
    PstItem item;
    item.Kind = ItemKind::Task;
    item.Task.emplace();
    WriteItemOfKind(writers, run.Engine, FolderDispatch(), item, 0);
    EXPECT_EQ(run.Engine.Results.SourceItemCounts[TaskSlot], 1);
    EXPECT_EQ(run.Engine.Results.WrittenItemCounts[TaskSlot], 0u);
    EXPECT_TRUE(run.Lines().empty());
}

// A list is written even under a mail-id split; each member becomes one method call with name,
// address and type, wide members first, and a held contact copy is attached to the list before its
// save.
TEST(DistListWriter, AllMembersNameBodiesAndHeldCopies) {
    RecordedRun run;
    run.Frame.Job.ItemFilterActive = true;  // lists are written in every mode
    run.Frame.Job.Mode = SplitMode::MailId;
    LayoutItemWriters writers(PstFormat::Unicode);
    PstItem item;
    item.Kind = ItemKind::DistList;
    auto& members = item.MemberList.emplace();
    // Wide members carry an address type; the other member has none, and its type is expected as
    // an empty string.
    members.WideMembers.push_back({"Ann", "SMTP", "ann@x.org"});
    // The UTF-8 bytes of the name pass through to the member call unchanged.
    members.Members.push_back({"J\xc3\xbcrgen", std::nullopt, "jy@x.org"});
    auto& message = item.Message.emplace();
    message.MessageFlags = 8;
    message.Subject = ItemSubject{0, 0, "Team"};
    message.Body = "members";
    // A held copy of kind Contact; unlike the note's, this one is attached before it is deleted.
    run.Engine.Item.AttachedMails.push_back({"HELD", AttachedItemCode::Contact});
    WriteItemOfKind(writers, run.Engine, FolderDispatch(), item, 0);
    ExpectedCalls expected("ItemCollection");
    // The list puts its subject under a kind-specific id rather than put 0x0, fetches its
    // attachment collection with get 0x49, opens the held copy through the session, reads the
    // copy's get 0x0, attaches it as an object with the arguments 5, 1 and the name Unknown, and
    // deletes it with method 0x37 before saving.
    expected.Method(0x4, {Str("IPM.DistList")})
        .On("DistListItem")
        .Put(0x1E, Str("IPM.DistList"))
        .Tag(0x0E070003, I4(1))
        .Method(0x6004000B, {Str("Ann"), Str("ann@x.org"), Str("SMTP")})
        .Method(0x6004000B, {Str("J\xc3\xbcrgen"), Str("jy@x.org"), Str("")})
        .Put(0x60040002, Str("Team"))
        .Put(0xB, Str("members"))
        .Get(0x49)
        .On("Session")
        .Method(0x9, {Str("HELD"), Str("STORE"), I4(16)})
        .On("MailItem")
        .Get(0x0)
        .On("AttachmentCollection")
        .Method(0x65, {"object", I4(5), I4(1), Str("Unknown")})
        .On("MailItem")
        .Method(0x37, {I4(0)})
        .On("DistListItem")
        .Method(0x6);
    EXPECT_EQ(run.Lines(), expected.Lines);
    // Found and written are both 1 although the filter is on, since lists ignore the split mode.
    EXPECT_EQ(run.Engine.Results.SourceItemCounts[DistListSlot], 1);
    EXPECT_EQ(run.Engine.Results.WrittenItemCounts[DistListSlot], 1u);
}

// Held copies (embedded = 1) go to the holding folder, are never filtered or counted, and
// record their entry ids with their kind's code.
TEST(HeldCopies, EveryKindRecordsItsCode) {
    // Pairs each kind with the code its held copy must record; Other has no code of its own and
    // records Mail.
    struct Case {
        ItemKind Kind;
        AttachedItemCode Code;
    } cases[] = {{ItemKind::Mail, AttachedItemCode::Mail},
                 {ItemKind::Appointment, AttachedItemCode::Appointment},
                 {ItemKind::Contact, AttachedItemCode::Contact},
                 {ItemKind::Journal, AttachedItemCode::Journal},
                 {ItemKind::StickyNote, AttachedItemCode::StickyNote},
                 {ItemKind::Task, AttachedItemCode::Task},
                 {ItemKind::DistList, AttachedItemCode::DistList},
                 {ItemKind::Other, AttachedItemCode::Mail}};
    // Each run turns on a date filter and a date split; held copies must pass through them
    // untouched.
    for (const Case& c : cases) {
        RecordedRun run;
        run.Frame.Job.ItemFilterActive = run.Frame.Job.DateBetween = true;
        run.Frame.Job.Mode = SplitMode::Date;
        LayoutItemWriters writers(PstFormat::Unicode);
        PstItem item;
        item.Kind = c.Kind;
        // The last argument 1 writes the item as a held copy into the holding collection.
        WriteItemOfKind(writers, run.Engine, FolderDispatch(), item, 1);
        // Exactly one entry is recorded per held copy, streamed with the kind's number on failure.
        ASSERT_EQ(run.Engine.Item.AttachedMails.size(), 1u) << int(c.Kind);
        EXPECT_EQ(run.Engine.Item.AttachedMails[0].ItemCode, c.Code);
        // The entry id recorded is the one the double hands back on save, ENTRY, which later
        // reopens the copy through the session.
        EXPECT_EQ(run.Engine.Item.AttachedMails[0].EntryId, "ENTRY");
        // The first call goes to HoldingItemCollection rather than ItemCollection.
        EXPECT_EQ(run.Lines().front().rfind("HoldingItemCollection method 0x4", 0), 0u);
        // No slot of either counter moves for a held copy.
        for (auto count : run.Engine.Results.SourceItemCounts) EXPECT_EQ(count, 0);
        for (auto count : run.Engine.Results.WrittenItemCounts) EXPECT_EQ(count, 0u);
    }
}

// A damaged item without its kind's part is still written; it is counted as found too, so that
// no kind reports more items written than found. A save the store refuses is counted as not
// saved.
TEST(ItemCounts, WrittenNeverExceedsFoundAndRefusedSavesAreCounted) {
    // Each item is created bare, with only its kind set, so every writer here runs without its
    // kind's part, for both store formats.
    for (const ItemKind kind : {ItemKind::Mail, ItemKind::Appointment, ItemKind::Journal,
                                ItemKind::StickyNote, ItemKind::Task}) {
        for (const bool ansi : {false, true}) {
            SCOPED_TRACE(std::to_string(int(kind)) + (ansi ? " ansi" : " unicode"));
            RecordedRun run;
            run.Frame.Job.ItemFilterActive = true;
            run.Frame.Job.Mode = SplitMode::Size;
            LayoutItemWriters unicode(PstFormat::Unicode);
            LayoutItemWriters ansiWriters(PstFormat::Ansi);
            // Both writer sets are built each time, and the reference picks one through the
            // ItemWriters base.
            ItemWriters& writers = ansi ? static_cast<ItemWriters&>(ansiWriters) : unicode;
            PstItem item;
            item.Kind = kind;
            WriteItemOfKind(writers, run.Engine, FolderDispatch(), item, 0);
            // Per slot, written must not exceed found; both sides are cast to int64_t so the
            // unsigned and signed counters compare without a sign conversion.
            for (size_t slot = 0; slot < run.Engine.Results.WrittenItemCounts.size(); ++slot) {
                EXPECT_LE(int64_t(run.Engine.Results.WrittenItemCounts[slot]),
                          int64_t(run.Engine.Results.SourceItemCounts[slot]));
            }
            // A bare item is still saved, so nothing counts as not saved.
            EXPECT_EQ(run.Engine.Results.Tally.ItemsNotSaved, 0u);
        }
    }
    RecordedRun refused;
    refused.Frame.Job.ItemFilterActive = true;
    refused.Frame.Job.Mode = SplitMode::Size;
    // A clean run of the same bare mail finds the index of its save call among the recorded lines.
    const auto lines = [] {
        RecordedRun clean;
        LayoutItemWriters writers(PstFormat::Unicode);
        PstItem item;
        item.Kind = ItemKind::Mail;
        WriteItemOfKind(writers, clean.Engine, FolderDispatch(), item, 0);
        return clean.Lines();
    }();
    const auto save = std::ranges::find_if(
        lines, [](const std::string& line) { return line.rfind("MailItem method 0x6", 0) == 0; });
    ASSERT_NE(save, lines.end());
    // RefuseCall takes the position of a call in the recorded lines, so the same writers and the
    // same bare item must be used for that index to land on the save.
    refused.Recorder->RefuseCall(size_t(save - lines.begin()));
    LayoutItemWriters writers(PstFormat::Unicode);
    PstItem item;
    item.Kind = ItemKind::Mail;
    WriteItemOfKind(writers, refused.Engine, FolderDispatch(), item, 0);
    // A refused save leaves the written count at zero and adds exactly one to ItemsNotSaved.
    EXPECT_EQ(refused.Engine.Results.WrittenItemCounts[MailSlot], 0u);
    EXPECT_EQ(refused.Engine.Results.Tally.ItemsNotSaved, 1u);
}

// Without an open output store (the scan-only pass) nothing is written and nothing is logged.
TEST(HeldCopies, NothingWithoutAnOutputStore) {
    RecordedRun run;
    // HoldingItems is reset to a default dispatch, so the held copy has nowhere to be created.
    run.Engine.Output.HoldingItems = ItemCollectionDispatch();
    LayoutItemWriters writers(PstFormat::Unicode);
    PstItem item;
    item.Kind = ItemKind::Mail;
    WriteItemOfKind(writers, run.Engine, FolderDispatch(), item, 1);
    // No call, no held entry and no log line result.
    EXPECT_TRUE(run.Lines().empty());
    EXPECT_TRUE(run.Engine.Item.AttachedMails.empty());
    EXPECT_EQ(run.LossLines(), "");
}

}  // namespace
}  // namespace pelmora
