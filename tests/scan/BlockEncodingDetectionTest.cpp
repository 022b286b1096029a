/*
 * Checks how the scan index picks the block encoding of a source file. The first test writes
 * synthetic block starts into a file, records each one as a 64-byte block copy and a node row in a
 * fresh index, and compares DetectBlockEncoding's answer for a given header method with the
 * expected one. The second test scans each real fixture and expects the detector to return the
 * header's method even when it is told one of the other two. Detection leaves the file descriptor
 * it was given in SourceFd.
 */
#include <fcntl.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "format/BlockEncoding.h"
#include "platform/RegularFile.h"
#include "platform/UniqueFd.h"
#include "scan/LayoutDetection.h"
#include "scan/ScanIndexDb.h"
#include "scan/ScanPstIndex.h"
#include "state/HeadlessUiPort.h"
#include "state/MainFrame.h"
#include "support/Fixtures.h"
#include "support/ScanTables.h"

namespace pelmora {
namespace {

namespace fs = std::filesystem;

// Other samples carry none of the recognised fields; Unreadable ones add no bytes, and their copy
// points past the end of the file.
enum class Sample { Plain, PlainTable, Permuted, PermutedTable, Cyclic, Other, Unreadable };

// The first 16 bytes of a property-context or table-context block, as stored.
std::vector<uint8_t> SampleBytes(Sample kind, uint32_t blockId) {
    // The filler is 0x33 rather than zero, so only the fields set below can be recognised; the 64
    // bytes match the size each copy row records.
    std::vector<uint8_t> b(64, 0x33);
    // Stores a 16-bit value little-endian at the given byte offset.
    auto put = [&b](int at, uint16_t value) {
        b[at] = static_cast<uint8_t>(value);
        b[at + 1] = static_cast<uint8_t>(value >> 8);
    };
    switch (kind) {
        case Sample::Plain:
        case Sample::Cyclic:
            put(2, 0xBCEC), put(12, 0x02B5), put(4, 0x0020);
            break;
        case Sample::PlainTable:
            put(2, 0x7CEC), put(12, 0x04B5), put(4, 0x0040);
            break;
        case Sample::Permuted:
            put(2, 0x93FF), put(12, 0x13A6), put(4, 0x414C);
            break;
        case Sample::PermutedTable:
            put(2, 0x1CFF), put(12, 0xA8A6), put(4, 0x41AA);
            break;
        case Sample::Other:
        case Sample::Unreadable:
            break;
    }
    // The cyclic coding is its own inverse.
    if (kind == Sample::Cyclic) DecodePstBlockCyclic(b, blockId);
    return b;
}

struct EncodingCase {
    std::string Name;
    std::vector<Sample> Samples;
    uint8_t Header;
    uint8_t Expected;
};

TEST(DetectBlockEncoding, CountsFiveRecognisedSamples) {
    using S = Sample;
    // As the cases show, the method codes are 0 for plain, 1 for permuted and 2 for cyclic; when
    // nothing is recognised, a header of 2 stands and an unknown header of 7 yields 0.
    const std::vector<EncodingCase> cases = {
        {"all plain", {S::Plain, S::PlainTable, S::Plain, S::Plain, S::Plain}, 1, 0},
        {"three permuted, two plain",
         {S::Permuted, S::Plain, S::PermutedTable, S::Plain, S::Permuted},
         0,
         1},
        {"cyclic", {S::Cyclic, S::Other, S::Cyclic, S::Cyclic}, 1, 2},
        // Two cyclic, two permuted, one plain: no majority, the header decides.
        {"tie", {S::Cyclic, S::Permuted, S::Cyclic, S::Permuted, S::Plain}, 2, 2},
        {"tie, other header", {S::Cyclic, S::Permuted, S::Cyclic, S::Permuted, S::Plain}, 1, 1},
        {"nothing recognised", {S::Other, S::Other}, 2, 2},
        {"unknown header method", {S::Other}, 7, 0},
        // An unreadable sample is passed over and sampling goes on.
        {"unreadable first", {S::Unreadable, S::Permuted, S::Permuted}, 0, 1},
        // Only the first five recognised samples count.
        {"five then more",
         {S::Plain, S::Plain, S::Plain, S::Plain, S::Plain, S::Permuted, S::Permuted, S::Permuted,
          S::Permuted, S::Permuted, S::Permuted},
         1,
         0},
    };
    const fs::path dir = test::MakeScratchDir("pelmora-encoding");
    for (const EncodingCase& c : cases) {
        // The leading zeros keep the first sample off offset 0, so samples sit at 0x1000, 0x1040
        // and so on.
        std::vector<uint8_t> source(0x1000, 0);
        ScanIndexDb db;
        db.Path = (dir / c.Name).string();
        ASSERT_TRUE(db.CreateSchema());
        std::vector<PackedBlockRow> copies;
        std::vector<NodeRow> nodes;
        for (std::size_t i = 0; i < c.Samples.size(); ++i) {
            const uint32_t blockId = static_cast<uint32_t>(0x100 + 4 * i);
            // 0x100000 lies past the largest file built here, which is 0x1000 bytes plus eleven
            // 64-byte samples.
            const uint64_t offset = c.Samples[i] == Sample::Unreadable ? 0x100000 : source.size();
            if (c.Samples[i] != Sample::Unreadable) {
                auto bytes = SampleBytes(c.Samples[i], blockId);
                source.insert(source.end(), bytes.begin(), bytes.end());
            }
            copies.push_back(test::BlockCopy(blockId, offset, 64));
            nodes.push_back({0x20 + 0x20 * i, blockId, 0, 0x122, 1});
        }
        ASSERT_TRUE(test::WriteScanTables(db, nodes, copies)) << db.LastError;
        const fs::path file = dir / "source.bin";
        // The temporary stream is flushed and closed at the end of this statement, before the file
        // is opened for detection.
        std::ofstream(file, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(source.data()), static_cast<long>(source.size()));
        UniqueFd fd(::open(file.c_str(), O_RDONLY));
        EXPECT_EQ(db.DetectBlockEncoding(fd.Get(), c.Header), c.Expected) << c.Name;
        EXPECT_EQ(db.SourceFd, fd.Get());
    }
    fs::remove_all(dir);
}

// On real files the samples decide, whatever the header says.
TEST(DetectBlockEncoding, RealFilesShowTheEncodingTheirHeaderNames) {
    for (const fs::path& file : test::AllPstFixtures()) {
        HeadlessUiPort ui;
        CMainFrame frame(ui);
        const fs::path dir = test::MakeScratchDir("pelmora-encoding");
        frame.IndexTempFolder = dir.string();
        frame.Job.SourceBaseName = "x";
        // Format detection must come first, because it sets PstFormat, which decides the header
        // layout HeaderCryptMethod reads.
        ASSERT_NE(DetectPstFormat(frame, file), 0);
        ASSERT_TRUE(ScanPstIndex(frame, file));
        UniqueFd fd(OpenRegularFileForRead(file));
        const uint8_t header =
            HeaderCryptMethod(fd.Get(), frame.Scan.PstFormat == PstFormat::Unicode);
        EXPECT_EQ(frame.Scan.CryptMethod, header) << file;
        ScanIndexOf(frame).OpenOrCreate(frame.Scan.IndexPath);
        // Each wrong header value must lose to the samples.
        for (uint8_t wrong : {uint8_t{0}, uint8_t{1}, uint8_t{2}}) {
            if (wrong == header) continue;
            EXPECT_EQ(ScanIndexOf(frame).DetectBlockEncoding(fd.Get(), wrong), header) << file;
        }
        ScanIndexOf(frame).Close();
        fs::remove_all(dir);
    }
}

}  // namespace
}  // namespace pelmora
