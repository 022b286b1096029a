// The extraction and the scan-mode run on sample files whose index was changed first: rows out
// of order, orphans, repeated folder versions, free-space items; and every way the run ends.
#include <gtest/gtest.h>

#include <algorithm>

#include "scan/ScanIndexDb.h"
#include "scan/ScannedFixture.h"
#include "split/PstSplitEngine.h"
#include "state/MainFrame.h"
#include "support/Fixtures.h"
#include "support/IndexItems.h"

namespace pelmora {
namespace {

// In this file: Top of Personal Folders 0x8022, Search Root 0x8042, Deleted Items 0x8062,
// Calendar 0x8122 with one appointment, Contacts 0x8142 with a contact and a list,
// "Freebusy Data" with a free/busy message, "All Messages" 0x723 below Search Root.
constexpr const char* kSample = "javalibpst-dist-list.pst";
// Both ids feed the index edits below, where the same values appear in decimal: Contacts 0x8142 is
// 33090 and the appointment is BcId 2097348.
constexpr uint64_t kContacts = 0x8142;
constexpr uint64_t kAppointment = 2097348;

// Moves every COMBINED row of a node behind all others.
void MoveToEnd(ScanIndexDb& db, uint64_t node) {
    const std::string id = std::to_string(node);
    ASSERT_TRUE(db.ExecChecked(
        "CREATE TEMP TABLE moved AS SELECT * FROM COMBINED WHERE BcId = " + id + ";"));
    ASSERT_TRUE(db.ExecChecked("DELETE FROM COMBINED WHERE BcId = " + id + ";"));
    ASSERT_TRUE(db.ExecChecked("INSERT INTO COMBINED SELECT * FROM moved;"));
    ASSERT_TRUE(db.ExecChecked("DROP TABLE moved;"));
}

// Returns nullptr when the scan listed no folder with that id, so callers assert before
// dereferencing.
const FolderRow* FindFolder(const test::ScannedFixture& scanned, uint64_t id) {
    auto found = std::ranges::find(scanned.Folders, id, &FolderRow::Id);
    return found == scanned.Folders.end() ? nullptr : &*found;
}

// Matches only an event recorded with a zero second argument, so a message sent with another
// argument does not count as sent.
bool Sent(const test::ScannedFixture& scanned, FrameMessage message) {
    return std::ranges::find(scanned.Events, "message " + std::to_string(message) + " 0") !=
           scanned.Events.end();
}

// Each case edits the index before the scan reads it, then checks where the edited rows end up. In
// every case the file's four items (one appointment, a contact and a list, one free/busy message)
// are still extracted, which is why Items stays 4.
TEST(ScanModeRun, ItemsMetBeforeTheirFolderEndUpInIt) {
    struct Case {
        const char* Name;
        std::function<void(ScanIndexDb&)> Prepare;
        uint64_t Folder;
        const char* Path;
        const char* FolderName;
        uint32_t Count;
    };
    const Case cases[] = {
        // A folder-range folder met after its items: the placeholder its items made becomes
        // the folder, where the file lists it, and keeps them.
        {"folder range", [](ScanIndexDb& db) { MoveToEnd(db, kContacts); }, kContacts,
         "Root/Top of Personal Folders/Contacts", "Contacts", 2},
        // A folder outside the range is completed by its own row later.
        {"outside the range",
         [](ScanIndexDb& db) {
             // 1827 is All Messages (0x723): the appointment is moved under it, and its folder's
             // rows are pushed last, so the appointment is met first and the folder must pick it
             // up later.
             ASSERT_TRUE(
                 db.ExecChecked("UPDATE COMBINED SET ParentId = 1827 WHERE BcId = 2097348;"));
             MoveToEnd(db, 1827);
         },
         1827, "Root/Search Root/All Messages", "All Messages", 1},
        // A node without a parent is written under Lost&Found.
        {"orphan",
         [](ScanIndexDb& db) {
             // A parent id of 0 leaves the appointment with no folder; the expectation finds it in
             // the folder the scan lists as id 5.
             ASSERT_TRUE(db.ExecChecked("UPDATE COMBINED SET ParentId = 0 WHERE BcId = 2097348;"));
         },
         5, "Root/Lost&Found", "Lost&Found", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        test::ScanSetup setup;
        setup.Prepare = c.Prepare;
        const auto scanned = test::ScanFixture(test::Fixture(kSample), setup);
        ASSERT_TRUE(scanned.TreeReady);
        const FolderRow* folder = FindFolder(scanned, c.Folder);
        ASSERT_NE(folder, nullptr);
        EXPECT_EQ(folder->FolderPath, c.Path);
        EXPECT_EQ(folder->FolderName, c.FolderName);
        EXPECT_EQ(folder->MssgCount, c.Count);
        EXPECT_EQ(scanned.Items, 4u);
    }
}

// A later version of a folder under another parent, with the same data: the version the
// file's live node B-tree lists wins, wherever the other stands in the index.
TEST(ScanModeRun, TheVersionOfAFolderTheLiveNodeTreeListsWins) {
    test::ScanSetup setup;
    // Copies the Contacts row (33090) with its parent column replaced by 32866, Deleted Items
    // (0x8062). The expectations require the copy to lose: the parent stays 32802 (0x8022), the
    // folder is not marked deleted, and only one Contacts row survives.
    setup.Prepare = [](ScanIndexDb& db) {
        ASSERT_TRUE(
            db.ExecChecked("INSERT INTO COMBINED SELECT BcId, C4Id, C4IdOffset, C4IdSize, "
                           "IndexId, IndexIdOffset, IndexIdSize, 32866, SameId, C4IdIsDel "
                           "FROM COMBINED WHERE BcId = 33090;"));
    };
    const auto scanned = test::ScanFixture(test::Fixture(kSample), setup);
    const FolderRow* contacts = FindFolder(scanned, kContacts);
    ASSERT_NE(contacts, nullptr);
    EXPECT_EQ(contacts->FolderPath, "Root/Top of Personal Folders/Contacts");
    EXPECT_EQ(contacts->ParentId, 32802u);
    EXPECT_FALSE(contacts->DeletedFolder);
    EXPECT_EQ(contacts->MssgCount, 2u);
    EXPECT_EQ(std::ranges::count(scanned.Folders, kContacts, &FolderRow::Id), 1);
}

TEST(ScanModeRun, AnItemsFolderPathIsFoundByItsId) {
    test::ScanSetup setup;
    std::optional<std::string> path, missing;
    setup.Frame = [&](CMainFrame& frame) {
        // The index must be reopened after ScanPstFile and closed again, because the run closes it
        // when it ends.
        PstSplitEngine engine;
        engine.ScanPstFile(frame);
        ScanIndexOf(frame).OpenOrCreate(frame.Scan.IndexPath);
        path = test::FolderPathOfItem(ScanIndexOf(frame), kAppointment);
        // 0x8022 is a folder, not an item, so no path is found for it.
        missing = test::FolderPathOfItem(ScanIndexOf(frame), 0x8022);
        ScanIndexOf(frame).Close();
    };
    test::ScanFixture(test::Fixture(kSample), setup);
    EXPECT_EQ(path, "Root/Top of Personal Folders/Calendar");
    EXPECT_EQ(missing, std::nullopt);
}

TEST(ScanModeRun, ItemsInFreeSpaceAreExtractedWithTheirMark) {
    test::ScanSetup setup;
    setup.Prepare = [](ScanIndexDb& db) {
        // Flags the appointment as found in free space; the item must still be extracted into
        // Calendar (0x8122), carrying the flag into the COMMON table.
        ASSERT_TRUE(db.ExecChecked("UPDATE COMBINED SET C4IdIsDel = 1 WHERE BcId = 2097348;"));
    };
    std::optional<uint32_t> mark;
    setup.Frame = [&](CMainFrame& frame) {
        PstSplitEngine engine;
        engine.ScanPstFile(frame);
        ScanIndexOf(frame).OpenOrCreate(frame.Scan.IndexPath);
        mark = ScanIndexOf(frame).ScalarInt("SELECT C4IdIsDel FROM COMMON WHERE Id = 2097348;");
        ScanIndexOf(frame).Close();
    };
    const auto scanned = test::ScanFixture(test::Fixture(kSample), setup);
    EXPECT_EQ(mark, 1u);
    EXPECT_EQ(scanned.Items, 4u);
    EXPECT_EQ(FindFolder(scanned, 0x8122)->MssgCount, 1u);
}

TEST(ScanModeRun, SecondRunOnTheSameIndexGivesTheSameRows) {
    test::ScanSetup setup;
    // The second run reuses the index of the first; rows must match a single run folder by folder,
    // in order.
    setup.Runs = 2;
    const auto twice = test::ScanFixture(test::Fixture(kSample), setup);
    const auto once = test::ScanFixture(test::Fixture(kSample));
    EXPECT_EQ(twice.Items, once.Items);
    ASSERT_EQ(twice.Folders.size(), once.Folders.size());
    for (std::size_t i = 0; i < once.Folders.size(); ++i) {
        EXPECT_EQ(twice.Folders[i].FolderPath, once.Folders[i].FolderPath);
        EXPECT_EQ(twice.Folders[i].MssgCount, once.Folders[i].MssgCount);
    }
}

// A port that asks the run to stop after a number of progress steps.
class StoppingPort : public HeadlessUiPort {
  public:
    explicit StoppingPort(int steps) : steps_(steps) {}
    CMainFrame* Frame = nullptr;
    void StepProgress(FormControl bar) override {
        HeadlessUiPort::StepProgress(bar);
        if (--steps_ == 0) Frame->Run.StopRequested = true;
    }

  private:
    int steps_;
};

TEST(ScanModeRun, EveryEndClosesTheIndexAndLeavesTheFormUsable) {
    struct Case {
        const char* Name;
        std::function<void(CMainFrame&)> Frame;
        std::function<void(ScanIndexDb&)> Prepare;
        int StopAfterSteps;
        bool TreeReady;
        bool RunEnded;
        // Matched as a prefix of an event, so a message may leave out a variable tail such as a
        // file name.
        const char* Message;  // shown to the user, or empty
    };
    const Case cases[] = {
        {"finished", nullptr, nullptr, 0, true, false, ""},
        {"source missing", [](CMainFrame& f) { f.Job.SourcePstPath = "/nonexistent/file.pst"; },
         nullptr, 0, false, true, "ask 4 ok Pelmora: Error opening file."},
        {"no index", [](CMainFrame& f) { f.Scan.IndexPath.clear(); }, nullptr, 0, false, true,
         "ask 4 ok Pelmora: There is no scan index of "},
        {"stop before the extraction", [](CMainFrame& f) { f.Run.StopRequested = true; }, nullptr,
         0, false, false, ""},
        {"stop during the extraction", nullptr, nullptr, 40, false, false, ""},
        {"index refuses rows", nullptr,
         [](ScanIndexDb& db) {
             // Makes every insert into COMMON abort once it holds 10 rows, so the run fails part
             // way through with that error text, which must reach the user's dialog.
             ASSERT_TRUE(db.ExecChecked(
                 "CREATE TRIGGER full BEFORE INSERT ON COMMON WHEN (SELECT COUNT(*) FROM COMMON) "
                 ">= 10 BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END;"));
         },
         0, false, true,
         "ask 4 ok Pelmora: The scan index could not be written: database or disk is full"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        StoppingPort ui(c.StopAfterSteps);
        test::ScanSetup setup;
        setup.Ui = &ui;
        setup.Prepare = c.Prepare;
        setup.Frame = [&](CMainFrame& frame) {
            ui.Frame = &frame;
            if (c.Frame) c.Frame(frame);
        };
        const auto scanned =
            test::ScanFixture(test::Fixture("pst2john-97_outlook_pass12345.pst"), setup);
        EXPECT_FALSE(scanned.IndexOpenAfterRun);
        EXPECT_EQ(scanned.TreeReady, c.TreeReady);
        EXPECT_EQ(Sent(scanned, UM_TREE_READY), c.TreeReady);
        // ScanComplete is set only when the run finishes; a stop or an error leaves it at 0.
        EXPECT_EQ(scanned.ScanComplete, c.TreeReady ? 1u : 0u);
        EXPECT_EQ(scanned.RunEnded != 0, c.RunEnded);
        const auto& events = scanned.Events;
        const bool asked =
            std::ranges::any_of(events, [](auto& e) { return e.rfind("ask", 0) == 0; });
        // An empty Message means the run must show the user no dialog at all.
        EXPECT_EQ(asked, *c.Message != '\0');
        if (*c.Message) {
            EXPECT_NE(std::ranges::find_if(
                          events, [&](const std::string& e) { return e.rfind(c.Message, 0) == 0; }),
                      events.end());
        }
        // The form offers Split again and shows no progress.
        ASSERT_GE(events.size(), 4u);
        // Whatever way the run ended, its last four events must restore the idle form.
        const std::vector<std::string> idle(events.end() - 4, events.end());
        EXPECT_EQ(idle,
                  (std::vector<std::string>{"hide 1011", "show 1074", "hide 1006", "hide 1083"}));
    }
}

TEST(ScanModeRun, StopDuringTheExtractionKeepsTheRowsWrittenBeforeIt) {
    StoppingPort ui(40);
    test::ScanSetup setup;
    setup.Ui = &ui;
    setup.Frame = [&](CMainFrame& frame) { ui.Frame = &frame; };
    const auto scanned =
        test::ScanFixture(test::Fixture("pst2john-97_outlook_pass12345.pst"), setup);
    EXPECT_GT(scanned.Items, 0u);
    EXPECT_LT(scanned.Items, 294u);
    // A stopped run must not reset the tree, which would discard the rows written before the stop.
    EXPECT_FALSE(Sent(scanned, UM_TREE_RESET));
}

TEST(ScanModeRun, HandsOverToASplitWhenOneFollows) {
    test::ScanSetup setup;
    // With a split to follow, the run reports a finished split instead of a ready tree and shows
    // the splitting status; the index must still be closed and the scan marked complete.
    setup.Frame = [](CMainFrame& frame) { frame.Run.SplitRun = true; };
    const auto scanned = test::ScanFixture(test::Fixture(kSample), setup);
    EXPECT_TRUE(Sent(scanned, UM_SPLIT_FINISHED));
    EXPECT_FALSE(Sent(scanned, UM_TREE_READY));
    EXPECT_FALSE(scanned.IndexOpenAfterRun);
    EXPECT_EQ(scanned.ScanComplete, 1u);
    EXPECT_NE(std::ranges::find_if(
                  scanned.Events,
                  [](auto& e) { return e.rfind("text 1083 Splitting PST file ", 0) == 0; }),
              scanned.Events.end());
}

TEST(ScanModeRun, StatusTextsFollowTheChosenOption) {
    // With the default setup, folders are split by folder, so the status shows each folder as it
    // is added, with a count where the folder holds items.
    const auto byFolders = test::ScanFixture(test::Fixture(kSample));
    const auto& events = byFolders.Events;
    EXPECT_NE(std::ranges::find(events, "text 1083 Getting folder list..."), events.end());
    EXPECT_NE(std::ranges::find(events, "text 1083 Adding folder Inbox..."), events.end());
    EXPECT_NE(std::ranges::find(events, "text 1083 Adding folder Contacts (2)..."), events.end());

    test::ScanSetup setup;
    // Splitting by mail id instead, every status text must be the email id list one.
    setup.FolderSplit = false;
    const auto byMailId = test::ScanFixture(test::Fixture(kSample), setup);
    std::vector<std::string> texts;
    for (const auto& e : byMailId.Events)
        if (e.rfind("text 1083 ", 0) == 0) texts.push_back(e);
    ASSERT_FALSE(texts.empty());
    EXPECT_TRUE(std::ranges::all_of(
        texts, [](auto& t) { return t == "text 1083 Getting email id list..."; }));
}

}  // namespace
}  // namespace pelmora
