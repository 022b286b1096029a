#include <gtest/gtest.h>

#include "platform/ByteSize.h"

namespace pelmora {
namespace {

TEST(FormatByteSizeTest, PicksTheLargestWholeUnit) {
    const struct {
        int64_t bytes;
        const char* text;
    } cases[] = {
        {0, "0 B"},
        {23, "23 B"},
        {1023, "1023 B"},
        {1024, "1.00 KB"},
        {1536, "1.50 KB"},
        {1048575, "1024.00 KB"},
        {1048576, "1.00 MB"},
        {3221225472, "3.00 GB"},
        {int64_t{5} << 40, "5120.00 GB"},
        {-1536, "-1.50 KB"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatByteSize(c.bytes), c.text) << c.bytes;
}

// The decimal separator is the one given, whatever the C locale says: two decimals and the
// unit stay as they are.
TEST(FormatByteSizeTest, WritesTheSeparatorItIsGiven) {
    const struct {
        int64_t bytes;
        const char* separator;
        const char* text;
    } cases[] = {
        {2306867, ",", "2,20 MB"},    {1536, ",", "1,50 KB"}, {-1536, ",", "-1,50 KB"},
        {3221225472, ",", "3,00 GB"}, {1023, ",", "1023 B"},  {2306867, ".", "2.20 MB"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatByteSize(c.bytes, c.separator), c.text) << c.bytes << c.separator;
}

}  // namespace
}  // namespace pelmora
