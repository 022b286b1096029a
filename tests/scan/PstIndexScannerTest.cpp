#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <tuple>

#include "format/PstCrc.h"
#include "scan/LayoutDetection.h"
#include "scan/PstIndexScanner.h"
#include "scan/ScanIndexDb.h"
#include "scan/ScanPstIndex.h"
#include "state/HeadlessUiPort.h"
#include "state/MainFrame.h"
#include "support/BitwiseCrc.h"
#include "support/DamagedCopies.h"
#include "support/Fixtures.h"
#include "support/IndexFiller.h"

namespace pelmora {
namespace {

namespace fs = std::filesystem;
using Table = std::vector<std::vector<int64_t>>;

using test::BitwiseCrc;

Table Dump(sqlite3* db, const std::string& sql) {
    Table rows;
    int result = SQLITE_OK;
    StatementPtr query = PrepareStatement(db, sql, result);
    EXPECT_TRUE(query) << sql;
    while (query && sqlite3_step(query.get()) == SQLITE_ROW) {
        std::vector<int64_t> row;
        for (int c = 0; c < sqlite3_column_count(query.get()); ++c) {
            row.push_back(sqlite3_column_int64(query.get(), c));
        }
        rows.push_back(row);
    }
    return rows;
}

// A scan of one file headless, with the index kept in a scratch folder.
struct ScanRun {
    HeadlessUiPort Ui;
    CMainFrame Frame{Ui};
    fs::path Dir = test::MakeScratchDir("pelmora-scan");
    bool Ok = false;

    ScanRun(const fs::path& file, int32_t format, const ScanOptions& options = {},
            int32_t cancel = 0) {
        Frame.IndexTempFolder = Dir.string();
        Frame.Job.SourceBaseName = file.stem().string();
        Frame.Scan.PstFormat = static_cast<PstFormat>(format);
        Frame.Run.CancelRequested = cancel;
        Ok = ScanPstIndex(Frame, file.string(), options);
        if (Ok) ScanIndexOf(Frame).OpenOrCreate(Frame.Scan.IndexPath);
    }
    ~ScanRun() {
        ScanIndexOf(Frame).Close();
        fs::remove_all(Dir);
    }
    Table Rows(const std::string& sql) { return Dump(ScanIndexOf(Frame).Handle, sql); }
    bool Asked(const std::string& text) const {
        auto events = Ui.Events();
        return std::any_of(events.begin(), events.end(), [&](const std::string& e) {
            return e.rfind("ask", 0) == 0 && e.find(text) != std::string::npos;
        });
    }
    bool Sent(FrameMessage message) const {
        auto messages = Ui.Messages();
        return std::find(messages.begin(), messages.end(), message) != messages.end();
    }
};

int32_t Detect(const fs::path& file) {
    HeadlessUiPort ui;
    CMainFrame frame(ui);
    return DetectPstFormat(frame, file);
}

TEST(PstCrc, MatchesTheTrailersOfRealPages) {
    const fs::path file = test::Fixture("pstsdk-sample1.pst");  // Unicode
    std::ifstream in(file, std::ios::binary);
    std::vector<uint8_t> d((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto at = [&d](std::size_t offset) {
        uint64_t value = 0;
        std::memcpy(&value, &d[offset], 8);
        return value;
    };
    // The first allocation map and the roots of the node and block trees that the header names.
    for (uint64_t page : {uint64_t{0x4400}, at(224), at(240)}) {
        ASSERT_LE(page + 512, d.size());
        uint32_t stored;
        std::memcpy(&stored, &d[page + 500], 4);
        EXPECT_EQ(ComputePstCrc({&d[page], 496}), stored) << page;
        EXPECT_EQ(BitwiseCrc(&d[page], 496), stored) << page;
    }
    // Lengths that do not fill zlib's word-sized steps.
    const std::vector<uint8_t> bytes(d.begin() + 0x4400, d.begin() + 0x4400 + 37);
    for (std::size_t n = 0; n <= bytes.size(); ++n) {
        EXPECT_EQ(ComputePstCrc({bytes.data(), n}), BitwiseCrc(bytes.data(), n)) << n;
    }
}

// Every block and node that the file's own B-trees list is found by the whole-file scan, with
// the same place and size; the scan finds more (old copies, free space), never less.
TEST(PstIndexScanner, FindsEveryBlockAndNodeOfTheFilesOwnTrees) {
    for (const fs::path& file : test::AllPstFixtures()) {
        const auto trees = test::ReadPstBTrees(file);
        ASSERT_TRUE(trees) << file;
        ScanRun run(file, Detect(file));
        ASSERT_TRUE(run.Ok) << file;
        std::map<int64_t, std::vector<int64_t>> blocks;
        for (const auto& row : run.Rows("SELECT C4Id, Offset, Size, IsDeleted FROM ID2;")) {
            EXPECT_TRUE(blocks.emplace(row[0], row).second) << "block listed twice " << row[0];
        }
        for (const BlockRef& b : trees->Blocks) {
            auto found = blocks.find(static_cast<int64_t>(b.C4Id & ~uint64_t{1}));
            ASSERT_NE(found, blocks.end()) << file << " block " << b.C4Id;
            EXPECT_EQ(found->second[1], static_cast<int64_t>(b.Offset)) << file << " " << b.C4Id;
            EXPECT_EQ(found->second[2], b.Size) << file << " " << b.C4Id;
            EXPECT_EQ(found->second[3], 0) << file << " " << b.C4Id;
        }
        std::set<std::vector<int64_t>> nodes;
        for (const auto& row : run.Rows("SELECT BcId, C4Id, IndexId, ParentId FROM ID1;")) {
            nodes.insert(row);
        }
        for (const test::BTreeNode& n : trees->Nodes) {
            const uint64_t parent = (n.ParentId == 0 || n.ParentId == n.NodeId) ? 5 : n.ParentId;
            EXPECT_TRUE(
                nodes.count({static_cast<int64_t>(n.NodeId), static_cast<int64_t>(n.DataBlockId),
                             static_cast<int64_t>(n.SubnodeBlockId), static_cast<int64_t>(parent)}))
                << file << " node " << n.NodeId;
        }
        // Every live node of the tree whose data block exists has its COMBINED row.
        EXPECT_GE(ScanIndexOf(run.Frame).ScalarInt("SELECT COUNT(DISTINCT BcId) FROM COMBINED;"),
                  1u);
        EXPECT_TRUE(run.Frame.Scan.ScanFoundData);
        EXPECT_TRUE(run.Sent(UM_SCAN_FINISHED));
    }
}

// Tiny chunks searched on several threads, each piece handed over in its turn.
TEST(PstIndexScanner, TinyChunksGiveTheSameTables) {
    for (const char* name : {"pst2john-97_outlook_pass12345.pst", "pstsdk-sample1.pst",
                             "pst2john-2003_high-encryption_quickquick.pst"}) {
        const fs::path file = test::Fixture(name);
        ScanRun normal(file, Detect(file), ScanOptions{{}, 1u, {}});
        ScanRun tiny(file, Detect(file), ScanOptions{512, 3u, {}});
        ASSERT_TRUE(normal.Ok && tiny.Ok) << name;
        for (const char* table : {"ID1", "ID2", "COMBINED"}) {
            const std::string sql = std::string("SELECT * FROM ") + table + " ORDER BY rowid;";
            const Table expected = normal.Rows(sql);
            EXPECT_FALSE(expected.empty()) << name << " " << table;
            EXPECT_EQ(tiny.Rows(sql), expected) << name << " " << table;
        }
    }
}

// A block is taken for the one the file's block B-tree lists at its place only where its
// trailer names it there. A whole block a disk wrote where another belongs (its id, signature
// and checksum those of the other block) is taken for neither; a block whose trailer lost a bit
// of its signature alone (its id and size those the tree lists there, its checksum fitting) is
// the block listed there, kept as a damaged block is.
TEST(PstIndexScanner, ATrailerMustNameTheBlockTheTreeListsAtItsPlace) {
    const fs::path dir = test::MakeScratchDir("pelmora-trailers");
    const fs::path sample = test::Fixture("pstsdk-sample1.pst");
    // Two 8,176-byte blocks of the attachment, each in 8,192 bytes of the file.
    constexpr uint64_t kOverwritten = 0x17c, kOverwrittenAt = 52224;
    constexpr uint64_t kCopied = 0x180, kCopiedAt = 60416;
    const fs::path misdirected = dir / "misdirected.pst";
    test::CopyWithRangeCopiedOver(sample, misdirected, kCopiedAt, kOverwrittenAt, 8192);
    const fs::path flipped = dir / "flipped.pst";
    ASSERT_EQ(test::CopyWithTrailerSignatureFlipped(sample, flipped, kOverwritten),
              int64_t(kOverwrittenAt + 8192 - 16 + 2));
    const std::string kept = "SELECT C4Id, Offset FROM ID2 WHERE C4Id IN (" +
                             std::to_string(kOverwritten) + ", " + std::to_string(kCopied) +
                             ") ORDER BY C4Id;";
    // The sample holds stale copies that fail their checksums of its own.
    const std::string failed = "SELECT C4Id, Offset FROM CHECKSUM_FAILED WHERE Offset = " +
                               std::to_string(kOverwrittenAt) + ";";
    {
        ScanRun run(misdirected, Detect(misdirected));
        ASSERT_TRUE(run.Ok);
        // The copy is no block's: the block it overwrote is lost, the block copied stays at
        // its own place.
        EXPECT_EQ(run.Rows(kept), (Table{{kCopied, kCopiedAt}}));
        EXPECT_TRUE(run.Rows(failed).empty());
    }
    {
        ScanRun run(flipped, Detect(flipped));
        ASSERT_TRUE(run.Ok);
        EXPECT_EQ(run.Rows(kept), (Table{{kOverwritten, kOverwrittenAt}, {kCopied, kCopiedAt}}));
        EXPECT_EQ(run.Rows(failed), (Table{{kOverwritten, kOverwrittenAt}}));
    }
    fs::remove_all(dir);
}

}  // namespace
}  // namespace pelmora

namespace pelmora {
namespace {

// A Unicode file with 512-byte pages built from nothing but the structures the scan looks
// for: allocation-map pages, node B-tree leaf pages and blocks with their trailers.
class SyntheticUnicodePst {
  public:
    explicit SyntheticUnicodePst(std::size_t size) : bytes_(size, 0) {
        if (size > kAllocationMapsValid) bytes_[kAllocationMapsValid] = 1;
    }
    // The header's fAMapValid byte.
    static constexpr std::size_t kAllocationMapsValid = 248;
    void SetAllocationMapsValid(bool valid) { bytes_[kAllocationMapsValid] = valid ? 1 : 0; }

    enum class Check { Crc, SignatureOnly, StaleCrc, NoCrcBadSignature };
    void Block(uint64_t start, uint64_t id, uint16_t size, Check check = Check::Crc) {
        for (uint16_t i = 0; i < size; ++i) bytes_[start + i] = static_cast<uint8_t>(id * 7 + i);
        const uint64_t trailer = start + (size + 16 + 63) / 64 * 64 - 16;
        Put(trailer, size, 2);
        const auto mixed = static_cast<uint32_t>(start ^ id);
        const auto signature = static_cast<uint16_t>((mixed >> 16) ^ mixed);
        const bool goodSignature = check != Check::NoCrcBadSignature;
        Put(trailer + 2, goodSignature ? signature : signature ^ 0x5555, 2);
        uint32_t crc = BitwiseCrc(&bytes_[start], size);
        if (check == Check::SignatureOnly || check == Check::NoCrcBadSignature) crc = 0;
        if (check == Check::StaleCrc) crc ^= 0x1234;
        Put(trailer + 4, crc, 4);
        Put(trailer + 8, id, 8);
    }
    void AllocationMap(uint64_t page, const std::vector<uint64_t>& freeUnits) {
        std::fill_n(bytes_.begin() + static_cast<long>(page), 496, 0xFF);
        for (uint64_t unit : freeUnits) {
            const uint64_t k = (unit - page) / 64;
            bytes_[page + k / 8] &= static_cast<uint8_t>(~(0x80u >> (k % 8)));
        }
        bytes_[page + 496] = bytes_[page + 497] = 0x84;
        Put(page + 504, page, 8);
    }
    void NodeLeafPage(uint64_t page, const std::vector<test::BTreeNode>& entries) {
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const uint64_t e = page + 32 * i;
            Put(e, entries[i].NodeId, 8);
            Put(e + 8, entries[i].DataBlockId, 8);
            Put(e + 16, entries[i].SubnodeBlockId, 8);
            Put(e + 24, entries[i].ParentId, 4);
        }
        bytes_[page + 488] = static_cast<uint8_t>(entries.size());
        bytes_[page + 489] = 15;
        bytes_[page + 490] = 0x20;
        bytes_[page + 496] = bytes_[page + 497] = 0x81;
    }
    // Gives the 512-byte page at offset the trailer type bytes of a page of that type.
    void MarkPage(uint64_t page, uint8_t type) { bytes_[page + 496] = bytes_[page + 497] = type; }
    fs::path Write(const fs::path& dir) const {
        const fs::path file = dir / "synthetic.pst";
        std::ofstream(file, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(bytes_.data()), static_cast<long>(bytes_.size()));
        return file;
    }

  private:
    void Put(uint64_t at, uint64_t value, int width) {
        for (int i = 0; i < width; ++i) bytes_[at + i] = static_cast<uint8_t>(value >> (8 * i));
    }
    std::vector<uint8_t> bytes_;
};

class SyntheticScan : public ::testing::Test {
  protected:
    void SetUp() override { dir_ = test::MakeScratchDir("pelmora-synthetic"); }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
};

TEST_F(SyntheticScan, BlocksAreKeptByTheirCheckAndPlace) {
    using Check = SyntheticUnicodePst::Check;
    SyntheticUnicodePst pst(0x20000);
    pst.AllocationMap(0x4400, {0x5800, 0x5900, 0x5A00});
    pst.Block(0x5000, 0x100, 100);                           // trailer 0x5070: start rounds down
    pst.Block(0x5100, 0x104, 40, Check::SignatureOnly);      // no CRC: the signature decides
    pst.Block(0x5200, 0x108, 40, Check::NoCrcBadSignature);  // neither: not a block
    pst.Block(0x5300, 0x10C, 40, Check::StaleCrc);           // CRC fails, no other copy: kept
    pst.Block(0x5400, 0x114, 30);                            // found twice in allocated space:
    pst.Block(0x5600, 0x114, 50);                            //   the later copy wins
    pst.Block(0x5700, 0x118, 20);                            // allocated, then a free copy:
    pst.Block(0x5800, 0x118, 24);                            //   the allocated one stays
    pst.Block(0x5900, 0x11C, 28);                            // only in free space
    pst.Block(0x5A00, 0x120, 12);                            // free, then allocated:
    pst.Block(0x5B00, 0x120, 4);                             //   the allocated one wins
    pst.Block(0x5C00, 0x125, 60);                            // reserved bit 0 dropped
    pst.Block(0x5D00, 0x1000000000004, 40);                  // an id no file reaches
    // One node, for the file to be a PST at all.
    pst.NodeLeafPage(0x6000, {{0x21, 0x100, 0, 0x122}});
    // A trailer without CRC inside a block B-tree page is a pattern of its entries, not a
    // newer copy of block 0x100.
    pst.Block(0x7000, 0x100, 100, Check::SignatureOnly);
    pst.MarkPage(0x7000, 0x80);
    {
        ScanRun run(pst.Write(dir_), 2);
        ASSERT_TRUE(run.Ok);
        const Table expected = {
            {0x100, 0x5000, 100, 0}, {0x104, 0x5100, 40, 0}, {0x10C, 0x5300, 40, 0},
            {0x114, 0x5600, 50, 0},  {0x118, 0x5700, 20, 0}, {0x11C, 0x5900, 28, 1},
            {0x120, 0x5B00, 4, 0},   {0x124, 0x5C00, 60, 0},
        };
        EXPECT_EQ(run.Rows("SELECT C4Id, Offset, Size, IsDeleted FROM ID2 ORDER BY C4Id;"),
                  expected);
        // Rowids count every copy found in file order; the dropped copies leave gaps. A block
        // whose only copy fails its check is added once the scan knows no sound copy exists.
        EXPECT_EQ(run.Rows("SELECT rowid, C4Id FROM ID2 ORDER BY rowid;"), (Table{{1, 0x100},
                                                                                  {2, 0x104},
                                                                                  {4, 0x114},
                                                                                  {5, 0x118},
                                                                                  {7, 0x11C},
                                                                                  {9, 0x120},
                                                                                  {10, 0x124},
                                                                                  {11, 0x10C}}));
        EXPECT_EQ(run.Rows("SELECT C4Id, Offset, Size FROM CHECKSUM_FAILED;"),
                  (Table{{0x10C, 0x5300, 40}}));
        EXPECT_TRUE(run.Frame.Scan.ScanFoundData);
    }
    // Allocation maps that the header calls invalid mark nothing as free: every copy counts
    // as allocated and the last one wins.
    pst.SetAllocationMapsValid(false);
    ScanRun run(pst.Write(dir_), 2);
    ASSERT_TRUE(run.Ok);
    EXPECT_EQ(run.Rows("SELECT C4Id, Offset, IsDeleted FROM ID2 WHERE C4Id IN (0x118, 0x11C);"),
              (Table{{0x118, 0x5800, 0}, {0x11C, 0x5900, 0}}));
}

TEST_F(SyntheticScan, NodeEntriesAreFilteredAndMarked) {
    SyntheticUnicodePst pst(0x20000);
    pst.Block(0x5000, 0x100, 100);
    const std::vector<test::BTreeNode> entries = {
        {0x21, 0x100, 0, 0x122},
        {0x21, 0x104, 0, 0x122},   // same node, other content: SameId 0
        {0x21, 0x100, 0, 0x122},   // an exact repeat adds nothing
        {0x122, 0x10C, 0, 0x122},  // the root names itself as parent: parent 5
        {0x42, 0x114, 0, 0x122},   // one copy with a parent and one without:
        {0x42, 0x118, 0, 0},       //   both keep SameId 1
        {0, 0, 0, 0},              // empty
        {7, 7, 7, 7},              // all fields equal
        {0, 0x118, 0, 0},          // node id 0 with a data block is kept
    };
    pst.NodeLeafPage(0x6000, entries);
    // Old copies of the same page: enough that copies are also dropped while the file is read.
    for (uint64_t copy = 1; copy <= 40; ++copy) pst.NodeLeafPage(0x6000 + 0x200 * copy, entries);
    ScanRun run(pst.Write(dir_), 2);
    ASSERT_TRUE(run.Ok);
    const Table expected = {
        {0x21, 0x100, 0, 0x122, 1}, {0x21, 0x104, 0, 0x122, 0}, {0x42, 0x114, 0, 0x122, 1},
        {0, 0x118, 0, 5, 1},        {0x42, 0x118, 0, 5, 1},     {0x122, 0x10C, 0, 5, 1},
    };
    EXPECT_EQ(run.Rows("SELECT * FROM ID1 ORDER BY rowid;"), expected);
    EXPECT_EQ(run.Rows("SELECT BcId, C4IdOffset FROM COMBINED;"), (Table{{0x21, 0x5000}}));
    EXPECT_TRUE(run.Frame.Scan.ScanFoundData);
}

TEST_F(SyntheticScan, ACancelledScanLeavesNoIndex) {
    SyntheticUnicodePst pst(0x20000);
    pst.Block(0x5000, 0x100, 100);
    ScanRun run(pst.Write(dir_), 2, {}, /*cancel=*/1);
    EXPECT_FALSE(run.Ok);
    EXPECT_TRUE(run.Frame.Scan.IndexPath.empty());
    EXPECT_FALSE(ScanIndexOf(run.Frame).IsOpen());
    EXPECT_TRUE(fs::is_empty(run.Dir));
    EXPECT_EQ(run.Frame.Scan.CryptMethod, 0);
    EXPECT_TRUE(run.Sent(UM_SCAN_FINISHED));  // the frame writes its abort entry
}

// Sets the cancel flag the first time the scan bar moves, as a user pressing Stop would.
class CancellingUi : public HeadlessUiPort {
  public:
    std::atomic<bool>* Cancel = nullptr;
    void StepProgress(FormControl bar) override {
        HeadlessUiPort::StepProgress(bar);
        if (bar == FormControl::ProgressBar && Cancel != nullptr) *Cancel = true;
    }
};

TEST_F(SyntheticScan, ACancelDuringTheReadingStopsItSoon) {
    const fs::path file = test::Fixture("pstreader-2003_compressable-encryption_quickbrownfox.pst");
    auto scanBarSteps = [](const HeadlessUiPort& ui) {
        auto events = ui.Events();
        return std::count(events.begin(), events.end(), "stepit 1006");
    };
    HeadlessUiPort plainUi;
    CMainFrame plain(plainUi);
    plain.IndexTempFolder = dir_.string();
    plain.Scan.PstFormat = PstFormat::Unicode;
    ASSERT_TRUE(ScanPstIndex(plain, file));
    ASSERT_GT(scanBarSteps(plainUi), 5);

    CancellingUi ui;
    CMainFrame frame(ui);
    ui.Cancel = &frame.Run.CancelRequested;
    frame.IndexTempFolder = dir_.string();
    frame.Scan.PstFormat = PstFormat::Unicode;
    frame.Scan.CryptMethod = 1;
    EXPECT_FALSE(ScanPstIndex(frame, file));
    EXPECT_LE(scanBarSteps(ui), 2);
    EXPECT_EQ(frame.Scan.CryptMethod, 0);
    EXPECT_TRUE(frame.Scan.IndexPath.empty());
    auto messages = ui.Messages();
    EXPECT_EQ(std::count(messages.begin(), messages.end(), UM_SCAN_FINISHED), 1);
    // Only the completed scan's index is left.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

TEST_F(SyntheticScan, FilesWithoutPstStructuresEndCleanly) {
    struct Case {
        std::size_t size;
        int32_t format;
    };
    // In either layout a file without a node and a block is "not a PST".
    for (const Case& c :
         {Case{0x4200, 2}, Case{0x43F0, 1}, Case{0x10000, 2}, Case{0x10000, 1}, Case{0, 1}}) {
        const fs::path file = SyntheticUnicodePst(c.size).Write(dir_);
        ScanRun run(file, c.format);
        EXPECT_FALSE(run.Ok) << c.size << " " << c.format;
        EXPECT_TRUE(run.Asked("Not a valid PST file.")) << c.size;
        EXPECT_FALSE(ScanIndexOf(run.Frame).IsOpen());
        EXPECT_TRUE(fs::is_empty(run.Dir));
        EXPECT_FALSE(run.Sent(UM_SCAN_FINISHED));
    }
}

TEST_F(SyntheticScan, AFullIndexEndsTheRunWithAMessageAndNoIndex) {
    const fs::path file = test::Fixture("pstreader-2003_compressable-encryption_quickbrownfox.pst");
    ScanOptions options;
    options.MaxIndexPages = 40;
    ScanRun run(file, 2, options);
    EXPECT_FALSE(run.Ok);
    EXPECT_TRUE(run.Asked("The scan index could not be written: database or disk is full"));
    EXPECT_FALSE(ScanIndexOf(run.Frame).IsOpen());
    EXPECT_TRUE(run.Frame.Scan.IndexPath.empty());
    EXPECT_TRUE(fs::is_empty(run.Dir));
    EXPECT_FALSE(run.Sent(UM_SCAN_FINISHED));
    const auto events = run.Ui.Events();
    EXPECT_EQ(events.back(), "hide 1083") << "the form is left busy";
}

TEST_F(SyntheticScan, AFullIndexFailsTheScanWhereverTheWritesStop) {
    // Enough blocks for several batches of ID2 rows while the pieces are still being read.
    // And a node after them, for the file to be a PST at all.
    SyntheticUnicodePst pst(0x4400 + 0x8000 * 64 + 512);
    for (uint64_t k = 0; k < 0x8000; ++k) pst.Block(0x4400 + k * 64, 4 + k * 4, 40);
    pst.NodeLeafPage(0x4400 + 0x8000 * 64, {{0x21, 4, 0, 0x122}});
    const fs::path file = pst.Write(dir_);
    ScanOptions options{std::size_t{1} << 16, 3u, {}};
    int failures = 0;
    for (uint32_t pages = 20;; pages += 40) {
        options.MaxIndexPages = pages;
        ScanRun run(file, 2, options);
        if (run.Ok) {
            EXPECT_EQ(ScanIndexOf(run.Frame).ScalarInt("SELECT COUNT(*) FROM ID2_SORTED;"),
                      0x8000u);
            break;
        }
        ++failures;
        EXPECT_TRUE(run.Asked("The scan index could not be written: database or disk is full"))
            << pages << " pages";
        EXPECT_TRUE(fs::is_empty(run.Dir)) << pages << " pages";
        EXPECT_EQ(run.Ui.Events().back(), "hide 1083") << pages << " pages";
        ASSERT_LT(pages, 4000u) << "the scan never fitted";
    }
    EXPECT_GT(failures, 3);
}

TEST_F(SyntheticScan, AScanOfAMultipleFileJobDoesNotHandOverToTheFrame) {
    const fs::path file = test::Fixture("pstsdk-sample1.pst");
    HeadlessUiPort ui;
    CMainFrame frame(ui);
    frame.IndexTempFolder = dir_.string();
    frame.Scan.PstFormat = PstFormat::Unicode;
    frame.Job.MultiPstMode = true;
    EXPECT_TRUE(ScanPstIndex(frame, file));
    EXPECT_TRUE(ui.Messages().empty());
    EXPECT_FALSE(ScanIndexOf(frame).IsOpen());
    EXPECT_TRUE(fs::exists(ScanIndexDb::DiskPathOf(frame.Scan.IndexPath)));
}

TEST_F(SyntheticScan, AMissingSourceIsReported) {
    ScanRun run(dir_ / "missing.pst", 2);
    EXPECT_FALSE(run.Ok);
    EXPECT_TRUE(run.Asked("Error opening file " + (dir_ / "missing.pst").string() +
                          ": No such file or directory."));
    EXPECT_TRUE(fs::is_empty(run.Dir));
}

}  // namespace
}  // namespace pelmora

namespace pelmora {
namespace {

// A cut file is scanned for what it still holds: every block found lies whole inside the cut,
// with the place and size the whole file gives it.
TEST_F(SyntheticScan, TruncatedFilesGiveWhatCouldBeRead) {
    const fs::path whole = test::Fixture("pstsdk-sample1.pst");
    ScanRun full(whole, 2);
    ASSERT_TRUE(full.Ok);
    std::set<std::vector<int64_t>> allBlocks;
    for (const auto& row : full.Rows("SELECT C4Id, Offset, Size FROM ID2;")) allBlocks.insert(row);

    std::ifstream in(whole, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (std::size_t length :
         {std::size_t{0x47EF}, std::size_t{0x8000}, bytes.size() / 2, bytes.size() - 1}) {
        const fs::path cut = dir_ / "cut.pst";
        std::ofstream(cut, std::ios::binary | std::ios::trunc).write(bytes.data(), long(length));
        const int32_t format = Detect(cut);
        if (length < 0x47F0) {
            EXPECT_EQ(format, 0);
            continue;
        }
        ScanRun run(cut, format);
        ASSERT_TRUE(run.Ok) << length;
        for (const auto& row : run.Rows("SELECT C4Id, Offset, Size FROM ID2;")) {
            EXPECT_LE(uint64_t(row[1] + row[2]), length);
            EXPECT_TRUE(allBlocks.contains(row)) << length << " " << row[0];
        }
    }
    // Text is not a PST.
    const fs::path text = dir_ / "notes.pst";
    std::ofstream(text) << std::string(0x9000, 'x');
    EXPECT_EQ(Detect(text), 0);
}

}  // namespace
}  // namespace pelmora
