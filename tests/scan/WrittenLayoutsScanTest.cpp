// Files written in both layouts and every block encoding are detected and scanned: every block
// and node of their own trees is found, whatever the chunk size. The writer makes no 4 KB page
// files; those are tried on real 4 KB B-tree pages of the sample fragments.
#include <fcntl.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <tuple>

#include "platform/RegularFile.h"
#include "platform/UniqueFd.h"
#include "pststore/PstWriter.h"
#include "scan/LayoutDetection.h"
#include "scan/ScanIndexDb.h"
#include "scan/ScanPstIndex.h"
#include "state/HeadlessUiPort.h"
#include "state/MainFrame.h"
#include "support/BitwiseCrc.h"
#include "support/Fixtures.h"
#include "support/IndexFiller.h"

namespace pelmora {
namespace {

namespace fs = std::filesystem;
using namespace pststore;

// A folder of mails, some with attachments large enough for data trees.
bool WritePst(const fs::path& path, Layout layout, BlockEncoding encoding) {
    // Only the layout and the block encoding vary between the files that the first test compares;
    // the folder, the messages and the attachments are the same each time.
    CreateOptions options;
    options.FileLayout = layout;
    options.Encoding = encoding;
    auto created = PstFile::Create(path.string(), options);
    if (!created) return false;
    PstFile& pst = **created;
    auto folder = pst.CreateFolder(pst.IpmSubtree(), "Inbox", "IPF.Note");
    if (!folder) return false;
    // A fixed seed makes the attachment bytes, and so each written file, the same on every run.
    std::mt19937 random(7);
    for (int i = 0; i < 40; ++i) {
        auto message = pst.CreateMessage(*folder, "IPM.Note");
        if (!message) return false;
        Message& m = **message;
        if (!m.SetProperty(MakeTag(0x0037, PT_UNICODE),
                           PropertyValue::Unicode("Mail " + std::to_string(i)))) {
            return false;
        }
        // Every fourth message gets an attachment, ten in all (i = 0, 4, ..., 36), sized 3000 +
        // 9000 * (i % 3): i = 0 gives 3000 bytes, i = 4 gives 12000 and i = 8 gives 21000.
        if (i % 4 == 0) {
            Bytes data(3000 + 9000 * (i % 3));
            for (auto& b : data) b = static_cast<uint8_t>(random());
            m.AddAttachment().SetData(std::move(data));
        }
        if (!m.Save()) return false;
    }
    // Success rests on Close as well as on each save, so the tests only scan a file whose write
    // finished.
    return bool(pst.Close());
}

// One written file and what must be reported for it: Format is DetectPstFormat's return value,
// Pages4k the expected frame.Scan.Uses4kPages, and Crypt the expected frame.Scan.CryptMethod after
// the scan.
struct LayoutCase {
    Layout FileLayout;
    BlockEncoding Encoding;
    int32_t Format;
    int32_t Pages4k;
    uint8_t Crypt;
};

TEST(WrittenLayouts, AreDetectedAndScannedWhole) {
    // Pages4k is 0 in every row. Unicode files are expected as format 2 and ANSI files as 1, and
    // Crypt follows the encoding: None 0, Permute 1, Cyclic 2.
    const std::vector<LayoutCase> cases = {
        {Layout::Unicode, BlockEncoding::Permute, 2, 0, 1},
        {Layout::Unicode, BlockEncoding::Cyclic, 2, 0, 2},
        {Layout::Unicode, BlockEncoding::None, 2, 0, 0},
        {Layout::Ansi, BlockEncoding::None, 1, 0, 0},
        {Layout::Ansi, BlockEncoding::Cyclic, 1, 0, 2},
    };
    const fs::path dir = test::MakeScratchDir("pelmora-written");
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.Format) + "/" + std::to_string(c.Pages4k) + "/" +
                     std::to_string(c.Crypt));
        const fs::path file = dir / "written.pst";
        // Every case writes to the same file name, so the previous case's file is removed first.
        fs::remove(file);
        ASSERT_TRUE(WritePst(file, c.FileLayout, c.Encoding));
        // The B-trees read back from the written file are the reference: each block and node they
        // list must turn up in the scan's index.
        const auto trees = test::ReadPstBTrees(file);
        ASSERT_TRUE(trees);

        // Keyed by chunk size as text, so the ID2 rows of the two scans can be compared once both
        // chunk sizes have run.
        std::map<std::string, std::vector<std::vector<int64_t>>> tablesByChunk;
        // 512 bytes cuts the file into many chunks and 1 << 20 (1048576) into far fewer, so any
        // row that depended on where a chunk boundary falls would differ between the two.
        for (std::size_t chunk : {std::size_t{512}, std::size_t{1} << 20}) {
            HeadlessUiPort ui;
            CMainFrame frame(ui);
            frame.IndexTempFolder = dir.string();
            frame.Job.SourceBaseName = "written";
            // Detection fills frame.Scan before the scan runs, and the page flag it sets is
            // checked here rather than after the scan.
            ASSERT_EQ(DetectPstFormat(frame, file), c.Format);
            EXPECT_EQ(frame.Scan.Uses4kPages, c.Pages4k);
            ScanOptions options;
            options.ChunkBytes = chunk;
            ASSERT_TRUE(ScanPstIndex(frame, file, options));
            EXPECT_EQ(frame.Scan.CryptMethod, c.Crypt);
            // Opens the index the scan wrote at frame.Scan.IndexPath to read its tables back.
            ScanIndexOf(frame).OpenOrCreate(frame.Scan.IndexPath);
            // The set holds ID2 rows as (C4Id, Offset, Size) triples for lookup; rows keeps the
            // same values in C4Id order for the cross-chunk comparison.
            std::set<std::tuple<int64_t, int64_t, int64_t>> blocks;
            std::vector<std::vector<int64_t>> rows;
            int result = SQLITE_OK;
            StatementPtr query =
                PrepareStatement(ScanIndexOf(frame).Handle,
                                 "SELECT C4Id, Offset, Size FROM ID2 ORDER BY C4Id;", result);
            while (query && sqlite3_step(query.get()) == SQLITE_ROW) {
                rows.push_back({sqlite3_column_int64(query.get(), 0),
                                sqlite3_column_int64(query.get(), 1),
                                sqlite3_column_int64(query.get(), 2)});
                blocks.insert({rows.back()[0], rows.back()[1], rows.back()[2]});
            }
            // Releases the statement before the handle is queried again and closed.
            query.reset();
            for (const BlockRef& b : trees->Blocks) {
                // The block id's lowest bit is cleared before the lookup, so a tree block with id
                // 0x45 is looked for as 0x44.
                EXPECT_TRUE(blocks.contains(
                    {int64_t(b.C4Id & ~uint64_t{1}), int64_t(b.Offset), int64_t(b.Size)}))
                    << "block " << b.C4Id << " chunk " << chunk;
            }
            // Each node of the reference tree must give one distinct BcId in ID1; rows repeating a
            // BcId are not counted twice.
            EXPECT_EQ(ScanIndexOf(frame).ScalarInt("SELECT COUNT(DISTINCT BcId) FROM ID1;"),
                      trees->Nodes.size());
            tablesByChunk[std::to_string(chunk)] = rows;
            ScanIndexOf(frame).Close();
            // Deletes the index file on disk so that the next chunk size's scan does not start
            // from this one's index.
            fs::remove(ScanIndexDb::DiskPathOf(frame.Scan.IndexPath));
        }
        // Both chunk sizes must yield identical ID2 rows in identical order.
        EXPECT_EQ(tablesByChunk["512"], tablesByChunk[std::to_string(std::size_t{1} << 20)]);
    }
    fs::remove_all(dir);
}

// Every row of the index tables the whole-file scan fills, in stored order.
std::vector<std::vector<int64_t>> ScanTableRows(CMainFrame& frame) {
    std::vector<std::vector<int64_t>> rows;
    ScanIndexDb& index = ScanIndexOf(frame);
    index.OpenOrCreate(frame.Scan.IndexPath);
    // Rows of ID1, ID2 and COMBINED go into one list, each led by its rowid, so two runs compare
    // equal only when every table holds the same rows under the same rowids.
    for (const char* table : {"ID1", "ID2", "COMBINED"}) {
        int result = SQLITE_OK;
        StatementPtr query = PrepareStatement(
            index.Handle, std::string("SELECT rowid, * FROM ") + table + " ORDER BY rowid;",
            result);
        while (query && sqlite3_step(query.get()) == SQLITE_ROW) {
            rows.emplace_back();
            // sqlite3_column_int64 converts non-integer columns to integers, so every column is
            // compared through that conversion.
            for (int i = 0; i < sqlite3_column_count(query.get()); ++i) {
                rows.back().push_back(sqlite3_column_int64(query.get(), i));
            }
        }
    }
    index.Close();
    return rows;
}

// One planted file: Scanned is ScanPstIndex's expected result, and Format and Pages4k are what
// frame.Scan must hold after the scan.
struct PlantedCase {
    std::string Name;
    std::vector<std::vector<uint8_t>> Windows;  // written 4 KB apart from 0x8000
    bool Scanned;
    PstFormat Format;
    bool Pages4k;
};

// Our writer puts the node B-tree at the end, so detection takes its hits from the tree past
// the searched start; windows planted before the tree come first in file order, decide the
// layout, and the scan, which sees them, scans again in that layout: the run ends as one that
// searched every window would.
TEST(WrittenLayouts, TheScanConfirmsALayoutTakenFromTheNodeTree) {
    // The file with nothing planted must scan as Unicode with regular pages; in the two planted
    // cases the scan must end in the layout the windows point to and report failure.
    const std::vector<PlantedCase> cases = {
        {"nothing planted", {}, true, PstFormat::Unicode, false},
        // Read with 4 KB pages, or as ANSI, the file holds no data.
        {"a 4 KB page window",
         {{0, 0, 0, 0, 0, 0, 0, 0, 5, 0, 0x7E, 0,    0x20,
           0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,    0x81, 0x81}},
         false,
         PstFormat::Unicode,
         true},
        {"four ANSI page windows",
         std::vector<std::vector<uint8_t>>(4, {3, 0x1F, 0x10, 0, 0x81, 0x81}), false,
         PstFormat::Ansi, false},
    };
    const fs::path dir = test::MakeScratchDir("pelmora-confirm");
    const fs::path file = dir / "written.pst";
    for (const PlantedCase& c : cases) {
        SCOPED_TRACE(c.Name);
        fs::remove(file);
        // Each case starts from a freshly written Unicode file with permuted blocks; the windows
        // then overwrite it in place.
        ASSERT_TRUE(WritePst(file, Layout::Unicode, BlockEncoding::Permute));
        {
            // Opening for input and output overwrites the file without truncating it, and the
            // closing brace flushes and closes it before either run reads it.
            std::fstream out(file, std::ios::in | std::ios::out | std::ios::binary);
            for (std::size_t i = 0; i < c.Windows.size(); ++i) {
                // Window i goes to 0x8000 + 0x1000 * i, so four windows land at 0x8000, 0x9000,
                // 0xA000 and 0xB000.
                out.seekp(static_cast<std::streamoff>(0x8000 + 0x1000 * i));
                out.write(reinterpret_cast<const char*>(c.Windows[i].data()),
                          static_cast<std::streamsize>(c.Windows[i].size()));
            }
        }
        // Decides the layout one of two ways, scans, and returns what the user was told; rows is
        // filled only when the case expects the scan to succeed.
        auto run = [&](bool fromTree, std::vector<std::vector<int64_t>>& rows) {
            HeadlessUiPort ui;
            CMainFrame frame(ui);
            frame.IndexTempFolder = dir.string();
            frame.Job.SourceBaseName = "written";
            // The tree path decides the format from leaf hits counted from offset 0 alone, which
            // must give Unicode with regular pages and leave that layout marked to be confirmed by
            // the scan.
            if (fromTree) {
                UniqueFd fd(OpenRegularFileForRead(file));
                std::atomic<bool> stop{false};
                frame.Scan.PstFormat =
                    DecidePstFormat(CountNbtLeafHits(fd.Get(), stop, {}, 0), frame.Scan);
                EXPECT_TRUE(frame.Scan.LayoutToConfirm);
                EXPECT_EQ(frame.Scan.PstFormat, PstFormat::Unicode);
                EXPECT_FALSE(frame.Scan.Uses4kPages);
            } else {
                // Full detection is the searched path, after which nothing is left to confirm.
                DetectPstFormat(frame, file);
                EXPECT_FALSE(frame.Scan.LayoutToConfirm);
            }
            EXPECT_EQ(ScanPstIndex(frame, file), c.Scanned);
            EXPECT_EQ(frame.Scan.PstFormat, c.Format);
            EXPECT_EQ(frame.Scan.Uses4kPages, c.Pages4k);
            // Whichever path ran, the scan must clear LayoutToConfirm and end in the case's format
            // and page size.
            EXPECT_FALSE(frame.Scan.LayoutToConfirm);
            if (c.Scanned) rows = ScanTableRows(frame);
            // What the user is told: the boxes shown and the frame messages sent.
            std::vector<std::string> told;
            for (const std::string& event : ui.Events()) {
                if (event.starts_with("ask") || event.starts_with("message")) told.push_back(event);
            }
            return told;
        };
        std::vector<std::vector<int64_t>> confirmed, searched;
        // Both runs must tell the user the same things in the same order and then leave the same
        // table rows.
        EXPECT_EQ(run(true, confirmed), run(false, searched));
        EXPECT_EQ(confirmed, searched);
        // The rows are empty exactly when the scan is expected to fail.
        EXPECT_EQ(confirmed.empty(), !c.Scanned);
    }
    fs::remove_all(dir);
}

// A 4 KB page file made of a real node B-tree leaf page and one block with its 24-byte trailer.
TEST(WrittenLayouts, FourKilobytePagesAreScanned) {
    std::ifstream in(test::FixturesDir() / "ost4k-pages" / "artemis-btree_leaf_node.raw",
                     std::ios::binary);
    const std::vector<uint8_t> page((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
    // The fixture must be exactly one 4096-byte page.
    ASSERT_EQ(page.size(), 4096u);
    // 64 KB (0x10000) of zeros; only the page at 0x6000 and one block at 0x8000 are written into
    // it, so the first 0x6000 bytes hold no header.
    std::vector<uint8_t> bytes(0x10000, 0);
    std::copy(page.begin(), page.end(), bytes.begin() + 0x6000);
    // A block of 700 bytes at 0x8000, 512-byte aligned, trailer at the end of its 1024 bytes.
    const uint64_t start = 0x8000, id = 0x4444;
    const uint16_t size = 700;
    // Block byte i is i * 13 cut to 8 bits, so byte 20 is 260 & 0xFF = 4; the content is not all
    // zeros.
    for (uint16_t i = 0; i < size; ++i) bytes[start + i] = static_cast<uint8_t>(i * 13);
    // The trailer fills the last 24 bytes of the block's 1024: 0x8000 + 1024 - 24 = 0x83E8.
    const uint64_t trailer = start + 1024 - 24;
    // The CRC covers only the 700 data bytes and is taken before the trailer goes in.
    const uint32_t crc = test::BitwiseCrc(&bytes[start], size);
    // Writes the low width bytes of value, least significant byte first: put(at, 0x4444, 8) stores
    // 44 44 followed by six zero bytes.
    auto put = [&bytes](uint64_t at, uint64_t value, int width) {
        for (int i = 0; i < width; ++i) bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
    };
    // As written here, the data size takes trailer bytes 0-1, the CRC bytes 4-7 and the block id
    // bytes 8-15; the remaining bytes stay zero.
    put(trailer, size, 2);
    put(trailer + 4, crc, 4);
    put(trailer + 8, id, 8);

    const fs::path dir = test::MakeScratchDir("pelmora-4k");
    const fs::path file = dir / "pages4k.pst";
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
    // The page's entries as stored: node id, data block, subnode block, parent.
    std::set<std::vector<int64_t>> entries;
    // page[4056] is read as the entry count; entry i starts at byte 32 * i, with three 8-byte
    // fields and then a 4-byte field at offset 24.
    for (unsigned i = 0; i < page[4056]; ++i) {
        std::vector<int64_t> entry;
        for (int field = 0; field < 4; ++field) {
            int64_t value = 0;
            // Copying into a zeroed int64 leaves the upper bytes zero for the 4-byte field, and
            // the bytes are read in host order.
            std::memcpy(&value, &page[32 * i + 8 * field], field == 3 ? 4 : 8);
            entry.push_back(value);
        }
        // A parent of 0, or one equal to the node's own id, is expected in ID1 as 5.
        if (entry[3] == 0 || entry[3] == entry[0]) entry[3] = 5;
        entries.insert(entry);
    }
    // 1024-byte chunks cut the 64 KB file into 64 pieces; 1 << 20 holds it whole.
    for (std::size_t chunk : {std::size_t{1024}, std::size_t{1} << 20}) {
        HeadlessUiPort ui;
        CMainFrame frame(ui);
        frame.IndexTempFolder = dir.string();
        ASSERT_EQ(DetectPstFormat(frame, file), 2);
        EXPECT_TRUE(frame.Scan.Uses4kPages);
        ScanOptions options;
        options.ChunkBytes = chunk;
        ASSERT_TRUE(ScanPstIndex(frame, file, options));
        ScanIndexOf(frame).OpenOrCreate(frame.Scan.IndexPath);
        int result = SQLITE_OK;
        std::set<std::vector<int64_t>> nodes;
        StatementPtr query = PrepareStatement(
            ScanIndexOf(frame).Handle, "SELECT BcId, C4Id, IndexId, ParentId FROM ID1;", result);
        while (query && sqlite3_step(query.get()) == SQLITE_ROW) {
            nodes.insert(
                {sqlite3_column_int64(query.get(), 0), sqlite3_column_int64(query.get(), 1),
                 sqlite3_column_int64(query.get(), 2), sqlite3_column_int64(query.get(), 3)});
        }
        query.reset();
        // Every entry of the page must be a row of ID1; ID1 may hold rows beyond them.
        for (const auto& entry : entries) EXPECT_TRUE(nodes.contains(entry)) << entry[0];
        const auto block = ScanIndexOf(frame).FindBlock64(id);
        ASSERT_TRUE(block) << chunk;
        EXPECT_EQ(block->Offset, start);
        // Size must be the 700 data bytes written into the trailer, not the 1024 bytes the block
        // spans.
        EXPECT_EQ(block->Size, size);
        ScanIndexOf(frame).Close();
    }
    fs::remove_all(dir);
}

}  // namespace
}  // namespace pelmora
