/*
 * Checks where and how CreateScanDatabase makes its index: under the per-user cache folder, named
 * from the source base name and the time, one file per call even within one second, and not at all
 * where the folder cannot be written. ScratchCacheHome redirects XDG_CACHE_HOME for each test and
 * restores it afterwards.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <array>
#include <filesystem>
#include <set>

#include "platform/CacheFolders.h"
#include "scan/CreateScanDatabase.h"
#include "scan/ScanIndexDb.h"
#include "state/HeadlessUiPort.h"
#include "state/MainFrame.h"
#include "support/Fixtures.h"
#include "support/ScanTables.h"

namespace pelmora {
namespace {

namespace fs = std::filesystem;

// Points XDG_CACHE_HOME at a scratch folder for the life of the object.
class ScratchCacheHome {
  public:
    ScratchCacheHome() : dir_(test::MakeScratchDir("pelmora-cache")) {
        // The old value is kept so the destructor can restore it; an empty old_ means the variable
        // was unset.
        if (const char* old = getenv("XDG_CACHE_HOME")) old_ = old;
        setenv("XDG_CACHE_HOME", dir_.c_str(), 1);
    }
    ~ScratchCacheHome() {
        if (old_)
            setenv("XDG_CACHE_HOME", old_->c_str(), 1);
        else
            unsetenv("XDG_CACHE_HOME");
        fs::remove_all(dir_);
    }
    const fs::path& Dir() const { return dir_; }

  private:
    fs::path dir_;
    std::optional<std::string> old_;
};

TEST(CreateScanDatabase, MakesTheIndexUnderThePerUserCacheFolder) {
    ScratchCacheHome cache;
    EXPECT_EQ(UserCacheFolder(), cache.Dir() / "pelmora");
    HeadlessUiPort ui;
    CMainFrame frame(ui);
    frame.Job.SourceBaseName = "Outlook";
    // 1700000000 seconds after the epoch fall on 14 November 2023 UTC, hence the name prefix
    // checked below.
    ASSERT_TRUE(CreateScanDatabase(frame, /*now=*/1700000000));
    const fs::path folder = cache.Dir() / "pelmora" / "index";
    EXPECT_EQ(frame.IndexTempFolder, folder.string());
    EXPECT_EQ(fs::path(frame.Scan.IndexPath).parent_path(), folder);
    EXPECT_EQ(fs::path(frame.Scan.IndexPath).filename().string(), frame.Scan.IndexFileName);
    EXPECT_EQ(frame.Scan.IndexFileName.rfind("Outlook_2023-11-", 0), 0u)
        << frame.Scan.IndexFileName;
    EXPECT_EQ(frame.Scan.IndexFileName.find(':'), std::string::npos);
    EXPECT_TRUE(fs::is_regular_file(frame.Scan.IndexPath + ".DAT"));
    // Only the owner may read, write or enter the index folder.
    EXPECT_EQ(fs::status(folder).permissions(), fs::perms::owner_all);
    EXPECT_TRUE(ScanIndexOf(frame).IsOpen());
    EXPECT_EQ(ScanIndexOf(frame).ScalarInt("SELECT COUNT(*) FROM FILE_SCAN_STATUS;"), 1u);
}

TEST(CreateScanDatabase, SameNamedSourcesInTheSameSecondGetTheirOwnFiles) {
    ScratchCacheHome cache;
    HeadlessUiPort ui;
    std::set<std::string> paths;
    for (int run = 0; run < 3; ++run) {
        CMainFrame frame(ui);
        frame.Job.SourceBaseName = "archive";
        ASSERT_TRUE(CreateScanDatabase(frame, /*now=*/1700000000));
        // Each run writes a distinct block id (4, 8 and 12), so each database's single row shows
        // which call wrote it.
        const std::array copies{test::BlockCopy(4 * (run + 1), 0, 0)};
        ASSERT_TRUE(ScanIndexOf(frame).AppendBlockCopies(copies));
        ASSERT_TRUE(ScanIndexOf(frame).FlushRows());
        paths.insert(frame.Scan.IndexPath);
    }
    EXPECT_EQ(paths.size(), 3u);
    // Each database kept only its own row: no file was opened twice.
    for (const std::string& path : paths) {
        ScanIndexDb db;
        db.OpenOrCreate(path);
        EXPECT_EQ(db.ScalarInt("SELECT COUNT(*) FROM ID2;"), 1u) << path;
    }
}

TEST(CreateScanDatabase, FailsWhenTheIndexFolderCannotBeWritten) {
    ScratchCacheHome cache;
    HeadlessUiPort ui;
    CMainFrame frame(ui);
    frame.Job.SourceBaseName = "x";
    // The parent folder does not exist, so the index folder is not made and nothing is opened.
    frame.IndexTempFolder = (cache.Dir() / "missing" / "folder").string();
    EXPECT_FALSE(CreateScanDatabase(frame));
    EXPECT_FALSE(ScanIndexOf(frame).IsOpen());
}

}  // namespace
}  // namespace pelmora
