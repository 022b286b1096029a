// SpillAndModel bytes come back as they were appended or last overwritten, wherever they lie: in
// the file, in the buffer, across the seam between the two, and where the file could not be made or
// stopped taking bytes part of the way.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/SpillFile.h"
#include "support/Fixtures.h"

namespace pelmora {
namespace {

constexpr std::size_t kSpillBuffer = 64;

// A spill and the same bytes in a plain vector.
struct SpillAndModel {
    SpillFile Spill{kSpillBuffer, 48};
    std::vector<uint8_t> Model;
    std::vector<uint64_t> Offsets;

    void Append(std::size_t size) {
        std::vector<uint8_t> record(size);
        for (uint8_t& b : record) b = uint8_t(Model.size() * 7 + (&b - record.data()) * 13);
        Offsets.push_back(Spill.Append(record));
        Model.insert(Model.end(), record.begin(), record.end());
    }
    // Every record, then ranges at every offset that cross records and the seam, by Read and
    // by View, forwards and backwards; the first mismatch's place, or "" when all agree.
    std::string Mismatch() {
        if (Spill.Size() != Model.size()) return "size";
        for (std::size_t i = 0; i < Offsets.size(); ++i) {
            const uint64_t end = i + 1 < Offsets.size() ? Offsets[i + 1] : Model.size();
            if (!Agrees(Offsets[i], end - Offsets[i])) return "record " + std::to_string(i);
        }
        for (const std::size_t size : {std::size_t{1}, std::size_t{5}, kSpillBuffer + 3}) {
            for (uint64_t at = 0; at + size <= Model.size(); at += 3)
                if (!Agrees(at, size)) return std::to_string(size) + " at " + std::to_string(at);
            for (uint64_t at = Model.size() - size + 1; at-- > 0;)
                if (!Agrees(at, size)) return std::to_string(size) + " at " + std::to_string(at);
        }
        return "";
    }
    bool Agrees(uint64_t at, std::size_t size) {
        const std::vector<uint8_t> want(Model.begin() + std::ptrdiff_t(at),
                                        Model.begin() + std::ptrdiff_t(at + size));
        std::vector<uint8_t> read(size);
        const auto view = Spill.View(at, size);
        return Spill.Read(at, read.data(), size) && read == want && view &&
               std::vector<uint8_t>(view->begin(), view->end()) == want;
    }
    void Overwrite(uint64_t at, std::size_t size, uint8_t value) {
        const std::vector<uint8_t> bytes(size, value);
        ASSERT_TRUE(Spill.Overwrite(at, bytes)) << at;
        std::fill_n(Model.begin() + std::ptrdiff_t(at), size, value);
    }
};

// Small records and ones larger than the buffer; changes in the file, in the buffer, across
// the seam and inside what View read last; nothing past the end.
void ExpectKeptAsAppendedAndChanged(SpillAndModel& kept) {
    for (const std::size_t size : {10, 30, 200, 1, 63, 64, 65, 7, 129, 3, 5}) kept.Append(size);
    ASSERT_EQ(kept.Mismatch(), "");
    const uint64_t seam = kept.Spill.FileBytes();
    ASSERT_TRUE(kept.Spill.View(100, 4));  // the window now holds bytes 100 on
    kept.Overwrite(102, 20, 0xAA);
    kept.Overwrite(3, 1, 0xBB);
    kept.Overwrite(kept.Model.size() - 2, 2, 0xCC);
    if (seam > 4 && seam < kept.Model.size() - 4) kept.Overwrite(seam - 4, 8, 0xDD);
    EXPECT_EQ(kept.Mismatch(), "");

    SpillFailure why;
    uint8_t byte = 0;
    const uint64_t size = kept.Spill.Size();
    EXPECT_FALSE(kept.Spill.Read(size, &byte, 1, &why));
    EXPECT_EQ(why.What, SpillFailure::Kind::PastKeptBytes);
    EXPECT_FALSE(kept.Spill.View(size - 2, 3));
    EXPECT_FALSE(kept.Spill.Read(UINT64_MAX, &byte, 2));
    EXPECT_FALSE(kept.Spill.Overwrite(size - 1, std::vector<uint8_t>(2)));
    EXPECT_TRUE(kept.Spill.View(size, 0));
}

TEST(SpillFile, BytesComeBackFromTheFileTheBufferAndAcrossTheSeam) {
    SpillAndModel kept;
    ExpectKeptAsAppendedAndChanged(kept);
    EXPECT_GT(kept.Spill.FileBytes(), 400u);
    EXPECT_LE(kept.Spill.Size() - kept.Spill.FileBytes(), kSpillBuffer);
    // The buffer, and a window as large as the largest record read whole (200 bytes).
    EXPECT_LE(kept.Spill.MemoryBytes(), 2 * kSpillBuffer + 2 * 200);
}

// A cache folder that cannot be made (its parent is a file): every byte stays in memory.
TEST(SpillFile, BytesStayInMemoryWhereNoFileCanBeMade) {
    const test::UnusableCacheFolder noCache;
    SpillAndModel kept;
    ExpectKeptAsAppendedAndChanged(kept);
    EXPECT_EQ(kept.Spill.FileBytes(), 0u);
    EXPECT_GE(kept.Spill.MemoryBytes(), kept.Spill.Size());
}

// A file that stops taking bytes part of the way (a full disk, here a file size limit): what
// reached it stays readable there, the rest, the failed write among it, in memory.
TEST(SpillFile, BytesThatCannotBeWrittenOutStayInMemory) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{300, 300};
        setrlimit(RLIMIT_FSIZE, &limit);
        SpillAndModel kept;
        for (int i = 0; i < 40; ++i) kept.Append(std::size_t(17 + i % 50));
        const bool inBoth = kept.Spill.FileBytes() > 0 && kept.Spill.FileBytes() <= 300 &&
                            kept.Spill.MemoryBytes() >= kept.Spill.Size() - kept.Spill.FileBytes();
        _exit(!inBoth ? 2 : kept.Mismatch() != "" ? 3 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "2: not split between file and memory; 3: bytes differ";
}

}  // namespace
}  // namespace pelmora
