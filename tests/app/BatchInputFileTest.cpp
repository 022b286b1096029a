// Batch input text files: the classifier and the ';'-field reader over one table of texts.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>

#include "app/batch/BatchInputFile.h"
#include "support/Fixtures.h"

namespace pelmora {
namespace {

// Pins the process's time zone for the test's lifetime, so that local midnights are known.
class ScopedTimeZone {
  public:
    explicit ScopedTimeZone(const char* zone) {
        if (const char* old = std::getenv("TZ")) old_ = old;
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    ~ScopedTimeZone() {
        if (old_)
            ::setenv("TZ", old_->c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }

  private:
    std::optional<std::string> old_;
};

struct ExpectedEntry {
    std::string Source, FileName, Destination;
    int64_t Start = 0, End = 0, SizeGb = 0;
};

struct TextCase {
    const char* Name;
    std::string Text;
    int Classification;
    std::vector<ExpectedEntry> Entries;  // empty: the file is refused
    int32_t EndedAt = 0;
};

constexpr int64_t kJan31 = 1612051200;  // 2021-01-31 00:00 UTC
constexpr int64_t kFeb28 = 1614470400;  // 2021-02-28 00:00 UTC
constexpr int64_t kFeb29Of2020 = 1582934400;

const std::vector<TextCase>& Cases() {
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
        {"size with a blank", "/d/a.pst;/out/; 5;", 3, {}},
        {"size with letters", "/d/a.pst;/out/;5x;", 3, {}},
        {"a later bad size ends the reading",
         "/d/a.pst;/o/;5;/d/b.pst;/o/;6;/d/c.pst;/o/;5;",
         2,
         {{"/d/a.pst", "a.pst", "/o/", 0, 0, 5}},
         2},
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
        {"a date record after a size record is not a size of 1",
         "/d/a.pst;/o/;5;/d/b.pst;/o/;01/31/2021;",
         2,
         {{"/d/a.pst", "a.pst", "/o/", 0, 0, 5}},
         2},
        {"text after the last separator is ignored",
         "/d/a.pst;/o/;5;\n\n",
         2,
         {{"/d/a.pst", "a.pst", "/o/", 0, 0, 5}}},
        {"a last record without its separator is reported",
         "/d/a.pst;/o/;5;/d/b.pst;/o/;5",
         2,
         {{"/d/a.pst", "a.pst", "/o/", 0, 0, 5}},
         2},
        {"later paths are not tested",
         "/d/a.pst;/o/;5;/d/b.txt;/o/;5;",
         2,
         {{"/d/a.pst", "a.pst", "/o/", 0, 0, 5}, {"/d/b.txt", "b.txt", "/o/", 0, 0, 5}}},
        {"empty destination", "/d/a.pst;;5;", 2, {}},
        {"bare file name", "a.pst;/o;10;", 2, {{"a.pst", "a.pst", "/o/", 0, 0, 10}}},
        {"CP1252 path",
         "/d/caf\xe9.pst;/o/\xfc/;2;",
         2,
         {{"/d/caf\xc3\xa9.pst", "caf\xc3\xa9.pst", "/o/\xc3\xbc/", 0, 0, 2}}},
    };
    return cases;
}

TEST(BatchInputFile, ClassifiesAndReadsEveryCase) {
    ScopedTimeZone utc("UTC");
    for (const TextCase& c : Cases()) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(ClassifyTextBatch(c.Text), c.Classification);
        const TextBatchReadResult result = ReadTextBatch(c.Text, c.Classification, 1252);
        if (c.Entries.empty()) {
            ASSERT_TRUE(result.Refusal.has_value());
            EXPECT_EQ(result.Refusal->TextId, kIdsInvalidBatchFile);
            EXPECT_TRUE(result.Entries.empty());
            continue;
        }
        ASSERT_FALSE(result.Refusal.has_value()) << result.Refusal->Detail;
        EXPECT_EQ(result.Kind, c.Classification == 1 ? BatchSplitKind::Date : BatchSplitKind::Size);
        EXPECT_EQ(result.EndedAtRecord, c.EndedAt);
        ASSERT_EQ(result.Entries.size(), c.Entries.size());
        for (size_t i = 0; i < c.Entries.size(); ++i) {
            const SplitJobEntry& got = result.Entries[i];
            const ExpectedEntry& want = c.Entries[i];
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

TEST(BatchInputFile, DatesAreLocalMidnightsAcrossAClockChange) {
    ScopedTimeZone berlin("Europe/Berlin");
    // 28 March 2021 begins at 23:00 UTC the day before (CET); 29 March at 22:00 UTC (CEST).
    const auto result = ReadTextBatch("/d/a.pst;/o/;03/28/2021;03/29/2021;", kTextBatchDate, 1252);
    ASSERT_EQ(result.Entries.size(), 1u);
    EXPECT_EQ(result.Entries[0].StartTime, 1616886000);
    EXPECT_EQ(result.Entries[0].EndTime, 1616968800);
}

TEST(BatchInputFile, FilesAndDestinationsOnDisk) {
    namespace fs = std::filesystem;
    const fs::path dir = test::MakeScratchDir("batch-text");
    const std::string out = dir.string();
    const fs::path good = dir / "jobs.txt";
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
    EXPECT_EQ(missing.Refusal->TextId, kIdsErrorOpeningBatch);

    std::string output;
    ASSERT_EQ(test::RunCommand(
                  std::string(PELMORA_HARNESS_PATH) + " batch " + test::ShellQuote(good.string()),
                  &output),
              0);
    EXPECT_EQ(output.substr(0, output.find('\n')), R"({"count":2,"kind":"text-size"})");
    fs::remove_all(dir);
}

}  // namespace
}  // namespace pelmora
