// Output names and the job folder of an entry of a multiple-PST job.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/state/HeadlessUiPort.h"
#include "app/state/MainFrame.h"
#include "split/OutputNames.h"
#include "support/Fixtures.h"

namespace pelmora {
namespace {

namespace fs = std::filesystem;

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

    // A destination that cannot hold a folder: the outputs stay in it and the log says why.
    const fs::path plain = scratch / "plain";
    std::ofstream(plain) << "x";
    frame.JobName = "Q2";
    EXPECT_EQ(BuildSplitOutputName(frame, plain.string()), (plain / "Mail Split.pst").string());
    EXPECT_NE(ui.LogText().find("Cannot create the job folder " + (plain / "Q2").string() +
                                ": Not a directory"),
              std::string::npos)
        << ui.LogText();
    fs::remove_all(scratch);
}

}  // namespace
}  // namespace pelmora
