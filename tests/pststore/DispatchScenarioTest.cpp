// Drives the store library only through the loader and the wrappers, the way a split does, and
// reads the PST it wrote back with independent readers (readpst and pffexport).
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>

#include "pststore/ReaderOutputs.h"
#include "split/AutomationDate.h"
#include "split/AutomationWrappers.h"
#include "split/RedemptionLoader.h"
#include "support/Fixtures.h"

namespace pelmora {
namespace {

namespace fs = std::filesystem;
using pststore::test::ItemValue;
using pststore::test::ParseItemValues;
using pststore::test::ReadFile;
using pststore::test::ReadTree;

// Property sets as braced GUID text, the form GetNamedPropertyId takes as its set argument.
constexpr const char* kCommonSetText = "{00062008-0000-0000-C000-000000000046}";
constexpr const char* kAppointmentSetText = "{00062002-0000-0000-C000-000000000046}";
constexpr const char* kTaskSetText = "{00062003-0000-0000-C000-000000000046}";
constexpr const char* kPublicStringsText = "{00020329-0000-0000-C000-000000000046}";

// Binary mode keeps the bytes as given, CR LF included. The temporary stream closes at the end of
// the statement, so the file is complete before the next line uses it.
void WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// The contents of the one file whose relative path ends with suffix and holds every marker.
std::string FindFile(const std::map<std::string, std::string>& files, const std::string& suffix,
                     std::initializer_list<std::string> markers) {
    // Paths come in the map's sorted order, so the first path that matches wins. An empty result
    // makes the callers' comparisons fail instead of throwing.
    for (const auto& [path, text] : files) {
        // The length test comes first so that size() - suffix.size() cannot wrap below zero.
        if (path.size() < suffix.size() ||
            path.compare(path.size() - suffix.size(), suffix.size(), suffix) != 0)
            continue;
        // Every marker must appear. An empty marker list accepts the first path with the suffix.
        bool all = true;
        for (const std::string& marker : markers)
            all = all && text.find(marker) != std::string::npos;
        if (all) return text;
    }
    return {};
}

// Widens each byte to a little-endian UTF-16 unit by adding a zero byte, so "Ab" becomes
// 'A',0,'b',0. This is right only for ASCII. It lets the tests find text inside the raw value
// bytes that pffexport dumps.
std::string Utf16(const std::string& ascii) {
    std::string units;
    for (char c : ascii) units += std::string{c, '\0'};
    return units;
}

// Low byte first, each char keeping only its 8 bits: 200 gives C8 00 00 00.
std::string Le32Bytes(uint32_t value) {
    return {char(value), char(value >> 8), char(value >> 16), char(value >> 24)};
}

// The stored form of a UTC file time: seconds since 1970 shifted by the 11,644,473,600 seconds
// from 1601, times 10^7 ticks. The low 32 bits come first, then the high 32.
std::string FileTimeBytes(int year, int month, int day, int hour, int minute) {
    std::tm fields{};
    fields.tm_year = year - 1900;
    fields.tm_mon = month - 1;
    fields.tm_mday = day;
    fields.tm_hour = hour;
    fields.tm_min = minute;
    const uint64_t ticks = (uint64_t(timegm(&fields)) + 11644473600ull) * 10000000ull;
    return Le32Bytes(uint32_t(ticks)) + Le32Bytes(uint32_t(ticks >> 32));
}

bool Holds(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// Asks the item for the id of a named property (key is a name or an integer id within set) and ORs
// the caller's type into the low 16 bits. A failed lookup records a test failure but still returns
// a tag built from whatever Value holds.
int32_t NamedTag(const MapiItemDispatch& item, const char* set, DispatchValue key, int32_t type) {
    auto id = item.GetNamedPropertyId(set, std::move(key));
    EXPECT_TRUE(id.Ok);
    return id.Value | type;
}

// Wall-clock fields with seconds fixed at zero. They are read in the zone SetUp sets, so summer
// times here lie two hours ahead of the UTC values the readers print.
DispatchDate Local(int year, int month, int day, int hour, int minute) {
    return AutomationDateFromFields(year, month, day, hour, minute, 0);
}

// Each test gets Berlin as its zone, a fresh scratch directory and one session made through the
// loader from the built store library.
class DispatchScenario : public ::testing::Test {
  protected:
    void SetUp() override {
        // tzset rereads TZ so that every local-time conversion in this process uses Berlin. The
        // UTC values the readers are checked against are derived from that zone.
        setenv("TZ", "Europe/Berlin", 1);
        tzset();
        // An assertion failing in SetUp ends the test before its body runs.
        Scratch = test::MakeScratchDir("pelmora-dispatch");
        ASSERT_FALSE(Scratch.empty());
        // The library path is set before the first session is asked for.
        Loader.SetDllPath(std::string(PSTSTORE_LIBRARY_DIR) + "/libpststore.so");
        Session = RdoSessionDispatch(Loader.CreateSession(pststore::kSessionClassId));
        // An empty dispatch here stops the test before any call goes to a session that does not
        // exist.
        ASSERT_FALSE(Session.IsEmpty());
    }
    // After a failure the scratch directory stays, with the PST and the readers' output, for
    // inspection.
    void TearDown() override {
        if (!HasFailure()) fs::remove_all(Scratch);
    }

    // Goes through the parent's subfolder collection. Failures are only recorded, so the wrapper
    // comes back even when empty and the caller's later checks show the effect.
    FolderDispatch AddFolder(const DispatchDriver& parent, const std::string& name,
                             const std::string& containerClass) {
        auto folders = parent.CallObject(calls::FolderSubfolders);
        EXPECT_TRUE(folders.Ok);
        auto folder = folders.Value.CallObject(calls::SubfoldersAdd, {name, containerClass});
        EXPECT_TRUE(folder.Ok && !folder.Value.IsEmpty()) << name;
        return FolderDispatch(folder.Value);
    }

    // The per-test directory every PST and reader output goes into.
    fs::path Scratch;
    // Stays alive for the whole test, since every session, including the extra ones some tests
    // make, comes from it.
    RedemptionLoader Loader;
    RdoSessionDispatch Session;
};

// One store written the way a split writes it: folders, a mail with an embedded mail, bodies in
// RTF and HTML, then a contact, an appointment, a task, a note and a list. After log off the file
// is checked by the harness and read back by readpst, pffexport and pst-extractor.
TEST_F(DispatchScenario, WhatTheWrappersWriteReadsBackInIndependentReaders) {
    // The space in the file name makes every shell command below depend on ShellQuote.
    const fs::path pst = Scratch / "out Split.pst";
    // The third argument is the store's display name, which readpst uses as the top directory:
    // every path it writes begins with "Pelmora/".
    ASSERT_TRUE(Session.Call(calls::SessionLogon, {pst.string(), MissingArgument{}, "Pelmora",
                                                   MissingArgument{}, MissingArgument{}}));
    ASSERT_TRUE(fs::exists(pst)) << "log on creates the file at once";
    const auto version = Session.GetOutlookVersion();
    ASSERT_TRUE(version.Ok);
    // Only the major number of the version text is fixed.
    EXPECT_EQ(version.Value.substr(0, 2), "16");

    // The store, its root for user folders and the holding folder.
    DispatchDriver store =
        Session.CallObject(calls::SessionStores).Value.CallObject(calls::StoresDefaultStore).Value;
    // Kept for OpenItemById, which needs the store's entry id beside the item's.
    const std::string storeEntryId = store.CallText(calls::StoreEntryId).Value;
    EXPECT_FALSE(storeEntryId.empty());
    FolderDispatch root(store.CallObject(calls::StoreRootFolder).Value);
    ASSERT_FALSE(root.IsEmpty());
    // Deleted Items exists in a new store and is found by name. A name that is not there gives an
    // empty dispatch instead of an error.
    FolderDispatch deletedItems(root.CallObject(calls::FolderSubfolders)
                                    .Value.CallObject(calls::SubfoldersFind, {"Deleted Items"})
                                    .Value);
    ASSERT_FALSE(deletedItems.IsEmpty());
    ItemCollectionDispatch holding(deletedItems.GetItems().Value);
    EXPECT_TRUE(root.CallObject(calls::FolderSubfolders)
                    .Value.CallObject(calls::SubfoldersFind, {"Nowhere"})
                    .Value.IsEmpty());

    // A folder path, and folders of every kind.
    FolderDispatch inbox = AddFolder(root, "Inbox", "IPF.Note");
    FolderDispatch projects = AddFolder(inbox, "Projects", "IPF.Note");
    FolderDispatch contacts = AddFolder(root, "Contacts", "IPF.Contact");
    FolderDispatch calendar = AddFolder(root, "Calendar", "IPF.Appointment");
    FolderDispatch tasks = AddFolder(root, "Tasks", "IPF.Task");
    FolderDispatch notes = AddFolder(root, "Notes", "IPF.StickyNote");
    FolderDispatch doomed = AddFolder(root, "Doomed", "IPF.Note");
    // Taken now and used after log on work continues, to check that a folder reopens by entry id.
    const std::string inboxEntryId = inbox.CallText(calls::FolderEntryId).Value;

    // The embedded mail is written first into the holding folder, as a decoder does.
    MapiItemDispatch held(ItemCollectionDispatch(holding).Add("IPM.Note").Value);
    ASSERT_FALSE(held.IsEmpty());
    EXPECT_TRUE(held.SetMessageClass("IPM.Note"));
    EXPECT_TRUE(held.Call(calls::ItemSubjectPut, {"Minutes of the meeting"}));
    EXPECT_TRUE(held.Call(calls::ItemBodyPut, {"The inner message's body."}));
    EXPECT_TRUE(held.Save());
    const auto heldEntryId = held.GetEntryId();
    ASSERT_TRUE(heldEntryId.Ok);
    EXPECT_EQ(holding.CallInt32(calls::ItemsCount).Value, 1);
    EXPECT_GT(fs::file_size(pst), 0u) << "the size on disk is real from the first item on";

    // The mail.
    ItemCollectionDispatch projectItems(projects.GetItems().Value);
    MapiItemDispatch mail(projectItems.Add("IPM.Note").Value);
    ASSERT_FALSE(mail.IsEmpty());
    EXPECT_TRUE(mail.SetMessageClass("IPM.Note"));
    // pffexport's "(Read, Has attachments)" is checked against this value together with the
    // attachments added below.
    EXPECT_TRUE(mail.SetPropertyByTag(0x0E070003, int32_t{1}));
    // The literal is split because b and e are hex digits: "\xBCber" would read as one long
    // escape. C3 BC is UTF-8, which readpst prints as a UTF-8 encoded word and pffexport prints
    // unchanged.
    EXPECT_TRUE(mail.Call(calls::ItemSubjectPut, {"Quarterly report \xC3\xBC"
                                                  "ber alles"}));
    // The CR LF comes back as a bare LF in readpst's output.
    EXPECT_TRUE(mail.Call(calls::ItemBodyPut, {"Numbers are up.\r\nSee the attachment."}));
    RecipientCollectionDispatch recipients(mail.GetRecipients().Value);
    // Kinds 1 and 2 come back from the readers as To and Cc. Kind 9 is among the refusals.
    EXPECT_TRUE(recipients.Add("Ann Smith", "ann@example.org", "SMTP", 1));
    EXPECT_TRUE(recipients.Add("Bob Jones", "bob@example.org", "SMTP", 2));
    // These four sender values together give readpst's From line and pffexport's sender name and
    // sent-representing address.
    EXPECT_TRUE(mail.SetPropertyByTag(0x0C1A001F, "Carol Sender"));
    EXPECT_TRUE(mail.SetPropertyByTag(0x0042001F, "Carol Sender"));
    EXPECT_TRUE(mail.SetPropertyByTag(0x0065001F, "carol@example.org"));
    EXPECT_TRUE(mail.SetPropertyByTag(0x0064001F, "SMTP"));
    // 14:05 Berlin summer time is 12:05 UTC, the time readpst's Date line and pffexport's submit
    // time show.
    EXPECT_TRUE(mail.SetPropertyByTag(0x00390040, Local(2024, 7, 1, 14, 5)));
    // pffexport later reports this tag with type 0x1F, so 8-bit text is stored as Unicode.
    EXPECT_TRUE(mail.SetPropertyByTag(0x007D001E, "X-Mailer: Scenario\r\n"));  // an 8-bit tag
    // A multi-valued named property. pffexport's dump of Keywords must hold the second value in
    // UTF-16.
    EXPECT_TRUE(mail.SetPropertyByTag(NamedTag(mail, kPublicStringsText, "Keywords", 0x101E),
                                      std::vector<std::string>{"red", "green"}));
    // The file on disk is named differently from the attachment on purpose: the readers name it
    // after the display name passed to Add.
    const fs::path attachmentFile = Scratch / "0report.txt";
    WriteFile(attachmentFile, "col1,col2\n1,2\n");
    AttachmentCollectionDispatch attachments(mail.GetAttachments().Value);
    AttachmentDispatch attachment(
        attachments.Add(attachmentFile.string(), 1, 1, "report.csv").Value);
    ASSERT_FALSE(attachment.IsEmpty());
    // readpst's mailbox output carries this text as the attachment's Content-Type.
    EXPECT_TRUE(attachment.SetPropertyByTag(0x370E001F, "text/csv"));
    EXPECT_TRUE(attachment.Save());
    EXPECT_TRUE(mail.SetPostAttachmentFlag(false));
    // Hand-over of the embedded mail: reopen the held copy, attach it, delete the copy.
    MapiItemDispatch reopened(Session.OpenItemById(heldEntryId.Value, storeEntryId, 16).Value);
    ASSERT_FALSE(reopened.IsEmpty());
    const auto heldSubject = reopened.GetSubject();
    EXPECT_EQ(heldSubject.Value, "Minutes of the meeting");
    // The second attachment embeds the item. The readers show it as message/rfc822 and as
    // pffexport's Attachment00002. Deleting the held copy afterwards empties Deleted Items.
    EXPECT_TRUE(attachments.Add(reopened.Dispatch(), 5, 1, heldSubject.Value).Ok);
    EXPECT_TRUE(reopened.Delete());
    // The mail gets its entry id only once saved. An entry id asked for before saving is among the
    // refusals.
    EXPECT_TRUE(mail.Save());
    EXPECT_FALSE(mail.GetEntryId().Value.empty());
    EXPECT_EQ(holding.CallInt32(calls::ItemsCount).Value, 0);
    EXPECT_EQ(projectItems.CallInt32(calls::ItemsCount).Value, 1);

    // A mail whose body is imported from an RTF file.
    const fs::path rtfFile = Scratch / "temprtf.rtf";
    // The RTF source is kept byte for byte: readpst's rtf-body file equals it, and pffexport adds
    // one terminating zero.
    WriteFile(rtfFile,
              "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 Formatted \\b body\\b0 "
              "text.\\par}");
    MapiItemDispatch rtfMail(ItemCollectionDispatch(inbox.GetItems().Value).Add("IPM.Note").Value);
    EXPECT_TRUE(rtfMail.Call(calls::ItemSubjectPut, {"Formatted mail"}));
    EXPECT_TRUE(rtfMail.Call(calls::ItemImportFile, {rtfFile.string(), int32_t{1}}));
    EXPECT_TRUE(rtfMail.Save());
    // An imported RTF body leaves the plain-text body empty.
    EXPECT_EQ(rtfMail.CallText(calls::ItemBodyGet).Value, "");

    // A mail with an HTML body; the text arrives as UTF-8 whatever page the source named.
    const std::string html =
        "<html><head><meta charset=windows-1252></head><body><p>Gr\xC3\xBC\xC3\x9F "
        "dich</p></body></html>";
    MapiItemDispatch htmlMail(ItemCollectionDispatch(inbox.GetItems().Value).Add("IPM.Note").Value);
    EXPECT_TRUE(htmlMail.Call(calls::ItemSubjectPut, {"Styled mail"}));
    EXPECT_TRUE(htmlMail.Call(calls::ItemHtmlBody, {html}));
    EXPECT_TRUE(htmlMail.Call(calls::ItemInternetCodepage, {1252}));
    EXPECT_TRUE(htmlMail.Save());

    // A contact with a picture.
    ContactItemDispatch contact(
        ItemCollectionDispatch(contacts.GetItems().Value).Add("IPM.Contact").Value);
    ASSERT_FALSE(contact.IsEmpty());
    EXPECT_TRUE(contact.SetMessageClass("IPM.Contact"));
    EXPECT_TRUE(contact.Call(calls::ItemSubjectPut, {"Ann Smith"}));
    // Each field is set by its own id. The readers map them to the vCard's N, ORG, TEL and EMAIL
    // lines and to pffexport's Contact.txt.
    EXPECT_TRUE(contact.Call(calls::ContactTextField(0x6004004D), {"Ann"}));
    EXPECT_TRUE(contact.Call(calls::ContactTextField(0x60040083), {"Smith"}));
    EXPECT_TRUE(contact.Call(calls::ContactTextField(0x6004004B), {"Ann Smith"}));
    EXPECT_TRUE(contact.Call(calls::ContactTextField(0x6004002D), {"Example Ltd"}));
    EXPECT_TRUE(contact.Call(calls::ContactTextField(0x6004001E), {"+49 30 1234567"}));
    EXPECT_TRUE(contact.Call(calls::ContactTextField(0x60040035), {"ann@example.org"}));
    // Local midnight in Berlin summer time is 22:00 UTC the day before, which is what the vCard
    // BDAY and the 3a42 bytes must show.
    EXPECT_TRUE(contact.Call(calls::ContactDateField(0x60040008), {Local(1980, 5, 17, 0, 0)}));
    const fs::path picture = Scratch / "1ContactPicture.jpg";
    // The length is given so the string holds exactly these 22 bytes. They are not an image; the
    // readers copy them back unchanged.
    WriteFile(picture, std::string("\xFF\xD8\xFF\xE0 not really a jpeg", 22));
    EXPECT_TRUE(contact.SetPictureFromFile(picture.string()));
    EXPECT_TRUE(contact.Save());

    // An appointment.
    MapiItemDispatch appointment(
        ItemCollectionDispatch(calendar.GetItems().Value).Add("IPM.Appointment").Value);
    EXPECT_TRUE(appointment.Call(calls::ItemSubjectPut, {"Planning"}));
    // Start and end are named properties of the appointment set. Local 10:00 and 11:30 come back
    // as 08:00 and 09:30 UTC in DTSTART, DTEND and pffexport.
    EXPECT_TRUE(appointment.SetPropertyByTag(
        NamedTag(appointment, kAppointmentSetText, int32_t{0x820D}, 0x40),
        Local(2024, 7, 2, 10, 0)));
    EXPECT_TRUE(appointment.SetPropertyByTag(
        NamedTag(appointment, kAppointmentSetText, int32_t{0x820E}, 0x40),
        Local(2024, 7, 2, 11, 30)));
    EXPECT_TRUE(appointment.SetPropertyByTag(
        NamedTag(appointment, kAppointmentSetText, int32_t{0x8208}, 0x1F), "Room 4"));
    // Turning the reminder on gives readpst's VALARM and pffexport's "Is a reminder: yes", and a
    // reminder time is written with it.
    EXPECT_TRUE(appointment.Call(calls::ItemReminderSet, {true}));
    EXPECT_TRUE(appointment.Save());

    // A task.
    TaskItemDispatch task(ItemCollectionDispatch(tasks.GetItems().Value).Add("IPM.Task").Value);
    EXPECT_TRUE(task.Call(calls::ItemSubjectPut, {"Send the figures"}));
    // Local midnight is stored as 22:00 UTC the day before, while Task.txt still prints the due
    // date as midnight.
    EXPECT_TRUE(task.Call(calls::TaskDueDate, {Local(2024, 7, 5, 0, 0)}));
    EXPECT_TRUE(task.Call(calls::TaskStatus, {int32_t{1}}));
    EXPECT_TRUE(task.Call(calls::TaskOwner, {"Ann Smith"}));
    // The fraction 0.5 is set under a named id with the type passed in; Task.txt shows it as
    // 5.000000e-01.
    EXPECT_TRUE(task.SetPropertyByTag(NamedTag(task, kTaskSetText, int32_t{0x8102}, 0x05), 0.5));
    // The To text comes back as the e04 value, and the owner as 811f.
    EXPECT_TRUE(task.Call(calls::ItemToText, {"Bob Jones"}));
    // Called after the To text is put and before Save.
    EXPECT_TRUE(task.AfterRecipientsSet());
    EXPECT_TRUE(task.Save());

    // A sticky note: the same id as the contact's birthday is the note's colour here.
    NoteItemDispatch note(
        ItemCollectionDispatch(notes.GetItems().Value).Add("IPM.StickyNote").Value);
    EXPECT_TRUE(note.Call(calls::ItemSubjectPut, {"Call the bank"}));
    EXPECT_TRUE(note.Call(calls::ItemBodyPut, {"Call the bank\r\nabout the loan"}));
    // Colour, width and height come back from pffexport as 8b00, 8b02 and 8b03, each a 4-byte
    // little-endian integer.
    EXPECT_TRUE(note.Call(calls::NoteColor, {int32_t{3}}));
    EXPECT_TRUE(note.Call(calls::NoteWidth, {int32_t{200}}));
    EXPECT_TRUE(note.Call(calls::NoteHeight, {int32_t{166}}));
    // The same id is refused on a note, and no 3a42 value appears in the note's dump.
    EXPECT_FALSE(note.Call(calls::ContactDateField(0x60040008), {Local(1980, 5, 17, 0, 0)}));
    EXPECT_TRUE(note.Save());

    // A distribution list.
    DistListItemDispatch list(
        ItemCollectionDispatch(contacts.GetItems().Value).Add("IPM.DistList").Value);
    EXPECT_TRUE(list.SetMessageClass("IPM.DistList"));
    EXPECT_TRUE(list.Call(calls::DistListName, {"Project team"}));
    // Both members' addresses and names must appear in UTF-16 in the 8054 and 8055 values. The
    // 804c checksum is computed from 8055.
    EXPECT_TRUE(list.AddMember("Ann Smith", "ann@example.org", "SMTP"));
    EXPECT_TRUE(list.AddMember("Bob Jones", "bob@example.org", "SMTP"));
    EXPECT_TRUE(list.Call(calls::ItemBodyPut, {"Everyone on the project."}));
    EXPECT_TRUE(list.Save());

    // Folders reopen by entry id; a deleted folder is gone.
    FolderDispatch reopenedInbox(
        Session
            .CallObject(calls::SessionOpenFolder,
                        {inboxEntryId, MissingArgument{}, MissingArgument{}})
            .Value);
    EXPECT_EQ(reopenedInbox.CallText(calls::FolderName).Value, "Inbox");
    // The deleted folder must appear in no reader's output.
    EXPECT_TRUE(doomed.Call(calls::FolderDelete));

    // Unknown ids are refused, and nothing works on a closed store.
    EXPECT_EQ(mail.InvokeHelper({0x7777, CallKind::Get, "", ResultKind::Text}).Status,
              DispatchStatus::UnknownMember);
    // Wrappers made before log off stay objects, but every call on them fails from then on.
    EXPECT_TRUE(Session.Logoff());
    EXPECT_FALSE(inbox.GetItems().Ok);
    EXPECT_FALSE(mail.Call(calls::ItemSubjectPut, {"too late"}));

    // The strict checker of the store's own tests, then independent readers.
    std::string log;
    // Merging stderr into the log lets a failing check print why.
    EXPECT_EQ(test::RunCommand(std::string(PELMORA_HARNESS_PATH) + " check-pst " +
                                   test::ShellQuote(pst.string()) + " 2>&1",
                               &log),
              0)
        << log;

    // readpst.
    const fs::path readpstOut = Scratch / "readpst";
    fs::create_directories(readpstOut);
    // In separate-file mode readpst writes each item as a numbered file under its folder path,
    // with attachments beside it as number-name files.
    ASSERT_EQ(test::RunCommand("readpst -j 0 -D -S -o " + test::ShellQuote(readpstOut.string()) +
                                   " " + test::ShellQuote(pst.string()) + " 2>&1",
                               &log),
              0)
        << log;
    // Relative path to contents. The count/at pattern turns a missing file into an empty text, so
    // each part check fails alone rather than throwing.
    const auto readpst = ReadTree(readpstOut);
    const std::string mailText =
        readpst.count("Pelmora/Inbox/Projects/1") ? readpst.at("Pelmora/Inbox/Projects/1") : "";
    for (const char* part :
         {"Subject: =?utf-8?B?UXVhcnRlcmx5IHJlcG9ydCDDvGJlciBhbGxlcw==?=",
          "From: \"Carol Sender\" <carol@example.org>", "To: Ann Smith", "Cc: Bob Jones",
          "Date: Mon, 01 Jul 2024 12:05:00 +0000", "X-Mailer: Scenario",
          "Numbers are up.\nSee the attachment.", "Content-Type: message/rfc822",
          "Subject: Minutes of the meeting", "The inner message's body."}) {
        EXPECT_TRUE(Holds(mailText, part)) << part;
    }
    EXPECT_EQ(readpst.count("Pelmora/Inbox/Projects/1-report.csv")
                  ? readpst.at("Pelmora/Inbox/Projects/1-report.csv")
                  : "",
              "col1,col2\n1,2\n");
    EXPECT_EQ(readpst.count("Pelmora/Inbox/2-rtf-body.rtf")
                  ? readpst.at("Pelmora/Inbox/2-rtf-body.rtf")
                  : "",
              ReadFile(rtfFile));
    const std::string card =
        readpst.count("Pelmora/Contacts/1") ? readpst.at("Pelmora/Contacts/1") : "";
    for (const char* part : {"N:Smith;Ann;;;", "EMAIL:ann@example.org", "BDAY:1980-05-16T22:00:00Z",
                             "TEL;TYPE=work,voice:+49 30 1234567", "ORG:Example Ltd"}) {
        EXPECT_TRUE(Holds(card, part)) << part;
    }
    const std::string event =
        readpst.count("Pelmora/Calendar/1") ? readpst.at("Pelmora/Calendar/1") : "";
    for (const char* part :
         {"SUMMARY:Planning", "DTSTART;VALUE=DATE-TIME:20240702T080000Z",
          "DTEND;VALUE=DATE-TIME:20240702T093000Z", "LOCATION:Room 4", "BEGIN:VALARM"}) {
        EXPECT_TRUE(Holds(event, part)) << part;
    }
    // Neither the deleted held copy nor the deleted folder may leave any path in readpst's tree.
    for (const auto& [path, text] : readpst) {
        EXPECT_FALSE(Holds(path, "Deleted Items") || Holds(path, "Doomed")) << path;
    }
    // The folder files of readpst's mail-box mode carry the attachment's MIME tag.
    const fs::path mboxOut = Scratch / "mbox";
    fs::create_directories(mboxOut);
    // The same file read again without separate files, which gives one .mbox per folder.
    ASSERT_EQ(test::RunCommand("readpst -j 0 -D -o " + test::ShellQuote(mboxOut.string()) + " " +
                                   test::ShellQuote(pst.string()) + " 2>&1",
                               &log),
              0)
        << log;
    EXPECT_TRUE(Holds(ReadFile(mboxOut / "Projects.mbox"), "Content-Type: text/csv"));
    EXPECT_TRUE(Holds(ReadFile(mboxOut / "Inbox.mbox"),
                      "Content-Type: text/html; charset=\"utf-8\"\n\n" + html));

    // pffexport: the same items, property by property.
    const fs::path pffOut = Scratch / "pff";
    // pffexport writes into the given path with ".export" appended, as the ReadTree call below
    // expects.
    ASSERT_EQ(test::RunCommand("pffexport -q -d -f all -t " + test::ShellQuote(pffOut.string()) +
                                   " " + test::ShellQuote(pst.string()) + " 2>&1",
                               &log),
              0)
        << log;
    const auto pff = ReadTree(fs::path(pffOut.string() + ".export") / "Top of Personal Folders");
    const auto file = [&](const std::string& path) {
        return pff.count(path) ? pff.at(path) : std::string();
    };
    // Item directories carry numbered names with "00", so this keeps only the folders' own
    // ItemValues.txt. The top folder is "".
    std::set<std::string> folders;
    for (const auto& [path, text] : pff) {
        if (fs::path(path).filename() == "ItemValues.txt" && !Holds(path, "00"))
            folders.insert(fs::path(path).parent_path().string());
        EXPECT_FALSE(Holds(path, "Deleted Items/Message")) << "the held copy was deleted: " << path;
    }
    // Deleted Items stays as an empty folder, while Doomed is gone.
    EXPECT_EQ(folders, (std::set<std::string>{"", "Calendar", "Contacts", "Deleted Items", "Inbox",
                                              "Inbox/Projects", "Notes", "Tasks"}));

    const std::string mailDir = "Inbox/Projects/Message00001/";
    const std::string headers = file(mailDir + "OutlookHeaders.txt");
    for (const char* part :
         {"Client submit time:\t\t\tJul 01, 2024 12:05:00", "(Read, Has attachments)",
          "Subject:\t\t\t\tQuarterly report \xC3\xBC"
          "ber alles",
          "Sender name:\t\t\t\tCarol Sender",
          "Sent representing email address:\tcarol@example.org"}) {
        EXPECT_TRUE(Holds(headers, part)) << part;
    }
    // Recipients come back in the order they were added, the second one marked CC.
    EXPECT_EQ(file(mailDir + "Recipients.txt"),
              "Display name:\t\tAnn Smith\nRecipient display name:\tAnn Smith\nEmail "
              "address:\t\tann@example.org\nAddress "
              "type:\t\tSMTP\nRecipient type:\t\tTo\n\n"
              "Display name:\t\tBob Jones\nRecipient display name:\tBob Jones\nEmail "
              "address:\t\tbob@example.org\nAddress "
              "type:\t\tSMTP\nRecipient type:\t\tCC\n\n");
    EXPECT_EQ(file(mailDir + "Attachments/1_report.csv"), "col1,col2\n1,2\n");
    // The embedded mail is the second attachment and holds its own message.
    EXPECT_TRUE(Holds(file(mailDir + "Attachments/Attachment00002/Message00001/Message.txt"),
                      "The inner message's body."));
    // Values are keyed by the hex id without leading zeros, or by name for a named property.
    const auto mailValues = ParseItemValues(file(mailDir + "ItemValues.txt"));
    EXPECT_EQ(mailValues.count("7d") ? mailValues.at("7d").Type : 0u, 0x1Fu)
        << "8-bit tags are kept as Unicode";
    EXPECT_TRUE(
        Holds(mailValues.count("Keywords") ? mailValues.at("Keywords").Bytes : "", Utf16("green")));
    // pffexport writes the RTF body with its terminating zero.
    EXPECT_EQ(file("Inbox/Message00002/Message.rtf"), ReadFile(rtfFile) + std::string(1, '\0'));

    // Found by suffix and content, not by a fixed path. Only the prefix is compared, so anything
    // pffexport writes after the HTML is allowed.
    const std::string htmlFile = FindFile(pff, "Message.html", {"Gr"});
    EXPECT_EQ(htmlFile.substr(0, html.size()), html);

    const std::string contactDir = "Contacts/Contact00001/";
    for (const char* part :
         {"Given name:\t\t\t\tAnn", "Surname:\t\t\t\tSmith", "Company name:\t\t\t\tExample Ltd",
          "Email address 1:\t\t\tann@example.org", "Display name:\t\t\t\tAnn Smith"}) {
        EXPECT_TRUE(Holds(file(contactDir + "Contact.txt"), part)) << part;
    }
    const auto contactValues = ParseItemValues(file(contactDir + "ItemValues.txt"));
    // The birthday value holds the UTC instant of local midnight, 22:00 on the day before.
    EXPECT_EQ(contactValues.count("3a42") ? contactValues.at("3a42").Bytes : "",
              FileTimeBytes(1980, 5, 16, 22, 0));
    EXPECT_EQ(contactValues.count("8015") ? contactValues.at("8015").Type : 0u, 0xBu);
    EXPECT_EQ(file(contactDir + "Attachments/1_ContactPicture.jpg"), ReadFile(picture));

    const std::string appointmentText = file("Calendar/Appointment00001/Appointment.txt");
    for (const char* part :
         {"Start time:\t\t\t\tJul 02, 2024 08:00:00", "End time:\t\t\t\tJul 02, 2024 09:30:00",
          "Location:\t\t\t\tRoom 4", "Is a reminder:\t\t\t\tyes"}) {
        EXPECT_TRUE(Holds(appointmentText, part)) << part;
    }

    const auto appointmentValues =
        ParseItemValues(file("Calendar/Appointment00001/ItemValues.txt"));
    // Beside the named start and end, 8516, 8517 and 61 must hold the same instants, written from
    // the two dates that were set.
    EXPECT_EQ(appointmentValues.count("8502") ? appointmentValues.at("8502").Bytes : "",
              FileTimeBytes(2024, 7, 2, 8, 0));
    EXPECT_EQ(appointmentValues.count("8560") ? appointmentValues.at("8560").Bytes : "",
              FileTimeBytes(2024, 7, 2, 7, 45))
        << "the reminder fires 15 minutes before the start";
    EXPECT_EQ(appointmentValues.count("8516") ? appointmentValues.at("8516").Bytes : "",
              FileTimeBytes(2024, 7, 2, 8, 0));
    EXPECT_EQ(appointmentValues.count("8517") ? appointmentValues.at("8517").Bytes : "",
              FileTimeBytes(2024, 7, 2, 9, 30));
    EXPECT_EQ(appointmentValues.count("61") ? appointmentValues.at("61").Bytes : "",
              FileTimeBytes(2024, 7, 2, 9, 30));

    const std::string taskText = file("Tasks/Task00001/Task.txt");
    for (const char* part :
         {"Subject:\t\t\t\tSend the figures", "Due date:\t\t\t\tJul 05, 2024 00:00:00",
          "Status:\t\t\t\t\t0x00000001", "Percentage complete:\t\t\t5.000000e-01"}) {
        EXPECT_TRUE(Holds(taskText, part)) << part;
    }
    const auto taskValues = ParseItemValues(file("Tasks/Task00001/ItemValues.txt"));
    // The owner and the To text are stored as UTF-16 strings.
    EXPECT_EQ(taskValues.count("811f") ? taskValues.at("811f").Bytes : "", Utf16("Ann Smith"));
    EXPECT_EQ(taskValues.count("e04") ? taskValues.at("e04").Bytes : "", Utf16("Bob Jones"));
    EXPECT_EQ(taskValues.count("8517") ? taskValues.at("8517").Bytes : "",
              FileTimeBytes(2024, 7, 4, 22, 0))
        << "the common end keeps the instant of local midnight";

    const auto noteValues = ParseItemValues(file("Notes/Note00001/ItemValues.txt"));
    // Each note value equals what was set, as a 4-byte little-endian integer.
    EXPECT_EQ(noteValues.count("8b00") ? noteValues.at("8b00").Bytes : "", Le32Bytes(3));
    EXPECT_EQ(noteValues.count("8b02") ? noteValues.at("8b02").Bytes : "", Le32Bytes(200));
    EXPECT_EQ(noteValues.count("8b03") ? noteValues.at("8b03").Bytes : "", Le32Bytes(166));
    EXPECT_EQ(noteValues.count("3a42"), 0u) << "a note has no birthday";
    EXPECT_TRUE(Holds(file("Notes/Note00001/Note.txt"), "Call the bank\r\nabout the loan"));

    // pst-extractor, the third reader.
    const fs::path modules = pststore::test::PstExtractorModules();
    // A missing pst-extractor fails the test but skips only this reader's checks.
    EXPECT_FALSE(modules.empty())
        << "node or pst-extractor is missing: run scripts/install-deps.sh";
    if (!modules.empty()) {
        const auto extracted = pststore::test::ReadWithPstExtractor(pst, modules);
        EXPECT_EQ(extracted.Status, 0);
        const auto projectsFolder =
            extracted.Folders.find("Top of Personal Folders/Inbox/Projects");
        ASSERT_NE(projectsFolder, extracted.Folders.end());
        ASSERT_EQ(projectsFolder->second.size(), 1u);
        const auto& item = projectsFolder->second[0];
        EXPECT_EQ(item.Subject,
                  "Quarterly report \xC3\xBC"
                  "ber alles");
        EXPECT_EQ(item.RecipientNames, (std::vector<std::string>{"Ann Smith", "Bob Jones"}));
        // The file attachment comes first and the embedded mail second, as they were added.
        ASSERT_EQ(item.Attachments.size(), 2u);
        EXPECT_EQ(item.Attachments[0].Name, "report.csv");
        EXPECT_TRUE(item.Attachments[1].Embedded);
        for (const char* folder :
             {"Top of Personal Folders/Contacts", "Top of Personal Folders/Calendar",
              "Top of Personal Folders/Tasks", "Top of Personal Folders/Notes"}) {
            EXPECT_TRUE(extracted.Folders.count(folder)) << folder;
        }
    }

    // The list is the second item in Contacts, after the contact.
    const std::string listDir = "Contacts/DistributionList00002/";
    EXPECT_TRUE(Holds(file(listDir + "DistributionList.txt"), "Name:\t\t\t\tProject team"));
    EXPECT_TRUE(Holds(file(listDir + "DistributionList.txt"), "Everyone on the project."));
    const auto listValues = ParseItemValues(file(listDir + "ItemValues.txt"));
    // The checksum is the CRC-32 of the member entry ids (a multi-valued value: count, offsets,
    // values).
    const std::string members = listValues.count("8055") ? listValues.at("8055").Bytes : "";
    // With two members the prefix is a 4-byte count plus two 4-byte offsets, 12 bytes, so the CRC
    // runs over the entry ids alone. The assertion keeps size() - 12 from wrapping.
    ASSERT_GE(members.size(), 12u);
    // zlib's starting value for a running CRC-32.
    uLong crc = crc32(0, nullptr, 0);
    crc =
        crc32(crc, reinterpret_cast<const Bytef*>(members.data()) + 12, uInt(members.size() - 12));
    EXPECT_EQ(listValues.count("804c") ? listValues.at("804c").Bytes : "",
              Le32Bytes(uint32_t(crc)));
    // The members must appear by address in both list values, and the second one by name as well.
    for (const char* member : {"ann@example.org", "bob@example.org", "Bob Jones"}) {
        EXPECT_TRUE(
            Holds(listValues.count("8054") ? listValues.at("8054").Bytes : "", Utf16(member)))
            << member;
        EXPECT_TRUE(
            Holds(listValues.count("8055") ? listValues.at("8055").Bytes : "", Utf16(member)))
            << member;
    }
}

// The session is made on one thread and used on another. Each join finishes its thread before the
// next step, so the threads never run at once.
TEST_F(DispatchScenario, ASessionMadeOnOneThreadServesAnother) {
    RdoSessionDispatch kept;
    std::thread([&] {
        kept = RdoSessionDispatch(Loader.CreateSession(pststore::kSessionClassId));
    }).join();
    ASSERT_FALSE(kept.IsEmpty());
    const fs::path pst = Scratch / "worker.pst";
    bool saved = false;
    std::thread([&] {
        // The worker's copy of the dispatch made on the first thread.
        RdoSessionDispatch session = kept;
        // A failed log on returns early and leaves saved false, so the expectation after the join
        // catches it.
        if (!session.Call(calls::SessionLogon, {pst.string(), MissingArgument{}, "Pelmora",
                                                MissingArgument{}, MissingArgument{}}))
            return;
        DispatchDriver store = session.CallObject(calls::SessionStores)
                                   .Value.CallObject(calls::StoresDefaultStore)
                                   .Value;
        FolderDispatch inbox =
            AddFolder(store.CallObject(calls::StoreRootFolder).Value, "Inbox", "IPF.Note");
        MapiItemDispatch mail(ItemCollectionDispatch(inbox.GetItems().Value).Add("IPM.Note").Value);
        // Short-circuiting logs off only after both the subject and the save succeed, so a false
        // result says the item may be missing.
        saved = mail.Call(calls::ItemSubjectPut, {"From the worker"}) && mail.Save() &&
                session.Logoff();
    }).join();
    EXPECT_TRUE(saved);
    std::string log;
    // The export directory follows pffexport's ".export" suffix rule.
    EXPECT_EQ(test::RunCommand("pffexport -q -t " + test::ShellQuote((Scratch / "pff").string()) +
                                   " " + test::ShellQuote(pst.string()) + " 2>&1",
                               &log),
              0)
        << log;
    EXPECT_TRUE(
        Holds(ReadFile(Scratch /
                       "pff.export/Top of Personal Folders/Inbox/Message00001/OutlookHeaders.txt"),
              "From the worker"));
}

TEST_F(DispatchScenario, RefusalsComeBackAsStatusesAndLeaveTheStoreUsable) {
    const fs::path pst = Scratch / "refusals.pst";
    // The version can be read before any store is open.
    EXPECT_EQ(Session.GetOutlookVersion().Value.substr(0, 2), "16") << "the version needs no store";
    EXPECT_TRUE(Session.CallObject(calls::SessionStores)
                    .Value.CallObject(calls::StoresDefaultStore)
                    .Value.IsEmpty())
        << "no default store before log on";
    ASSERT_TRUE(Session.Call(calls::SessionLogon, {pst.string(), MissingArgument{}, "Pelmora",
                                                   MissingArgument{}, MissingArgument{}}));
    FolderDispatch root(Session.CallObject(calls::SessionStores)
                            .Value.CallObject(calls::StoresDefaultStore)
                            .Value.CallObject(calls::StoreRootFolder)
                            .Value);
    FolderDispatch inbox = AddFolder(root, "Inbox", "IPF.Note");
    ItemCollectionDispatch items(inbox.GetItems().Value);
    MapiItemDispatch mail(items.Add("IPM.Note").Value);
    ContactItemDispatch contact(items.Add("IPM.Contact").Value);

    struct Refusal {
        const char* Case;
        DispatchStatus Status;
    };
    // Each status comes from a call made while the array is built. Braced initialisers run in
    // order, so the calls go one after another against the same open store. The last one tries to
    // open the existing file from a second session.
    const Refusal refusals[] = {
        {"unknown id",
         mail.InvokeHelper({0x7777, CallKind::Put, "\x08", ResultKind::None}, {"x"}).Status},
        {"known id, other kind",
         mail.InvokeHelper({0x40, CallKind::Get, "", ResultKind::Text}).Status},
        {"another family's id",
         mail.InvokeHelper(calls::ContactTextField(0x6004004D), {"Ann"}).Status},
        {"too few arguments",
         mail.InvokeHelper({0x3, CallKind::Put, "\x0C", ResultKind::None}, {int32_t{0x0037001F}})
             .Status},
        {"text under an integer tag",
         mail.InvokeHelper(calls::ItemPropertyByTag, {int32_t{0x0E070003}, "one"}).Status},
        {"date under a text field",
         contact
             .InvokeHelper({0x6004004D, CallKind::Put, "\x07", ResultKind::None},
                           {DispatchDate{1.0}})
             .Status},
        {"named id of a bad set",
         mail.InvokeHelper(calls::ItemNamedPropertyId, {"{not-a-guid}", int32_t{1}}).Status},
        {"entry id before saving", mail.InvokeHelper(calls::ItemEntryId).Status},
        {"item of a garbled entry id",
         Session.InvokeHelper(calls::SessionOpenItem, {"ZZ", MissingArgument{}, int32_t{16}})
             .Status},
        {"attachment from a missing file",
         DispatchDriver(mail.GetAttachments().Value)
             .InvokeHelper(calls::AttachmentsAdd,
                           {"/nonexistent/file", int32_t{1}, int32_t{1}, "f"})
             .Status},
        {"import of a missing file",
         mail.InvokeHelper(calls::ItemImportFile, {"/nonexistent/file.rtf", int32_t{1}}).Status},
        {"recipient of kind 9",
         DispatchDriver(mail.GetRecipients().Value)
             .InvokeHelper(calls::RecipientsAdd, {"A", "a@b.c", "SMTP", int32_t{9}})
             .Status},
        {"the fixed Deleted Items folder",
         DispatchDriver(root.CallObject(calls::FolderSubfolders)
                            .Value.CallObject(calls::SubfoldersFind, {"Deleted Items"})
                            .Value)
             .InvokeHelper(calls::FolderDelete)
             .Status},
        {"a store over an existing file",
         RdoSessionDispatch(Loader.CreateSession(pststore::kSessionClassId))
             .InvokeHelper(calls::SessionLogon, {pst.string(), MissingArgument{}, "P",
                                                 MissingArgument{}, MissingArgument{}})
             .Status},
    };
    for (const Refusal& refusal : refusals) {
        EXPECT_NE(refusal.Status, DispatchStatus::Ok) << refusal.Case;
    }
    // Only these four statuses are fixed. For the others any refusal counts.
    EXPECT_EQ(refusals[0].Status, DispatchStatus::UnknownMember);
    EXPECT_EQ(refusals[2].Status, DispatchStatus::UnknownMember);
    EXPECT_EQ(refusals[3].Status, DispatchStatus::BadArgumentCount);
    EXPECT_EQ(refusals[4].Status, DispatchStatus::TypeMismatch);

    // After all that the store still takes items and closes cleanly.
    EXPECT_TRUE(mail.Call(calls::ItemSubjectPut, {"Still fine"}));
    EXPECT_TRUE(mail.Save());
    const std::string entryId = mail.GetEntryId().Value;
    // After Delete, the item refuses Save and its entry id no longer opens.
    EXPECT_TRUE(mail.Delete());
    EXPECT_FALSE(mail.Save()) << "a deleted item takes no more calls";
    EXPECT_EQ(
        Session.InvokeHelper(calls::SessionOpenItem, {entryId, MissingArgument{}, int32_t{16}})
            .Status,
        DispatchStatus::NotFound);
    EXPECT_TRUE(Session.Logoff());
    EXPECT_TRUE(Session.Logoff()) << "logging off twice is harmless";
    std::string log;
    // The store must still pass the strict checker after all the refusals.
    EXPECT_EQ(test::RunCommand(std::string(PELMORA_HARNESS_PATH) + " check-pst " +
                                   test::ShellQuote(pst.string()) + " 2>&1",
                               &log),
              0)
        << log;
}

TEST_F(DispatchScenario, ALargeAttachmentIsReadFromItsFileWhenTheItemIsSaved) {
    const fs::path pst = Scratch / "large.pst";
    ASSERT_TRUE(Session.Call(calls::SessionLogon, {pst.string(), MissingArgument{}, "Pelmora",
                                                   MissingArgument{}, MissingArgument{}}));
    FolderDispatch root(Session.CallObject(calls::SessionStores)
                            .Value.CallObject(calls::StoresDefaultStore)
                            .Value.CallObject(calls::StoreRootFolder)
                            .Value);
    MapiItemDispatch mail(
        ItemCollectionDispatch(AddFolder(root, "Inbox", "IPF.Note").GetItems().Value)
            .Add("IPM.Note")
            .Value);
    // 9 MiB, 9 << 20 = 9,437,184 bytes. Each byte is taken from bits 13 to 20 of i times a large
    // odd constant, so the content varies and a misplaced or repeated chunk changes the
    // comparison.
    std::string data(9u << 20, '\0');
    for (size_t i = 0; i < data.size(); ++i) data[i] = char((i * 2654435761u) >> 13);
    // The source file is written before Add and left in place through Save.
    WriteFile(Scratch / "0big.bin", data);
    EXPECT_TRUE(mail.Call(calls::ItemSubjectPut, {"Big one"}));
    EXPECT_TRUE(AttachmentCollectionDispatch(mail.GetAttachments().Value)
                    .Add((Scratch / "0big.bin").string(), 1, 1, "big.bin")
                    .Ok);
    EXPECT_TRUE(mail.Save());
    EXPECT_TRUE(Session.Logoff());
    // The PST can only be larger than the data if the attachment's bytes were written into it.
    EXPECT_GT(fs::file_size(pst), data.size());
    std::string log;
    ASSERT_EQ(test::RunCommand("pffexport -q -t " + test::ShellQuote((Scratch / "pff").string()) +
                                   " " + test::ShellQuote(pst.string()) + " 2>&1",
                               &log),
              0)
        << log;
    // The exported attachment must equal the source byte for byte.
    EXPECT_TRUE(
        ReadFile(Scratch /
                 "pff.export/Top of Personal Folders/Inbox/Message00001/Attachments/1_big.bin") ==
        data);
}

// Items in a folder and every folder below it, found by walking the subfolder collections.
int32_t SubtreeItems(const DispatchDriver& folder) {
    // The folder's own count plus, recursively, each child's. Children are walked with First, then
    // Next, until an empty dispatch.
    int32_t items = folder.CallObject(calls::FolderItems).Value.CallInt32(calls::ItemsCount).Value;
    DispatchDriver children = folder.CallObject(calls::FolderSubfolders).Value;
    for (DispatchDriver child = children.CallObject(calls::SubfoldersFirst).Value; !child.IsEmpty();
         child = children.CallObject(calls::SubfoldersNext).Value) {
        items += SubtreeItems(child);
    }
    return items;
}

// Entry ids of the folders below folder whose subtree holds no item, parents first.
void CollectEmptyFolders(const DispatchDriver& folder, std::vector<std::string>& ids) {
    // Pre-order, so a folder's id comes before those of the folders inside it. The folder passed
    // in is never listed itself.
    DispatchDriver children = folder.CallObject(calls::FolderSubfolders).Value;
    for (DispatchDriver child = children.CallObject(calls::SubfoldersFirst).Value; !child.IsEmpty();
         child = children.CallObject(calls::SubfoldersNext).Value) {
        // A child is listed when its whole subtree is empty, yet the walk still descends into it.
        // In the test both B and its child C are listed, while A and D, which hold the item, are
        // not.
        if (SubtreeItems(child) == 0) ids.push_back(child.CallText(calls::FolderEntryId).Value);
        CollectEmptyFolders(child, ids);
    }
}

TEST_F(DispatchScenario, EmptyFoldersAreFoundByWalkingAndDeletedByEntryId) {
    const fs::path pst = Scratch / "folders.pst";
    ASSERT_TRUE(Session.Call(calls::SessionLogon, {pst.string(), MissingArgument{}, "Pelmora",
                                                   MissingArgument{}, MissingArgument{}}));
    FolderDispatch root(Session.CallObject(calls::SessionStores)
                            .Value.CallObject(calls::StoresDefaultStore)
                            .Value.CallObject(calls::StoreRootFolder)
                            .Value);
    // A holds B and D, B holds C, and only D gets an item.
    FolderDispatch a = AddFolder(root, "A", "IPF.Note");
    FolderDispatch b = AddFolder(a, "B", "IPF.Note");
    FolderDispatch c = AddFolder(b, "C", "IPF.Note");
    FolderDispatch d = AddFolder(a, "D", "IPF.Note");
    MapiItemDispatch mail(ItemCollectionDispatch(d.GetItems().Value).Add("IPM.Note").Value);
    EXPECT_TRUE(mail.Call(calls::ItemSubjectPut, {"Kept"}));
    EXPECT_TRUE(mail.Save());

    std::vector<std::string> ids;
    CollectEmptyFolders(a, ids);
    EXPECT_EQ(ids, (std::vector<std::string>{b.CallText(calls::FolderEntryId).Value,
                                             c.CallText(calls::FolderEntryId).Value}));
    // The cleanup object is taken before the deletions and finished after them.
    DispatchDriver cleanup = root.CallObject(calls::FolderCleanupObject).Value;
    ASSERT_FALSE(cleanup.IsEmpty());
    // Deepest first, so no folder is deleted before the folders inside it. Each folder is reopened
    // by its entry id, and the assertion needs it to still exist.
    for (auto id = ids.rbegin(); id != ids.rend(); ++id) {
        DispatchDriver folder =
            Session
                .CallObject(calls::SessionOpenFolder, {*id, MissingArgument{}, MissingArgument{}})
                .Value;
        ASSERT_FALSE(folder.IsEmpty());
        EXPECT_TRUE(folder.Call(calls::FolderDelete));
    }
    EXPECT_TRUE(cleanup.Call(calls::CleanupObjectFinish));
    // After cleanup B's entry id no longer opens a folder.
    EXPECT_TRUE(
        Session.CallObject(calls::SessionOpenFolder, {ids[0], MissingArgument{}, MissingArgument{}})
            .Value.IsEmpty());
    EXPECT_TRUE(Session.Logoff());

    std::string log;
    ASSERT_EQ(test::RunCommand("pffexport -q -t " + test::ShellQuote((Scratch / "pff").string()) +
                                   " " + test::ShellQuote(pst.string()) + " 2>&1",
                               &log),
              0)
        << log;
    const fs::path top = Scratch / "pff.export/Top of Personal Folders";
    // The folder that holds the item survives under A, while B and everything in it are gone from
    // the export.
    EXPECT_TRUE(fs::exists(top / "A/D/Message00001"));
    EXPECT_FALSE(fs::exists(top / "A/B"));
    EXPECT_EQ(test::RunCommand(std::string(PELMORA_HARNESS_PATH) + " check-pst " +
                                   test::ShellQuote(pst.string()) + " 2>&1",
                               &log),
              0)
        << log;
}

}  // namespace
}  // namespace pelmora
