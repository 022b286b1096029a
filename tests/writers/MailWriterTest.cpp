// The mail writer's calls against the recording double, its filters, its failures, and the
// hand-over of embedded messages at every nesting level.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "pststore/RtfCompressor.h"
#include "pststore/StoreReason.h"
#include "writers/ExpectedCalls.h"
#include "writers/LayoutItemWriters.h"
#include "writers/WriterTestSupport.h"

namespace pelmora {
namespace {

using namespace test;

// Exercises the mail writer through WriteItemOfKind against the recording double, comparing
// recorded call lines, per-kind counters, the loss log and the frame's messages. SampleMail builds
// one full mail that most tests reuse; a test changes one part of it, then either looks for lines
// by prefix or refuses one call by its index among a clean run's lines. The last tests drive
// EmbeddedMessageWriter, which writes each embedded message as a held copy and records it in the
// engine's AttachedMails before its parent is written; the parent then attaches those copies and
// deletes them from the holding folder. Bytes turns a text into its raw byte vector.
std::vector<uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

// A mail with every part the mail writer puts: dates, display texts, subject, importance, flag
// status, icon, all three bodies, headers, sender, both delivery times, one recipient and one
// hidden file attachment; its NodeId is the node number the log lines print.
PstItem SampleMail() {
    PstItem item;
    item.Kind = ItemKind::Mail;
    item.NodeId = 0x200024;
    item.MessageClass = "IPM.Note";
    item.CreationTime = UtcFileTime(2024, 5, 9, 7, 0, 0);
    item.LastModificationTime = UtcFileTime(2024, 5, 10, 9, 30, 0);
    auto& message = item.Message.emplace();
    message.MessageFlags = 1;
    message.DisplayTo = "Ann";
    message.DisplayCc = "Cid";
    message.Subject = ItemSubject{0, 0, "Hello"};
    message.Importance = 2;
    message.HasImportance = true;
    message.FlagStatus = 3;
    message.IconIndex = 0x103;
    message.Body = "plain";
    // The RTF body is made with the store's own compressor, so it is a well-formed stream,
    // expected to be copied as it is.
    message.RtfCompressed = pststore::CompressRtf("{\\rtf1 hi}");
    message.RtfCompressedSize = uint32_t(message.RtfCompressed->size());
    // The HTML declares iso-8859-1, which the writer turns into put 0x1C with code page 28591; its
    // 34 bytes are expected as bytes:34.
    message.BodyHtml = Bytes("<meta charset=iso-8859-1><p>hi</p>");
    message.TransportMessageHeaders = "Received: x";
    message.SentRepresentingName = "Zed";
    message.SentRepresentingEmailAddress = "zed@x.org";
    message.SentRepresentingAddressType = "SMTP";
    message.ClientSubmitTime = UtcFileTime(2024, 5, 10, 8, 0, 0);
    // A time keeps its fraction of a second (here 0.94 s) to the 100 ns.
    message.MessageDeliveryTime = UtcFileTime(2024, 5, 10, 8, 0, 5) + 9'400'001;
    ItemRecipient ann;
    ann.RecipientType = 1;
    ann.DisplayName = "Ann";
    ann.EmailAddress = "ann@x.org";
    ann.AddressType = "SMTP";
    // The single recipient is expected as one row call with name, address, type and its
    // RecipientType 1, after every other value.
    item.Recipients.push_back(ann);
    ItemAttachment& file = item.Attachments.emplace_back();
    // A full Windows path: the writer puts the last component, a.txt, as the attachment's name and
    // keeps the whole path in a tag of its own.
    file.LongFileName = "C:\\docs\\a.txt";
    file.Data = Bytes("0123456789");  // ten bytes: carried like any other
    file.DataSize = 10;
    file.AttachMethod = 1;
    file.MimeTag = "text/plain";
    // Hidden 1 is expected as put 0x11 with bool:true on the attachment.
    file.Hidden = 1;
    return item;
}

TEST(MailWriter, PutsInTheMailsOrder) {
    RecordedRun run;
    LayoutItemWriters writers(PstFormat::Unicode);
    PstItem item = SampleMail();
    WriteItemOfKind(writers, run.Engine, FolderDispatch(), item, 0);

    // Each attachment is added, given its values and saved on its own before the sender and times
    // are tagged on the mail; the recipient rows come last, just before the mail's save.
    ExpectedCalls expected("ItemCollection");
    expected.Method(0x4, {Str("IPM.Note")})
        .On("MailItem")
        .Put(0x1E, Str("IPM.Note"))
        .Tag(0x0E070003, I4(1))
        // The To text is left to the To row; the Cc text has no rows.
        .Put(0xE, Str("Cid"))
        .Put(0x0, Str("Hello"))
        .Put(0x1B, I4(2))
        .Put(0x19, I4(0))  // flag status 3 is not a status
        .Tag(0x10800003, I4(0x103))
        .Put(0xB, Str("plain"))
        .Tag(0x10090102, "bytes:" + std::to_string(item.Message->RtfCompressedSize))
        .Tag(0x0E1F000B, "bool:true")
        .Tag(0x10130102, "bytes:34")
        .Put(0x1C, I4(28591))
        .Tag(0x007D001E, Str("Received: x"))
        .Get(0x49)
        .On("AttachmentCollection")
        .Method(0x65, {"bytes:10", I4(1), I4(1), Str("a.txt")})
        .On("Attachment")
        .Put(0x11, "bool:true")
        .Tag(0x370E001F, Str("text/plain"))
        .Tag(0x3704001F, Str("a.txt"))
        .Tag(0x3707001F, Str("C:\\docs\\a.txt"))
        .Method(0x6)
        .On("MailItem")
        .Put(0x4E, "bool:false")
        .Tag(0x0C1E001F, Str("SMTP"))
        .Tag(0x0C1A001F, Str("Zed<zed@x.org>"))
        .Tag(0x00390040, Time("2024-05-10 08:00:00"))
        .Tag(0x0E060040, Time("2024-05-10 08:00:05", "9400001"))
        .Tag(0x30080040, Time("2024-05-10 09:30:00"))
        .Tag(0x30070040, Time("2024-05-09 07:00:00"))
        .Tag(0x0064001F, Str("SMTP"))
        .Tag(0x0042001F, Str("Zed<zed@x.org>"))
        .Tag(0x0065001F, Str("zed@x.org"))
        .Get(0x4D)
        .On("RecipientCollection")
        .Method(0x3, {Str("Ann"), Str("ann@x.org"), Str("SMTP"), I4(1)})
        .On("MailItem")
        .Method(0x6);
    EXPECT_EQ(run.Lines(), expected.Lines);
    // The mail is counted once as written under MailSlot.
    EXPECT_EQ(run.Engine.Results.WrittenItemCounts[MailSlot], 1u);
    EXPECT_EQ(run.Engine.Results.SourceItemCounts[MailSlot], 1);  // found, filter or not
    // No temporary file stays after the attachment is handed to the store.
    EXPECT_TRUE(run.LeftoverFiles().empty());
    EXPECT_EQ(run.LossLines(), "");
    EXPECT_EQ(run.Ui.Messages(), std::vector<FrameMessage>{UM_ITEM_WRITTEN});  // announced
    // The flag status is stored back as 0, matching the put of 0x19 with I4(0).
    EXPECT_EQ(item.Message->FlagStatus, 0u);
}

// Without a message part the mail gets its class, flags 1, "Unknown" and the item's dates.
TEST(MailWriter, WithoutMessagePart) {
    RecordedRun run;
    LayoutItemWriters writers(PstFormat::Unicode);
    PstItem item;
    item.Kind = ItemKind::Mail;
    item.CreationTime = UtcFileTime(1965, 2, 3, 4, 5, 6);  // before 1970: written
    WriteItemOfKind(writers, run.Engine, FolderDispatch(), item, 0);
    ExpectedCalls expected("ItemCollection");
    // No To, body, attachment or recipient calls appear, and no modification time is tagged since
    // none was set.
    expected.Method(0x4, {Str("IPM.Note")})
        .On("MailItem")
        .Put(0x1E, Str("IPM.Note"))
        .Tag(0x0E070003, I4(1))
        .Put(0x0, Str("Unknown"))
        .Tag(0x0C1E001F, Str("SMTP"))
        .Tag(0x0C1A001F, Str(""))
        .Tag(0x30070040, Time("1965-02-03 04:05:06"))
        .Tag(0x0064001F, Str("SMTP"))
        .Tag(0x0042001F, Str(""))
        .Method(0x6);
    EXPECT_EQ(run.Lines(), expected.Lines);
}

// A Cc text too long to put whole becomes records; a To row the store refuses brings the To
// text back.
PstItem LongCcMail() {
    // Starts from the sample and removes the attachment and the RTF and HTML bodies, so only the
    // display texts and recipients remain to vary.
    PstItem item = SampleMail();
    item.Attachments.clear();
    item.Message->RtfCompressed.reset();
    item.Message->BodyHtml.reset();
    std::string longCc;
    // 10 addresses of 21 characters, 90 of 22 and 20 of 23 give a Cc text of 2650 characters.
    for (int i = 0; i < 120; ++i) longCc += "person" + std::to_string(i) + "@example.com; ";
    item.Message->DisplayCc = longCc;
    return item;
}

TEST(MailWriter, DisplayTextsAndRecipientsNeverVanish) {
    LayoutItemWriters writers(PstFormat::Unicode);
    RecordedRun run;
    PstItem item = LongCcMail();
    WriteItemOfKind(writers, run.Engine, FolderDispatch(), item, 0);
    const auto lines = run.Lines();
    // Index of the Ann row call; the same index later refuses that very call in a second run.
    size_t rowCall = 0;
    int ccRecords = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].rfind("RecipientCollection method 0x3 (text:\"Ann\"", 0) == 0) rowCall = i;
        // A Cc record is a recipient call whose name starts with person and whose last argument is
        // i4:2.
        if (lines[i].rfind("RecipientCollection method 0x3 (text:\"person", 0) == 0 &&
            lines[i].find("i4:2)") != std::string::npos) {
            ++ccRecords;
        }
    }
    ASSERT_GT(rowCall, 0u);
    // Each of the 120 addresses becomes a record of its own.
    EXPECT_EQ(ccRecords, 120);
    // While the To row is accepted, the To text is never put on the mail.
    for (const auto& line : lines) EXPECT_EQ(line.rfind("MailItem put 0x40", 0), std::string::npos);

    RecordedRun refused;
    // Refusing the To row makes the writer put the To text right after the refused call, log the
    // mail as written incompletely, and still count it as written.
    refused.Recorder->RefuseCall(rowCall);
    PstItem again = LongCcMail();
    WriteItemOfKind(writers, refused.Engine, FolderDispatch(), again, 0);
    const auto refusedLines = refused.Lines();
    ASSERT_GT(refusedLines.size(), rowCall + 1);
    EXPECT_EQ(refusedLines[rowCall + 1], "MailItem put 0x40 (text:\"Ann\")");
    EXPECT_NE(refused.LossLines().find("Item written incompletely: mail \"Hello\""),
              std::string::npos);
    EXPECT_EQ(refused.Engine.Results.WrittenItemCounts[MailSlot], 1u);
}

// A sound stream is copied as it is; a damaged one that still gives RTF goes as its text; one
// that gives none leaves the plain body alone and is logged.
TEST(MailWriter, RtfStreamsKeptRebuiltOrRefused) {
    // A well-formed stream; badCrc flips one bit of byte 12 so that the stream fails its own
    // checksum, as the expected log says, while its text can still be got.
    const auto sound = pststore::CompressRtf("{\\rtf1 sound}");
    auto badCrc = sound;
    badCrc[12] ^= 1;
    const std::string raw = "{\\rtf1 stored as it is}";
    // A stream that stores its text uncompressed: 16 header bytes with MELA at bytes 8 to 11, then
    // the text; byte 0 gets the total size less 4 and byte 4 the text's length, here 39 − 4 = 35
    // and 23, both fitting in one byte.
    std::vector<uint8_t> mela = {0, 0, 0, 0, 0, 0, 0, 0, 'M', 'E', 'L', 'A', 0, 0, 0, 0};
    mela.insert(mela.end(), raw.begin(), raw.end());
    mela[0] = uint8_t(mela.size() - 4);
    mela[4] = uint8_t(raw.size());
    struct Case {
        const char* Name;
        std::vector<uint8_t> Stream;
        // Line is the call expected right after the plain body, or the plain body itself when
        // nothing is put in its place.
        std::string Line;
        // Log is the exact loss log text, empty when nothing is lost.
        std::string Log;
        // The calls from the plain body's to the HTML body's: the stream and its in-sync mark,
        // the text compressed anew, or nothing.
        std::ptrdiff_t HtmlAfter;
    } cases[] = {
        {"sound", sound,
         "MailItem put 0x3 (i4:269025538, bytes:" + std::to_string(sound.size()) + ")", "", 3},
        {"uncompressed", mela,
         "MailItem put 0x3 (i4:269025538, bytes:" + std::to_string(mela.size()) + ")", "", 3},
        // Its text is written, and said not to be the stream as stored.
        {"bad checksum", badCrc, "MailItem put 0x45 (text:\"{\\rtf1 sound}\")",
         "Item written incompletely: mail \"Hello\" (node 0x200024): its RTF body as stored (its "
         "stream fails its own checksum) could not be read\n",
         2},
        {"not RTF",
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17},
         "MailItem put 0xB (text:\"plain\")",
         "Item written incompletely: mail \"Hello\" (node 0x200024): its RTF body could not be "
         "read\n",
         1},
    };
    for (const Case& c : cases) {
        RecordedRun run;
        LayoutItemWriters writers(PstFormat::Unicode);
        PstItem item = SampleMail();
        item.Message->RtfCompressed = c.Stream;
        item.Message->RtfCompressedSize = uint32_t(c.Stream.size());
        WriteItemOfKind(writers, run.Engine, FolderDispatch(), item, 0);
        const auto lines = run.Lines();
        const auto body =
            std::find(lines.begin(), lines.end(), "MailItem put 0xB (text:\"plain\")");
        ASSERT_NE(body, lines.end()) << c.Name;
        // The HTML body is found by the prefix of its put, so its position does not depend on what
        // the RTF case put before it.
        const auto html = std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
            return line.rfind("MailItem put 0x3 (i4:269680898", 0) == 0;
        });
        // Passes when the expected line is the plain body itself, as in the not RTF case, or the
        // line right after it.
        EXPECT_EQ(c.Line == *body ? *body : *(body + 1), c.Line) << c.Name;
        // html − body is one more than the calls between them: 3 for a copied stream and its mark,
        // 2 for rebuilt text, 1 when nothing is put.
        EXPECT_EQ(html - body, c.HtmlAfter) << c.Name;
        EXPECT_EQ(run.LossLines(), c.Log) << c.Name;
    }
}

// One filter setting: the split mode, the selected mail ids, and whether the sample mail is
// expected to be written.
struct FilterCase {
    const char* Name;
    SplitMode Mode;
    std::vector<std::string> Selected;
    bool Written;
};

TEST(MailWriter, FiltersAndModeGate) {
    PinnedZone zone("Europe/Berlin");
    // Lower-case ids match the mail's mixed-case texts, the Cc display text included; with the
    // filter on and no mode set, the mail is not written at all.
    const FilterCase cases[] = {
        {"date in range", SplitMode::Date, {}, true},
        {"matching id", SplitMode::MailId, {"ann"}, true},
        {"no matching id", SplitMode::MailId, {"nobody@x.org"}, false},
        {"id of a Cc text", SplitMode::MailId, {"cid"}, true},
        {"no filter, size split", SplitMode::Size, {}, true},
        {"no filter, no mode", SplitMode::None, {}, false},
    };
    for (const FilterCase& c : cases) {
        SCOPED_TRACE(c.Name);
        RecordedRun run;
        LayoutItemWriters writers(PstFormat::Unicode);
        run.Frame.Job.ItemFilterActive = true;
        run.Frame.Job.Mode = c.Mode;
        run.Frame.Job.DateBetween = true;
        // Start and end on the same local day make a one-day range that the sample's times fall
        // into.
        run.Frame.Job.DateRangeStart = LocalUnix(2024, 5, 10);
        run.Frame.Job.DateRangeEnd = LocalUnix(2024, 5, 10);
        run.Frame.Job.SelectedMailIds = c.Selected;
        PstItem item = SampleMail();
        WriteItemOfKind(writers, run.Engine, FolderDispatch(), item, 0);
        // The mail is counted as found whether or not the filter lets it through.
        EXPECT_EQ(run.Engine.Results.SourceItemCounts[MailSlot], 1);
        EXPECT_EQ(run.Engine.Results.WrittenItemCounts[MailSlot], c.Written ? 1u : 0u);
        // A filtered mail makes no call at all, not even the create.
        EXPECT_EQ(run.Lines().empty(), !c.Written);
        EXPECT_TRUE(run.LeftoverFiles().empty());
        EXPECT_EQ(run.LossLines(), "");  // a filtered item is no failure
    }
}

// In a zone ahead of UTC and one behind it, the range covers exactly one local day: its first and
// last second pass, and the seconds just outside it fail.
TEST(MailWriter, DateFilterBoundariesAreLocalDays) {
    for (const char* zone : {"Asia/Tokyo", "America/Los_Angeles"}) {
        PinnedZone pinned(zone);
        struct Case {
            uint64_t Submit;
            bool Written;
        } cases[] = {
            {LocalFileTime(2024, 3, 10, 0, 0, 0), true},
            {LocalFileTime(2024, 3, 10, 23, 59, 59), true},
            {LocalFileTime(2024, 3, 11, 0, 0, 0), false},
            {LocalFileTime(2024, 3, 9, 23, 59, 59), false},
        };
        for (const Case& c : cases) {
            RecordedRun run;
            LayoutItemWriters writers(PstFormat::Unicode);
            run.Frame.Job.ItemFilterActive = run.Frame.Job.DateInLastMonths = true;
            run.Frame.Job.Mode = SplitMode::Date;
            run.Frame.Job.DateRangeStart = run.Frame.Job.DateRangeEnd = LocalUnix(2024, 3, 10);
            PstItem item = SampleMail();
            item.Message->ClientSubmitTime = c.Submit;
            // Delivery time is cleared so that the cases vary only the submit time.
            item.Message->MessageDeliveryTime.reset();
            WriteItemOfKind(writers, run.Engine, FolderDispatch(), item, 0);
            EXPECT_EQ(run.Engine.Results.WrittenItemCounts[MailSlot], c.Written ? 1u : 0u) << zone;
        }
    }
}

// Refusing one call: what is counted, what the log says (every word of it from the string table,
// in the log's language, the store's own reason too, link by link), and that no temporary file
// stays.
TEST(MailWriter, FailureInjection) {
    using pststore::StoreReason;
    // Builds a DispatchValue that carries an encoded chain of store reasons, each link a reason
    // with an optional detail text; the log prints the links in order, each after a colon.
    const auto reason = [](std::initializer_list<pststore::StoreReasonLink> links) {
        return DispatchValue(pststore::EncodeStoreReason(links));
    };
    struct Case {
        const char* Name;
        const char* Line;  // the first recorded line starting so is refused
        uint32_t Written;
        const char* Log;
        DispatchValue Reason{};  // the store's reason for refusing it
    } cases[] = {
        {"create", "ItemCollection method 0x4", 0,
         "Item not written: mail \"Hello\" (node 0x200024): the store refused to create it"},
        {"class", "MailItem put 0x1E", 0,
         "Item not written: mail \"Hello\" (node 0x200024): the store refused its class or flags"},
        {"flags", "MailItem put 0x3 (i4:235339779", 0,
         "Item not written: mail \"Hello\" (node 0x200024): the store refused its class or flags"},
        {"rtf body", "MailItem put 0x3 (i4:269025538", 1,
         "Item written incompletely: mail \"Hello\" (node 0x200024): the store refused property "
         "0x10090102"},
        {"attachment", "AttachmentCollection method 0x65", 1,
         "Item written incompletely: mail \"Hello\" (node 0x200024): the store refused attachment "
         "\"a.txt\""},
        {"save", "MailItem method 0x6", 0,
         "Item not written: mail \"Hello\" (node 0x200024): the store refused to save it"},
        {"save on a full disk", "MailItem method 0x6", 0,
         "Item not written: mail \"Hello\" (node 0x200024): the store refused to save it: cannot "
         "size /0/1.x: File too large",
         reason({{StoreReason::CannotSize, "/0/1.x"}, {StoreReason::SystemError, "27"}})},
        {"create with a nested reason", "ItemCollection method 0x4", 0,
         "Item not written: mail \"Hello\" (node 0x200024): the store refused to create it: the "
         "kept block records could not be read back: the file ends early",
         reason({{StoreReason::KeptBlocksNotReadBack, {}}, {StoreReason::FileEndsEarly, {}}})},
        {"save with a reason of a later library", "MailItem method 0x6", 0,
         "Item not written: mail \"Hello\" (node 0x200024): the store refused to save it: the "
         "store library's reason 999: a folder of that name already exists",
         reason({{StoreReason(999), {}}, {StoreReason::FolderNameTaken, {}}})},
    };
    // A clean run gives the lines in which each case's refused call is looked up by prefix.
    std::vector<std::string> clean;
    {
        RecordedRun run;
        LayoutItemWriters writers(PstFormat::Unicode);
        PstItem item = SampleMail();
        WriteItemOfKind(writers, run.Engine, FolderDispatch(), item, 0);
        clean = run.Lines();
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        size_t number = 0;
        while (number < clean.size() && clean[number].rfind(c.Line, 0) != 0) ++number;
        ASSERT_LT(number, clean.size());
        for (const bool idsOnly : {false, true}) {
            RecordedRun run;
            // In ids-only mode the log keeps the mail's subject and the attachment's name but no
            // other words, only bracketed ids.
            run.Ui.IdsOnly = idsOnly;
            LayoutItemWriters writers(PstFormat::Unicode);
            // The reason rides back with the refused call and is printed after the log's main
            // text.
            run.Recorder->RefuseCall(number, c.Reason);
            PstItem item = SampleMail();
            WriteItemOfKind(writers, run.Engine, FolderDispatch(), item, 0);
            EXPECT_EQ(run.Engine.Results.WrittenItemCounts[MailSlot], c.Written);
            // A mail saved without a put the store refused is counted as written incompletely.
            EXPECT_EQ(run.Engine.Results.Tally.ItemsWrittenIncompletely, c.Written);
            EXPECT_TRUE(run.LeftoverFiles().empty());
            EXPECT_EQ(run.Ui.Messages().size(), c.Written);  // announced only once saved
            if (!idsOnly) {
                EXPECT_EQ(run.LossLines(), std::string(c.Log) + "\n");
                continue;
            }
            // Past the mail's subject and the attachment's name, no word is left.
            std::string line = run.LossLines();
            // Each name is erased once; any run of three or more letters left over is a word the
            // ids-only log must not hold, and a bracket must remain.
            for (const std::string name : {"Hello", "a.txt"}) {
                if (const auto at = line.find(name); at != std::string::npos)
                    line.erase(at, name.size());
            }
            EXPECT_FALSE(std::regex_search(line, std::regex("[A-Za-z]{3,}"))) << line;
            EXPECT_NE(line.find('['), std::string::npos) << line;
        }
    }
}

// A mail the source could not give whole, or whose embedded message's copy the store took
// only in part, is written, counted once as written incompletely and named with its folder
// and what it lacks; a clean one is not counted.
TEST(MailWriter, AnItemLackingAPartIsCountedAndNamedOnce) {
    struct Case {
        const char* Name;
        std::vector<UnreadPart> Unread;
        bool HeldCopyIncomplete;
        const char* Log;
    } cases[] = {
        {"whole", {}, false, ""},
        {"unread parts",
         {{.Part = UnreadPart::What::RecipientTable},
          {.Part = UnreadPart::What::AttachmentData, .Attachment = {"a.txt", 0}}},
         false,
         "Item written incompletely, in folder Root/Inbox: mail \"Hello\" (node 0x200024): its "
         "recipient table could not be read; the data of attachment \"a.txt\" could not be "
         "read\n"},
        {"embedded copy",
         {},
         true,
         "Item written incompletely, in folder Root/Inbox: mail \"Hello\" (node 0x200024): a "
         "message it embeds was written incompletely\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        RecordedRun run;
        run.Engine.Item.SourceFolderPath = "Root/Inbox";
        LayoutItemWriters writers(PstFormat::Unicode);
        PstItem item = SampleMail();
        // UnreadParts lists what the source could not give; each entry adds one clause to a single
        // log line, the clauses joined with semicolons.
        item.UnreadParts = c.Unread;
        // The last field of the held entry marks whether the store took the copy only in part;
        // such a copy makes the parent mail incomplete too.
        run.Engine.Item.AttachedMails.push_back(
            {"HELD", AttachedItemCode::Mail, nullptr, c.HeldCopyIncomplete});
        WriteItemOfKind(writers, run.Engine, FolderDispatch(), item, 0);
        EXPECT_EQ(run.Engine.Results.WrittenItemCounts[MailSlot], 1u);
        // *c.Log is nonzero for any non-empty log, so the tally is 1 exactly in the cases that log
        // a line.
        EXPECT_EQ(run.Engine.Results.Tally.ItemsWrittenIncompletely, *c.Log ? 1u : 0u);
        EXPECT_EQ(run.LossLines(), c.Log);
    }
}

// A non-delivery report names the undelivered recipients in its rows; they are not made its
// own, while an ordinary mail gets its rows.
TEST(MailWriter, NonDeliveryReportGetsNoRecipientRows) {
    for (const char* messageClass : {"REPORT.IPM.Note.NDR", "IPM.Note"}) {
        SCOPED_TRACE(messageClass);
        RecordedRun run;
        LayoutItemWriters writers(PstFormat::Unicode);
        PstItem item = SampleMail();
        item.MessageClass = messageClass;
        WriteItemOfKind(writers, run.Engine, FolderDispatch(), item, 0);
        const auto lines = run.Lines();
        // The recipient collection is fetched with get 0x4D before any row is added, so its
        // absence means no rows were made.
        const bool rows =
            std::find(lines.begin(), lines.end(), "MailItem get 0x4D ()") != lines.end();
        EXPECT_EQ(rows, std::string(messageClass) == "IPM.Note");
    }
}

// Two levels: the innermost copy is attached to its parent's copy, that copy to the top-level
// mail, and every copy is deleted from the holding folder once attached.
TEST(EmbeddedMessages, EachLevelAttachesItsOwnCopies) {
    RecordedRun run;
    LayoutItemWriters writers(PstFormat::Unicode);
    // The sink writes each embedded item through the same engine and writers as a held copy and
    // records it in AttachedMails.
    EmbeddedMessageWriter sink(run.Engine, writers);

    PstItem outer = SampleMail();
    outer.Attachments.clear();
    auto& middleAttachment = outer.Attachments.emplace_back();
    middleAttachment.EmbeddedMessage = std::make_unique<PstItem>();
    PstItem& middle = *middleAttachment.EmbeddedMessage;
    middle.Kind = ItemKind::Mail;
    middle.Message.emplace().Subject = ItemSubject{0, 0, "Middle"};
    auto& innerAttachment = middle.Attachments.emplace_back();
    innerAttachment.EmbeddedMessage = std::make_unique<PstItem>();
    PstItem& inner = *innerAttachment.EmbeddedMessage;
    inner.Kind = ItemKind::Appointment;
    inner.Message.emplace().Subject = ItemSubject{0, 0, "Inner"};

    // The reader hands them over deepest first, while the outer mail is decoded.
    sink.WriteEmbeddedMessage(inner);
    // After inner, one entry is held, its appointment copy.
    ASSERT_EQ(run.Engine.Item.AttachedMails.size(), 1u);
    EXPECT_EQ(run.Engine.Item.AttachedMails[0].ItemCode, AttachedItemCode::Appointment);
    // Writing middle attaches inner's copy to middle's copy and deletes it, so again one entry is
    // held, now middle's mail copy.
    sink.WriteEmbeddedMessage(middle);
    ASSERT_EQ(run.Engine.Item.AttachedMails.size(), 1u);
    EXPECT_EQ(run.Engine.Item.AttachedMails[0].ItemCode, AttachedItemCode::Mail);
    // Lines from this index on belong to the outer mail.
    const size_t outerStart = run.Lines().size();
    WriteItemOfKind(writers, run.Engine, FolderDispatch(), outer, 0);

    const auto lines = run.Lines();
    auto count = [&lines](const std::string& text, size_t from = 0) {
        return std::count_if(lines.begin() + from, lines.end(),
                             [&text](const std::string& line) { return line.rfind(text, 0) == 0; });
    };
    EXPECT_EQ(count("HoldingItemCollection method 0x4 (text:\"IPM.Appointment\")"), 1);
    EXPECT_EQ(count("HoldingItemCollection method 0x4 (text:\"IPM.Note\")"), 1);
    // Two object attachments in all, only one of them made while the outer mail was written.
    EXPECT_EQ(count("AttachmentCollection method 0x65 (object, i4:5, i4:1"), 2);
    EXPECT_EQ(count("AttachmentCollection method 0x65 (object, i4:5, i4:1", outerStart), 1);
    // Each copy is reopened once through the session by its entry id before it is attached.
    EXPECT_EQ(count("Session method 0x9 (text:\"ENTRY\", text:\"STORE\", i4:16)"), 2);
    EXPECT_EQ(count("MailItem method 0x37 (i4:0)"), 2);
    // Once the outer mail has taken its copy, the list is empty and its flag cleared.
    EXPECT_TRUE(run.Engine.Item.AttachedMails.empty());
    EXPECT_FALSE(run.Engine.Item.HasAttachedMails);
    EXPECT_EQ(run.Engine.Results.WrittenItemCounts[MailSlot], 1u);  // held copies are not counted
    EXPECT_EQ(run.Engine.Results.WrittenItemCounts[AppointmentSlot], 0u);
}

// A parent that is filtered out, or whose creation fails, leaves no held copy behind.
TEST(EmbeddedMessages, CopiesOfAnUnwrittenParentAreDeleted) {
    // Both ways of not writing the parent: a refused create, and a date filter the mail misses.
    for (bool refuseCreate : {false, true}) {
        RecordedRun run;
        LayoutItemWriters writers(PstFormat::Unicode);
        EmbeddedMessageWriter sink(run.Engine, writers);
        PstItem outer = SampleMail();
        outer.Attachments.clear();
        auto& attachment = outer.Attachments.emplace_back();
        attachment.EmbeddedMessage = std::make_unique<PstItem>();
        attachment.EmbeddedMessage->Kind = ItemKind::Mail;
        sink.WriteEmbeddedMessage(*attachment.EmbeddedMessage);
        if (refuseCreate) {
            // The next call after the sink's lines is the parent's create, so refusing the call at
            // the current line count refuses the create.
            run.Recorder->RefuseCall(run.Lines().size());
        } else {
            // A date split whose range the outer mail misses; the copy itself is never tested.
            run.Frame.Job.ItemFilterActive = run.Frame.Job.DateBetween = true;
            run.Frame.Job.Mode = SplitMode::Date;
        }
        WriteItemOfKind(writers, run.Engine, FolderDispatch(), outer, 0);
        const auto lines = run.Lines();
        // Either way the held copy is still deleted, and that deletion is the last call made.
        EXPECT_EQ(lines.back(), "MailItem method 0x37 (i4:0)") << refuseCreate;
        EXPECT_TRUE(run.Engine.Item.AttachedMails.empty());
    }
}

}  // namespace
}  // namespace pelmora
