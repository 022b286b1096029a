// A multiple-PST job from the form, as a user makes it: Find PST over a folder tree, three
// files ticked, the By Date grid, dates set in the editor and copied down with "Apply Upto File
// Index", one destination picked, Split. The split driver runs the job with the real writers;
// the outputs are read back with pffexport, and the batch file the job was saved as reads back
// into the same grid.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <regex>

#include "CriteriaGridDriver.h"
#include "FormTestSupport.h"
#include "WindowRig.h"
#include "app/RealStages.h"
#include "app/batch/BatchFile.h"
#include "platform/LocalMidnight.h"
#include "split/RedemptionLoader.h"
#include "state/HeadlessUiPort.h"
#include "support/Fixtures.h"
#include "ui/CriteriaGrid.h"
#include "ui/EditableList.h"

namespace pelmora::test {
namespace {

namespace fs = std::filesystem;
using namespace grid_columns;

// The window's side of a job: saved as the batch file its dialog would name, then run through
// the split driver as the window's worker runs it.
class EngineHost : public FakeHost {
  public:
    EngineHost(CMainFrame& frame, fs::path batchPath)
        : FakeHost(frame), frame_(frame), batchPath_(std::move(batchPath)) {}
    bool StartRun() override {
        RunEngineStage(frame_, StageKind::MultiJob);
        return true;
    }
    bool SaveJobAsBatch() override {
        return WriteTimeSplitBatchFile(batchPath_.string(), frame_.Job.JobList);
    }

  private:
    CMainFrame& frame_;
    fs::path batchPath_;
};

// The mails pffexport finds in a file.
int ExportedMails(const fs::path& pst, const fs::path& scratch) {
    fs::create_directories(scratch);
    const fs::path target = scratch / pst.stem();
    EXPECT_EQ(RunCommand("pffexport -q -f all -t " + ShellQuote(target.string()) + " " +
                         ShellQuote(pst.string()) + " >/dev/null 2>&1"),
              0)
        << pst;
    static const std::regex kMail("Message[0-9]{5}");
    int mails = 0;
    std::error_code error;
    for (auto it = fs::recursive_directory_iterator(target.string() + ".export", error);
         !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
        if (it->is_directory() && std::regex_match(it->path().filename().string(), kMail)) {
            ++mails;
            it.disable_recursion_pending();  // attached mails are part of their parent
        }
    }
    return mails;
}

struct JobRig {
    JobRig() {
        SetRedemptionDllPath(std::string(PELMORA_STORE_LIBRARY_DIR) + "/libpststore.so");
        Frame.IndexTempFolder = (dir.Path / "index").string();
        fs::create_directories(Frame.IndexTempFolder);
        MakeSplitTempFolder(Frame);
        Form.resize(1280, 720);
        Form.show();
    }
    ~JobRig() { RemoveSplitTempFolder(Frame); }

    ScratchDir dir{"multi-pst-job"};
    HeadlessUiPort Ui;
    CMainFrame Frame{Ui};
    EngineHost Host{Frame, dir.Path / "job_time.dat"};
    CHomeForm Form{Frame, Host};
};

TEST(MultiPstJob, GridDatesAndDestinationsReachTheOutputsAndTheBatchFile) {
    JobRig rig;
    // Three samples in a tree that also holds a folder named like a PST file and a link loop.
    const fs::path tree = fs::canonical(rig.dir.Path) / "sources";
    fs::create_directories(tree / "b" / "deep");
    fs::create_directories(tree / "folder.pst");
    fs::create_directory_symlink(tree, tree / "b" / "loop");
    fs::copy_file(Fixture("alpha-beta-gamma-delta.pst"), tree / "alpha-beta-gamma-delta.pst");
    fs::copy_file(Fixture("msgInMsg.pst"), tree / "b" / "msgInMsg.pst");
    fs::copy_file(Fixture("pstsdk-sample1.pst"), tree / "b" / "deep" / "pstsdk-sample1.pst");

    rig.Host.Folder = QString::fromStdString(tree.string());
    rig.Form.FindPstFiles();
    ASSERT_TRUE(QTest::qWaitFor([&rig] { return !rig.Frame.Run.Busy; }, 10000));
    ASSERT_EQ(rig.Form.FileRowCount(), 3);
    CCriteriaGrid& grid = *rig.Form.CriteriaGrid();
    CListCtrlFileDetails* list = grid.List();
    ASSERT_TRUE(list->isVisible());
    ASSERT_EQ(list->rowCount(), 3);
    // The panes share the width anew once the rows are in; the grid is driven after that, as a
    // user would see it.
    QCoreApplication::processEvents();

    // Every file from 1 January 2000 to today, except the second, which ends on 2 January.
    GridDriver drive(grid);
    drive.SetDate(0, DateStart, QDate(2000, 1, 1));
    drive.Choose(0, DateStartUpto, QStringLiteral("3"));
    drive.SetDate(1, DateEnd, QDate(2000, 1, 2));
    const fs::path elsewhere = rig.dir.Path / "elsewhere";
    fs::create_directories(elsewhere);
    rig.Host.Folder = QString::fromStdString(elsewhere.string());
    drive.Click(2, DateDestination);
    const std::list<SplitJobEntry> gridJobs = rig.Form.CriteriaJobs();

    QTest::mouseClick(rig.Form.SplitButton(), Qt::LeftButton);
    EXPECT_TRUE(rig.Frame.Run.FailedFiles.empty());

    // Each output sits in a job folder inside its row's destination, named after its source.
    const fs::path scratch = rig.dir.Path / "export";
    int row = 0;
    for (const SplitJobEntry& job : gridJobs) {
        SCOPED_TRACE(job.SourcePath);
        std::vector<fs::path> outputs;
        for (const fs::path& pst : PstFilesUnder(job.DestinationFolder)) {
            if (pst.parent_path().parent_path().string() + "/" == job.DestinationFolder &&
                pst.filename() == fs::path(job.SourcePath).stem().string() + " Split.pst")
                outputs.push_back(pst);
        }
        ASSERT_EQ(outputs.size(), 1u);
        const fs::path output = outputs.front();
        const int sourceMails = ExportedMails(job.SourcePath, scratch / "source");
        const int outputMails = ExportedMails(output, scratch / "output");
        EXPECT_GT(sourceMails, 0);
        // The second row's range ends before the first mail of its file.
        EXPECT_EQ(outputMails, row == 1 ? 0 : sourceMails);
        ++row;
    }
    EXPECT_EQ(gridJobs.back().DestinationFolder, elsewhere.string() + "/");

    // The saved batch file, loaded again, fills the same grid.
    const BatchReadResult batch = ReadBatchFile((rig.dir.Path / "job_time.dat").string(), 1252, 0);
    ASSERT_FALSE(batch.Refusal.has_value()) << batch.Refusal->Detail.TextId;
    rig.Frame.Job.JobList.assign(batch.Entries.begin(), batch.Entries.end());
    for (SplitJobEntry& entry : rig.Frame.Job.JobList) entry.Selected = true;
    rig.Frame.Files.BatchLoaded = true;
    rig.Frame.Files.CheckChangeCount = 0;
    rig.Frame.Job.Mode = SplitMode::Date;
    rig.Form.FillCriteriaGrid();
    const std::list<SplitJobEntry> reloaded = rig.Form.CriteriaJobs();
    ASSERT_EQ(reloaded.size(), gridJobs.size());
    for (auto a = gridJobs.begin(), b = reloaded.begin(); a != gridJobs.end(); ++a, ++b) {
        EXPECT_EQ(b->SourcePath, a->SourcePath);
        EXPECT_EQ(b->FileName, a->FileName);
        EXPECT_EQ(b->DestinationFolder, a->DestinationFolder);
        EXPECT_EQ(b->StartTime, a->StartTime);
        EXPECT_EQ(b->EndTime, a->EndTime);
    }
}

}  // namespace
}  // namespace pelmora::test
