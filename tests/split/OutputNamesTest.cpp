// Output names and the job folder of an entry of a multiple-PST job.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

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
TEST(OutputNames, PartialOutputsOfProcessesGoneAreRemoved) {
    const std::string pid = std::to_string(::getpid());
    EXPECT_EQ(PartialOutputPath("/out/Mail Split.pst"),
              "/out/.Mail Split.pst." + pid + ".partial-pst");
    EXPECT_LE(fs::path(PartialOutputPath("/out/" + std::string(250, 'n') + ".pst"))
                  .filename()
                  .string()
                  .size(),
              255u);

    const fs::path folder = test::MakeScratchDir("pelmora-partials");
    const pid_t gone = ::fork();
    if (gone == 0) ::_exit(0);
    ::waitpid(gone, nullptr, 0);
    const std::string stale = ".a.pst." + std::to_string(gone) + ".partial-pst";
    const std::string live = ".b.pst.1.partial-pst";
    const std::string own = ".c.pst." + pid + ".partial-pst";
    for (const std::string& name :
         {stale, live, own, std::string(".d.pst.x.partial-pst"),
          std::string("e.pst." + std::to_string(gone) + ".partial-pst"), std::string("f.pst")}) {
        std::ofstream(folder / name) << "x";
    }
    fs::create_directory(folder / (".g.pst." + std::to_string(gone) + ".partial-pst"));
    EXPECT_EQ(RemoveStalePartialOutputs(folder.string()), 1);
    EXPECT_FALSE(fs::exists(folder / stale));
    std::size_t left = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder)) ++left;
    EXPECT_EQ(left, 6u);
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
