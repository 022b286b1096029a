// Output names, job folders and the loading of job entries into the frame.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/state/HeadlessUiPort.h"
#include "app/state/JobEntries.h"
#include "app/state/MainFrame.h"
#include "split/OutputNames.h"
#include "support/Fixtures.h"

namespace pelmora {
namespace {

namespace fs = std::filesystem;

TEST(OutputNames, JobNamesBecomeOneSafeFolderName) {
    const std::pair<std::string, std::string> cases[] = {
        {"a:b..c", "a_b_.c"},       {"../../etc", "_.__._etc"},
        {"x/y\\z", "x_y_z"},        {"tab\there\nnew", "tab_here_new"},
        {"?*\"<>|", "______"},      {".", "_"},
        {"Juni 2024", "Juni 2024"},
    };
    for (const auto& [name, safe] : cases) EXPECT_EQ(SanitizeJobName(name), safe) << name;
    // A long name is cut below 249 bytes without splitting a character.
    std::string longName;
    for (int i = 0; i < 130; ++i) longName += "\xC3\xA9";  // é, two bytes each
    const std::string cut = SanitizeJobName(longName + "x");
    EXPECT_EQ(cut.size(), 248u);
    EXPECT_EQ(cut, longName.substr(0, 248));
    const std::string odd = SanitizeJobName("a" + longName);
    EXPECT_EQ(odd.size(), 247u);
}

TEST(OutputNames, OutputPathsAndTheirNumbers) {
    HeadlessUiPort ui;
    CMainFrame frame(ui);
    frame.JobSourcePath = "/data/Mail.pst";
    EXPECT_EQ(BuildSplitOutputName(frame, "/out"), "/out/Mail Split.pst");
    EXPECT_EQ(frame.OutputPstPathBase, "/out/Mail Split.pst");
    EXPECT_EQ(frame.SplitRun, 0);
    EXPECT_EQ(OutputStemOf("/out/Mail Split.PST"), "/out/Mail Split");
    EXPECT_EQ(OutputStemOf("/out/archive"), "/out/archive");
    EXPECT_EQ(NumberedOutputPath("/o/B", 0), "/o/B.pst");
    EXPECT_EQ(NumberedOutputPath("/o/B", 2), "/o/B2.pst");
}

TEST(OutputNames, AJobFolderIsNeverReusedAndStaysBelowTheDestination) {
    const fs::path scratch = test::MakeScratchDir("job-folder");
    HeadlessUiPort ui;
    CMainFrame frame(ui);
    frame.JobSourcePath = "/data/Mail.pst";
    frame.JobName = "../Q1";
    EXPECT_EQ(BuildSplitOutputName(frame, scratch.string()),
              (scratch / "_._Q1" / "Mail Split.pst").string());
    EXPECT_EQ(frame.SplitRun, 1);
    frame.JobName = "../Q1";
    EXPECT_EQ(BuildSplitOutputName(frame, scratch.string()),
              (scratch / "_._Q10" / "Mail Split.pst").string());
    EXPECT_TRUE(fs::is_directory(scratch / "_._Q10"));
    fs::remove_all(scratch);
}

TEST(JobEntries, EntriesLoadTheirRangeOrSizeAndPaths) {
    const fs::path scratch = test::MakeScratchDir("job-entry");
    const fs::path source = scratch / "small.pst";
    std::ofstream(source) << std::string(1000, 'x');
    HeadlessUiPort ui;
    CMainFrame frame(ui);
    SplitJobEntry entry;
    entry.SourcePath = source.string();
    entry.Index = 2;
    entry.DestinationFolder = "/out";
    entry.StartTime = 2000;
    entry.EndTime = 1000;
    LoadDateJobEntry(frame, entry, 3);
    EXPECT_EQ(frame.DateRangeStart, 1000);
    EXPECT_EQ(frame.DateRangeEnd, 2000);
    EXPECT_EQ(frame.DateBetween, 1);
    EXPECT_EQ(frame.OutputPstPathBase, "/out/small Split.pst");
    EXPECT_EQ(ui.Events().back(), "text 1083 Processing 2 of 3...");

    entry.SplitSizeGb = 5;
    LoadSizeJobEntry(frame, entry, 3);
    EXPECT_EQ(frame.SizeSplit, 1);
    EXPECT_EQ(frame.DateSplit, 0);
    EXPECT_EQ(frame.SplitSizeBytes, 1000);  // never more than the source itself
    fs::remove_all(scratch);
}

}  // namespace
}  // namespace pelmora
