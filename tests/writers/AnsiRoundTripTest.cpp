// Items of ANSI-layout sources written by the ANSI writers into a real store and read back by
// pffexport and readpst: a generated source holding every kind, and real ANSI files with
// Windows-1252 and Shift-JIS texts. Each expected transformation is written down where it is
// checked.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "platform/CodePage.h"
#include "pststore/ReaderOutputs.h"
#include "pststore/TestPstDescription.h"
#include "support/Fixtures.h"
#include "writers/ItemWriterFrame.h"
#include "writers/LayoutItemWriters.h"
#include "writers/StoreRoundTrip.h"
#include "writers/WriterTestSupport.h"

namespace pelmora {
namespace {

namespace fs = std::filesystem;
using pststore::test::ParseItemValues;
using test::StoreRoundTrip;
using test::UtcFileTime;

bool Holds(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}
std::string Le32(uint32_t value) {
    return {char(value), char(value >> 8), char(value >> 16), char(value >> 24)};
}
std::string FileTimeBytes(uint64_t time) {
    return Le32(uint32_t(time)) + Le32(uint32_t(time >> 32));
}
std::string Utf16(std::string_view ascii) {
    std::string units;
    for (char c : ascii) units += std::string{c, '\0'};
    return units;
}

// Writes every live item of a source through the writers into the folder of its kind, as a
// split of every folder does: the number written, or -1 when the source cannot be scanned.
int WriteSource(StoreRoundTrip& run, ItemWriters& writers, const fs::path& source) {
    int written = 0;
    std::set<uint64_t> seen;
    const bool scanned = test::DecodeEachItem(run, source, [&](PstItem& item) {
        const std::string folder = test::FolderOfKind(item.Kind);
        // Older copies of a node that the file still holds are not items of their own.
        if (folder.empty() || !seen.insert(item.NodeId).second) return;
        run.Into(folder);
        WriteItemOfKind(writers, run.Engine, run.Folder, item, 0);
        ++written;
    });
    return scanned ? written : -1;
}

TEST(AnsiRoundTrip, GeneratedSourceOfEveryKind) {
    test::PinnedZone zone("America/New_York");  // west of UTC
    LayoutItemWriters writers(PstFormat::Ansi);
    StoreRoundTrip run(&writers);
    ASSERT_TRUE(run.Ready());
    const fs::path source = run.Scratch / "ansi source.pst";
    std::ifstream description(std::string(PELMORA_WRITERS_TEST_DIR) +
                              "/data/ansi-source.test-pst.json");
    const auto status = pststore::test_pst::WritePstFromDescription(
        nlohmann::json::parse(description), source.string());
    ASSERT_TRUE(status) << status.Message();
    ASSERT_EQ(WriteSource(run, writers, source), 16);
    std::string log;
    ASSERT_TRUE(run.Close(&log)) << log;
    EXPECT_EQ(run.Engine.Results.LossNotes, std::vector<std::string>{});
    EXPECT_TRUE(fs::is_empty(run.Scratch / "tmp")) << "no temporary file stays";
    EXPECT_EQ(run.Engine.Results.WrittenItemCounts, (std::array<uint32_t, 7>{7, 1, 1, 0, 5, 1, 1}));

    const auto pff = run.Pffexport();
    const auto file = [&pff](const std::string& path) {
        return pff.count(path) ? pff.at(path) : std::string();
    };
    for (const auto& [path, text] : pff) {
        EXPECT_TRUE(!Holds(path, "Deleted Items/") || path == "Deleted Items/ItemValues.txt")
            << "held copies are deleted once attached: " << path;
    }

    // HTML bodies keep their bytes and the code page their charset names.
    const std::string html1252 =
        "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; "
        "charset=windows-1252\"></head><body>Caf\xE9 cr\xE8me \x80</body></html>";
    EXPECT_EQ(file("Inbox/Message00001/Message.html"), html1252);
    const auto values1 = ParseItemValues(file("Inbox/Message00001/ItemValues.txt"));
    EXPECT_EQ(values1.count("3fde") ? values1.at("3fde").Bytes : "", Le32(1252));
    const auto values2 = ParseItemValues(file("Inbox/Message00002/ItemValues.txt"));
    EXPECT_EQ(values2.count("3fde") ? values2.at("3fde").Bytes : "", Le32(932));
    EXPECT_TRUE(Holds(file("Inbox/Message00002/Message.html"),
                      "\x93\xFA\x96\x7B\x8C\xEA\x82\xCC\x83\x81\x81\x5B\x83\x8B"))
        << "Shift-JIS bytes as stored";
    const auto values3 = ParseItemValues(file("Inbox/Message00003/ItemValues.txt"));
    EXPECT_EQ(values3.count("3fde") ? values3.at("3fde").Bytes : "", Le32(65001));
    // Every recipient type of the rows, the originator's too; the sender with its address.
    const std::string first = "Inbox/Message00001/";
    for (const char* part :
         {"Display name:\t\tTo Person", "Recipient type:\t\tTo", "Display name:\t\tCc Person",
          "Recipient type:\t\tCC", "Display name:\t\tBcc Person", "Recipient type:\t\tBCC",
          "Display name:\t\tOrig Person"}) {
        EXPECT_TRUE(Holds(file(first + "Recipients.txt"), part)) << part;
    }
    for (const char* part :
         {"Client submit time:\t\t\tMar 14, 2026 10:30:00",
          "Delivery time:\t\t\t\tMar 14, 2026 10:31:05",
          "Sender name:\t\t\t\tAnn Sender<ann@example.com>", "Subject:\t\t\t\tHTML windows-1252"}) {
        EXPECT_TRUE(Holds(file(first + "OutlookHeaders.txt"), part)) << part;
    }
    EXPECT_EQ(file(first + "Message.txt"), "Cafe creme");

    // An RTF-only mail keeps its uncompressed ("MELA") RTF stream byte for byte.
    const std::string rtf =
        "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 Only RTF here, no plain "
        "body.\\par}";
    const auto rtfValues = ParseItemValues(file("Inbox/Message00004/ItemValues.txt"));
    EXPECT_EQ(
        rtfValues.count("1009") ? rtfValues.at("1009").Bytes : "",
        Le32(uint32_t(rtf.size() + 12)) + Le32(uint32_t(rtf.size())) + "MELA" + Le32(0) + rtf);

    // A non-delivery report: the mailbox it came back to, none of its undelivered rows.
    const std::string report = "Inbox/Message00005/";
    EXPECT_TRUE(Holds(file(report + "OutlookHeaders.txt"), "Undeliverable: hello"));
    EXPECT_FALSE(Holds(file(report + "Recipients.txt"), "Lost Person"));
    const auto reportValues = ParseItemValues(file(report + "ItemValues.txt"));
    EXPECT_EQ(reportValues.count("e04") ? reportValues.at("e04").Bytes : "",
              Utf16("Postmaster Rcpt"));
    EXPECT_EQ(reportValues.count("40") ? reportValues.at("40").Bytes : "",
              Utf16("Postmaster Rcpt"));

    // Attachments of 1, 10 and 11 bytes, equal names, and the one with a content id.
    const std::string files = "Inbox/Message00006/Attachments/";
    EXPECT_EQ(file(files + "1_one.bin"), "A");
    EXPECT_EQ(file(files + "2_ten.bin"), "0123456789");
    EXPECT_EQ(file(files + "3_eleven.bin"), "0123456789A");
    EXPECT_EQ(file(files + "4_same.txt"), "first copy");
    EXPECT_EQ(file(files + "5_same.txt"), "second copy");
    EXPECT_EQ(file(files + "6_logo.png"), std::string("\x89PNG\r\n\x1A\n\0\0", 10));

    // A mail holding a mail holding an appointment: each level holds its own.
    const std::string middle = "Inbox/Message00007/Attachments/Attachment00001/Message00001/";
    EXPECT_TRUE(Holds(file(middle + "OutlookHeaders.txt"), "Subject:\t\t\t\tMiddle mail"));
    EXPECT_TRUE(Holds(file(middle + "Attachments/Attachment00001/Appointment00001/Appointment.txt"),
                      "Innermost appointment"));

    // The recurring private appointment.
    const std::string event = "Calendar/Appointment00001/";
    for (const char* part : {"Start time:\t\t\t\tMay 04, 2026 08:00:00",
                             "End time:\t\t\t\tMay 04, 2026 09:00:00", "Location:\t\t\t\tRoom 4"}) {
        EXPECT_TRUE(Holds(file(event + "Appointment.txt"), part)) << part;
    }
    const auto eventValues = ParseItemValues(file(event + "ItemValues.txt"));
    EXPECT_EQ(eventValues.count("8223") ? eventValues.at("8223").Bytes : "",
              std::string("\x01", 1));
    EXPECT_EQ(eventValues.count("8216") ? eventValues.at("8216").Bytes.size() : 0u, 76u);
    EXPECT_EQ(eventValues.count("8506") ? eventValues.at("8506").Bytes : "",
              std::string("\x01", 1));
    EXPECT_EQ(eventValues.count("36") ? eventValues.at("36").Bytes : "", Le32(2));
    for (const char* part : {"Sender name:\t\t\t\tOrganizer Person", "Sensitivity:\t\t\t\tPrivate",
                             "Is a reminder:\t\t\t\tyes"}) {
        EXPECT_TRUE(Holds(file(event + "Appointment.txt"), part)) << part;
    }

    // The task: three quarters done, due after 2038 (the due date's fields as they were).
    EXPECT_TRUE(Holds(file("Tasks/Task00001/Task.txt"), "Percentage complete:\t\t\t7.500000e-01"));
    const auto taskValues = ParseItemValues(file("Tasks/Task00001/ItemValues.txt"));
    EXPECT_EQ(taskValues.count("8105") ? taskValues.at("8105").Bytes : "",
              FileTimeBytes(UtcFileTime(2040, 2, 29)));

    // The contact: fields, the 1960 birthday, the picture once.
    const std::string contact = "Contacts/Contact00001/";
    for (const char* part : {"Given name:\t\t\t\tJane", "Surname:\t\t\t\tDoe",
                             "Email address 1:\t\t\tjane@example.com"}) {
        EXPECT_TRUE(Holds(file(contact + "Contact.txt"), part)) << part;
    }
    const auto contactValues = ParseItemValues(file(contact + "ItemValues.txt"));
    EXPECT_EQ(contactValues.count("3a42") ? contactValues.at("3a42").Bytes : "",
              FileTimeBytes(UtcFileTime(1960, 6, 15, 11)));
    EXPECT_EQ(contactValues.count("8015") ? contactValues.at("8015").Bytes : "",
              std::string("\x01", 1));
    EXPECT_TRUE(
        Holds(contactValues.count("3a58") ? contactValues.at("3a58").Bytes : "", Utf16("Bob")));
    EXPECT_FALSE(file(contact + "Attachments/1_ContactPicture.jpg").empty());
    EXPECT_EQ(file(contact + "Attachments/2_ContactPicture.jpg"), "")
        << "the photo is one attachment";

    // The journal entry and the notes of every colour.
    const auto journalValues = ParseItemValues(file("Journal/Activity00001/ItemValues.txt"));
    EXPECT_EQ(journalValues.count("8706") ? journalValues.at("8706").Bytes : "",
              FileTimeBytes(UtcFileTime(2026, 2, 2, 14)));
    EXPECT_EQ(journalValues.count("8707") ? journalValues.at("8707").Bytes : "", Le32(20));
    EXPECT_EQ(journalValues.count("8700") ? journalValues.at("8700").Bytes : "",
              Utf16("Phone call"));
    for (int colour = 0; colour <= 4; ++colour) {
        const auto values = ParseItemValues(
            file("Notes/Note0000" + std::to_string(colour + 1) + "/ItemValues.txt"));
        EXPECT_EQ(values.count("8b00") ? values.at("8b00").Bytes : "", Le32(colour)) << colour;
    }

    // readpst: the mail attachments and the contact card.
    const auto readpst = run.Readpst();
    const auto found = [&readpst](const std::string& suffix) {
        for (const auto& [path, text] : readpst) {
            if (path.size() >= suffix.size() &&
                path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0)
                return text;
        }
        return std::string();
    };
    EXPECT_EQ(found("Inbox/6-one.bin"), "A");
    EXPECT_EQ(found("Inbox/6-eleven.bin"), "0123456789A");
    EXPECT_TRUE(Holds(found("Contacts/1"), "BDAY:1960-06-15")) << found("Contacts/1");
}

// Real ANSI files whose 8-bit texts are Shift-JIS (the item names its code page 932): the
// texts reach the output as Unicode and both readers show them.
TEST(AnsiRoundTrip, ShiftJisFixturesKeepTheirTexts) {
    const std::string subject =
        "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E Non Unicode "
        "\xE3\x82\xBF\xE3\x82\xA4\xE3\x83\x88\xE3\x83\xAB";
    const std::string given = "\xE3\x82\xB3\xE3\x83\xA0";
    const std::string surname =
        "\xE3\x82\xA4\xE3\x82\xB0\xE3\x82\xB6\xE3\x83\xB3\xE3\x83\x97\xE3\x83\xAB";
    const std::string middle = "\xE3\x83\x89\xE3\x83\x83\xE3\x83\x88";
    const std::string honorific = "\xE6\xAE\xBF";
    {
        LayoutItemWriters writers(PstFormat::Ansi);
        StoreRoundTrip run(&writers);
        ASSERT_TRUE(run.Ready());
        EXPECT_EQ(WriteSource(run, writers, fs::path(PELMORA_FIXTURES_DIR) / "nonUnicodeCP932.pst"),
                  1);
        std::string log;
        ASSERT_TRUE(run.Close(&log)) << log;
        EXPECT_EQ(run.Engine.Results.LossNotes, std::vector<std::string>{});
        const auto pff = run.Pffexport();
        const auto values = ParseItemValues(pff.count("Inbox/Message00001/ItemValues.txt")
                                                ? pff.at("Inbox/Message00001/ItemValues.txt")
                                                : std::string());
        // After the marker of the prefix's length (none), as the mail program stores it.
        const auto wide = Utf8ToUtf16Le("\x01\x01" + subject);
        EXPECT_EQ(values.count("37") ? values.at("37").Bytes : "",
                  std::string(wide.begin(), wide.end()));
        std::string readpst;
        for (const auto& [path, contents] : run.Readpst()) readpst += contents;
        // The subject line as readpst encodes it: base64 of its UTF-8.
        EXPECT_TRUE(
            Holds(readpst, "Subject: =?utf-8?B?5pel5pys6KqeIE5vbiBVbmljb2RlIOOCv+OCpOODiOODqw==?="))
            << readpst;
    }
    {
        LayoutItemWriters writers(PstFormat::Ansi);
        StoreRoundTrip run(&writers);
        ASSERT_TRUE(run.Ready());
        EXPECT_EQ(WriteSource(run, writers, fs::path(PELMORA_FIXTURES_DIR) / "contacts97-2002.pst"),
                  1);
        std::string log;
        ASSERT_TRUE(run.Close(&log)) << log;
        EXPECT_EQ(run.Engine.Results.LossNotes, std::vector<std::string>{});
        const auto pff = run.Pffexport();
        const std::string card = pff.count("Contacts/Contact00001/Contact.txt")
                                     ? pff.at("Contacts/Contact00001/Contact.txt")
                                     : std::string();
        for (const std::string& part :
             {"Display name:\t\t\t\tMr. " + surname + " " + middle + " " + given + " " + honorific,
              "File under:\t\t\t\t" + surname + ", " + given + " " + middle,
              "Given name:\t\t\t\t" + given, "Surname:\t\t\t\t" + surname}) {
            EXPECT_TRUE(Holds(card, part)) << part << "\n" << card;
        }
        std::string readpst;
        for (const auto& [path, contents] : run.Readpst()) readpst += contents;
        EXPECT_TRUE(
            Holds(readpst, "N:" + surname + ";" + given + ";" + middle + ";Mr.;" + honorific))
            << readpst;
    }
}

}  // namespace
}  // namespace pelmora
