// A job's folder name and folder, the refused entries of a multiple-PST job, and the loading of
// one entry into the frame.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "state/HeadlessUiPort.h"
#include "state/JobEntries.h"
#include "support/Fixtures.h"

namespace pelmora {
namespace {

namespace fs = std::filesystem;

struct Scratch {
    Scratch() : Path(test::MakeScratchDir("job-entries")) {}
    ~Scratch() {
        std::error_code error;
        fs::remove_all(Path, error);
    }
    fs::path Path;
};

TEST(JobEntries, FolderNamesAreMadeSafeAndCutOnACharacterBoundary) {
    const std::string e = "\xC3\xA9";  // é, two bytes
    const struct {
        std::string In;
        std::optional<std::string> Out;
    } table[] = {
        {"Pelmora_13-12-2026 17-30-00", "Pelmora_13-12-2026 17-30-00"},
        {"a:b..c", "a_b_.c"},
        {"...", "__."},
        {".", "_"},
        {"../../etc", "_.__._etc"},
        {"x/y\\z", "x_y_z"},
        {"?*\"<>|", "______"},
        {"tab\there\nnew", "tab_here_new"},
        {"", std::nullopt},
        {std::string(248, 'a'), std::string(248, 'a')},
        {std::string(249, 'a'), std::string(248, 'a')},
        // A character across the 248-byte cut is left out whole ...
        {std::string(247, 'a') + e, std::string(247, 'a')},
        // ... and one that ends at byte 248 is kept.
        {std::string(246, 'a') + e + "b", std::string(246, 'a') + e},
        // A cut name is cleaned as well: the dot that ends it is no longer before another.
        {std::string(247, 'a') + "..", std::string(247, 'a') + "."},
        // Bytes that are no characters at all leave nothing.
        {std::string(300, '\x80'), std::nullopt},
    };
    for (const auto& row : table) {
        EXPECT_EQ(SanitizeFolderName(row.In), row.Out) << row.In.substr(0, 20);
    }
}

TEST(JobEntries, OutputPaths) {
    EXPECT_EQ(SplitOutputPath("/out", "/in/Mail.pst"), "/out/Mail Split.pst");
    EXPECT_EQ(SplitOutputPath("/out/", "/in/Mail.PST"), "/out/Mail Split.pst");
    EXPECT_EQ(SplitOutputPath("/", "/in/archive"), "/archive Split.pst");
    EXPECT_EQ(SplitOutputPath("", "a.b.pst"), "./a.b Split.pst");
}

// A port in another language: a text is its id and what fills it.
class OtherLanguagePort : public HeadlessUiPort {
  public:
    std::string Text(int id) override { return "[" + std::to_string(id) + ": %1]"; }
};

TEST(JobEntries, JobFolderNumberedOnlyWhenTaken) {
    Scratch dir;
    HeadlessUiPort ui;
    CMainFrame frame(ui);
    frame.Job.JobName = "Job";
    const std::string output = (dir.Path / "Mail Split.pst").string();
    for (const char* expected : {"Job", "Job0", "Job1"}) {
        frame.Job.OutputPstPath = output;
        ASSERT_TRUE(CreateJobOutputFolder(frame));
        EXPECT_EQ(frame.Job.OutputPstPath, (dir.Path / expected / "Mail Split.pst").string());
        EXPECT_EQ(frame.Job.OutputPstPathBase, frame.Job.OutputPstPath);
        EXPECT_TRUE(fs::is_directory(dir.Path / expected));
    }
    // Names taken up to Job999: the tries end with a reason instead of going on for ever.
    for (int n = 2; n <= 999; ++n) fs::create_directory(dir.Path / ("Job" + std::to_string(n)));
    frame.Job.OutputPstPath = output;
    std::string why;
    EXPECT_FALSE(CreateJobOutputFolder(frame, &why));
    EXPECT_EQ(why, (dir.Path / "Job999").string() + ": File exists");
    EXPECT_EQ(frame.Job.OutputPstPath, output);
}

TEST(JobEntries, JobFolderFailsAtOnceWhereNoFolderCanBeMade) {
    Scratch dir;
    std::ofstream(dir.Path / "plain") << "x";
    HeadlessUiPort ui;
    CMainFrame frame(ui);
    frame.Job.JobName = "Job";
    // Root may write anywhere, but no one makes a folder below a file or a missing folder.
    const struct {
        fs::path Destination;
        std::string Reason;
    } table[] = {
        {dir.Path / "plain", "Not a directory"},
        {dir.Path / "missing", "No such file or directory"},
    };
    for (const auto& row : table) {
        frame.Job.OutputPstPath = (row.Destination / "Mail Split.pst").string();
        std::string why;
        EXPECT_FALSE(CreateJobOutputFolder(frame, &why));
        EXPECT_EQ(why, (row.Destination / "Job").string() + ": " + row.Reason);
        EXPECT_EQ(frame.Job.OutputPstPath, (row.Destination / "Mail Split.pst").string());
    }
    // A name that would leave the destination is refused, not made, and said so in the port's
    // language.
    OtherLanguagePort other;
    CMainFrame elsewhere(other);
    elsewhere.Job.JobName = "../Job";
    elsewhere.Job.OutputPstPath = (dir.Path / "Mail Split.pst").string();
    std::string why;
    EXPECT_FALSE(CreateJobOutputFolder(elsewhere, &why));
    EXPECT_EQ(why, "[21550: " + dir.Path.string() + "/../Job]");
    EXPECT_FALSE(fs::exists(dir.Path.parent_path() / "Job"));
}

SplitJobEntry Entry(const fs::path& source, int64_t gb, int64_t start, int64_t end) {
    SplitJobEntry entry;
    entry.SourcePath = source.string();
    entry.SplitSizeGb = gb;
    entry.StartTime = start;
    entry.EndTime = end;
    return entry;
}

TEST(JobEntries, CollectorsListRefusedEntriesInJobOrder) {
    Scratch dir;
    const fs::path exact = dir.Path / "exact.pst";
    const fs::path below = dir.Path / "below.pst";
    std::ofstream(exact) << "";
    std::ofstream(below) << "";
    fs::resize_file(exact, int64_t{1} << 30);
    fs::resize_file(below, (int64_t{1} << 30) - 1);
    HeadlessUiPort ui;
    CMainFrame frame(ui);
    frame.Files.UndersizedFiles = {"stale"};
    frame.Files.ReversedDateFiles = {"stale"};
    frame.Job.JobList = {Entry(below, 1, 0, 0), Entry(exact, 1, 0, 0),
                         Entry(dir.Path / "missing.pst", 1, 0, 0), Entry(dir.Path, 1, 0, 0)};
    CollectUndersizedEntries(frame);
    EXPECT_EQ(frame.Files.UndersizedFiles,
              (std::vector<std::string>{below.string(), (dir.Path / "missing.pst").string(),
                                        dir.Path.string()}));
    CollectReversedDateEntries(frame);
    EXPECT_TRUE(frame.Files.ReversedDateFiles.empty());

    frame.Job.JobList = {Entry(exact, 0, 200, 100), Entry(below, 0, 100, 100),
                         Entry(exact, 0, 100, 200), Entry(below, 0, 300, 299)};
    CollectReversedDateEntries(frame);
    EXPECT_EQ(frame.Files.ReversedDateFiles,
              (std::vector<std::string>{exact.string(), below.string()}));
    CollectUndersizedEntries(frame);
    EXPECT_TRUE(frame.Files.UndersizedFiles.empty());
}

TEST(JobEntries, EntriesLoadTheirRangeOrSizeAndPaths) {
    Scratch dir;
    const fs::path source = dir.Path / "small.pst";
    std::ofstream(source) << std::string(1000, 'x');
    HeadlessUiPort ui;
    CMainFrame frame(ui);
    // What an earlier single-file run left behind must not carry into the job.
    frame.Job.Mode = SplitMode::Folders;
    frame.Job.DateInLastMonths = true;
    SplitJobEntry entry = Entry(source, 0, 2000, 1000);
    entry.Index = 2;
    entry.DestinationFolder = "/out";
    entry.JobName = "Job2";
    LoadDateJobEntry(frame, entry, 3);
    EXPECT_EQ(frame.Job.DateRangeStart, 1000);
    EXPECT_EQ(frame.Job.DateRangeEnd, 2000);
    EXPECT_EQ(entry.StartTime, 1000);
    EXPECT_EQ(frame.Job.Mode, SplitMode::Date);
    EXPECT_TRUE(frame.Job.DateBetween);
    EXPECT_FALSE(frame.Job.DateInLastMonths);
    EXPECT_TRUE(frame.Job.ItemFilterActive);
    EXPECT_EQ(frame.Job.ScanPstPath, source.string());
    EXPECT_EQ(frame.Job.JobName, "Job2");
    EXPECT_EQ(frame.Job.OutputPstPathBase, "/out/small Split.pst");
    EXPECT_EQ(ui.Events().back(), "text 1083 Processing 2 of 3...");

    entry = Entry(source, 5, 0, 0);
    LoadSizeJobEntry(frame, entry, 3);
    EXPECT_EQ(frame.Job.Mode, SplitMode::Size);
    EXPECT_EQ(frame.Job.DateRangeStart, 0);
    EXPECT_EQ(frame.Job.SourceSizeBytes, 1000);
    EXPECT_EQ(frame.Job.SplitSizeBytes, 1000);  // never more than the source itself

    // A source that does not open keeps the entry's own limit, never the last file's.
    entry = Entry(dir.Path / "missing.pst", 2, 0, 0);
    LoadSizeJobEntry(frame, entry, 3);
    EXPECT_EQ(frame.Job.SourceSizeBytes, 0);
    EXPECT_EQ(frame.Job.SplitSizeBytes, int64_t{2} << 30);
}

}  // namespace
}  // namespace pelmora
