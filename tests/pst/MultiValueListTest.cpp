/*
 * Checks the reader and writer of a multi-valued property's stored block. For variable-size types
 * the block is a 32-bit count, one 32-bit offset per value (counted from the block's start), then
 * the value bytes. Fixed-size types are a plain run of equal-sized values. Each case gives a type
 * and a block, and expects either no list or the values split out together with the number of
 * values dropped for lying outside the value area. A second test builds a block from values and
 * expects the bytes that the splitter reads.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "format/MultiValueList.h"
#include "format/PropertyTypes.h"

namespace pelmora {
namespace {

// A block from 32-bit words (the count and the offsets) followed by raw value bytes.
std::vector<uint8_t> ListBytes(std::initializer_list<uint32_t> words, const std::string& tail) {
    // For example, ListBytes({3, 16, 18, 18}, "abcde") is 16 header bytes followed by "abcde". The
    // values span [16,18), [18,18) and [18,21), giving "ab", "" and "cde"; the last value runs to
    // the end of the block.
    std::vector<uint8_t> bytes;
    for (uint32_t word : words)
        for (int i = 0; i < 4; ++i) bytes.push_back(uint8_t(word >> (8 * i)));
    bytes.insert(bytes.end(), tail.begin(), tail.end());
    return bytes;
}

// Damaged counts values that were dropped rather than returned, for example an offset inside the
// header or past the block's end.
struct ExpectedList {
    std::vector<std::string> Values;
    size_t Damaged = 0;
};

TEST(MultiValueListTest, SplitsValuesAndCountsWhatLiesOutside) {
    // A Result of nullopt means the whole block is refused, not merely some values dropped.
    struct Case {
        const char* Name;
        uint16_t Type;
        std::vector<uint8_t> Block;
        std::optional<ExpectedList> Result;
    } cases[] = {
        {"texts", PT_MV_STRING8, ListBytes({3, 16, 18, 18}, "abcde"),
         ExpectedList{{"ab", "", "cde"}}},
        {"binaries", PT_MV_BINARY, ListBytes({1, 8}, "xyz"), ExpectedList{{"xyz"}}},
        {"empty block is an empty list", PT_MV_UNICODE, {}, ExpectedList{}},
        {"count zero", PT_MV_BINARY, ListBytes({0}, ""), ExpectedList{}},
        {"block shorter than its count", PT_MV_BINARY, {1, 0, 0}, std::nullopt},
        {"offsets past the block", PT_MV_BINARY, ListBytes({3, 16}, "ab"), std::nullopt},
        {"huge count", PT_MV_UNICODE, ListBytes({0xFFFFFFFF, 8}, "ab"), std::nullopt},
        {"value inside the offsets", PT_MV_BINARY, ListBytes({2, 4, 12}, "ab"),
         ExpectedList{{"ab"}, 1}},
        {"value past the end", PT_MV_BINARY, ListBytes({2, 12, 99}, "ab"), ExpectedList{{}, 2}},
        {"offsets out of order", PT_MV_BINARY, ListBytes({3, 18, 16, 19}, "abcd"),
         ExpectedList{{"abc", "d"}, 1}},
        {"fixed: longs", PT_MV_LONG, ListBytes({7, 9}, ""),
         ExpectedList{{std::string("\7\0\0\0", 4), std::string("\11\0\0\0", 4)}}},
        {"fixed: guids", PT_CLSID | MV_FLAG, std::vector<uint8_t>(32, 'g'),
         ExpectedList{{std::string(16, 'g'), std::string(16, 'g')}}},
        {"fixed: part of a value", PT_MV_I8, std::vector<uint8_t>(12, 0), std::nullopt},
        {"no stored list form", PT_OBJECT | MV_FLAG, ListBytes({1, 8}, "x"), std::nullopt},
    };
    for (const Case& c : cases) {
        // A worked case: {3, 18, 16, 19} with "abcd" has a 16-byte header. The first value would
        // run from 18 back to 16, so it is dropped. The others are [16,19) "abc" and [19,20) "d",
        // giving one damaged value.
        const auto list = SplitMultiValues(c.Type, c.Block);
        ASSERT_EQ(list.has_value(), c.Result.has_value()) << c.Name;
        if (!list) continue;
        std::vector<std::string> values;
        for (auto value : list->Values) values.emplace_back(value.begin(), value.end());
        EXPECT_EQ(values, c.Result->Values) << c.Name;
        EXPECT_EQ(list->Damaged, c.Result->Damaged) << c.Name;
    }
}

// The builder writes the count, the offsets from the end of the header onward, then the values. An
// empty input is just a count of zero.
TEST(MultiValueListTest, BuildsWhatItSplits) {
    const std::vector<std::vector<uint8_t>> values = {{'a', 'b'}, {}, {'c', 'd', 'e'}};
    const std::vector<uint8_t> block = BuildMultiValueList(values);
    EXPECT_EQ(block, ListBytes({3, 16, 18, 18}, "abcde"));
    EXPECT_EQ(BuildMultiValueList({}), ListBytes({0}, ""));
}

}  // namespace
}  // namespace pelmora
