// Batch input text files: the classifier and the ';'-field reader over one table of texts.
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "app/batch/BatchInputFile.h"
#include "state/StringTable.h"
#include "support/Fixtures.h"
#include "support/PinnedZone.h"

namespace pelmora {
namespace {

// One expected entry. Start and End stay 0 for a size record, and SizeGb stays 0 for a date
// record.
struct ExpectedEntry {
    std::string Source, FileName, Destination;
    int64_t Start = 0, End = 0, SizeGb = 0;
};

// Classification is what ClassifyTextBatch must return for Text: the cases use 1 for a date file,
// 2 for a size file and 3 for neither. EndedAt is the 1-based record at which reading stopped with
// earlier records kept, and 0 when every record was read.
struct TextCase {
    const char* Name;
    std::string Text;
    int Classification;
    std::vector<ExpectedEntry> Entries;  // empty: the file is refused
    int32_t EndedAt = 0;
};

constexpr int64_t kJan31 = 1612051200;  // 2021-01-31 00:00 UTC
constexpr int64_t kFeb28 = 1614470400;  // 2021-02-28 00:00 UTC
// Read under a pinned UTC zone, like the two constants above, so each is the UTC midnight that
// begins its day.
constexpr int64_t kFeb29Of2020 = 1582934400;

// A size file whose first record reads and whose second ends the reading.
TextCase SecondRecordEndsTheReading(const char* name, const std::string& second) {
    // The first record decides the size classification and is kept as entry 1. Whatever second
    // holds then stops the reading at record 2. For example, second "/d/b.pst;/o/;5abc;" gives one
    // 5 GB entry and EndedAt 2 instead of a refused file.
    return {name, "/d/a.pst;/o/;5;" + second, 2, {{"/d/a.pst", "a.pst", "/o/", 0, 0, 5}}, 2};
}

// A function-local static, so the table is built once, on the first call.
const std::vector<TextCase>& Cases() {
    // The cases pin these rules. Only 1, 2, 5, 7 and 10 GB load, though 3 still classifies as size
    // while 20 does not. A fault in the first record refuses the file; one in a later record ends
    // the reading there. Dates are MM/DD/YYYY with two-digit months, from 1970 on. The file name
    // is the source's last component, and a destination gains a trailing '/'. Later sources are
    // not checked for .pst. A NUL in any path refuses the whole file, and CP1252 bytes come back
    // as UTF-8.
    static const std::vector<TextCase> cases = {
        {"two size records",
         "/d/a.pst;/out;5;/d/b.pst;/out/;10;",
         2,
         {{"/d/a.pst", "a.pst", "/out/", 0, 0, 5}, {"/d/b.pst", "b.pst", "/out/", 0, 0, 10}}},
        {"one record a line",
         "/d/a.pst;/out;5;\n/d/b.pst;/out/;10;\n",
         2,
         {{"/d/a.pst", "a.pst", "/out/", 0, 0, 5}, {"/d/b.pst", "b.pst", "/out/", 0, 0, 10}}},
        {"CRLF lines",
         "/d/a.pst;/o/;1;\r\n/d/b.pst;/o/;7;\r\n",
         2,
         {{"/d/a.pst", "a.pst", "/o/", 0, 0, 1}, {"/d/b.pst", "b.pst", "/o/", 0, 0, 7}}},
        {"size outside 1..10", "/d/a.pst;/out/;20;", 3, {}},
        {"size 3 classifies but is refused", "/d/a.pst;/out/;3;", 2, {}},
        // A size is a whole number: blanks and a sign before its digits, blanks after them.
        {"size after a blank", "/d/a.pst;/out/; 5;", 2, {{"/d/a.pst", "a.pst", "/out/", 0, 0, 5}}},
        {"size after a sign", "/d/a.pst;/out/;+5;", 2, {{"/d/a.pst", "a.pst", "/out/", 0, 0, 5}}},
        {"size before a blank", "/d/a.pst;/o/;5 ;", 2, {{"/d/a.pst", "a.pst", "/o/", 0, 0, 5}}},
        {"size on its own line",
         "/d/a.pst;/o/;\r\n\t10\r\n;",
         2,
         {{"/d/a.pst", "a.pst", "/o/", 0, 0, 10}}},
        {"size before letters", "/d/a.pst;/out/;7 GB;", 3, {}},
        {"size with a fraction", "/d/a.pst;/out/;1.5;", 3, {}},
        {"size before other characters", "/d/a.pst;/out/;5abc;", 3, {}},
        SecondRecordEndsTheReading("a later size with letters ends the reading",
                                   "/d/b.pst;/o/;5abc;"),
        {"size without a digit", "/d/a.pst;/out/;GB;", 3, {}},
        {"a sign without a digit", "/d/a.pst;/out/; +;", 3, {}},
        {"size zero", "/d/a.pst;/out/;0;", 3, {}},
        {"negative size", "/d/a.pst;/out/;-5;", 3, {}},
        SecondRecordEndsTheReading("a later size without a digit ends the reading",
                                   "/d/b.pst;/o/; ;"),
        SecondRecordEndsTheReading("a later negative size ends the reading", "/d/b.pst;/o/;-1;"),
        SecondRecordEndsTheReading("a later bad size ends the reading",
                                   "/d/b.pst;/o/;6;/d/c.pst;/o/;5;"),
        {"date record",
         "/d/a.pst;/out/;01/31/2021;02/28/2021;",
         1,
         {{"/d/a.pst", "a.pst", "/out/", kJan31, kFeb28, 0}}},
        {"day first is refused", "/d/a.pst;/out/;31/01/2021;28/02/2021;", 1, {}},
        {"leap day",
         "/d/a.pst;/o/;02/29/2020;02/29/2020;",
         1,
         {{"/d/a.pst", "a.pst", "/o/", kFeb29Of2020, kFeb29Of2020, 0}}},
        {"no such day", "/d/a.pst;/o/;02/30/2021;03/01/2021;", 1, {}},
        {"31 April", "/d/a.pst;/o/;04/31/2021;05/01/2021;", 1, {}},
        {"one-digit month", "/d/a.pst;/o/;1/31/2021;02/28/2021;", 3, {}},
        {"date with trailing text", "/d/a.pst;/o/;01/31/2021x;02/28/2021;", 1, {}},
        {"year before 1970", "/d/a.pst;/o/;01/31/1969;02/28/2021;", 1, {}},
        {"missing end date", "/d/a.pst;/o/;01/31/2021;", 1, {}},
        {"upper-case extension", "/d/A.PST;/o/;2;", 2, {{"/d/A.PST", "A.PST", "/o/", 0, 0, 2}}},
        {"not a pst", "/d/a.ost;/o/;2;", 3, {}},
        {"no separator at all", "/d/a.pst /o/ 2", 3, {}},
        {"empty file", "", 3, {}},
        SecondRecordEndsTheReading("a date record after a size record is not a size of 1",
                                   "/d/b.pst;/o/;01/31/2021;"),
        {"text after the last separator is ignored",
         "/d/a.pst;/o/;5;\n\n",
         2,
         {{"/d/a.pst", "a.pst", "/o/", 0, 0, 5}}},
        SecondRecordEndsTheReading("a last record without its separator is reported",
                                   "/d/b.pst;/o/;5"),
        {"later paths are not tested",
         "/d/a.pst;/o/;5;/d/b.txt;/o/;5;",
         2,
         {{"/d/a.pst", "a.pst", "/o/", 0, 0, 5}, {"/d/b.txt", "b.txt", "/o/", 0, 0, 5}}},
        {"empty destination", "/d/a.pst;;5;", 2, {}},
        // A NUL would cut the path short for every call that takes it as a C string.
        {"NUL in a later source path",
         std::string("/d/a.pst;/o/;5;/d/b.pst\0/x.pst;/o/;5;", 37),
         2,
         {}},
        {"NUL in a destination", std::string("/d/a.pst;/o/\0/x;5;", 18), 2, {}},
        {"bare file name", "a.pst;/o;10;", 2, {{"a.pst", "a.pst", "/o/", 0, 0, 10}}},
        {"CP1252 path",
         "/d/caf\xe9.pst;/o/\xfc/;2;",
         2,
         {{"/d/caf\xc3\xa9.pst", "caf\xc3\xa9.pst", "/o/\xc3\xbc/", 0, 0, 2}}},
    };
    return cases;
}

// Each text goes to the classifier, and separately to the reader with the expected classification
// rather than the classifier's answer. A wrong classification is therefore reported without hiding
// what the reader does. Dates are read in UTC.
TEST(BatchInputFile, ClassifiesAndReadsEveryCase) {
    test::PinnedZone utc("UTC");
    for (const TextCase& c : Cases()) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(ClassifyTextBatch(c.Text), c.Classification);
        const TextBatchReadResult result = ReadTextBatch(c.Text, c.Classification, 1252);
        // An empty expected list means the file must be refused as invalid and give no entry.
        if (c.Entries.empty()) {
            ASSERT_TRUE(result.Refusal.has_value());
            EXPECT_EQ(result.Refusal->TextId, sid::InvalidBatchFile);
            EXPECT_TRUE(result.Entries.empty());
            continue;
        }
        ASSERT_FALSE(result.Refusal.has_value()) << result.Refusal->Detail.TextId;
        EXPECT_EQ(result.Kind, c.Classification == 1 ? BatchSplitKind::Date : BatchSplitKind::Size);
        EXPECT_EQ(result.EndedAtRecord, c.EndedAt);
        ASSERT_EQ(result.Entries.size(), c.Entries.size());
        for (size_t i = 0; i < c.Entries.size(); ++i) {
            const SplitJobEntry& got = result.Entries[i];
            const ExpectedEntry& want = c.Entries[i];
            // Entries are numbered from 1 in file order, arrive in state New and have no job name
            // yet.
            EXPECT_EQ(got.Index, static_cast<int32_t>(i + 1));
            EXPECT_EQ(got.SourcePath, want.Source);
            EXPECT_EQ(got.FileName, want.FileName);
            EXPECT_EQ(got.DestinationFolder, want.Destination);
            EXPECT_EQ(got.StartTime, want.Start);
            EXPECT_EQ(got.EndTime, want.End);
            EXPECT_EQ(got.SplitSizeGb, want.SizeGb);
            EXPECT_EQ(got.State, JobEntryState::New);
            EXPECT_TRUE(got.JobName.empty());
        }
    }
}

// What the user is told of a refused file, or of the record the reading ended at: the record,
// the field and what is wrong with it.
TEST(BatchInputFile, TheFaultIsNamedWithItsRecordAndField) {
    test::PinnedZone utc("UTC");
    // Each Told is the full sentence for the first fault met. In the record-2 start-date case, the
    // quoted field lacks the newline before it and the blank after it, so fields are trimmed
    // before they are quoted.
    const struct {
        std::string Text;
        std::string Told;
    } cases[] = {
        {"/d/a.pst;/o/;1.5;", "Record 1, split size: \"1.5\" is not a whole number of GB."},
        {"/d/a.pst;/o/;20;",
         "Record 1, split size: 20 GB is not one of the sizes 1, 2, 5, 7 and 10 GB."},
        {"/d/a.ost;/o/;5;", "Record 1, source path: \"/d/a.ost\" does not end in .pst."},
        {"/d/a.pst;/o/;", "Record 1, split size: missing, or not ended by ';'."},
        {"/d/a.pst;;5;", "Record 1, destination folder: empty."},
        {"/d/a.pst;/o/;5;/d/b.pst;/o/;3;",
         "Record 2, split size: 3 GB is not one of the sizes 1, 2, 5, 7 and 10 GB."},
        {"/d/a.pst;/o/;01/31/2021;02/30/2021;",
         "Record 1, end date: \"02/30/2021\" is not a date written MM/DD/YYYY."},
        {"/d/a.pst;/o/;01/31/2021;02/28/2021;/d/b.pst;/o/;\n13/01/2021 ;",
         "Record 2, start date: \"13/01/2021\" is not a date written MM/DD/YYYY."},
        {"", "The file holds no record. Each field of a record ends with ';'."},
    };
    // Texts come from the English table, so the expected messages are in English.
    const auto english = [](int id) { return std::string(EnglishText(id)); };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        const TextBatchReadResult result = ReadTextBatch(c.Text, ClassifyTextBatch(c.Text), 1252);
        // A refused file tells its fault through Refusal->Detail, and a file that loaded only up
        // to some record tells it through EndedBecause. Both are described alike. For
        // "/d/a.pst;/o/;5;/d/b.pst;/o/;3;", the fault told is record 2's 3 GB size.
        const BatchProblem& problem = result.Refusal ? result.Refusal->Detail : result.EndedBecause;
        EXPECT_EQ(DescribeBatchProblem(problem, english), c.Told);
    }
}

TEST(BatchInputFile, DatesAreLocalMidnightsAcrossAClockChange) {
    test::PinnedZone berlin("Europe/Berlin");
    // 28 March 2021 begins at 23:00 UTC the day before (CET); 29 March at 22:00 UTC (CEST).
    const auto result = ReadTextBatch("/d/a.pst;/o/;03/28/2021;03/29/2021;", kTextBatchDate, 1252);
    ASSERT_EQ(result.Entries.size(), 1u);
    // The two midnights are 82800 seconds apart: the day of the clock change lasts 23 hours, so
    // the end is not the start plus 86400.
    EXPECT_EQ(result.Entries[0].StartTime, 1616886000);
    EXPECT_EQ(result.Entries[0].EndTime, 1616968800);
}

// The two files differ only in the second record's destination, which in the bad one names a
// missing folder. With DestinationFolderUsable the bad file is refused whole; without a check it
// loads. Empty and missing files both classify as unusable.
TEST(BatchInputFile, FilesAndDestinationsOnDisk) {
    namespace fs = std::filesystem;
    const fs::path dir = test::MakeScratchDir("batch-text");
    const std::string out = dir.string();
    const fs::path good = dir / "jobs.txt";
    // Each std::ofstream temporary is flushed and closed at the end of its statement, so the files
    // are complete before they are read. The first destination lacks a trailing '/' and the second
    // has one; both are accepted.
    std::ofstream(good) << "/d/a.pst;" << out << ";5;/d/b.pst;" << out << "/;2;";
    const fs::path badDestination = dir / "bad.txt";
    std::ofstream(badDestination) << "/d/a.pst;" << out << ";5;/d/b.pst;" << out << "/none;2;";
    std::ofstream(dir / "empty.txt");

    EXPECT_EQ(ClassifyTextBatchFile(good.string()), kTextBatchSize);
    EXPECT_EQ(ClassifyTextBatchFile((dir / "empty.txt").string()), kTextBatchUnusable);
    EXPECT_EQ(ClassifyTextBatchFile((dir / "none.txt").string()), kTextBatchUnusable);

    const fs::path before = fs::current_path();
    const auto loaded = ReadTextBatchFile(good.string(), 1252, DestinationFolderUsable);
    ASSERT_FALSE(loaded.Refusal.has_value());
    EXPECT_EQ(loaded.Entries.size(), 2u);
    const auto refused = ReadTextBatchFile(badDestination.string(), 1252, DestinationFolderUsable);
    ASSERT_TRUE(refused.Refusal.has_value());
    EXPECT_TRUE(refused.Entries.empty());
    // Without the destination test (the grid's re-read) the same file loads.
    EXPECT_EQ(ReadTextBatchFile(badDestination.string(), 1252).Entries.size(), 2u);
    EXPECT_EQ(fs::current_path(), before);

    const auto missing = ReadTextBatchFile((dir / "none.txt").string(), 1252);
    ASSERT_TRUE(missing.Refusal.has_value());
    EXPECT_EQ(missing.Refusal->TextId, sid::ErrorOpeningBatch);

    std::string output;
    ASSERT_EQ(test::RunCommand(
                  std::string(PELMORA_HARNESS_PATH) + " batch " + test::ShellQuote(good.string()),
                  &output),
              0);
    // The head line is compared as text. nlohmann::json keeps object keys sorted, so "count" comes
    // before "kind".
    EXPECT_EQ(output.substr(0, output.find('\n')), R"({"count":2,"kind":"text-size"})");
    fs::remove_all(dir);
}

// What `pelmora-harness batch` prints for a file: its first line, and the first entry's line
// (empty when there is none), with the locale variables of a session started with LANG=lang.
struct HarnessBatchRun {
    int Status = -1;
    // A line that is not JSON gives a discarded value instead of an exception. First stays null
    // when the output has no second line.
    nlohmann::json Head;
    nlohmann::json First;
};

// Unsetting LC_ALL and LC_CTYPE, which would override LANG, leaves LANG alone to choose the locale
// and so the code page.
HarnessBatchRun RunHarnessBatch(const std::filesystem::path& file, const std::string& lang) {
    HarnessBatchRun run;
    std::string output;
    run.Status = test::RunCommand("env -u LC_ALL -u LC_CTYPE LANG=" + test::ShellQuote(lang) + " " +
                                      std::string(PELMORA_HARNESS_PATH) + " batch " +
                                      test::ShellQuote(file.string()),
                                  &output);
    const size_t newline = output.find('\n');
    run.Head = nlohmann::json::parse(output.substr(0, newline), nullptr, false);
    if (newline != std::string::npos && newline + 1 < output.size())
        run.First = nlohmann::json::parse(
            output.substr(newline + 1, output.find('\n', newline + 1) - newline - 1), nullptr,
            false);
    return run;
}

// A size is a decimal whole number, with blanks and a sign allowed before it and blanks after it.
// Anything else in the first record refuses the file with status 1 and a detail naming the record.
// In the second record it ends the reading at record 2 with one entry kept. The length given for
// the NUL case keeps the NUL inside the text.
TEST(BatchInputFile, TheHarnessReadsASizeAsADecimalIntegerAndRefusesWhatIsNone) {
    namespace fs = std::filesystem;
    const fs::path dir = test::MakeScratchDir("batch-sizes");
    const struct {
        std::string Records;
        int64_t SizeGb;  // 0: the file is refused
        int32_t EndedAt;
    } cases[] = {
        {"/d/a.pst;/o/; 5;", 5, 0},
        {"/d/a.pst;/o/;+5;", 5, 0},
        {"/d/a.pst;/o/;5 ;", 5, 0},
        {"/d/a.pst;/o/;\r\n 10\r\n;", 10, 0},
        {"/d/a.pst;/o/;x;", 0, 0},
        {"/d/a.pst;/o/;0;", 0, 0},
        {"/d/a.pst;/o/;-5;", 0, 0},
        {"/d/a.pst;/o/;+;", 0, 0},
        {"/d/a.pst;/o/;1.5;", 0, 0},
        {"/d/a.pst;/o/;5abc;", 0, 0},
        {"/d/a.pst;/o/;5;/d/b.pst;/o/;5abc;", 5, 2},
        // A date where a later record's size belongs is no size of 1 GB.
        {"/d/a.pst;/o/;7;/d/b.pst;/o/;01/31/2021;", 7, 2},
        {std::string("/d/a.pst;/o/;5;/d/b\0.pst;/o/;5;", 31), 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Records);
        // Binary and trunc write every byte as given, CR and NUL included, and drop the longer
        // text of any case before.
        const fs::path file = dir / "jobs.txt";
        std::ofstream(file, std::ios::binary | std::ios::trunc) << c.Records;
        const HarnessBatchRun run = RunHarnessBatch(file, "C.UTF-8");
        if (c.SizeGb == 0) {
            EXPECT_EQ(run.Status, 1);
            EXPECT_EQ(run.Head.value("refused", ""),
                      "Invalid batch file. Select a valid batch file.");
            EXPECT_TRUE(run.Head.value("detail", "").starts_with("Record ")) << run.Head.dump();
            continue;
        }
        ASSERT_EQ(run.Status, 0) << run.Head.dump();
        EXPECT_EQ(run.Head["kind"], "text-size");
        EXPECT_EQ(run.Head["count"], 1);
        // A head without ended_at_record counts as 0, meaning every record was read.
        EXPECT_EQ(run.Head.value("ended_at_record", 0), c.EndedAt);
        if (c.EndedAt != 0) {
            EXPECT_TRUE(run.Head.value("ended_because", "").starts_with("Record 2, split size: "))
                << run.Head.dump();
        }
        EXPECT_EQ(run.First["size_gb"], c.SizeGb);
    }
    fs::remove_all(dir);
}

// A batch's 8-bit texts are in the system code page, which the locale names: the same bytes
// are a Japanese path in a Japanese session and Windows-1252 letters in any other.
TEST(BatchInputFile, TheHarnessReadsEightBitPathsInTheLocalesCodePage) {
    namespace fs = std::filesystem;
    const fs::path dir = test::MakeScratchDir("batch-code-page");
    const std::string japanese = "/d/\x93\xfa\x96\x7b.pst";  // 日本 in CP932
    const fs::path text = dir / "jobs.txt";
    std::ofstream(text, std::ios::binary) << japanese << ";/o/;5;";
    // The same path as an 8-bit string of a batch file: marker, one entry, 32-bit times.
    std::vector<uint8_t> bytes = EncodeBatchFile(BatchSplitKind::Date, {});
    // The empty file ends in its 4-byte count. Setting the first of those bytes makes the count 1,
    // in the low-byte-first order that int32 also uses.
    bytes[bytes.size() - 4] = 1;  // the entry count
    // Appends low byte first, so 2 becomes 02 00 00 00.
    auto int32 = [&bytes](int32_t value) {
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
    };
    // Writes one length byte, then the raw bytes with no conversion. The length is cast to 8 bits,
    // so a string must be shorter than 256 bytes.
    auto narrow = [&bytes](const std::string& value) {
        bytes.push_back(static_cast<uint8_t>(value.size()));
        bytes.insert(bytes.end(), value.begin(), value.end());
    };
    int32(1);
    narrow("\x93\xfa\x96\x7b.pst");
    narrow(japanese);
    int32(0);
    int32(0);
    int32(2);
    narrow("/o/");
    const fs::path dat = dir / "jobs.dat";
    std::ofstream(dat, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));

    for (const fs::path& file : {text, dat}) {
        SCOPED_TRACE(file.filename().string());
        const HarnessBatchRun ja = RunHarnessBatch(file, "ja_JP.UTF-8");
        ASSERT_EQ(ja.Status, 0) << ja.Head.dump();
        EXPECT_EQ(ja.First["source_path"], "/d/\u65e5\u672c.pst");
        const HarnessBatchRun en = RunHarnessBatch(file, "en_US.UTF-8");
        ASSERT_EQ(en.Status, 0) << en.Head.dump();
        // Under en_US.UTF-8 each of the four bytes is read as one Windows-1252 character.
        EXPECT_EQ(en.First["source_path"], "/d/\u201c\u00fa\u2013{.pst");
    }
    fs::remove_all(dir);
}

}  // namespace
}  // namespace pelmora
