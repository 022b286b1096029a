// Output names and the job folder of an entry of a multiple-PST job.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/HeldPaths.h"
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
// name's 255 bytes; only those of processes that no longer run are removed.
// A partial output is a left-over when no run holds it, whatever its name's process id: that
// of a process gone, or one that runs again (a reused id, this very process).
TEST(OutputNames, PartialOutputsThatNoRunHoldsAreRemoved) {
    const std::string pid = std::to_string(::getpid());
    EXPECT_EQ(PartialOutputPath("/out/Mail Split.pst"),
              "/out/.Mail Split.pst." + pid + ".partial-pst");
    EXPECT_LE(fs::path(PartialOutputPath("/out/" + std::string(250, 'n') + ".pst"))
                  .filename()
                  .string()
                  .size(),
              255u);

    const fs::path folder = test::MakeScratchDir("pelmora-partials");
    const std::string gone = ".a.pst.12345.partial-pst";
    const std::string reused = ".b.pst." + pid + ".partial-pst";
    const std::string held = ".c.pst." + pid + ".partial-pst";
    for (const std::string& name : {gone, reused, held, std::string(".d.pst.x.partial-pst"),
                                    std::string("e.pst.12345.partial-pst"), std::string("f.pst")}) {
        std::ofstream(folder / name) << "x";
    }
    fs::create_directory(folder / ".g.pst.12345.partial-pst");
    const UniqueFd hold = HoldPath(folder / held);
    ASSERT_TRUE(hold.IsOpen());
    EXPECT_EQ(RemoveStalePartialOutputs(folder.string()), 2);
    EXPECT_FALSE(fs::exists(folder / gone));
    EXPECT_FALSE(fs::exists(folder / reused));
    EXPECT_TRUE(fs::exists(folder / held));
    std::size_t left = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder)) ++left;
    EXPECT_EQ(left, 5u);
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
