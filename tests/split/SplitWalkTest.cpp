// The split run and its walks on scanned sample files, with the output store's objects
// recorded (or the real store library where a file must exist) and writers that record what
// they are handed.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

#include "pst/PstItem.h"
#include "pststore/RecordingDispatch.h"
#include "scan/LayoutDetection.h"
#include "scan/ScanIndexDb.h"
#include "scan/ScanPstIndex.h"
#include "split/ItemWriters.h"
#include "split/OutputNames.h"
#include "split/PstSplitEngine.h"
#include "split/RedemptionLoader.h"
#include "split/StandInWriters.h"
#include "state/HeadlessUiPort.h"
#include "state/MainFrame.h"
#include "support/Fixtures.h"
#include "support/LogOnHookSession.h"

namespace pelmora {
namespace {

namespace fs = std::filesystem;

// Writers that remember each top-level item by node id; embedded messages are held as the
// real writers hold them but never claimed, and Stop can be pressed after a number of items.
class RecordingWriters : public ItemWriters {
  public:
    std::map<uint64_t, int> Written;  // node id -> calls
    std::vector<uint64_t> Order;      // node ids as handed over
    int StopAfter = 0;
    CMainFrame* Frame = nullptr;
    // Called after each top-level item is recorded, with the number recorded so far.
    std::function<void(PstSplitEngine&, std::size_t)> AfterItem;

    void Write(ItemKind, PstSplitEngine& engine, const FolderDispatch&, PstItem& item,
               int32_t embedded) override {
        Record(engine, item, embedded);
    }

  private:
    void Record(PstSplitEngine& engine, const PstItem& item, int32_t embedded) {
        if (embedded != 0) {
            engine.Item.AttachedMails.push_back(
                {"held-" + std::to_string(item.NodeId), AttachedItemCode::Mail});
            return;
        }
        ++Written[item.NodeId];
        Order.push_back(item.NodeId);
        if (AfterItem) AfterItem(engine, Order.size());
        if (StopAfter > 0 && static_cast<int>(Written.size()) >= StopAfter) {
            Frame->Run.StopRequested = true;
            Frame->Run.RunEnded = true;
        }
    }
};

// A scanned sample file and a frame set for a split of it.
class SplitWalk : public ::testing::Test {
  protected:
    void Scan(const std::string& fixture) {
        Scratch = test::MakeScratchDir("pelmora-walk");
        Frame.IndexTempFolder = Scratch.string();
        Frame.Job.SourcePstPath = Frame.Job.ScanPstPath = Frame.Job.JobSourcePath =
            test::Fixture(fixture).string();
        fs::create_directories(Scratch / "out");
        BuildSplitOutputName(Frame, (Scratch / "out").string());
        ASSERT_NE(DetectPstFormat(Frame, Frame.Job.SourcePstPath), 0);
        ASSERT_TRUE(ScanPstIndex(Frame, Frame.Job.SourcePstPath));
        Frame.Run.SplitRun = true;
        Frame.Job.Mode = SplitMode::Date;
        Engine.Writers = &Writers;
        Writers.Frame = &Frame;
        Engine.Output.RunSession =
            RdoSessionDispatch(test::FileMakingSession(Recorder->MakeObject("Session")));
    }
    // Runs the extraction as the scan-mode run does, so that a test can change its rows.
    void Extract() {
        Frame.Run.ScanMode = true;
        Frame.Job.Mode = SplitMode::Folders;
        Frame.Run.SplitRun = false;
        Engine.ScanPstFile(Frame);
        Frame.Run.SplitRun = true;
        Frame.Run.ScanMode = false;
        ASSERT_FALSE(Frame.Scan.IndexPath.empty());
    }
    void Sql(const std::string& statement) {
        ScanIndexOf(Frame).OpenOrCreate(Frame.Scan.IndexPath);
        ASSERT_TRUE(ScanIndexOf(Frame).ExecChecked(statement)) << ScanIndexOf(Frame).LastError;
        ScanIndexOf(Frame).Close();
    }
    std::vector<uint64_t> Column(const std::string& query) {
        ScanIndexDb& index = ScanIndexOf(Frame);
        index.OpenOrCreate(Frame.Scan.IndexPath);
        std::vector<uint64_t> values;
        int result = SQLITE_OK;
        StatementPtr statement = PrepareStatement(index.Handle, query, result);
        EXPECT_TRUE(statement) << sqlite3_errmsg(index.Handle);
        while (statement && sqlite3_step(statement.get()) == SQLITE_ROW)
            values.push_back(ColumnU64(statement.get(), 0));
        statement.reset();
        index.Close();
        return values;
    }
    uint32_t Scalar(const std::string& query) {
        ScanIndexOf(Frame).OpenOrCreate(Frame.Scan.IndexPath);
        const std::optional<uint32_t> value = ScanIndexOf(Frame).ScalarInt(query);
        EXPECT_TRUE(value) << ScanIndexOf(Frame).LastError;
        ScanIndexOf(Frame).Close();
        return value.value_or(0);
    }
    bool HasEvent(const std::string& event) const {
        const auto events = Ui.Events();
        return std::ranges::find(events, event) != events.end();
    }
    bool Recorded(const std::string& line) const {
        const auto lines = Recorder->Lines();
        return std::ranges::any_of(
            lines, [&](const std::string& l) { return l.find(line) != std::string::npos; });
    }
    void TearDown() override {
        if (!HasFailure() && !Scratch.empty()) fs::remove_all(Scratch);
        RemoveSplitTempFolder(Frame);
    }

    fs::path Scratch;
    HeadlessUiPort Ui;
    CMainFrame Frame{Ui};
    PstSplitEngine Engine;
    RecordingWriters Writers;
    std::shared_ptr<test::DispatchRecorder> Recorder = std::make_shared<test::DispatchRecorder>();
};

TEST_F(SplitWalk, EveryItemReachesItsWriterOnceAndTheReportIsWritten) {
    Scan("javalibpst-dist-list.pst");
    Engine.SplitPstFile(Frame, true);
    EXPECT_TRUE(Engine.Results.LastSplitCompleted) << Engine.Results.LastSplitFailure;
    const uint32_t distinct = Scalar("SELECT COUNT(DISTINCT Id) FROM COMMON;");
    EXPECT_GT(distinct, 0u);
    EXPECT_EQ(Writers.Written.size(), distinct);
    for (const auto& [node, calls] : Writers.Written) EXPECT_EQ(calls, 1) << node;
    EXPECT_TRUE(Recorded("Session method 0x12"));  // logged off
    EXPECT_NE(Ui.LogText().find("Splitted File: \r\n " + Frame.Job.OutputPstPathBase),
              std::string::npos);
    EXPECT_EQ(Ui.Messages().back(), UM_SPLIT_FINISHED);
    // A complete split; the recording writers put no item into the output, so the frame hears
    // that the dates matched none.
    EXPECT_TRUE(HasEvent("message 3036 " + std::to_string(kSplitMatchedNothing)));
}

TEST_F(SplitWalk, OnlyTickedFoldersAreReadAndWritten) {
    Scan("javalibpst-dist-list.pst");
    Extract();
    constexpr uint64_t kContacts = 0x8142;  // a contact and a list
    Frame.Job.UseFolderSelection = true;
    // Ticks as the form leaves them in the job; a folder without one is skipped.
    Frame.Job.FolderTicks[kContacts] = TickState::Ticked;
    Frame.Job.FolderTicks[0x8122] = TickState::Clear;
    Engine.SplitPstFile(Frame, true);
    EXPECT_TRUE(Engine.Results.LastSplitCompleted);
    EXPECT_EQ(Writers.Written.size(),
              Scalar("SELECT COUNT(DISTINCT Id) FROM COMMON WHERE ParentId = 33090;"));
    EXPECT_EQ(Writers.Written.size(), 2u);
    EXPECT_EQ(Engine.Results.Tally.UnreadableRows, 0u);
}

TEST_F(SplitWalk, UnreadableRowsAndOlderVersionsAreCountedNotWritten) {
    Scan("javalibpst-dist-list.pst");
    Extract();
    const uint32_t distinct = Scalar("SELECT COUNT(DISTINCT Id) FROM COMMON;");
    // An older copy of one node in free space, and one node whose data cannot be read.
    Sql("INSERT INTO COMMON SELECT Id, ParentId, Type, C4Id - 4, C4IdOffset, C4IdSize, IndexId, "
        "IndexIdOffset, IndexIdSize, SameId, 1 FROM COMMON WHERE rowid = 1;");
    Sql("UPDATE COMMON SET C4IdOffset = 99999999999 WHERE rowid = 2;");
    const uint32_t older = Scalar("SELECT COUNT(*) - COUNT(DISTINCT Id) FROM COMMON;");
    Engine.SplitPstFile(Frame, true);
    // A split that could not read an item is not complete, and its end says how many.
    EXPECT_FALSE(Engine.Results.LastSplitCompleted);
    EXPECT_EQ(Engine.Results.LastSplitFailure,
              "1 items could not be read or are missing from the file");
    EXPECT_EQ(Engine.Results.Tally.OlderVersionsSkipped, older);
    EXPECT_EQ(Engine.Results.Tally.UnreadableRows, 1u);
    EXPECT_EQ(Writers.Written.size(), distinct - 1);
    EXPECT_NE(Ui.LogText().find("Unreadable Items:\t\t1"), std::string::npos);
}

// The blocks read despite a failed checksum are listed in the index. A list the index holds
// but cannot give (here a table of another shape) ends the split incomplete with the reason:
// taken for a source without such blocks, it would switch their counting off without a word.
TEST_F(SplitWalk, AFailedChecksumListTheIndexCannotGiveEndsIncomplete) {
    Scan("javalibpst-dist-list.pst");
    Sql("DROP TABLE IF EXISTS CHECKSUM_FAILED;");
    Sql("CREATE TABLE CHECKSUM_FAILED (C4Id INTEGER);");
    Engine.SplitPstFile(Frame, true);
    EXPECT_FALSE(Engine.Results.LastSplitCompleted);
    EXPECT_NE(Engine.Results.LastSplitFailure.find("no such column"), std::string::npos)
        << Engine.Results.LastSplitFailure;
    EXPECT_TRUE(Writers.Written.empty());
}

// A failure of the index where the split looks for the named-property map (here a value of the
// map's row that cannot be worked out) ends the split saying that the index could not be read:
// going on without the map would write every named value without its name.
TEST_F(SplitWalk, AnIndexThatFailsWhereTheNameMapIsLookedForEndsTheSplit) {
    Scan("javalibpst-dist-list.pst");
    Extract();
    std::string columns;
    {
        ScanIndexDb& index = ScanIndexOf(Frame);
        index.OpenOrCreate(Frame.Scan.IndexPath);
        int result = SQLITE_OK;
        StatementPtr info = PrepareStatement(index.Handle, "PRAGMA table_info(COMBINED);", result);
        ASSERT_TRUE(info) << sqlite3_errmsg(index.Handle);
        while (sqlite3_step(info.get()) == SQLITE_ROW) {
            const std::string name =
                reinterpret_cast<const char*>(sqlite3_column_text(info.get(), 1));
            if (!columns.empty()) columns += ", ";
            // abs() of the smallest integer fails as the row is read.
            columns += name == "C4Id" ? "CASE WHEN BcId = 97 THEN abs(-9223372036854775807 - 1) "
                                        "ELSE C4Id END AS C4Id"
                                      : name;
        }
        info.reset();
        index.Close();
    }
    Sql("ALTER TABLE COMBINED RENAME TO COMBINED_READ;");
    Sql("CREATE VIEW COMBINED AS SELECT " + columns + " FROM COMBINED_READ;");
    Engine.SplitPstFile(Frame, true);
    EXPECT_FALSE(Engine.Results.LastSplitCompleted);
    EXPECT_EQ(Engine.Results.LastSplitFailure,
              "the scan index could not be read: integer overflow");
    EXPECT_TRUE(Writers.Written.empty());
}

// Folders in their walk order, and each folder's items in the order of their rows, which are
// stored here against the order of their ids.
TEST_F(SplitWalk, EachFoldersItemsAreWalkedInTheOrderOfTheirRows) {
    Scan("processpst-four_nesting_levels.pst");
    Extract();
    Sql("CREATE TABLE Reversed AS SELECT * FROM COMMON ORDER BY Id DESC;");
    Sql("DELETE FROM COMMON;");
    Sql("INSERT INTO COMMON SELECT * FROM Reversed;");
    Sql("DROP TABLE Reversed;");
    const std::vector<uint64_t> expected = Column(
        "SELECT c.Id FROM FOLDER f JOIN COMMON c ON c.ParentId = f.Id "
        "ORDER BY f.Level, f.Id, c.rowid;");
    ASSERT_EQ(expected.size(), 8u);  // three folders of 2, 4 and 2 items
    Engine.SplitPstFile(Frame, true);
    EXPECT_TRUE(Engine.Results.LastSplitCompleted) << Engine.Results.LastSplitFailure;
    EXPECT_EQ(Writers.Order, expected);
}

TEST_F(SplitWalk, HeldCopiesThatNoItemTookAreDeleted) {
    Scan("msgInMsg.pst");
    Engine.SplitPstFile(Frame, true);
    EXPECT_TRUE(Engine.Results.LastSplitCompleted);
    EXPECT_GT(Engine.Results.Tally.HeldCopiesDeleted, 0u);
    EXPECT_TRUE(Recorded("Session method 0x9 (text:\"held-"));
}

TEST_F(SplitWalk, AStopEndsTheWalkButLogsOffAndReports) {
    Scan("javalibpst-dist-list.pst");
    Writers.StopAfter = 2;
    Engine.SplitPstFile(Frame, true);
    EXPECT_FALSE(Engine.Results.LastSplitCompleted);
    EXPECT_EQ(Writers.Written.size(), 2u);
    EXPECT_TRUE(Recorded("Session method 0x12"));
    EXPECT_NE(Ui.LogText().find("Source File"), std::string::npos);
}

TEST_F(SplitWalk, AnOutputThatCannotBeOpenedEndsAnIncompleteSplit) {
    Scan("pstsdk-sample1.pst");
    Recorder->RefuseCall(0);  // the log on
    Engine.SplitPstFile(Frame, true);
    EXPECT_FALSE(Engine.Results.LastSplitCompleted);
    EXPECT_TRUE(Writers.Written.empty());
    EXPECT_NE(Ui.LogText().find("Split incomplete: the output file could not be created"),
              std::string::npos);
    EXPECT_TRUE(HasEvent("message 3036 1"));
    const auto events = Ui.Events();
    EXPECT_TRUE(std::ranges::any_of(events, [](const std::string& e) {
        return e.find("ask 4 ok Pelmora: The split did not complete") == 0;
    }));
}

// The store refused the second item (as the writers count it): the walk ends there, and the
// output, though the store closed it, lacks that item and all after it, so it is removed rather
// than given its own name, and its items are counted as not saved.
TEST_F(SplitWalk, AnOutputTheStoreRefusedAnItemOfIsRemoved) {
    Scan("javalibpst-dist-list.pst");
    Writers.AfterItem = [](PstSplitEngine& engine, std::size_t written) {
        if (written == 2) ++engine.Results.Tally.ItemsNotSaved;
    };
    Engine.SplitPstFile(Frame, true);
    EXPECT_FALSE(Engine.Results.LastSplitCompleted);
    EXPECT_EQ(Writers.Order.size(), 2u);
    EXPECT_TRUE(Engine.Output.OutputPaths.empty());
    EXPECT_TRUE(fs::is_empty(Scratch / "out"));
    const std::string output = Frame.Job.OutputPstPathBase;
    const std::string failure = "the output file " + output +
                                " could not be finished and was removed: the store refused to "
                                "save an item in " +
                                output;
    EXPECT_EQ(Engine.Results.LastSplitFailure, failure);
    EXPECT_NE(Ui.LogText().find("Split incomplete: " + failure), std::string::npos);
    EXPECT_TRUE(HasEvent("ask 4 ok Pelmora: The split did not complete: " + failure + "."));
}

// A source cut short while it is split: what lay past the cut is lost, and the run says so as
// it does for a file cut off before it starts, rather than completing.
TEST_F(SplitWalk, ASourceCutWhileItIsSplitEndsIncompleteAndSaysSo) {
    Scan("pstreader-2003_compressable-encryption_quickbrownfox.pst");
    const fs::path source = Scratch / "source.pst";
    fs::copy_file(Frame.Job.SourcePstPath, source);
    Frame.Job.SourcePstPath = source.string();
    Writers.AfterItem = [&](PstSplitEngine&, std::size_t written) {
        if (written == 1) fs::resize_file(source, 1000000);
    };
    Engine.SplitPstFile(Frame, true);
    EXPECT_FALSE(Engine.Results.LastSplitCompleted);
    const std::string cut =
        "the file is shorter than its header says: 1000000 of 4080640 bytes; items may be missing";
    // The end says the file was cut, then how many items that lost.
    const std::string lost = "; " + std::to_string(Engine.Results.Tally.UnreadableRows) +
                             " items could not be read or are missing from the file";
    EXPECT_EQ(Engine.Results.LastSplitFailure, cut + lost);
    EXPECT_NE(Ui.LogText().find(cut), std::string::npos) << Ui.LogText();
    EXPECT_TRUE(HasEvent("ask 4 ok Pelmora: The split did not complete: " + cut + lost + "."));
    EXPECT_GT(Engine.Results.Tally.UnreadableRows, 0u);
    EXPECT_GT(Writers.Order.size(), 1u);
}

// The walk writes one version of each node, so no file makes it write an item twice: the check
// at the split's end is the net under a walk that did. Here the walk's record of the first item
// says it was written twice, as a walk that met its row in two folders would record it.
TEST_F(SplitWalk, AnItemTheWalkWroteTwiceIsCountedAndNamed) {
    Scan("javalibpst-dist-list.pst");
    uint64_t twice = 0;
    Writers.AfterItem = [&](PstSplitEngine& engine, std::size_t written) {
        ++engine.Results.WrittenItemCounts[0];  // as the real writers count what they save
        if (written != 1) return;
        const NodeLocator& locator = engine.Item.CurrentLocator;
        twice = locator.BcId;
        engine.Results.WalkedRows.push_back(
            {uint32_t(locator.BcId), uint32_t(locator.ParentId), RowOutcome::Written});
    };
    Engine.SplitPstFile(Frame, true);
    ASSERT_NE(twice, 0u);
    EXPECT_FALSE(Engine.Results.LastSplitCompleted);
    EXPECT_EQ(Engine.Results.Tally.ItemsNotAsListed, 1u);
    EXPECT_EQ(Engine.Results.Tally.ItemsLeftUnwritten, 0u);
    const std::string log = Ui.LogText();
    EXPECT_NE(log.find("Item written 2 times, in folder "), std::string::npos) << log;
}

// An item the extraction would keep whose row the index lost (as a fault of the scan would lose
// it): the walk never meets it, and the check at the split's end counts and names it, where the
// survey once took it for an empty mail the split leaves out.
TEST_F(SplitWalk, AnItemTheIndexLostIsCountedAsNotWritten) {
    Scan("javalibpst-dist-list.pst");
    Extract();
    Writers.AfterItem = [](PstSplitEngine& engine, std::size_t) {
        ++engine.Results.WrittenItemCounts[0];  // as the real writers count what they save
    };
    constexpr uint64_t kDistList = 0x200024;  // 'test dist list', in Contacts
    Sql("DELETE FROM COMMON WHERE Id = " + std::to_string(kDistList) + ";");
    Engine.SplitPstFile(Frame, true);
    EXPECT_FALSE(Writers.Written.contains(kDistList));
    EXPECT_EQ(Writers.Written.size(), 3u);
    EXPECT_FALSE(Engine.Results.LastSplitCompleted);
    EXPECT_EQ(Engine.Results.Tally.ItemsLeftUnwritten, 1u);
    const std::string log = Ui.LogText();
    EXPECT_NE(log.find("Item the file lists not written, in folder Root/Top of Personal "
                       "Folders/Contacts/: test dist list"),
              std::string::npos)
        << log;
}

TEST_F(SplitWalk, ASourceThatCannotBeOpenedIsReportedAndTheFormReset) {
    Scan("pstsdk-sample1.pst");
    Frame.Job.SourcePstPath = (Scratch / "gone.pst").string();
    Engine.SplitPstFile(Frame, true);
    EXPECT_FALSE(Engine.Results.LastSplitCompleted);
    EXPECT_TRUE(HasEvent("show 1074"));
    EXPECT_TRUE(HasEvent("message 3036 1"));
}

// The real store session, with one log on refused: a roll-over that cannot open its output.
class RefusingSession final : public pststore::DispatchObject {
  public:
    RefusingSession(pststore::DispatchObjectPtr real, int refusedLogon)
        : real_(std::move(real)), refused_(refusedLogon) {}
    pststore::DispatchResult Invoke(
        pststore::DispatchId id, pststore::CallKind kind,
        std::span<const pststore::DispatchValue> arguments) noexcept override {
        if (id == calls::SessionLogon.Id && ++logons_ == refused_) {
            return {pststore::DispatchStatus::DiskError, {}};
        }
        return real_->Invoke(id, kind, arguments);
    }
    bool SupportsInterface(const pststore::DispatchGuid& id) const noexcept override {
        return real_->SupportsInterface(id);
    }

  private:
    pststore::DispatchObjectPtr real_;
    int refused_;
    int logons_ = 0;
};

// A size split of the sample with one item in each output, whose second output cannot be opened.
class SplitWalkRollOver : public SplitWalk {
  protected:
    void SplitRefusingTheSecondOutput(const std::string& fixture) {
        Scan(fixture);
        loader_.SetDllPath(std::string(PSTSTORE_LIBRARY_DIR) + "/libpststore.so");
        Engine.Output.RunSession = RdoSessionDispatch(
            std::make_shared<RefusingSession>(loader_.CreateSession(pststore::kSessionClassId), 2));
        Engine.Writers = &writers_;
        Frame.Job.Mode = SplitMode::Size;
        Frame.Job.SplitSizeBytes = 1;  // every item fills an output
        Engine.SplitPstFile(Frame, true);
    }

  private:
    RedemptionLoader loader_;
    test::StandInWriters writers_;
};

TEST_F(SplitWalkRollOver, ARollOverThatCannotOpenTheNextOutputEndsIncomplete) {
    SplitRefusingTheSecondOutput("javalibpst-dist-list.pst");
    EXPECT_FALSE(Engine.Results.LastSplitCompleted);
    ASSERT_EQ(Engine.Output.OutputPaths.size(), 1u);
    EXPECT_NE(Ui.LogText().find("Split incomplete: the next output file could not be created"),
              std::string::npos);
    // Of the sample's four items (its free/busy message among them), the three the split never
    // reached are counted as not saved.
    EXPECT_EQ(Engine.Results.Tally.ItemsNotSaved, 3u);
    EXPECT_NE(Ui.LogText().find("3 items were not written: the split ended before it reached them"),
              std::string::npos)
        << Ui.LogText();
    // The first output was closed properly and reads back.
    std::string log;
    EXPECT_EQ(test::RunCommand(std::string(PELMORA_HARNESS_PATH) + " check-pst " +
                                   test::ShellQuote(Engine.Output.OutputPaths.front()) + " 2>&1",
                               &log),
              0)
        << log;
}

// The four mails of one folder: the split ends at the roll-over before the second, which is
// counted with the two after it.
TEST_F(SplitWalkRollOver, ARollOverThatFailsInAFolderCountsTheItemItEndedAt) {
    SplitRefusingTheSecondOutput("tika-testPST_variousBodyTypes.pst");
    EXPECT_FALSE(Engine.Results.LastSplitCompleted);
    ASSERT_EQ(Engine.Output.OutputPaths.size(), 1u);
    EXPECT_EQ(Engine.Results.Tally.ItemsNotSaved, 3u);
}

}  // namespace
}  // namespace pelmora
