// Output stores, destination folders and the empty-folder removal, against the store library
// loaded as the program loads it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "split/OutputNames.h"
#include "split/PstSplitEngine.h"
#include "split/RedemptionLoader.h"
#include "state/HeadlessUiPort.h"
#include "state/MainFrame.h"
#include "support/Fixtures.h"
#include "support/LogOnHookSession.h"

namespace pelmora {
namespace {

namespace fs = std::filesystem;

TEST(OutputStoreLimits, MajorVersionPicksTheLimits) {
    EXPECT_EQ(MajorVersionOf("16.0.0.1234"), 16);
    EXPECT_EQ(MajorVersionOf("9.0"), 9);
    EXPECT_EQ(MajorVersionOf(""), 0);
    EXPECT_EQ(OutputStoreLimitsFor(16).SourceThreshold, 32212254720u);
    EXPECT_EQ(OutputStoreLimitsFor(16).StoreCap, 48318382080u);
    EXPECT_EQ(OutputStoreLimitsFor(12).SourceThreshold, 10737418240u);
    EXPECT_EQ(OutputStoreLimitsFor(12).StoreCap, 18360722432u);
    EXPECT_EQ(OutputStoreLimitsFor(0).StoreCap, 18360722432u);
}

class OutputStores : public ::testing::Test {
  protected:
    void SetUp() override {
        Scratch = test::MakeScratchDir("pelmora-outputs");
        Loader.SetDllPath(std::string(PSTSTORE_LIBRARY_DIR) + "/libpststore.so");
        Engine.Output.RunSession =
            RdoSessionDispatch(Loader.CreateSession(pststore::kSessionClassId));
        ASSERT_FALSE(Engine.Output.RunSession.IsEmpty());
        Engine.MainFrame = &Frame;
    }
    void TearDown() override {
        Engine.CloseOutputStore();
        if (!HasFailure()) fs::remove_all(Scratch);
    }
    void StartRun(const fs::path& first) {
        Frame.Job.OutputPstPathBase = first.string();
        Engine.Output.OutputStem = OutputStemOf(first.string());
        Engine.Output.OutputNumber = 0;
    }
    FolderDispatch Child(const FolderDispatch& parent, const std::string& name) {
        const auto subfolders = parent.CallObject(calls::FolderSubfolders);
        return FolderDispatch(subfolders.Value.CallObject(calls::SubfoldersFind, {name}).Value);
    }

    fs::path Scratch;
    RedemptionLoader Loader;
    HeadlessUiPort Ui;
    CMainFrame Frame{Ui};
    PstSplitEngine Engine;
};

TEST_F(OutputStores, NumbersGoOnFromTheFirstBaseAndSkipExistingFiles) {
    std::ofstream(Scratch / "B.pst") << "kept";
    std::ofstream(Scratch / "B1.pst") << "kept";
    StartRun(Scratch / "B.pst");
    Frame.Job.SplitSizeBytes = 53687091200;  // 50 GB
    ASSERT_TRUE(Engine.OpenNextOutputStoreBySize());
    EXPECT_EQ(Frame.Job.OutputPstPathBase, (Scratch / "B2.pst").string());
    EXPECT_EQ(Frame.Job.SplitSizeBytes, 48318382080);  // the store's cap for version 16
    EXPECT_FALSE(Engine.Output.RootFolder.IsEmpty());
    EXPECT_FALSE(Engine.Output.DeletedItemsFolder.IsEmpty());
    EXPECT_FALSE(Engine.Output.HoldingItems.IsEmpty());
    EXPECT_FALSE(Engine.Output.StoreEntryId.empty());
    Engine.CloseOutputStore();
    ASSERT_TRUE(Engine.OpenNextOutputStoreBySize());
    EXPECT_EQ(Frame.Job.OutputPstPathBase, (Scratch / "B3.pst").string());
    Engine.CloseOutputStore();
    // Files that existed before the run are untouched.
    std::string text;
    std::getline(std::ifstream(Scratch / "B.pst"), text);
    EXPECT_EQ(text, "kept");
}

// A name lost now and then moves on to the next; lost every time, the run gives up after a
// few names instead of trying every number there is.
TEST_F(OutputStores, AnOutputLostAtEveryNameEndsTheRunAfterAFewNames) {
    // The store's session, with another run's cleanup removing each output as soon as it is
    // made.
    int logOns = 0;
    Engine.Output.RunSession = RdoSessionDispatch(std::make_shared<test::LogOnHookSession>(
        Engine.Output.RunSession.Dispatch(), [&logOns](const std::string& path) {
            ++logOns;
            std::error_code ignored;
            fs::remove(path, ignored);
        }));
    StartRun(Scratch / "lost.pst");
    EXPECT_FALSE(Engine.OpenOutputStore());
    EXPECT_GT(logOns, 1);
    EXPECT_LE(logOns, 10);
    EXPECT_TRUE(fs::is_empty(Scratch));
}

TEST_F(OutputStores, CapRollOverNeedsASourceAboveTheThreshold) {
    StartRun(Scratch / "a.pst");
    Engine.Reader.SourceSize = 32212254720;  // exactly 30 GiB: not above
    ASSERT_TRUE(Engine.OpenOutputStore());
    EXPECT_FALSE(Engine.Output.AutoSplitAtCap);
    Engine.CloseOutputStore();
    Engine.Reader.SourceSize += 1;
    ASSERT_TRUE(Engine.OpenOutputStore());
    EXPECT_TRUE(Engine.Output.AutoSplitAtCap);
}

// An output grows in whole allocation-map ranges (253,952 bytes): against the user's limit it
// is full once one more range would pass it; against the store's cap, once it is above it.
TEST_F(OutputStores, SizeTestLeavesRoomForTheNextGrowthStep) {
    const fs::path file = Scratch / "sized.pst";
    std::ofstream(file) << std::string(1000, 'x');
    EXPECT_EQ(Engine.IsOutputStoreFull(file.string(), 1, 1000 + 253952), 0);
    EXPECT_EQ(Engine.IsOutputStoreFull(file.string(), 1, 1000 + 253951), 1);
    Engine.Output.LimitsOverride = OutputStoreLimits{0, 1000};
    EXPECT_EQ(Engine.IsOutputStoreFull(file.string(), 0, 0), 0);
    Engine.Output.LimitsOverride = OutputStoreLimits{0, 999};
    EXPECT_EQ(Engine.IsOutputStoreFull(file.string(), 0, 0), 1);
    EXPECT_EQ(Engine.IsOutputStoreFull((Scratch / "absent.pst").string(), 1, 1), -1);
}

TEST_F(OutputStores, DestinationsSkipSystemNamesAndAreFoundAgain) {
    Engine.Output.FolderPathList.clear();
    EXPECT_EQ(Engine.SplitFolderPath("Top of Personal Folders//Inbox/Views/Old/"), "");
    EXPECT_EQ(Engine.Output.FolderPathList,
              (std::vector<std::string>{"Top of Personal Folders", "Inbox", "Views", "Old"}));
    StartRun(Scratch / "d.pst");
    ASSERT_TRUE(Engine.OpenOutputStore());
    FolderDispatch old = Engine.GetOrCreateTargetFolder("IPF.Note");
    ASSERT_FALSE(old.IsEmpty());
    const FolderDispatch inbox = Child(Engine.Output.RootFolder, "Inbox");
    EXPECT_EQ(Child(inbox, "Old").CallText(calls::FolderEntryId).Value,
              old.CallText(calls::FolderEntryId).Value);
    EXPECT_EQ(Engine.GetOrCreateTargetFolder("IPF.Note").CallText(calls::FolderEntryId).Value,
              old.CallText(calls::FolderEntryId).Value);
    // Only system names: the root itself; no names: no destination.
    Engine.Output.FolderPathList = {"IPM_SUBTREE", "Finder"};
    EXPECT_EQ(Engine.GetOrCreateTargetFolder("IPF.Note").CallText(calls::FolderEntryId).Value,
              Engine.Output.RootFolder.CallText(calls::FolderEntryId).Value);
    Engine.Output.FolderPathList.clear();
    EXPECT_TRUE(Engine.GetOrCreateTargetFolder("IPF.Note").IsEmpty());
    // A long name is cut to 245 bytes on a character boundary; "reminders" is no system name.
    Engine.Output.FolderPathList.clear();
    Engine.SplitFolderPath(std::string(244, 'a') + "\xC3\xA9" + std::string(60, 'b') +
                           "/reminders/");
    EXPECT_EQ(Engine.Output.FolderPathList.front(), std::string(244, 'a'));
    FolderDispatch lower = Engine.GetOrCreateTargetFolder("IPF.Task");
    ASSERT_FALSE(lower.IsEmpty());
    EXPECT_EQ(lower.CallText(calls::FolderName).Value, "reminders");
}

TEST_F(OutputStores, EmptyFoldersGoSubfoldersFirstAndFixedFoldersDoNotStopIt) {
    StartRun(Scratch / "e.pst");
    ASSERT_TRUE(Engine.OpenNextOutputStoreBySize());
    Engine.Output.FolderPathList = {"A", "B", "C"};
    ASSERT_FALSE(Engine.GetOrCreateTargetFolder("IPF.Note").IsEmpty());
    Engine.Output.FolderPathList = {"A", "D"};
    FolderDispatch d = Engine.GetOrCreateTargetFolder("IPF.Note");
    MapiItemDispatch mail(ItemCollectionDispatch(d.GetItems().Value).Add("IPM.Note").Value);
    ASSERT_TRUE(mail.Save());
    Engine.Output.FolderPathList = {"E"};
    ASSERT_FALSE(Engine.GetOrCreateTargetFolder("IPF.Note").IsEmpty());

    Engine.RemoveEmptyFolders();
    const FolderDispatch a = Child(Engine.Output.RootFolder, "A");
    ASSERT_FALSE(a.IsEmpty());
    EXPECT_TRUE(Child(a, "B").IsEmpty());
    EXPECT_FALSE(Child(a, "D").IsEmpty());
    EXPECT_TRUE(Child(Engine.Output.RootFolder, "E").IsEmpty());
    // "Deleted Items" is empty too, but the store keeps its own folders.
    EXPECT_FALSE(Child(Engine.Output.RootFolder, "Deleted Items").IsEmpty());
    Engine.CloseOutputStore();
    std::string log;
    EXPECT_EQ(test::RunCommand(std::string(PELMORA_HARNESS_PATH) + " check-pst " +
                                   test::ShellQuote(Frame.Job.OutputPstPathBase) + " 2>&1",
                               &log),
              0)
        << log;
}

}  // namespace
}  // namespace pelmora
