// pelmora-form-look DIR: shows the home form in each of its layouts and takes a screenshot of
// the whole screen after each (run under xvfb-run; uses imagemagick's import).
#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "FormTestSupport.h"
#include "support/Fixtures.h"

using namespace pelmora;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QString dir = argc > 1 ? argv[1] : ".";
    test::FormRig rig;
    rig.Form.setWindowTitle("Pelmora");
    // The form fills the screen's available area, so each whole-screen shot shows it at full size
    // rather than at the rig's 1280x720.
    rig.Form.setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
    test::ScreenShot(dir, "1-empty");

    auto fixture = [](const char* name) {
        return QString::fromStdString(test::Fixture(name).string());
    };
    // Two dropped files give the several-files layout. The folder the fake host hands out is set
    // only after the drop, and OnBrowseDestination picks it up further down.
    rig.Drop({fixture("contacts.pst"), fixture("msgInMsg.pst")});
    rig.Host.Folder = "/tmp";
    test::ScreenShot(dir, "2-multiple-by-date");
    rig.Form.OptionRadio(SplitChoice::BySize)->click();
    test::ScreenShot(dir, "3-multiple-by-size");

    // A click on column 0's header clears every row when all are checked. Ticking row 0 then
    // leaves one checked file, which gives the single-file layouts of the next two shots.
    rig.Form.OnFileListColumnClick(0);
    rig.Form.FileList()->topLevelItem(0)->setCheckState(0, Qt::Checked);
    rig.Form.OnBrowseDestination();
    rig.Form.OptionRadio(SplitChoice::ByDate)->click();
    test::ScreenShot(dir, "4-single-by-date");
    rig.Form.OptionRadio(SplitChoice::BySize)->click();
    test::ScreenShot(dir, "5-single-by-size");

    rig.Form.OptionRadio(SplitChoice::ByMailId)->click();
    // Sets the frame as a finished scan leaves it. The ids fill the list, and the last scanned
    // path equals the source with scan mode off, so EnableControlsAfterRun shows the list ready
    // rather than a running scan.
    rig.Frame.Scan.ScannedMailIds = {
        {"alice@example.org", ""}, {"bob@example.org", ""}, {"carol@example.net", ""}};
    rig.Form.FillMailIdList();
    rig.Form.MailIdList()->item(1)->setCheckState(Qt::Checked);
    rig.Frame.Scan.LastScannedPath = rig.Frame.Job.SourcePstPath;
    rig.Frame.Run.ScanMode = false;
    rig.Form.EnableControlsAfterRun();
    test::ScreenShot(dir, "6-by-mail-id");

    rig.Form.OptionRadio(SplitChoice::SelectAndSplit)->click();
    // Builds the folder tree by hand, in the order a scan gives the port its calls: a reset root,
    // one top folder, then eight children. Each child gets its own image index and the same folder
    // values. The tree is expanded only after the top folder's values are set.
    const TreeItemHandle root = rig.Form.ResetFolderTree();
    const TreeItemHandle top = rig.Form.InsertTreeItem(root, "Top of Personal Folders", 10);
    for (const auto& [name, image] : std::vector<std::pair<const char*, int>>{{"Inbox (12)", 0},
                                                                              {"Sent Items (3)", 2},
                                                                              {"Deleted Items", 3},
                                                                              {"Contacts (40)", 6},
                                                                              {"Calendar (5)", 5},
                                                                              {"Journal (2)", 7},
                                                                              {"Notes (4)", 8},
                                                                              {"Tasks (9)", 9}}) {
        const TreeItemHandle item = rig.Form.InsertTreeItem(top, name, image);
        rig.Form.SetTreeItemFolder(item, 1, 2, true);
    }
    rig.Form.SetTreeItemFolder(top, 1, 2, false);
    rig.Form.ExpandFolderTree();
    test::ScreenShot(dir, "7-select-and-split");

    rig.Form.OptionRadio(SplitChoice::ByDate)->click();
    // OnSplit under By Date puts the form into its running layout. The status lines and second
    // progress bar are then set by hand to 120 of 400 for the shot.
    rig.Form.OnSplit();
    CHomeForm& form = rig.Form;
    form.SetControlText(FormControl::StatusLine, "Splitting Inbox ...");
    form.ShowControl(FormControl::SecondStatusLine, true);
    form.SetControlText(FormControl::SecondStatusLine, "Items written: 120 of 400");
    form.ShowControl(FormControl::SecondProgressBar, true);
    form.SetProgressRange(FormControl::SecondProgressBar, 0, 400);
    form.SetProgressPosition(FormControl::SecondProgressBar, 120);
    test::ScreenShot(dir, "8-running");
    // Returns the form to its idle layout for the after-split shot.
    rig.Form.EnableControlsAfterRun();
    test::ScreenShot(dir, "9-after-split");

    // A size batch of two files as Select Batch File leaves the form.
    rig.Form.ResetHome();
    for (const char* name : {"contacts.pst", "msgInMsg.pst"}) {
        SplitJobEntry job;
        job.SourcePath = test::Fixture(name).string();
        job.FileName = name;
        job.DestinationFolder = "/tmp/";
        job.SplitSizeGb = 10;
        rig.Frame.Job.JobList.push_back(job);
    }
    rig.Frame.Files.BatchLoaded = true;
    rig.Frame.Files.LoadedBatchSplitKind = BatchSplitKind::Size;
    rig.Frame.Job.Mode = SplitMode::Size;
    rig.Form.FillFileListFromJobs();
    rig.Form.FillCriteriaGrid();
    rig.Frame.Job.MultiPstMode = true;
    rig.Form.ShowMultiPstLayout();
    test::ScreenShot(dir, "10-batch-loaded");
    return 0;
}
