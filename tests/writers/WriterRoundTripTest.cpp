// Items of every kind written by the writers into a real store, read back by pffexport and
// readpst. Each expected transformation is written down where it is checked.
#include <gtest/gtest.h>

#include <cstring>

#include "pststore/ReaderOutputs.h"
#include "pststore/RtfCompressor.h"
#include "writers/StoreRoundTrip.h"
#include "writers/WriterDates.h"
#include "writers/WriterTestSupport.h"

namespace pelmora {
namespace {

using namespace test;
using pststore::test::ParseItemValues;

// Copies the bytes as they are, with no terminator, so \x escapes in the literal reach the item
// unchanged.
std::vector<uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

// Follows each byte with a zero byte, giving UTF-16LE only for ASCII input, e.g. "ab" becomes
// a,0,b,0.
std::string Utf16(std::string_view ascii) {
    std::string units;
    for (char c : ascii) units += std::string{c, '\0'};
    return units;
}

// Little-endian, the byte order the expected property values are compared in, e.g. 30 becomes 1E
// 00 00 00.
std::string Le32(uint32_t value) {
    return {char(value), char(value >> 8), char(value >> 16), char(value >> 24)};
}
// The low 32 bits come first, giving the eight little-endian bytes of a FILETIME.
std::string FileTimeBytes(uint64_t time) {
    return Le32(uint32_t(time)) + Le32(uint32_t(time >> 32));
}

// Substring test, used where an export file holds more lines than the test pins down.
bool Holds(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// Every row is SMTP. Types 1, 2 and 3 come back as To, CC and BCC in the Recipients.txt check
// below.
ItemRecipient Row(int32_t type, const char* name, const char* address) {
    ItemRecipient row;
    row.RecipientType = type;
    row.DisplayName = name;
    row.EmailAddress = address;
    row.AddressType = "SMTP";
    return row;
}

ItemAttachment File(const std::string& name, std::vector<uint8_t> data) {
    ItemAttachment attachment;
    attachment.LongFileName = name;
    // The size is read before the vector is moved out of data.
    attachment.DataSize = uint32_t(data.size());
    attachment.Data = std::move(data);
    attachment.AttachMethod = 1;
    return attachment;
}

// Returned on the heap so it can be moved into an attachment's EmbeddedMessage.
std::unique_ptr<PstItem> SimpleMail(const std::string& subject, const std::string& body) {
    auto item = std::make_unique<PstItem>();
    item->Kind = ItemKind::Mail;
    item->MessageClass = "IPM.Note";
    auto& message = item->Message.emplace();
    message.MessageFlags = 1;
    message.Subject = ItemSubject{0, 0, subject};
    message.Body = body;
    return item;
}

// 9 MB of varied bytes.
std::vector<uint8_t> LargeData() {
    // 9u << 20 is 9,437,184 bytes. A fixed seed gives the same data in every run, and taking bits
    // 16 to 23 avoids the short cycles of a linear congruential generator's low bits.
    std::vector<uint8_t> data(9u << 20);
    uint32_t state = 12345;
    for (auto& byte : data) {
        state = state * 1103515245 + 12345;
        byte = uint8_t(state >> 16);
    }
    return data;
}

TEST(WriterRoundTrip, EveryKindReadsBackInPffexportAndReadpst) {
    // Expected times below are the UTC values written, so any conversion to local time would show
    // up as a nine-hour shift.
    PinnedZone zone("Asia/Tokyo");
    StoreRoundTrip run;
    // Later steps need the store, so the test stops here if it could not be set up.
    ASSERT_TRUE(run.Ready());

    // A mail with rows of every type, three bodies, small, large, equal and long-named
    // attachments, and a mail embedded two levels deep.
    const uint64_t submit = UtcFileTime(2024, 5, 10, 8, 0, 0);
    // 246 characters plus ".txt" make 250.
    const std::string longName = std::string(246, 'n') + ".txt";  // 250 bytes
    const std::string html =
        "<html><head><meta charset=iso-8859-1></head><body>Gr\xFC\xDF"
        "e</body></html>";
    // Kept as one copy so the exported 7_large.bin can be compared against it.
    const auto large = LargeData();
    {
        auto outer = SimpleMail(
            "Quarterly \xC3\xBC"
            "ber alles",
            "Plain body \xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E");
        auto& message = *outer->Message;
        // The size field must follow the compressed output. The export is expected to give back
        // the source text plus a zero.
        message.RtfCompressed = pststore::CompressRtf("{\\rtf1\\ansi RTF body}");
        message.RtfCompressedSize = uint32_t(message.RtfCompressed->size());
        message.BodyHtml = Bytes(html);
        message.SentRepresentingName = "Carol Sender";
        message.SentRepresentingEmailAddress = "carol@example.org";
        message.SentRepresentingAddressType = "SMTP";
        message.ClientSubmitTime = submit;
        // 50,000,000 ticks of 100 ns are 5 seconds, read back as 08:00:05.
        message.MessageDeliveryTime = submit + 50'000'000;
        // A 1965 instant lies before the Unix epoch and goes through negative Unix seconds.
        outer->CreationTime = UtcFileTime(1965, 4, 12, 1, 2, 3);
        outer->Recipients = {Row(1, "Ann Smith", "ann@example.org"),
                             Row(2, "Bob Jones", "bob@example.org"),
                             Row(3, "Hidden Bee", "bee@example.org")};
        outer->Attachments.push_back(File("one.bin", {0x01}));
        outer->Attachments.push_back(File("ten.bin", Bytes("0123456789")));
        outer->Attachments.push_back(File("eleven.bin", Bytes("0123456789A")));
        outer->Attachments.push_back(File("same.txt", Bytes("first same")));
        outer->Attachments.push_back(File("same.txt", Bytes("second same")));
        outer->Attachments.push_back(File(longName, Bytes("long name")));
        outer->Attachments.push_back(File("large.bin", large));
        auto middle = SimpleMail("Middle level", "middle body");
        auto inner = SimpleMail("Inner level", "inner body");
        // The reader decodes depth first and hands each message over as it is done.
        run.Sink.WriteEmbeddedMessage(*inner);
        middle->Attachments.emplace_back().EmbeddedMessage = std::move(inner);
        run.Sink.WriteEmbeddedMessage(*middle);
        outer->Attachments.emplace_back().EmbeddedMessage = std::move(middle);
        WriteItemOfKind(run.Writers, run.Engine, FolderDispatch(), *outer, 0);
    }

    // Texts the reader decoded from CP932 and CP1252 sources arrive as UTF-8 and stay as they are.
    {
        auto japanese = SimpleMail(
            "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E Non Unicode "
            "\xE3\x82\xBF\xE3\x82\xA4\xE3\x83\x88\xE3\x83\xAB",
            "\xE6\x9C\xAC\xE6\x96\x87");
        // Its subject has no prefix, and the stored bytes are checked below.
        WriteItemOfKind(run.Writers, run.Engine, FolderDispatch(), *japanese, 0);
        auto western = SimpleMail(
            "Gr\xC3\xBC\xC3\x9F"
            "e aus K\xC3\xB6ln",
            "\xE2\x82\xAC 5");
        WriteItemOfKind(run.Writers, run.Engine, FolderDispatch(), *western, 0);
    }
    // A recurring appointment with attendees and an exception (kept as its embedded message).
    const uint64_t start = UtcFileTime(2024, 7, 2, 8, 0, 0);
    {
        // Items written after this call land in Calendar until the next Into.
        run.Into("Calendar");
        PstItem item;
        item.Kind = ItemKind::Appointment;
        item.MessageClass = "IPM.Appointment";
        auto& part = item.Appointment.emplace();
        part.AppointmentStartWhole = start;
        // The export is expected to show 09:30.
        part.AppointmentEndWhole = start + 5400ULL * 10'000'000;  // 90 minutes
        part.Recurring = 1;
        part.RecurrenceType = 1;
        // These bytes are compared verbatim under 8216, and the size field must equal the vector's
        // 6 bytes.
        part.AppointmentRecur = std::vector<uint8_t>{0x04, 0x30, 0x04, 0x30, 0x0B, 0x20};
        part.AppointmentRecurSize = 6;
        part.Location = "Room 4";
        part.ReminderSet = 1;
        part.ReminderDelta = 15;
        part.BusyStatus = 2;
        auto& message = item.Message.emplace();
        message.MessageFlags = 1;
        message.Importance = 1;
        message.HasImportance = true;
        message.Subject = ItemSubject{0, 0, "Planning"};
        item.Recipients = {Row(1, "Ann Smith", "ann@example.org"),
                           Row(2, "Bob Jones", "bob@example.org")};
        auto exception = std::make_unique<PstItem>();
        exception->Kind = ItemKind::Other;
        exception->MessageClass = "IPM.OLE.CLASS.{00061055-0000-0000-C000-000000000046}";
        exception->Message.emplace().Subject = ItemSubject{0, 0, "Planning (moved)"};
        run.Sink.WriteEmbeddedMessage(*exception);
        // The exception reaches the sink before it is moved, like the embedded mails above.
        item.Attachments.emplace_back().EmbeddedMessage = std::move(exception);
        WriteItemOfKind(run.Writers, run.Engine, FolderDispatch(), item, 0);
    }
    // A contact with its fields, a picture and a 1965 birthday.
    const auto picture = Bytes("\xFF\xD8\xFF\xE0 not quite a JPEG");
    {
        run.Into("Contacts");
        PstItem item;
        item.Kind = ItemKind::Contact;
        auto& contact = item.Contact.emplace();
        contact.GivenName = "Ann";
        contact.Surname = "Smith";
        contact.DisplayName = "Ann Smith";
        contact.CompanyName = "Example Ltd";
        contact.BusinessTelephoneNumber = "+49 30 1234567";
        contact.Email1EmailAddress = "ann@example.org";
        contact.Email1AddressType = "SMTP";
        contact.Email1DisplayName = "Ann Smith (ann@example.org)";
        // Midnight UTC, which readpst is expected to show as BDAY 1965-04-12T00:00:00Z.
        contact.Birthday = UtcFileTime(1965, 4, 12);
        contact.WorkAddressPostalCode = "10115";
        auto& message = item.Message.emplace();
        message.MessageFlags = 1;
        message.Subject = ItemSubject{0, 0, "Ann Smith"};
        item.Attachments.push_back(File("ContactPicture.jpg", picture));
        WriteItemOfKind(run.Writers, run.Engine, FolderDispatch(), item, 0);
    }
    // A task due after 2038 and one due "never" (4501), a journal entry, notes of every colour.
    {
        run.Into("Tasks");
        // 2040 lies past the 2038 limit of signed 32-bit Unix seconds. kNoDateFileTime is expected
        // not to be written at all.
        for (uint64_t due : {UtcFileTime(2040, 1, 31), kNoDateFileTime}) {
            PstItem item;
            item.Kind = ItemKind::Task;
            item.MessageClass = "IPM.Task";
            auto& task = item.Task.emplace();
            task.TaskDueDate = due;
            task.TaskStatus = 1;
            task.PercentComplete = 0.25;
            task.TaskOwner = "Ann Smith";
            item.Message.emplace().Subject =
                ItemSubject{0, 0, due == kNoDateFileTime ? "Someday" : "After 2038"};
            WriteItemOfKind(run.Writers, run.Engine, FolderDispatch(), item, 0);
        }
        run.Into("Journal");
        PstItem entry;
        entry.Kind = ItemKind::Journal;
        auto& journal = entry.Journal.emplace();
        journal.LogStart = UtcFileTime(2024, 2, 1, 9, 15, 30);
        journal.LogEnd = UtcFileTime(2024, 2, 1, 9, 45, 30);
        journal.LogDuration = 30;
        journal.LogType = "Phone call";
        entry.Message.emplace().Subject = ItemSubject{0, 0, "Call with Ann"};
        WriteItemOfKind(run.Writers, run.Engine, FolderDispatch(), entry, 0);
        run.Into("Notes");
        // Colour 0 is included because a zero value could be mistaken for unset.
        for (int32_t colour = 0; colour <= 4; ++colour) {
            PstItem note;
            note.Kind = ItemKind::StickyNote;
            note.StickyNote.emplace().NoteColor = colour;
            note.StickyNote->NoteWidth = 200;
            note.Message.emplace().Body = "note " + std::to_string(colour);
            WriteItemOfKind(run.Writers, run.Engine, FolderDispatch(), note, 0);
        }
    }
    // A distribution list with a member of each stored form.
    {
        run.Into("Contacts");
        PstItem list;
        list.Kind = ItemKind::DistList;
        list.MemberList.emplace();
        // One member goes in each list, the second with a non-ASCII name.
        list.MemberList->WideMembers.push_back({"Ann Smith", "SMTP", "ann@example.org"});
        list.MemberList->Members.push_back({"J\xC3\xBCrgen", "SMTP", "juergen@example.org"});
        list.Message.emplace().Subject = ItemSubject{0, 0, "Project team"};
        WriteItemOfKind(run.Writers, run.Engine, FolderDispatch(), list, 0);
    }

    std::string log;
    // The store must close before the exports are read, and the log is printed if it does not.
    ASSERT_TRUE(run.Close(&log)) << log;
    EXPECT_EQ(run.Engine.Results.LossNotes, std::vector<std::string>{});
    EXPECT_TRUE(std::filesystem::is_empty(run.Scratch / "tmp")) << "no temporary file stays";
    // The counts match the items above: 3 mails, 1 appointment, 1 contact, 1 journal entry, 5
    // notes, 2 tasks and 1 list.
    EXPECT_EQ(run.Engine.Results.WrittenItemCounts, (std::array<uint32_t, 7>{3, 1, 1, 1, 5, 2, 1}));

    const auto pff = run.Pffexport();
    // A missing path yields an empty string instead of throwing, so it fails only the comparison.
    const auto file = [&pff](const std::string& path) {
        return pff.count(path) ? pff.at(path) : std::string();
    };
    for (const auto& [path, text] : pff) {
        // Only the folder's own ItemValues.txt may stay; any exported item under Deleted Items
        // fails.
        EXPECT_TRUE(!Holds(path, "Deleted Items/") || path == "Deleted Items/ItemValues.txt")
            << "held copies are deleted once attached: " << path;
    }

    // The mail: header values (the sender text is name<address>, as the sender's display).
    const std::string mail = "Inbox/Message00001/";
    // 08:00:00 is the UTC value written, not Tokyo local time.
    for (const char* part :
         {"Client submit time:\t\t\tMay 10, 2024 08:00:00",
          "Delivery time:\t\t\t\tMay 10, 2024 08:00:05",
          "Creation time:\t\t\t\tApr 12, 1965 01:02:03",
          "Subject:\t\t\t\tQuarterly \xC3\xBC"
          "ber alles",
          "Sender name:\t\t\t\tCarol Sender<carol@example.org>",
          "Sent representing email address:\tcarol@example.org", "(Read, Has attachments)"}) {
        EXPECT_TRUE(Holds(file(mail + "OutlookHeaders.txt"), part)) << part;
    }
    // An exact match pins the row order and the mapping of types 1, 2 and 3 to To, CC and BCC.
    EXPECT_EQ(file(mail + "Recipients.txt"),
              "Display name:\t\tAnn Smith\nRecipient display name:\tAnn Smith\nEmail "
              "address:\t\tann@example.org\nAddress "
              "type:\t\tSMTP\nRecipient type:\t\tTo\n\n"
              "Display name:\t\tBob Jones\nRecipient display name:\tBob Jones\nEmail "
              "address:\t\tbob@example.org\nAddress "
              "type:\t\tSMTP\nRecipient type:\t\tCC\n\n"
              "Display name:\t\tHidden Bee\nRecipient display name:\tHidden Bee\nEmail "
              "address:\t\tbee@example.org\nAddress "
              "type:\t\tSMTP\nRecipient type:\t\tBCC\n\n");
    // All three bodies; pffexport writes the RTF with its terminating zero, the HTML as stored.
    EXPECT_EQ(file(mail + "Message.txt"), "Plain body \xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E");
    EXPECT_EQ(file(mail + "Message.rtf"), std::string("{\\rtf1\\ansi RTF body}") + '\0');
    EXPECT_EQ(file(mail + "Message.html"), html);
    const auto mailValues = ParseItemValues(file(mail + "ItemValues.txt"));
    // The HTML's meta tag declares iso-8859-1, whose Windows code page is 28591, expected as four
    // little-endian bytes.
    EXPECT_EQ(mailValues.count("3fde") ? mailValues.at("3fde").Bytes : "", Le32(28591))
        << "the HTML's own code page";
    // Every attachment, the smallest ones and equal names included, byte for byte.
    EXPECT_EQ(file(mail + "Attachments/1_one.bin"), "\x01");
    EXPECT_EQ(file(mail + "Attachments/2_ten.bin"), "0123456789");
    EXPECT_EQ(file(mail + "Attachments/3_eleven.bin"), "0123456789A");
    EXPECT_EQ(file(mail + "Attachments/4_same.txt"), "first same");
    EXPECT_EQ(file(mail + "Attachments/5_same.txt"), "second same");
    EXPECT_EQ(file(mail + "Attachments/6_" + longName), "long name") << "the 250-byte name is kept";
    // With EXPECT_TRUE a mismatch reports only the expression, not both 9 MB strings.
    EXPECT_TRUE(file(mail + "Attachments/7_large.bin") == std::string(large.begin(), large.end()));
    // The embedded mail is the eighth attachment, hence Attachment00008.
    const std::string middle = mail + "Attachments/Attachment00008/Message00001/";
    EXPECT_TRUE(Holds(file(middle + "OutlookHeaders.txt"), "Subject:\t\t\t\tMiddle level"));
    EXPECT_EQ(file(middle + "Message.txt"), "middle body");
    const std::string inner = middle + "Attachments/Attachment00001/Message00001/";
    EXPECT_TRUE(Holds(file(inner + "OutlookHeaders.txt"), "Subject:\t\t\t\tInner level"))
        << "two levels deep";
    EXPECT_EQ(file(inner + "Message.txt"), "inner body");

    // The stored subject is the whole text in UTF-16 after the marker of its prefix's length
    // (none here), as the mail program stores it...
    const auto japaneseValues = ParseItemValues(file("Inbox/Message00002/ItemValues.txt"));
    // The expected value is the four-byte marker, the three CJK characters in UTF-16LE, the ASCII
    // part, then the final four characters in UTF-16LE.
    EXPECT_EQ(japaneseValues.count("37") ? japaneseValues.at("37").Bytes : "",
              std::string("\x01\x00\x01\x00\xE5\x65\x2C\x67\x9E\x8A", 10) + Utf16(" Non Unicode ") +
                  std::string("\xBF\x30\xA4\x30\xC8\x30\xEB\x30", 8));
    // ...so that pffexport shows it whole, its first character too.
    EXPECT_TRUE(Holds(file("Inbox/Message00002/OutlookHeaders.txt"),
                      "Subject:\t\t\t\t\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E Non Unicode"));
    // The body decoded from CP932 stays the same UTF-8 bytes.
    EXPECT_EQ(file("Inbox/Message00002/Message.txt"), "\xE6\x9C\xAC\xE6\x96\x87");
    EXPECT_TRUE(Holds(file("Inbox/Message00003/OutlookHeaders.txt"),
                      "Subject:\t\t\t\tGr\xC3\xBC\xC3\x9F"
                      "e aus K\xC3\xB6ln"));
    EXPECT_EQ(file("Inbox/Message00003/Message.txt"), "\xE2\x82\xAC 5");

    // The appointment: times as instants, the recurrence, the reminder, the attendees and the
    // exception as an embedded message.
    const std::string event = "Calendar/Appointment00001/";
    for (const char* part :
         {"Start time:\t\t\t\tJul 02, 2024 08:00:00", "End time:\t\t\t\tJul 02, 2024 09:30:00",
          "Location:\t\t\t\tRoom 4", "Is a reminder:\t\t\t\tyes"}) {
        // 08:00 plus 90 minutes gives the 09:30 end time.
        EXPECT_TRUE(Holds(file(event + "Appointment.txt"), part)) << part;
    }
    const auto eventValues = ParseItemValues(file(event + "ItemValues.txt"));
    EXPECT_EQ(eventValues.count("8216") ? eventValues.at("8216").Bytes : "",
              std::string("\x04\x30\x04\x30\x0B\x20", 6));
    // The Recurring value of 1, as a single byte.
    EXPECT_EQ(eventValues.count("8223") ? eventValues.at("8223").Bytes : "",
              std::string("\x01", 1));
    // 15 × 600,000,000 ticks is 9,000,000,000 ticks, or 900 seconds, so the expected instant is 15
    // minutes before the 08:00 start.
    EXPECT_EQ(eventValues.count("8560") ? eventValues.at("8560").Bytes : "",
              FileTimeBytes(start - 15 * 600'000'000ULL));
    EXPECT_TRUE(Holds(file(event + "Recipients.txt"), "Display name:\t\tBob Jones"));
    // pffexport shows the exception object as an appointment of its own.
    EXPECT_TRUE(Holds(file(event + "Attachments/Attachment00001/Appointment00001/Appointment.txt"),
                      "Planning (moved)"));

    // The contact: fields, the birthday of 1965 as its instant, the picture once, as the photo.
    const std::string contact = "Contacts/Contact00001/";
    for (const char* part :
         {"Given name:\t\t\t\tAnn", "Surname:\t\t\t\tSmith", "Company name:\t\t\t\tExample Ltd",
          "Email address 1:\t\t\tann@example.org"}) {
        EXPECT_TRUE(Holds(file(contact + "Contact.txt"), part)) << part;
    }
    const auto contactValues = ParseItemValues(file(contact + "ItemValues.txt"));
    // The birthday's FILETIME, compared byte for byte.
    EXPECT_EQ(contactValues.count("3a42") ? contactValues.at("3a42").Bytes : "",
              FileTimeBytes(UtcFileTime(1965, 4, 12)));
    EXPECT_EQ(contactValues.count("8015") ? contactValues.at("8015").Bytes : "",
              std::string("\x01", 1));
    // The postal code 10115 is expected in UTF-16LE under this name.
    EXPECT_EQ(contactValues.count("DAV:abstract") ? contactValues.at("DAV:abstract").Bytes : "",
              Utf16("10115"));
    EXPECT_EQ(file(contact + "Attachments/1_ContactPicture.jpg"),
              std::string(picture.begin(), picture.end()));
    // An empty result means the second file does not exist.
    EXPECT_EQ(file(contact + "Attachments/2_ContactPicture.jpg"), "")
        << "the photo is one attachment";

    // Tasks: the due date after 2038 kept; "no date" not written at all.
    const auto dueLater = ParseItemValues(file("Tasks/Task00001/ItemValues.txt"));
    const auto someday = ParseItemValues(file("Tasks/Task00002/ItemValues.txt"));
    EXPECT_EQ(dueLater.count("8105") ? dueLater.at("8105").Bytes : "",
              FileTimeBytes(UtcFileTime(2040, 1, 31)));
    // Neither 8105 nor 8517 may be present for the task with no date.
    EXPECT_EQ(someday.count("8105") + someday.count("8517"), 0u);
    // 0.25 is printed in exponent form.
    EXPECT_TRUE(Holds(file("Tasks/Task00001/Task.txt"), "Percentage complete:\t\t\t2.500000e-01"));

    // The journal entry's log values, by LID.
    const auto journalValues = ParseItemValues(file("Journal/Activity00001/ItemValues.txt"));
    // 8706 holds LogStart, 8707 the duration of 30, and 8700 the log type, each matching a field
    // written above.
    EXPECT_EQ(journalValues.count("8706") ? journalValues.at("8706").Bytes : "",
              FileTimeBytes(UtcFileTime(2024, 2, 1, 9, 15, 30)));
    EXPECT_EQ(journalValues.count("8707") ? journalValues.at("8707").Bytes : "", Le32(30));
    EXPECT_EQ(journalValues.count("8700") ? journalValues.at("8700").Bytes : "",
              Utf16("Phone call"));

    // Notes: every colour, blue (0) included.
    for (int colour = 0; colour <= 4; ++colour) {
        // Note folders count from 1, and this string building only works for up to nine notes.
        const auto values = ParseItemValues(
            file("Notes/Note0000" + std::to_string(colour + 1) + "/ItemValues.txt"));
        EXPECT_EQ(values.count("8b00") ? values.at("8b00").Bytes : "", Le32(colour)) << colour;
    }

    // The list: both members, in the member lists and the one-off list.
    EXPECT_TRUE(Holds(file("Contacts/DistributionList00002/DistributionList.txt"), "Project team"));
    const auto members = ParseItemValues(file("Contacts/DistributionList00002/ItemValues.txt"));
    // The one-off list is expected to hold both members' addresses in UTF-16LE, whichever list
    // they were written to.
    const std::string oneOff = members.count("8054") ? members.at("8054").Bytes : "";
    EXPECT_TRUE(Holds(oneOff, Utf16("ann@example.org")));
    EXPECT_TRUE(Holds(oneOff, Utf16("juergen@example.org")));

    // readpst: the mail's attachments and the contact card.
    const auto readpst = run.Readpst();
    std::string names;
    // All paths are joined so a failed check prints every exported name.
    for (const auto& [path, text] : readpst) names += path + "\n";
    EXPECT_TRUE(Holds(names, "Inbox/1-same.txt")) << names;
    EXPECT_TRUE(Holds(names, "Inbox/1-one.bin")) << names;
    // Returns the text of the first path that ends in suffix, or an empty string if none does.
    const auto found = [&readpst](const std::string& suffix) {
        for (const auto& [path, text] : readpst) {
            if (path.size() >= suffix.size() &&
                path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0)
                return text;
        }
        return std::string();
    };
    EXPECT_EQ(found("Inbox/1-ten.bin"), "0123456789");
    // The birthday appears as UTC midnight even though the zone is pinned to Tokyo.
    EXPECT_TRUE(Holds(found("Contacts/1"), "BDAY:1965-04-12T00:00:00Z")) << found("Contacts/1");
}

}  // namespace
}  // namespace pelmora
