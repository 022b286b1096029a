// Output names and the job folder of an entry of a multiple-PST job.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/HeldPaths.h"
#include "platform/MadeFiles.h"
#include "platform/RunFolders.h"
#include "split/OutputNames.h"
#include "state/HeadlessUiPort.h"
#include "state/MainFrame.h"
#include "support/Fixtures.h"

namespace pelmora {
namespace {

namespace fs = std::filesystem;

TEST(OutputNames, OutputPathsAndTheirNumbers) {
    HeadlessUiPort ui;
    CMainFrame frame(ui);
    frame.Job.JobSourcePath = "/data/Mail.pst";
    EXPECT_EQ(BuildSplitOutputName(frame, "/out"), "/out/Mail Split.pst");
    EXPECT_EQ(frame.Job.OutputPstPathBase, "/out/Mail Split.pst");
    EXPECT_FALSE(frame.Run.SplitRun);
    EXPECT_EQ(OutputStemOf("/out/Mail Split.PST"), "/out/Mail Split");
    EXPECT_EQ(OutputStemOf("/out/archive"), "/out/archive");
    EXPECT_EQ(NumberedOutputPath("/o/B", 0), "/o/B.pst");
    EXPECT_EQ(NumberedOutputPath("/o/B", 2), "/o/B2.pst");
}

// Partial outputs are hidden, name their output and their process, and stay within a file
// name's 255 bytes.
TEST(OutputNames, PartialOutputsAreHiddenAndNameTheirProcess) {
    const std::string pid = std::to_string(::getpid());
    EXPECT_EQ(PartialOutputPath("/out/Mail Split.pst"),
              "/out/.Mail Split.pst." + pid + ".partial-pst");
    EXPECT_LE(fs::path(PartialOutputPath("/out/" + std::string(250, 'n') + ".pst"))
                  .filename()
                  .string()
                  .size(),
              255u);
}

// Once a run is gone (its folder no longer held), its cleanup removes the partial outputs it
// recorded and had not yet renamed or removed, unless a process holds one (a run reads it), and
// no other file, however it is named: not one named like a partial output of the same process
// id, nor one a record names that has since been taken off it.
TEST(OutputNames, ADeadRunsCleanupRemovesOnlyThePartialOutputsItRecorded) {
    const fs::path folder = test::MakeScratchDir("pelmora-partials");
    const std::string cache = (folder / "cache").string();
    auto gone = RunFolders::Create(cache);
    ASSERT_TRUE(gone.has_value());
    const fs::path recorded = PartialOutputPath((folder / "a.pst").string());
    const fs::path read = PartialOutputPath((folder / "b.pst").string());
    const fs::path renamed = PartialOutputPath((folder / "c.pst").string());
    const fs::path lookalike = folder / ".d.pst.12345.partial-pst";
    for (const fs::path& path : {recorded, read, renamed, lookalike}) {
        RecordMadeFile(gone->MadeFiles, path.string());
        std::ofstream(path) << "x";
    }
    ForgetMadeFile(gone->MadeFiles, renamed.string());
    ForgetMadeFile(gone->MadeFiles, lookalike.string());
    EXPECT_EQ(RecordedMadeFiles(gone->MadeFiles),
              (std::vector<std::string>{recorded.string(), read.string()}));
    const UniqueFd reading = HoldForReading(read);
    ASSERT_TRUE(reading.IsOpen());
    const auto live = RunFolders::Create(cache);
    ASSERT_TRUE(live.has_value());
    const fs::path livePartial = PartialOutputPath((folder / "e.pst").string());
    RecordMadeFile(live->MadeFiles, livePartial.string());
    std::ofstream(livePartial) << "x";

    // While the run lives, nothing of it goes.
    EXPECT_EQ(RunFolders::RemoveLeftOvers(cache), 0);
    EXPECT_TRUE(fs::exists(recorded));
    gone->Hold.reset();
    EXPECT_EQ(RunFolders::RemoveLeftOvers(cache), 1);
    EXPECT_FALSE(fs::exists(recorded));
    EXPECT_FALSE(fs::exists(gone->Root));
    for (const fs::path& kept : {read, renamed, lookalike, livePartial})
        EXPECT_TRUE(fs::exists(kept)) << kept;
    EXPECT_TRUE(live->Remove());
    fs::remove_all(folder);
}

TEST(OutputNames, AJobFolderIsNeverReusedAndStaysBelowTheDestination) {
    const fs::path scratch = test::MakeScratchDir("job-folder");
    HeadlessUiPort ui;
    CMainFrame frame(ui);
    frame.Job.JobSourcePath = "/data/Mail.pst";
    frame.Job.JobName = "../Q1";
    EXPECT_EQ(BuildSplitOutputName(frame, scratch.string()),
              (scratch / "_._Q1" / "Mail Split.pst").string());
    EXPECT_TRUE(frame.Run.SplitRun);
    frame.Job.JobName = "../Q1";
    EXPECT_EQ(BuildSplitOutputName(frame, scratch.string()),
              (scratch / "_._Q10" / "Mail Split.pst").string());
    EXPECT_TRUE(fs::is_directory(scratch / "_._Q10"));

    // A destination that cannot hold a folder: the outputs stay in it and the log says why.
    const fs::path plain = scratch / "plain";
    std::ofstream(plain) << "x";
    frame.Job.JobName = "Q2";
    EXPECT_EQ(BuildSplitOutputName(frame, plain.string()), (plain / "Mail Split.pst").string());
    EXPECT_NE(ui.LogText().find("Cannot create the job folder " + (plain / "Q2").string() +
                                ": Not a directory"),
              std::string::npos)
        << ui.LogText();
    fs::remove_all(scratch);
}

}  // namespace
}  // namespace pelmora
