#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "format/PstCrc.h"
#include "support/BitwiseCrc.h"

namespace pelmora {
namespace {

using test::BitwiseCrc;

// Short inputs take the table path and long ones the folding path; lengths around the 16- and
// 64-byte steps, odd start addresses and a block of the largest size cover the seams.
TEST(PstCrcTest, MatchesTheBitwiseDefinitionAtEveryLengthAndAlignment) {
    std::mt19937 random(7);
    std::vector<uint8_t> bytes(70000);
    for (uint8_t& byte : bytes) byte = static_cast<uint8_t>(random());
    std::vector<std::size_t> lengths;
    for (std::size_t size = 0; size <= 300; ++size) lengths.push_back(size);
    for (std::size_t size : {1023u, 4096u, 8176u, 8192u, 65533u, 69983u}) lengths.push_back(size);
    for (std::size_t size : lengths) {
        for (std::size_t start : {0u, 1u, 5u, 15u}) {
            const uint8_t* data = bytes.data() + start;
            ASSERT_EQ(ComputePstCrc({data, size}), BitwiseCrc(data, size))
                << "size " << size << " start " << start;
        }
    }
}

TEST(PstCrcTest, KnownValues) {
    const std::vector<uint8_t> digits = {'1', '2', '3', '4', '5', '6', '7', '8', '9'};
    // The common CRC-32 check value 0xCBF43926 starts and ends inverted; without either:
    EXPECT_EQ(ComputePstCrc(digits), 0x2DFD2D88u);
    EXPECT_EQ(ComputePstCrc({}), 0u);
    const std::vector<uint8_t> zeros(4096, 0);
    EXPECT_EQ(ComputePstCrc(zeros), 0u);
}

}  // namespace
}  // namespace pelmora
