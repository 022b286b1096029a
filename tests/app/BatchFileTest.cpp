// Batch files against byte files that tests/app/batch_oracle.py builds with struct.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "app/batch/BatchFile.h"
#include "support/Fixtures.h"

namespace pelmora {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The time ReadBatchFile is told it loads at. An expected entry whose start or end is a string in
// cases.json must carry this value after a load.
constexpr int64_t kLoadTime = 1700000000;

// Reads the file unchanged in binary mode, so written and oracle files compare byte for byte. A
// file that cannot be opened gives an empty vector rather than an error.
std::vector<uint8_t> FileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Builds one SplitJobEntry from an expected entry of cases.json. A string start or end becomes
// kLoadTime when comparing with what the reader returned, and 0 when building jobs for a writer. A
// number is kept either way. For example, with "start" a string, StartTime is 1700000000 when
// loaded is true and 0 when it is false, while "start": 5 gives 5 in both.
SplitJobEntry EntryOf(const json& e, bool loaded) {
    SplitJobEntry entry;
    entry.Index = e["index"];
    entry.FileName = e["file_name"];
    entry.SourcePath = e["source_path"];
    entry.StartTime = e["start"].is_string() ? (loaded ? kLoadTime : 0) : e["start"].get<int64_t>();
    entry.EndTime = e["end"].is_string() ? (loaded ? kLoadTime : 0) : e["end"].get<int64_t>();
    // The number is cast to the enum without a check, so cases.json must hold values of
    // JobEntryState.
    entry.State = static_cast<JobEntryState>(e["state"].get<int32_t>());
    entry.DestinationFolder = e["destination"];
    entry.SplitSizeGb = e["size_gb"];
    return entry;
}

// Compares field by field, so each differing field is reported on its own with the entry's
// position in the trace. A size mismatch returns from this helper only, and the calling loop goes
// on with its next case.
void ExpectSameEntries(const std::vector<SplitJobEntry>& actual, const json& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i) {
        SCOPED_TRACE("entry " + std::to_string(i));
        const SplitJobEntry want = EntryOf(expected[i], true);
        EXPECT_EQ(actual[i].Index, want.Index);
        EXPECT_EQ(actual[i].FileName, want.FileName);
        EXPECT_EQ(actual[i].SourcePath, want.SourcePath);
        EXPECT_EQ(actual[i].StartTime, want.StartTime);
        EXPECT_EQ(actual[i].EndTime, want.EndTime);
        EXPECT_EQ(actual[i].State, want.State);
        EXPECT_EQ(actual[i].DestinationFolder, want.DestinationFolder);
        EXPECT_EQ(actual[i].SplitSizeGb, want.SplitSizeGb);
    }
}

// Runs the Python oracle once for the whole suite. It writes its byte files and cases.json into
// one scratch folder, which both tests share through the static members and which is removed after
// the last of them.
class BatchOracle : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        dir_ = test::MakeScratchDir("batch-oracle");
        const std::string script = std::string(PELMORA_TESTS_SOURCE_DIR) + "/app/batch_oracle.py";
        // Both paths pass through a shell, hence the quoting. A nonzero exit status ends the
        // set-up before cases.json is parsed.
        ASSERT_EQ(test::RunCommand("python3 " + test::ShellQuote(script) + " " +
                                   test::ShellQuote(dir_.string())),
                  0);
        std::ifstream in(dir_ / "cases.json");
        cases_ = json::parse(in);
    }
    static void TearDownTestSuite() { fs::remove_all(dir_); }
    static inline fs::path dir_;
    static inline json cases_;
};

// Each file must either load completely, with every expected entry, or be refused with no entry at
// all. More than 20 cases are required, so an oracle run that produced few files cannot pass
// quietly.
TEST_F(BatchOracle, EveryFileLoadsWholeOrIsRefusedWhole) {
    ASSERT_GT(cases_.size(), 20u);
    for (const json& c : cases_) {
        SCOPED_TRACE(c["file"].get<std::string>());
        const auto result =
            ReadBatchFile((dir_ / c["file"].get<std::string>()).string(), 1252, kLoadTime);
        // Every refused case must carry this caption and text, unlike a file that cannot be
        // opened, which gets ErrorOpeningBatch.
        if (c["expect"].contains("refused")) {
            ASSERT_TRUE(result.Refusal.has_value());
            EXPECT_TRUE(result.Entries.empty());
            EXPECT_EQ(result.Refusal->CaptionId, sid::SelectBatchFile);
            EXPECT_EQ(result.Refusal->TextId, sid::InvalidBatchFile);
            continue;
        }
        // The message after << is built only when the assertion fails, that is when a refusal
        // exists, so Detail has a value whenever it is read.
        ASSERT_FALSE(result.Refusal.has_value()) << result.Refusal->Detail.TextId;
        // Any kind other than "size" is expected to load as a date file.
        EXPECT_EQ(result.Kind,
                  c["expect"]["kind"] == "size" ? BatchSplitKind::Size : BatchSplitKind::Date);
        ExpectSameEntries(result.Entries, c["expect"]["entries"]);
    }
}

// Only cases marked "write" are rebuilt. The writer for the case's kind must reproduce the
// oracle's file exactly, and at least four such cases must exist.
TEST_F(BatchOracle, WriterProducesTheOracleBytesAndReadsThemBack) {
    const fs::path out = dir_ / "written.dat";
    int written = 0;
    for (const json& c : cases_) {
        if (!c["write"].get<bool>()) continue;
        SCOPED_TRACE(c["file"].get<std::string>());
        std::list<SplitJobEntry> jobs;
        // With loaded false, string times are written as 0. Reading the result back with kLoadTime
        // must turn them into kLoadTime, which ExpectSameEntries checks.
        for (const json& e : c["expect"]["entries"]) jobs.push_back(EntryOf(e, false));
        const bool size = c["expect"]["kind"] == "size";
        ASSERT_TRUE(size ? WriteSizeSplitBatchFile(out.string(), jobs)
                         : WriteTimeSplitBatchFile(out.string(), jobs));
        // The same output path serves every case, so each write must replace the file of the case
        // before.
        EXPECT_EQ(FileBytes(out), FileBytes(dir_ / c["file"].get<std::string>()));
        const auto back = ReadBatchFile(out.string(), 1252, kLoadTime);
        ASSERT_FALSE(back.Refusal.has_value());
        ExpectSameEntries(back.Entries, c["expect"]["entries"]);
        ++written;
    }
    EXPECT_GE(written, 4);
}

// Encodes a date file with one default entry whose file name is 255 'x' characters, then checks
// the bytes at offsets 0, 84 and 600.
TEST(BatchFile, StringAndTimeEncodingsHoldTheirByteForms) {
    SplitJobEntry entry;
    entry.FileName = std::string(255, 'x');
    const auto bytes = EncodeBatchFile(BatchSplitKind::Date, {entry});
    // Marker (76 bytes) and count, then the index and the 255-unit file name.
    ASSERT_GT(bytes.size(), 80u + 4 + 6);
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 4),
              (std::vector<uint8_t>{0xFF, 0xFE, 0xFF, 0x24}));
    // 84 = 76 marker bytes + 4 count bytes + 4 index bytes, where the file name begins. Its six
    // header bytes end at 90.
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 84, bytes.begin() + 90),
              (std::vector<uint8_t>{0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0x00}));
    // Empty source path, then a start time of 0.
    const size_t path = 90 + 510;
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + path, bytes.begin() + path + 16),
              (std::vector<uint8_t>{0xFF, 0xFE, 0xFF, 0x00, 0x0A, 0x00, 0x00, 0x80, 0, 0, 0, 0, 0,
                                    0, 0, 0}));
}

// Existing content must be replaced, not appended to. The folder's entry count shows whether a
// temporary is left behind after success or failure.
TEST(BatchFile, WriterReplacesAFileWholeAndLeavesNoTemporary) {
    const fs::path dir = test::MakeScratchDir("batch-write");
    const fs::path path = dir / "jobs_time.dat";
    std::ofstream(path) << "old content";
    SplitJobEntry entry;
    entry.Index = 1;
    ASSERT_TRUE(WriteTimeSplitBatchFile(path.string(), {entry}));
    EXPECT_EQ(FileBytes(path), EncodeBatchFile(BatchSplitKind::Date, {entry}));
    // One entry: jobs_time.dat alone, with no temporary beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
    // A folder that does not exist: nothing written, nothing left behind, and the reason told.
    std::error_code error;
    EXPECT_FALSE(WriteSizeSplitBatchFile((dir / "missing" / "x.dat").string(), {entry}, &error));
    EXPECT_EQ(error, std::errc::no_such_file_or_directory);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
    // A path that names a folder: the rename over it fails after the temporary was written.
    fs::create_directory(dir / "taken.dat");
    EXPECT_FALSE(WriteTimeSplitBatchFile((dir / "taken.dat").string(), {entry}, &error));
    EXPECT_EQ(error, std::errc::is_a_directory);
    // Two entries: jobs_time.dat and the taken.dat folder. The temporary written before the failed
    // rename is gone.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 2);
    ASSERT_TRUE(WriteTimeSplitBatchFile(path.string(), {entry}, &error));
    // A success clears the error, which still held is_a_directory from the call before.
    EXPECT_FALSE(error);
    fs::remove_all(dir);
}

// An empty job list still gives a file whose kind can be read back. A file that does not exist has
// no kind, and loading it is refused with ProductName and ErrorOpeningBatch, not the pair used for
// bad content.
TEST(BatchFile, LoadersAndOptionButtonsTellTheKind) {
    const fs::path dir = test::MakeScratchDir("batch-kind");
    const std::string date = (dir / "d.dat").string();
    ASSERT_TRUE(WriteTimeSplitBatchFile(date, {}));
    EXPECT_EQ(ReadBatchFileKind(date), BatchSplitKind::Date);
    EXPECT_EQ(ReadBatchFileKind((dir / "none.dat").string()), std::nullopt);
    const auto missing = ReadBatchFile((dir / "none.dat").string(), 1252, 0);
    ASSERT_TRUE(missing.Refusal.has_value());
    EXPECT_EQ(missing.Refusal->CaptionId, sid::ProductName);
    EXPECT_EQ(missing.Refusal->TextId, sid::ErrorOpeningBatch);
    fs::remove_all(dir);
}

// With DestinationFolderUsable as the check, one unusable destination refuses the whole file. The
// working folder must be the same after the read as before it.
TEST(BatchFile, ADestinationThatCannotBeUsedRefusesTheWholeFileAndKeepsTheCurrentFolder) {
    const fs::path dir = test::MakeScratchDir("batch-dest");
    SplitJobEntry good, bad;
    good.DestinationFolder = dir.string() + "/";
    bad.DestinationFolder = (dir / "missing").string() + "/";
    const std::string path = (dir / "j.dat").string();
    ASSERT_TRUE(WriteTimeSplitBatchFile(path, {good, bad}));
    const fs::path before = fs::current_path();
    const auto result = ReadBatchFile(path, 1252, 0, DestinationFolderUsable);
    EXPECT_TRUE(result.Refusal.has_value());
    EXPECT_TRUE(result.Entries.empty());
    EXPECT_EQ(fs::current_path(), before);
    EXPECT_TRUE(DestinationFolderUsable(dir.string()));
    EXPECT_FALSE(DestinationFolderUsable(""));
    EXPECT_FALSE(DestinationFolderUsable(path));  // a file, not a folder
    fs::remove_all(dir);
}

// Expects a JSON head line with kind and count, then one JSON line per entry. A file that is
// refused must give a nonzero status and an object whose "refused" holds the English text.
TEST(BatchFile, HarnessPrintsTheEntriesOrTheRefusal) {
    const fs::path dir = test::MakeScratchDir("batch-harness");
    SplitJobEntry entry;
    entry.Index = 4;
    entry.FileName = "a.pst";
    entry.SourcePath = "/d/a.pst";
    entry.DestinationFolder = "/o/";
    entry.SplitSizeGb = 5;
    const std::string path = (dir / "s.dat").string();
    ASSERT_TRUE(WriteSizeSplitBatchFile(path, {entry}));
    std::string output;
    ASSERT_EQ(test::RunCommand(
                  std::string(PELMORA_HARNESS_PATH) + " batch " + test::ShellQuote(path), &output),
              0);
    const auto newline = output.find('\n');
    const json head = json::parse(output.substr(0, newline));
    EXPECT_EQ(head, (json{{"kind", "size"}, {"count", 1}}));
    // Everything after the first newline is the single entry's line. A trailing newline does not
    // stop json::parse, which accepts trailing whitespace.
    const json line = json::parse(output.substr(newline + 1));
    EXPECT_EQ(line["index"], 4);
    EXPECT_EQ(line["size_gb"], 5);
    EXPECT_EQ(line["destination"], "/o/");

    std::ofstream(dir / "bad.dat") << "not a batch";
    EXPECT_NE(test::RunCommand(std::string(PELMORA_HARNESS_PATH) + " batch " +
                                   test::ShellQuote((dir / "bad.dat").string()),
                               &output),
              0);
    EXPECT_EQ(json::parse(output)["refused"], "Invalid batch file. Select a valid batch file.");
    fs::remove_all(dir);
}

}  // namespace
}  // namespace pelmora
