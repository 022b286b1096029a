// The writers of ANSI-layout sources against the recording double: each writer's puts in the
// order its Part gives, the failures a refused call leaves, the filters and held copies.
#include <gtest/gtest.h>

#include <functional>

#include "pst/PstItem.h"
#include "writers/ExpectedCalls.h"
#include "writers/LayoutItemWriters.h"
#include "writers/WriterTestSupport.h"

namespace pelmora {
namespace {

using test::Date;
using test::ExpectedCalls;
using test::I4;
using test::RecordedRun;
using test::Time;
using test::UtcFileTime;
using Txt = std::string;

// Gives the form in which the recording double logs a text argument, so expected lines can be
// compared with recorded ones string for string.
std::string T(const std::string& text) { return test::Str(text); }
// Copies every char of the view into a byte, embedded zeros included, since the length comes from
// the view and not from a terminator.
std::vector<uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

// Wraps a recorded object named "Folder", so every call a writer makes on the target folder is
// logged under that name and can be checked in order.
FolderDispatch Folder(RecordedRun& run) {
    return FolderDispatch(DispatchDriver(run.Recorder->MakeObject("Folder")));
}

// The calls that create an item of a class in the folder, with its flags.
ExpectedCalls Created(const std::string& family, const std::string& messageClass, int32_t flags) {
    // Each item starts on the folder: fetching property 0x11 gives the item collection, whose
    // method 0x4 with the class text gives the new item; later calls are logged on the family name
    // passed in.
    ExpectedCalls expected("Folder");
    expected.Get(0x11).On("ItemCollection").Method(0x4, {T(messageClass)}).On(family);
    // The class text is put first and the flags follow as a tagged value, so each test's first
    // item lines depend on the class and flags given here.
    expected.Put(0x1E, T(messageClass)).Tag(0x0E070003, I4(flags));
    return expected;
}

// DataSize is set from the text's length, so an attachment of "0123456789A" is 11 bytes and its
// add call is logged as "bytes:11".
ItemAttachment FileAttachment(std::string name, std::string data) {
    ItemAttachment attachment;
    attachment.LongFileName = std::move(name);
    attachment.Data = Bytes(data);
    attachment.DataSize = uint32_t(data.size());
    return attachment;
}

// The calls that add an attachment of `size` bytes at position p, as the ANSI writers do.
void ExpectAttachment(ExpectedCalls& expected, const std::string& family, size_t size, int p,
                      const std::string& name, const std::string& longName, bool first = true) {
    // Only the first attachment of an item fetches the attachment collection from the item; later
    // ones pass first = false and reuse it.
    if (first) expected.On(family).Get(0x49);
    // The add call gets the byte count, a constant 1, the position and the short name; both names
    // are then tagged on the attachment before its own save (method 0x6), and control returns to
    // the item.
    expected.On("AttachmentCollection")
        .Method(0x65, {"bytes:" + std::to_string(size), I4(1), I4(p), T(name)})
        .On("Attachment")
        .Tag(0x3704001E, T(name))
        .Tag(0x3707001E, T(longName))
        .Method(0x6)
        .On(family)
        .Put(0x4E, "bool:false");
}

// A mail with one To row, a Cc text, a sender, a body, headers and an 11-byte attachment; other
// tests start from it and change single fields.
PstItem Mail() {
    PstItem item;
    item.Kind = ItemKind::Mail;
    item.MessageClass = "IPM.Note";
    auto& m = item.Message.emplace();
    m.DisplayTo = "Bob";
    m.DisplayCc = "Carol";
    m.Subject = ItemSubject{0, 0, Txt("Hello")};
    m.Importance = 2;
    m.FlagStatus = 3;
    m.IconIndex = 0x103;
    m.Body = "plain text";
    m.ClientSubmitTime = UtcFileTime(2026, 3, 14, 10, 30, 0);
    m.MessageDeliveryTime = UtcFileTime(2026, 3, 14, 10, 31, 5);
    // 0x19 is 0x10 + 0x8 + 0x1; the expected flags 0x9 drop only 0x10, the has-attachments bit.
    m.MessageFlags = 0x19;  // read, unsent (a draft), has attachments
    m.SentRepresentingName = "Ann";
    m.SentRepresentingEmailAddress = "ann@example.com";
    m.SentRepresentingAddressType = "SMTP";
    m.TransportMessageHeaders = "X-Test: 1";
    ItemRecipient bob;
    bob.RecipientType = 1;
    bob.DisplayName = "Bob";
    bob.EmailAddress = "bob@example.com";
    bob.AddressType = "SMTP";
    item.Recipients.push_back(bob);
    // The long name holds a path; the expected short name "a.txt" is its last part.
    item.Attachments.push_back(FileAttachment("C:\\dir\\a.txt", "0123456789A"));
    return item;
}

TEST(AnsiWriters, MailPutsInOrder) {
    RecordedRun run;
    LayoutItemWriters writers(PstFormat::Ansi);
    PstItem item = Mail();
    WriteItemOfKind(writers, run.Engine, Folder(run), item, 0);

    // The flags keep read and unsent; the store sets has-attachments itself.
    ExpectedCalls expected = Created("MailItem", "IPM.Note", 0x9);
    // No To text is put, only Cc: the To text "Bob" reaches the item through the recipient row
    // added at the end.
    expected
        .Put(0xE, T("Carol"))  // the To text is left to the To row
        .Put(0x0, T("Hello"))
        .Put(0x1B, I4(2))
        .Put(0x19, I4(0))  // flag status 3 is none
        .Tag(0x10800003, I4(0x103))
        .Put(0xB, T("plain text"))
        .Tag(0x007D001E, T("X-Test: 1"));
    // The attachment sits between the item's own values and the sender tags, at position 1, as the
    // first of the item.
    ExpectAttachment(expected, "MailItem", 11, 1, "a.txt", "C:\\dir\\a.txt");
    expected.Tag(0x0C1E001F, T("SMTP"))
        .Tag(0x0C1A001F, T("Ann<ann@example.com>"))
        .Tag(0x00390040, Time("2026-03-14 10:30:00"))
        .Tag(0x0E060040, Time("2026-03-14 10:31:05"))
        .Tag(0x0064001F, T("SMTP"))
        .Tag(0x0042001F, T("Ann<ann@example.com>"))
        .Tag(0x0065001F, T("ann@example.com"))
        .Get(0x4D)
        .On("RecipientCollection")
        .Method(0x3, {T("Bob"), T("bob@example.com"), T("SMTP"), I4(1)})
        .On("MailItem")
        .Method(0x6);
    // Beyond the call order, a written mail counts once in its slot, sends exactly one written
    // message to the frame, leaves no attachment file behind and logs no loss.
    EXPECT_EQ(run.Lines(), expected.Lines);
    EXPECT_EQ(run.Engine.Results.WrittenItemCounts[MailSlot], 1u);
    EXPECT_EQ(run.Ui.Messages(), std::vector<FrameMessage>{UM_ITEM_WRITTEN});
    EXPECT_TRUE(run.LeftoverFiles().empty());
    EXPECT_EQ(run.LossLines(), "");
}

// A non-delivery report: the mailbox it came back to is its To text and received-by name,
// and the undelivered recipients in its rows are not made its own.
TEST(AnsiWriters, NonDeliveryReport) {
    // Starts from the plain mail and turns it into a report without attachments, so the lines
    // checked below come only from the report fields.
    RecordedRun run;
    LayoutItemWriters writers(PstFormat::Ansi);
    PstItem item = Mail();
    item.MessageClass = "report.ipm.note.ndr";
    item.Attachments.clear();
    item.Message->ReceivedRepresentingName = "Postmaster Rcpt";
    item.Message->ReportTime = UtcFileTime(2026, 3, 14, 11, 0, 0);
    item.Message->OriginalDisplayTo = "Lost Person";
    WriteItemOfKind(writers, run.Engine, Folder(run), item, 0);
    const auto lines = run.Lines();
    auto has = [&lines](const std::string& line) {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    };
    // The received-by name is put twice, under 0x40 and 0x28, the same text each time.
    EXPECT_TRUE(has("MailItem put 0x40 (text:\"Postmaster Rcpt\")"));
    EXPECT_TRUE(has("MailItem put 0x28 (text:\"Postmaster Rcpt\")"));
    // The report time and the original To text go in as tagged puts through method 0x3, the tag
    // first and the value second.
    EXPECT_TRUE(
        has("MailItem put 0x3 (" + I4(0x00320040) + ", " + Time("2026-03-14 11:00:00") + ")"));
    EXPECT_TRUE(has("MailItem put 0x3 (" + I4(0x0074001E) + ", text:\"Lost Person\")"));
    // Without a fetch of the recipient collection no row of the report is added, so "Bob" and the
    // original To text never become its recipients.
    EXPECT_FALSE(has("MailItem get 0x4D ()"));
}

TEST(AnsiWriters, MailWithoutMessagePart) {
    RecordedRun run;
    LayoutItemWriters writers(PstFormat::Ansi);
    PstItem item;
    item.Kind = ItemKind::Mail;
    WriteItemOfKind(writers, run.Engine, Folder(run), item, 0);
    // With no message part at all, the class falls back to "IPM.Note" and the flags to 1, the
    // subject to "Unknown", and the sender tags carry empty texts.
    ExpectedCalls expected = Created("MailItem", "IPM.Note", 1);
    expected.Put(0x0, T("Unknown"))
        .Tag(0x0C1E001F, T("SMTP"))
        .Tag(0x0C1A001F, T(""))
        .Tag(0x0064001F, T("SMTP"))
        .Tag(0x0042001F, T(""))
        .Method(0x6);
    EXPECT_EQ(run.Lines(), expected.Lines);
}

TEST(AnsiWriters, AppointmentPutsInOrder) {
    RecordedRun run;
    LayoutItemWriters writers(PstFormat::Ansi);
    PstItem item;
    item.Kind = ItemKind::Appointment;
    item.MessageClass = "IPM.Appointment";
    auto& a = item.Appointment.emplace();
    // Start, end and the two clip times each go in as named times of the appointment set; the clip
    // end is a whole day, logged at midnight.
    a.AppointmentStartWhole = UtcFileTime(2026, 5, 4, 8);
    a.AppointmentEndWhole = UtcFileTime(2026, 5, 4, 9);
    a.ClipStart = UtcFileTime(2026, 5, 4);
    a.ClipEnd = UtcFileTime(2026, 12, 28);
    a.Recurring = 1;
    a.RecurrenceType = 2;
    // A four-byte recurrence blob; the test checks only that its size, "bytes:4", is passed
    // through.
    a.AppointmentRecur = std::vector<uint8_t>{4, 0x30, 4, 0x30};
    a.Location = "Room 4";
    a.Private = 1;
    a.BusyStatus = 4;
    a.ReminderSet = 1;
    a.ReminderDelta = 15;
    a.ConferencingType = 1;
    a.NetShowUrl = "http://show";
    // Keywords arrive as a text-list block with its size beside it and are put by name, not by
    // number, as a list of two texts.
    a.Keywords = test::TextListBlock({u"Red", u"Blue"});
    a.KeywordsSize = uint32_t(a.Keywords->size());
    auto& m = item.Message.emplace();
    m.DisplayTo = "Bob; Carol";
    m.Subject = ItemSubject{0, 0, Txt("Weekly")};
    m.Importance = 5;
    m.SentRepresentingName = "Organizer";
    m.SentRepresentingEmailAddress = "org@example.com";
    // Zero for the last argument, as in every other call of this file.
    WriteItemOfKind(writers, run.Engine, Folder(run), item, 0);

    using test::kAppointment;
    using test::kCommon;
    // Flags 0 here, because a message part without message flags leaves them at zero; the
    // empty-part case below gets 1.
    ExpectedCalls expected = Created("AppointmentItem", "IPM.Appointment", 0);
    // Location is written twice, once under the appointment set and once under the meeting set; a
    // private item puts 0x8506 and three tags; busy 4 becomes 3 and importance 5 becomes 2.
    expected.Named(kAppointment, 0x820D, 0x40, Time("2026-05-04 08:00:00"))
        .Named(kAppointment, 0x820E, 0x40, Time("2026-05-04 09:00:00"))
        .Named(kAppointment, 0x8235, 0x40, Time("2026-05-04 00:00:00"))
        .Named(kAppointment, 0x8236, 0x40, Time("2026-12-28 00:00:00"))
        .Named(kAppointment, 0x8231, 0x3, I4(2))
        .Named(kAppointment, 0x8223, 0xB, "i2:1")
        .Named(kAppointment, 0x8216, 0x102, "bytes:4")
        .Named(kAppointment, 0x8208, 0x1E, T("Room 4"))
        .Named(test::kMeeting, 0x0002, 0x1E, T("Room 4"))
        .Named(kCommon, 0x8506, 0xB, "i2:1")
        .Tag(0x0002000B, "i2:0")
        .Tag(0x002B000B, "i2:1")
        .Tag(0x00360003, I4(2))
        .Named(kAppointment, 0x8205, 0x3, I4(3))  // busy 4 is put as 3
        .Put(0x2D, "bool:true")
        .Named(kCommon, 0x8501, 0x3, I4(15))
        .Named(kAppointment, 0x8241, 0x3, I4(1))
        .Named(kAppointment, 0x8248, 0x1E, T("http://show"))
        .NamedByName(test::kPublicStrings, "Keywords", 0x101E, "texts:[\"Red\",\"Blue\"]")
        .Get(0x4D)
        .On("RecipientCollection")
        .Method(0x65, {T("Bob; Carol")})
        .On("AppointmentItem")
        .Put(0x32, T("org@example.com"))
        .Put(0x0, T("Weekly"))
        .Put(0x1B, I4(2))  // importance 5 is put as 2
        .Tag(0x0C1E001F, T("SMTP"))
        .Tag(0x0C1A001F, T("Organizer"))
        .Tag(0x0064001F, T("SMTP"))
        .Tag(0x0042001F, T("Organizer"))
        .Tag(0x0065001F, T("org@example.com"))
        .Method(0x6);
    // The appointment is counted in its own slot, not in the mail slot.
    EXPECT_EQ(run.Lines(), expected.Lines);
    EXPECT_EQ(run.Engine.Results.WrittenItemCounts[AppointmentSlot], 1u);
}

// A single appointment says it recurs never; without its part an appointment keeps its
// message values only.
TEST(AnsiWriters, AppointmentEdges) {
    {
        RecordedRun run;
        LayoutItemWriters writers(PstFormat::Ansi);
        PstItem item;
        item.Kind = ItemKind::Appointment;
        // The part exists but every field is zero, so each value that is always written shows its
        // default.
        item.Appointment.emplace();
        WriteItemOfKind(writers, run.Engine, Folder(run), item, 0);
        ExpectedCalls expected = Created("AppointmentItem", "IPM.Appointment", 1);
        // Recurrence type 0 and recurring i2:0 are written even though nothing was set, so a
        // single appointment states that it never recurs; busy 0 and reminder false follow.
        expected.Named(test::kAppointment, 0x8231, 0x3, I4(0))
            .Named(test::kAppointment, 0x8223, 0xB, "i2:0")
            .Named(test::kAppointment, 0x8205, 0x3, I4(0))
            .Put(0x2D, "bool:false")
            .Method(0x6);
        EXPECT_EQ(run.Lines(), expected.Lines);
    }
    {
        RecordedRun run;
        LayoutItemWriters writers(PstFormat::Ansi);
        PstItem item;
        item.Kind = ItemKind::Appointment;
        // No appointment part: only the subject and the sender tags, which have empty names,
        // appear.
        item.Message.emplace().Subject = ItemSubject{0, 0, Txt("No part")};
        WriteItemOfKind(writers, run.Engine, Folder(run), item, 0);
        ExpectedCalls expected = Created("AppointmentItem", "IPM.Appointment", 0);
        expected.Put(0x0, T("No part"))
            .Tag(0x0C1E001F, T("SMTP"))
            .Tag(0x0C1A001F, T(""))
            .Tag(0x0064001F, T("SMTP"))
            .Tag(0x0042001F, T(""))
            .Method(0x6);
        EXPECT_EQ(run.Lines(), expected.Lines);
    }
}

TEST(AnsiWriters, TaskPutsInOrder) {
    RecordedRun run;
    LayoutItemWriters writers(PstFormat::Ansi);
    PstItem item;
    item.Kind = ItemKind::Task;
    item.MessageClass = "IPM.Task";
    auto& t = item.Task.emplace();
    // Dates outside 1970 to 2038 are still put, as wall-clock dates of the same day, so a 32-bit
    // time range is not used on this path.
    t.TaskDueDate = UtcFileTime(2040, 2, 29);    // after 2038
    t.TaskStartDate = UtcFileTime(1969, 12, 1);  // before 1970
    t.TaskOwner = "Owner";
    t.TaskStatus = 6;
    t.PercentComplete = 0.75;
    t.TaskEstimatedEffort = 60;
    t.TaskComplete = 1;
    // Values of other parts of a task are also written: the journal part's companies, the contact
    // part's mileage and the appointment part's reminder flag.
    item.Journal.emplace().Companies = test::TextListBlock({u"Doe & Co"});
    item.Journal->CompaniesSize = uint32_t(item.Journal->Companies->size());
    item.Contact.emplace().Mileage = "12 km";
    item.Appointment.emplace().ReminderSet = 1;
    auto& m = item.Message.emplace();
    // Importance 3 is put as 2, as 5 is for appointments.
    m.Importance = 3;
    m.DisplayTo = "Bob";
    m.Subject = ItemSubject{0, 0, Txt("Do it")};
    m.Body = "task body";
    WriteItemOfKind(writers, run.Engine, Folder(run), item, 0);

    ExpectedCalls expected = Created("TaskItem", "IPM.Task", 0);
    // The task's own fields come first through the task object's puts; the To text is put under
    // 0x40 and then method 0x6004002C is called, before subject, body and save.
    expected.Put(0x60040011, test::WallClockDate(2040, 2, 29))
        .Put(0x60040020, test::WallClockDate(1969, 12, 1))
        .Put(0x60040016, T("Owner"))
        .Put(0x60040022, I4(4))   // status 6 is put as 4
        .Put(0x60040019, I4(75))  // 0.75 is 75 per cent
        .Put(0x6004002A, I4(60))
        .Put(0x60040004, "bool:true")
        .Named(test::kCommon, 0x8539, 0x101E, "texts:[\"Doe & Co\"]")
        .Put(0x1F, T("12 km"))
        .Put(0x2D, "bool:true")
        .Put(0x1B, I4(2))
        .Put(0x40, T("Bob"))
        .Method(0x6004002C)
        .Put(0x0, T("Do it"))
        .Put(0xB, T("task body"))
        .Method(0x6);
    EXPECT_EQ(run.Lines(), expected.Lines);
}

TEST(AnsiWriters, ContactPutsTheTableInOrder) {
    RecordedRun run;
    LayoutItemWriters writers(PstFormat::Ansi);
    PstItem item;
    item.Kind = ItemKind::Contact;
    // The class suffix is dropped: the item is created as "IPM.Contact".
    item.MessageClass = "IPM.Contact.Custom";  // written as a plain contact
    auto& c = item.Contact.emplace();
    // One value of each kind of row, in the Part's order of rows.
    c.Account = "acct";                     // 1: by tag only
    c.BusinessAddressCity = "Springfield";  // 6: member, then tag
    c.DisplayName = "Jane Doe";             // 29
    c.Gender = 2;                           // 30: integer
    // A list value with its size, written near the end, after the values of the table.
    c.Lid8056 = test::TextListBlock({u"a@x", u"b@x"});
    c.Lid8056Size = uint32_t(c.Lid8056->size());
    c.Lid8057 = 3;
    c.FlagRequest = "Follow up";                // 73: named
    c.Email1EmailAddress = "jane@example.com";  // 78
    c.Birthday = UtcFileTime(1960, 6, 15, 11);  // 85: before 1970
    c.GivenName = "Jane";                       // 90
    c.Email1OriginalDisplayName = "Jane (jane@example.com)";
    c.ChildrensNames = test::TextListBlock({u"Ann", u"Bob"});
    c.ChildrensNamesSize = uint32_t(c.ChildrensNames->size());
    // As with tasks, other parts feed the contact: the task part's reminder sound and the
    // appointment part's reminder delta.
    item.Task.emplace().ReminderFileParameter = "ding.wav";
    item.Appointment.emplace().ReminderDelta = 30;
    auto& m = item.Message.emplace();
    m.MessageFlags = 1;
    m.SentRepresentingName = "Jane Doe";
    m.Subject = ItemSubject{0, 0, Txt("Jane Doe")};
    // The upper-case extension is kept in the temporary file name below.
    item.Attachments.push_back(FileAttachment("ContactPicture.JPG", "\xFF\xD8 picture \xFF\xD9"));
    WriteItemOfKind(writers, run.Engine, Folder(run), item, 0);

    using test::kAddress;
    // Flags 1 come from the message flags of the part. Table rows come in the order of their row
    // numbers, a row with a member put then adds its tag, and the rows without a table number
    // follow, then the reminder values, the sender name tags and the picture.
    ExpectedCalls expected = Created("ContactItem", "IPM.Contact", 1);
    expected.Tag(0x3A00001E, T("acct"))
        .Put(0x6004000E, T("Springfield"))
        .Tag(0x3A27001E, T("Springfield"))
        .Put(0x6004004B, T("Jane Doe"))
        .Put(0x60040054, I4(2))
        .Named(test::kCommon, 0x8530, 0x1E, T("Follow up"))
        .Put(0x60040035, T("jane@example.com"))
        .Put(0x60040008, Date("1960-06-15 11:00:00"))
        .Put(0x6004004D, T("Jane"))
        .Named(kAddress, 0x8084, 0x1E, T("Jane (jane@example.com)"))
        .Tag(0x3A58101E, "texts:[\"Ann\",\"Bob\"]")
        .Named(kAddress, 0x8056, 0x101E, "texts:[\"a@x\",\"b@x\"]")
        .Named(kAddress, 0x8057, 0x3, I4(3))
        .Put(0x2E, T("ding.wav"))
        .Named(test::kCommon, 0x8501, 0x3, I4(30))
        .Tag(0x0C1A001E, T("Jane Doe"))
        .Tag(0x0042001E, T("Jane Doe"))
        .Get(0x49)
        // The picture becomes the contact's picture, not a second attachment.
        .Method(0x600400E0, {T("TMP/0ContactPicture.JPG")})
        .Put(0x0, T("Jane Doe"))
        .Method(0x6);
    // The picture reaches the contact through a method with a temporary path, and no attachment
    // add is logged for it.
    EXPECT_EQ(run.Lines(), expected.Lines);
    EXPECT_EQ(run.Engine.Results.SourceItemCounts[ContactSlot], 1);
    EXPECT_EQ(run.Engine.Results.WrittenItemCounts[ContactSlot], 1u);
    // The temporary picture file is gone once the item is written.
    EXPECT_TRUE(run.LeftoverFiles().empty());
}

TEST(AnsiWriters, JournalPutsInOrder) {
    RecordedRun run;
    LayoutItemWriters writers(PstFormat::Ansi);
    PstItem item;
    item.Kind = ItemKind::Journal;
    // Written as "IPM.Activity"; the suffix is dropped as for contacts.
    item.MessageClass = "IPM.Activity.Custom";
    auto& j = item.Journal.emplace();
    j.LogStart = UtcFileTime(2026, 2, 2, 14);
    j.LogEnd = UtcFileTime(2026, 2, 2, 14, 20);
    j.LogDuration = 20;
    j.LogType = "Phone call";
    // The appointment part's private flag gives the same four values it gives an appointment.
    item.Appointment.emplace().Private = 1;
    item.Message.emplace().Keywords = test::TextListBlock({u"Work"});
    item.Message->KeywordsSize = uint32_t(item.Message->Keywords->size());
    WriteItemOfKind(writers, run.Engine, Folder(run), item, 0);

    using test::kLog;
    // Log start, end, duration and type are named values of the log set; the type text is written
    // twice, under 0x8700 and 0x8712.
    ExpectedCalls expected = Created("JournalItem", "IPM.Activity", 0);
    expected.Named(kLog, 0x8706, 0x40, Time("2026-02-02 14:00:00"))
        .Named(kLog, 0x8708, 0x40, Time("2026-02-02 14:20:00"))
        .Named(kLog, 0x8707, 0x3, I4(20))
        .Named(kLog, 0x8700, 0x1E, T("Phone call"))
        .Named(kLog, 0x8712, 0x1E, T("Phone call"))
        .Named(test::kCommon, 0x8506, 0xB, "i2:1")
        .Tag(0x0002000B, "i2:0")
        .Tag(0x002B000B, "i2:1")
        .Tag(0x00360003, I4(2))
        .NamedByName(test::kPublicStrings, "Keywords", 0x101E, "texts:[\"Work\"]")
        .Method(0x6);
    EXPECT_EQ(run.Lines(), expected.Lines);
}

// Every colour is written, blue (0) too; one past white is white.
TEST(AnsiWriters, StickyNoteColours) {
    // 0 is the lowest colour, 3 lies inside the range and 9 lies above it.
    for (int32_t colour : {0, 3, 9}) {
        RecordedRun run;
        LayoutItemWriters writers(PstFormat::Ansi);
        PstItem item;
        item.Kind = ItemKind::StickyNote;
        // The second and third values show up as puts 0x60040002 and 0x60040000, in that order.
        item.StickyNote.emplace() = {colour, 166, 200, 0, 0};
        item.LastModificationTime = UtcFileTime(2026, 1, 5, 12);
        auto& m = item.Message.emplace();
        m.Subject = ItemSubject{0, 0, Txt("Note")};
        m.Body = "Note";
        WriteItemOfKind(writers, run.Engine, Folder(run), item, 0);
        ExpectedCalls expected = Created("NoteItem", "IPM.StickyNote", 0);
        // The colour is clamped: 9 is put as 4, while 0 and 3 stay as they are.
        expected.Put(0x60040008, I4(std::min(colour, 4)))
            .Put(0x60040002, I4(166))
            .Put(0x60040000, I4(200))
            .Put(0x0, T("Note"))
            .Put(0xB, T("Note"))
            .Tag(0x30080040, Time("2026-01-05 12:00:00"))
            .Method(0x6);
        EXPECT_EQ(run.Lines(), expected.Lines) << colour;
    }
}

// A refused call abandons its item, or only its part: the counters count what was saved, the
// log says what was lost, and no attachment file stays behind.
TEST(AnsiWriters, RefusedCalls) {
    // One case per kind and per step that can be refused: the item's creation, a put, an
    // attachment's add and the save.
    struct Case {
        const char* Name;
        std::function<PstItem()> Make;
        int Slot;
        const char* Refused;  // the first recorded line that starts so is refused
        bool Written;
    };
    auto mail = [] {
        PstItem item = Mail();
        item.Message->Keywords = test::TextListBlock({u"Red"});
        item.Message->KeywordsSize = uint32_t(item.Message->Keywords->size());
        return item;
    };
    auto appointment = [] {
        PstItem item = Mail();
        item.Kind = ItemKind::Appointment;
        item.MessageClass = "IPM.Appointment";
        item.Appointment.emplace().AppointmentStartWhole = UtcFileTime(2026, 1, 1);
        return item;
    };
    auto task = [] {
        PstItem item = Mail();
        item.Kind = ItemKind::Task;
        item.MessageClass = "IPM.Task";
        item.Journal.emplace().Companies = test::TextListBlock({u"Co"});
        item.Journal->CompaniesSize = uint32_t(item.Journal->Companies->size());
        return item;
    };
    auto contact = [] {
        PstItem item = Mail();
        item.Kind = ItemKind::Contact;
        item.Contact.emplace().FlagRequest = "Call";
        return item;
    };
    auto journal = [] {
        PstItem item = Mail();
        item.Kind = ItemKind::Journal;
        item.Journal.emplace().LogType = "Call";
        return item;
    };
    auto note = [] {
        PstItem item = Mail();
        item.Kind = ItemKind::StickyNote;
        item.Message->Keywords = test::TextListBlock({u"Red"});
        item.Message->KeywordsSize = uint32_t(item.Message->Keywords->size());
        return item;
    };
    const std::vector<Case> cases = {
        {"mail add", mail, MailSlot, "ItemCollection method 0x4", false},
        {"mail named put", Mail, MailSlot, "MailItem put 0x0 ", true},
        {"mail attachment add", mail, MailSlot, "AttachmentCollection method 0x65", true},
        {"mail save", mail, MailSlot, "MailItem method 0x6 ", false},
        {"appointment add", appointment, AppointmentSlot, "ItemCollection method 0x4", false},
        {"appointment named put", appointment, AppointmentSlot, "AppointmentItem method 0x2 ",
         true},
        {"appointment attachment add", appointment, AppointmentSlot,
         "AttachmentCollection method 0x65", true},
        {"appointment save", appointment, AppointmentSlot, "AppointmentItem method 0x6 ", false},
        {"task add", task, TaskSlot, "ItemCollection method 0x4", false},
        {"task named put", task, TaskSlot, "TaskItem method 0x2 ", true},
        {"task attachment add", task, TaskSlot, "AttachmentCollection method 0x65", true},
        {"task save", task, TaskSlot, "TaskItem method 0x6 ", false},
        {"contact add", contact, ContactSlot, "ItemCollection method 0x4", false},
        {"contact named put", contact, ContactSlot, "ContactItem method 0x2 ", true},
        {"contact attachment add", contact, ContactSlot, "AttachmentCollection method 0x65", true},
        {"contact save", contact, ContactSlot, "ContactItem method 0x6 ", false},
        {"journal add", journal, JournalSlot, "ItemCollection method 0x4", false},
        {"journal named put", journal, JournalSlot, "JournalItem method 0x2 ", true},
        {"journal attachment add", journal, JournalSlot, "AttachmentCollection method 0x65", true},
        {"journal save", journal, JournalSlot, "JournalItem method 0x6 ", false},
        {"note add", note, StickyNoteSlot, "ItemCollection method 0x4", false},
        {"note named put", note, StickyNoteSlot, "NoteItem method 0x2 ", true},
        {"note save", note, StickyNoteSlot, "NoteItem method 0x6 ", false},
    };
    // Each case runs twice: a dry run finds the index of the call to refuse and a second run
    // refuses exactly that call.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        size_t refused = 0;
        {
            RecordedRun dry;
            LayoutItemWriters writers(PstFormat::Ansi);
            PstItem item = c.Make();
            WriteItemOfKind(writers, dry.Engine, Folder(dry), item, 0);
            const auto lines = dry.Lines();
            while (refused < lines.size() && lines[refused].rfind(c.Refused, 0) != 0) ++refused;
            // Prefixes end with a space where needed, so "TaskItem method 0x6 " does not match the
            // earlier "TaskItem method 0x6004002C".
            ASSERT_LT(refused, lines.size()) << "no call " << c.Refused;
        }
        RecordedRun run;
        LayoutItemWriters writers(PstFormat::Ansi);
        // The refusal is set by the index found in the dry run, so both runs must make the same
        // calls up to that point.
        run.Recorder->RefuseCall(refused);
        PstItem item = c.Make();
        WriteItemOfKind(writers, run.Engine, Folder(run), item, 0);
        EXPECT_EQ(run.Engine.Results.WrittenItemCounts[c.Slot], c.Written ? 1u : 0u);
        // Only a written mail sends the frame message, as in MailPutsInOrder; no other kind sends
        // one here, written or not.
        EXPECT_EQ(run.Ui.Messages().size(), c.Slot == MailSlot && c.Written ? 1u : 0u);
        const std::string log = c.Written ? "Item written incompletely: " : "Item not written: ";
        // A refused put or attachment still saves the item and logs it as incomplete; a refused
        // creation or save logs it as not written.
        EXPECT_EQ(run.LossLines().rfind(log, 0), 0u) << run.LossLines();
        EXPECT_TRUE(run.LeftoverFiles().empty());
    }
}

// The filters look at top-level items; a held copy follows its parent: attached when the
// parent is written, deleted when it is not.
TEST(AnsiWriters, HeldCopiesFollowTheirParent) {
    for (bool parentPasses : {true, false}) {
        SCOPED_TRACE(parentPasses);
        RecordedRun run;
        LayoutItemWriters writers(PstFormat::Ansi);
        // The range end is 2025-03-31 when the parent should fail, before the start, so the
        // parent's date falls outside it.
        run.Frame.Job.ItemFilterActive = true;
        run.Frame.Job.Mode = SplitMode::Date;
        run.Frame.Job.DateBetween = true;
        run.Frame.Job.DateRangeStart = test::LocalUnix(2026, 3, 1);
        run.Frame.Job.DateRangeEnd = test::LocalUnix(parentPasses ? 2026 : 2025, 3, 31);
        // Held copies are kept in this folder until attached or dropped.
        run.Engine.Output.DeletedItemsFolder = Folder(run);
        // Every MailItem fetch of property 0x0 answers "Held", which is the name each embedded
        // item is attached under.
        run.Recorder->SetResult("MailItem", 0x0, pststore::CallKind::Get, std::string("Held"));
        EmbeddedMessageWriter sink(run.Engine, writers);

        // Its 2001 date lies outside the range, yet the held copy is not filtered.
        PstItem appointment;  // dated outside the range: a held copy is not filtered
        appointment.Kind = ItemKind::Appointment;
        appointment.Appointment.emplace().AppointmentStartWhole = UtcFileTime(2001, 1, 1);
        PstItem inner = Mail();
        inner.Attachments.clear();
        // The outer mail's embedded item is an empty one; the inner mail stands for it once held.
        inner.Attachments.emplace_back().EmbeddedMessage = std::make_unique<PstItem>();
        PstItem outer = Mail();
        outer.Attachments.clear();
        outer.Attachments.emplace_back().EmbeddedMessage = std::make_unique<PstItem>();
        // The reader hands them over deepest first, each before the item that holds it.
        inner.Attachments[0].EmbeddedMessage.reset(&appointment);
        // Deepest first: the appointment is handed over before the mail that holds it.
        sink.WriteEmbeddedMessage(appointment);
        sink.WriteEmbeddedMessage(inner);
        // The inner mail's pointer was to the stack appointment; release hands it back so the
        // unique_ptr never deletes that stack object.
        inner.Attachments[0].EmbeddedMessage.release();
        // Written last, the outer mail is the only top-level item and the only one the date filter
        // tests.
        WriteItemOfKind(writers, run.Engine, Folder(run), outer, 0);

        const auto lines = run.Lines();
        const auto count = [&lines](const std::string& line) {
            return std::count(lines.begin(), lines.end(), line);
        };
        // The appointment is attached to the mail that holds it, that mail to the outer one.
        EXPECT_EQ(count("AttachmentCollection method 0x65 (object, i4:5, i4:1, text:\"Held\")"),
                  parentPasses ? 2 : 1);
        // Every held copy leaves "Deleted Items": attached ones after their attachment.
        EXPECT_EQ(count("MailItem method 0x37 (i4:0)"), 2);
        // Held copies are not counted as source items; only the outer mail is, once.
        EXPECT_EQ(run.Engine.Results.WrittenItemCounts[MailSlot], parentPasses ? 1u : 0u);
        EXPECT_EQ(run.Engine.Results.SourceItemCounts[MailSlot], 1);
        // Nothing stays held after the top-level item is done, written or not.
        EXPECT_TRUE(run.Engine.Item.AttachedMails.empty());
    }
}

// The date filter takes every time's local day, the start of an all-day appointment too.
TEST(AnsiWriters, DateFilterTakesLocalDays) {
    // Tokyo is east of UTC, so a local midnight there falls on the previous UTC day and only a
    // local-day test keeps the first case.
    test::PinnedZone east("Asia/Tokyo");
    struct Case {
        uint64_t Start;
        bool Written;
    } cases[] = {
        {test::LocalFileTime(2026, 3, 1), true},  // an all-day appointment's start
        {test::LocalFileTime(2026, 3, 31, 23, 59, 59), true},
        {test::LocalFileTime(2026, 4, 1), false},
        {test::LocalFileTime(2026, 2, 28, 23, 59, 59), false},
    };
    // The range includes its first and last local days whole; a second before or after them is
    // excluded.
    for (const Case& c : cases) {
        RecordedRun run;
        LayoutItemWriters writers(PstFormat::Ansi);
        run.Frame.Job.ItemFilterActive = true;
        run.Frame.Job.Mode = SplitMode::Date;
        run.Frame.Job.DateBetween = true;
        run.Frame.Job.DateRangeStart = test::LocalUnix(2026, 3, 1);
        run.Frame.Job.DateRangeEnd = test::LocalUnix(2026, 3, 31);
        PstItem item;
        item.Kind = ItemKind::Appointment;
        item.Appointment.emplace().AppointmentStartWhole = c.Start;
        WriteItemOfKind(writers, run.Engine, Folder(run), item, 0);
        EXPECT_EQ(run.Engine.Results.WrittenItemCounts[AppointmentSlot], c.Written ? 1u : 0u)
            << c.Start;
        // The source count is raised whether or not the filter lets the item through.
        EXPECT_EQ(run.Engine.Results.SourceItemCounts[AppointmentSlot], 1);
    }
}

// In a mail-ID split a recipient row is tested by its display name only.
TEST(AnsiWriters, MailIdFilterTestsRowsByName) {
    for (const char* chosen : {"bob", "bob@example.com"}) {
        RecordedRun run;
        LayoutItemWriters writers(PstFormat::Ansi);
        run.Frame.Job.ItemFilterActive = true;
        run.Frame.Job.Mode = SplitMode::MailId;
        run.Frame.Job.SelectedMailIds = {chosen};
        PstItem item = Mail();
        // Clearing the Cc text and the sender name leaves nothing else that "bob" could match
        // through them.
        item.Message->DisplayCc.reset();
        item.Message->SentRepresentingName.reset();
        WriteItemOfKind(writers, run.Engine, Folder(run), item, 0);
        // Only the name selection writes the mail; the address selection leaves the slot at zero.
        EXPECT_EQ(run.Engine.Results.WrittenItemCounts[MailSlot],
                  std::string(chosen) == "bob" ? 1u : 0u);
    }
}

}  // namespace
}  // namespace pelmora
