#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#include "platform/UniqueFd.h"
#include "scan/LayoutDetection.h"
#include "state/HeadlessUiPort.h"
#include "state/MainFrame.h"
#include "support/Fixtures.h"

namespace pelmora {
namespace {

namespace fs = std::filesystem;

// The counting rule read literally: eleven passes of 32-byte reads every 16 bytes.
LayoutHits ElevenPasses(const fs::path& file) {
    UniqueFd fd(::open(file.c_str(), O_RDONLY));
    const auto size = static_cast<uint64_t>(fs::file_size(file));
    LayoutHits hits;
    for (uint64_t code : {0, 2, 4, 8, 12, 16, 20, 24, 28, 30, 31}) {
        for (uint64_t offset = 0x47F0 + 16 * code; offset <= size; offset += 16) {
            std::array<uint8_t, 32> window{};
            EXPECT_GE(::pread(fd.Get(), window.data(), 32, static_cast<off_t>(offset)), 0);
            switch (ProbeWindow(window)) {
                case ProbeHit::Unicode512:
                    ++hits.UnicodeHits;
                    break;
                case ProbeHit::Ansi:
                    ++hits.AnsiHits;
                    break;
                case ProbeHit::Unicode4k:
                    ++hits.Page4kHits;
                    break;
                case ProbeHit::None:
                    continue;
            }
            if (++hits.TotalHits > 5) return hits;
        }
    }
    return hits;
}

void ExpectSameHits(const LayoutHits& a, const LayoutHits& b, const std::string& what) {
    EXPECT_EQ(a.TotalHits, b.TotalHits) << what;
    EXPECT_EQ(a.AnsiHits, b.AnsiHits) << what;
    EXPECT_EQ(a.UnicodeHits, b.UnicodeHits) << what;
    EXPECT_EQ(a.Page4kHits, b.Page4kHits) << what;
}

LayoutHits CountOnce(const fs::path& file, uint64_t searchedBytes = kSearchedStartBytes) {
    UniqueFd fd(::open(file.c_str(), O_RDONLY));
    std::atomic<bool> stop{false};
    return CountNbtLeafHits(fd.Get(), stop, {}, searchedBytes);
}

// Page-trailer windows, placed into an otherwise empty file.
constexpr std::array<uint8_t, 32> UnicodeWindow(uint8_t entries) {
    std::array<uint8_t, 32> w{};
    w[8] = entries, w[9] = 0x0F, w[10] = 0x20, w[16] = w[17] = 0x81;
    return w;
}
constexpr std::array<uint8_t, 32> AnsiWindow() {
    std::array<uint8_t, 32> w{};
    w[0] = 3, w[1] = 0x1F, w[2] = 0x10, w[4] = w[5] = 0x81;
    return w;
}
constexpr std::array<uint8_t, 32> Page4kWindow() {
    std::array<uint8_t, 32> w{};
    w[8] = 5, w[10] = 0x7E, w[12] = 0x20, w[24] = w[25] = 0x81;
    return w;
}

struct Placed {
    uint64_t Offset;
    std::array<uint8_t, 32> Window;
    std::size_t Bytes = 32;  // fewer: the window is cut by the end of the file
};

struct SyntheticCase {
    std::string Name;
    uint64_t Size;
    std::vector<Placed> Windows;
    int32_t Format;
    bool Pages4k;
};

TEST(LayoutDetection, EveryFixtureMatchesItsHeaderAndTheElevenPassRule) {
    for (const fs::path& file : test::AllPstFixtures()) {
        std::ifstream in(file, std::ios::binary);
        std::array<char, 12> header{};
        in.read(header.data(), header.size());
        const int version =
            static_cast<uint8_t>(header[10]) | (static_cast<uint8_t>(header[11]) << 8);
        HeadlessUiPort ui;
        CMainFrame frame(ui);
        EXPECT_EQ(DetectPstFormat(frame, file), version >= 23 ? 2 : 1) << file;
        EXPECT_EQ(frame.Scan.PstFormat, version >= 23 ? PstFormat::Unicode : PstFormat::Ansi);
        EXPECT_EQ(frame.Scan.Uses4kPages, version >= 36) << file;
        ExpectSameHits(CountOnce(file), ElevenPasses(file), file.filename());
    }
}

// Past the searched start, detection takes the hits of the leaf pages of the header's node
// B-tree: in every sample they are the hits a search of every window finds first.
TEST(LayoutDetection, TheHeadersNodeTreeGivesTheHitsOfEveryFixture) {
    for (const fs::path& file : test::AllPstFixtures()) {
        const LayoutHits fromTree = CountOnce(file, 0);
        EXPECT_TRUE(fromTree.FromNodeTree) << file;
        ExpectSameHits(fromTree, ElevenPasses(file), file.filename());
        EXPECT_FALSE(CountOnce(file).FromNodeTree) << file;
    }
}

// A header or a tree that leads nowhere gives no hits, and the rest of the file is searched;
// a tree that leads partly astray gives the hits of the pages it still reaches.
TEST(LayoutDetection, ADamagedHeaderOrNodeTreeIsSearchedPast) {
    const fs::path source = test::Fixture("pstsdk-sample1.pst");
    std::ifstream in(source, std::ios::binary);
    const std::vector<uint8_t> original((std::istreambuf_iterator<char>(in)),
                                        std::istreambuf_iterator<char>());
    const uint64_t root = 0x9A00;  // the header's node B-tree root: a page of level 1
    ASSERT_EQ(original[224] | (original[225] << 8), root);
    auto put64 = [](std::vector<uint8_t>& bytes, std::size_t at, uint64_t value) {
        for (int i = 0; i < 8; ++i) bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
    };
    struct Damage {
        std::string Name;
        std::function<void(std::vector<uint8_t>&)> Apply;
        bool FromTree;
    };
    const std::vector<Damage> cases = {
        {"zeroed header", [](auto& b) { std::fill_n(b.begin(), 512, 0); }, false},
        {"unknown version", [](auto& b) { b[10] = 99; }, false},
        {"root past the end", [&](auto& b) { put64(b, 224, b.size()); }, false},
        {"root on an allocation map", [&](auto& b) { put64(b, 224, 0x4400); }, false},
        {"root off the 16-byte grid", [&](auto& b) { put64(b, 224, root + 8); }, false},
        // Its first child is the root itself, which is no leaf: skipped, not walked again.
        {"a child naming its parent", [&](auto& b) { put64(b, root + 16, root); }, true},
    };
    const fs::path dir = test::MakeScratchDir("pelmora-detect-tree");
    const fs::path file = dir / "damaged.pst";
    for (const Damage& c : cases) {
        std::vector<uint8_t> bytes = original;
        c.Apply(bytes);
        std::ofstream(file, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
        const LayoutHits hits = CountOnce(file, 0);
        EXPECT_EQ(hits.FromNodeTree, c.FromTree) << c.Name;
        if (c.FromTree) {
            EXPECT_EQ(hits.UnicodeHits, 6) << c.Name;
        } else {
            ExpectSameHits(hits, ElevenPasses(file), c.Name);
        }
    }
    fs::remove_all(dir);
}

TEST(LayoutDetection, SyntheticFilesFollowTheCountingRule) {
    const std::vector<SyntheticCase> cases = {
        {"shorter than the first window", 0x47F0 - 1, {}, 0, false},
        {"nothing found", 0x8000, {}, 0, false},
        {"six unicode pages",
         0x10000,
         {{0x4800, UnicodeWindow(3)},
          {0x5000, UnicodeWindow(3)},
          {0x6000, UnicodeWindow(1)},
          {0x7000, UnicodeWindow(3)},
          {0x8000, UnicodeWindow(3)},
          {0x9000, UnicodeWindow(3)}},
         2,
         false},
        // A byte 8 of 0x90 is negative as a signed byte and passes "at most 15".
        {"signed entry count", 0x6000, {{0x5000, UnicodeWindow(0x90)}}, 2, false},
        {"ansi pages", 0x9000, {{0x49F0, AnsiWindow()}, {0x4BF0, AnsiWindow()}}, 1, false},
        {"a tie goes to unicode",
         0x9000,
         {{0x49F0, AnsiWindow()}, {0x5000, UnicodeWindow(2)}},
         2,
         false},
        {"one 4 KB page among others",
         0x9000,
         {{0x49F0, AnsiWindow()}, {0x4BF0, AnsiWindow()}, {0x6FD0, Page4kWindow()}},
         2,
         true},
        // Three pages after 0x4810 reach six hits in the second pass; the first pass' early
        // page counts once, the two late ones twice.
        {"counted again by later passes",
         0x9000,
         {{0x4800, AnsiWindow()}, {0x5000, UnicodeWindow(3)}, {0x6000, UnicodeWindow(3)}},
         2,
         false},
        // The last window runs past the end: its missing bytes are zeros, and a window whose
        // trailer bytes are cut off does not match.
        {"cut by the end of the file", 0x5006, {{0x5000, AnsiWindow(), 6}}, 1, false},
        {"trailer cut off", 0x5010, {{0x5000, UnicodeWindow(1), 16}}, 0, false},
        // The file is read in pieces of 1 MB and those in parts of 128 KB from 0x47F0: the
        // last window before each seam has its trailer bytes after it.
        {"windows across the read seams",
         0x108000,
         {{0x247E0, UnicodeWindow(3)},
          {0x447E0, Page4kWindow()},
          {0x1047E0, UnicodeWindow(3)},
          {0x104A00, UnicodeWindow(3)},
          {0x104C00, UnicodeWindow(3)},
          {0x104E00, UnicodeWindow(3)}},
         2,
         true},
    };
    const fs::path dir = test::MakeScratchDir("pelmora-detect");
    for (const SyntheticCase& c : cases) {
        std::vector<uint8_t> bytes(c.Size, 0);
        for (const Placed& p : c.Windows) {
            std::copy_n(p.Window.begin(), p.Bytes, bytes.begin() + static_cast<long>(p.Offset));
        }
        const fs::path file = dir / "sample.pst";
        std::ofstream(file, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
        // A file without a header is searched to its end, from wherever the start's search
        // stopped.
        for (uint64_t searched : {kSearchedStartBytes, uint64_t{0}, uint64_t{0x20000}}) {
            const LayoutHits hits = CountOnce(file, searched);
            ExpectSameHits(hits, ElevenPasses(file), c.Name + " " + std::to_string(searched));
            EXPECT_FALSE(hits.FromNodeTree);
        }
        HeadlessUiPort ui;
        CMainFrame frame(ui);
        frame.Scan.Uses4kPages = true;  // kept when nothing is found
        EXPECT_EQ(DetectPstFormat(frame, file), c.Format) << c.Name;
        EXPECT_EQ(frame.Scan.Uses4kPages, c.Format == 0 || c.Pages4k) << c.Name;
    }
    fs::remove_all(dir);
}

TEST(LayoutDetection, AFileThatCannotBeOpenedIsReportedAndNotAPst) {
    HeadlessUiPort ui;
    CMainFrame frame(ui);
    frame.Scan.PstFormat = PstFormat::Unicode;
    EXPECT_EQ(DetectPstFormat(frame, "/nonexistent/file.pst"), 0);
    EXPECT_EQ(frame.Scan.PstFormat, PstFormat::NotPst);
    ASSERT_EQ(ui.Events().size(), 1u);
    EXPECT_EQ(ui.Events()[0],
              "ask 1 ok Pelmora: Error opening file /nonexistent/file.pst: No such file or "
              "directory.");
}

TEST(LayoutDetection, AStopEndsTheCountWithWhatWasFound) {
    std::atomic<bool> stop{true};
    UniqueFd fd(::open(test::Fixture("pstsdk-sample1.pst").c_str(), O_RDONLY));
    EXPECT_EQ(CountNbtLeafHits(fd.Get(), stop).TotalHits, 0);
}

}  // namespace
}  // namespace pelmora
