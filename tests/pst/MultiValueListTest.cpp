#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "format/MultiValueList.h"
#include "format/PropertyTypes.h"

namespace pelmora {
namespace {

using Bytes = std::vector<uint8_t>;

// A block from 32-bit words (the count and the offsets) followed by raw value bytes.
Bytes Block(std::initializer_list<uint32_t> words, const std::string& tail) {
    Bytes bytes;
    for (uint32_t word : words)
        for (int i = 0; i < 4; ++i) bytes.push_back(uint8_t(word >> (8 * i)));
    bytes.insert(bytes.end(), tail.begin(), tail.end());
    return bytes;
}

struct Expected {
    std::vector<std::string> Values;
    size_t Damaged = 0;
};

TEST(MultiValueListTest, SplitsValuesAndCountsWhatLiesOutside) {
    struct Case {
        const char* Name;
        uint16_t Type;
        Bytes Block;
        std::optional<Expected> Result;
    } cases[] = {
        {"texts", PT_MV_STRING8, Block({3, 16, 18, 18}, "abcde"), Expected{{"ab", "", "cde"}}},
        {"binaries", PT_MV_BINARY, Block({1, 8}, "xyz"), Expected{{"xyz"}}},
        {"empty block is an empty list", PT_MV_UNICODE, {}, Expected{}},
        {"count zero", PT_MV_BINARY, Block({0}, ""), Expected{}},
        {"block shorter than its count", PT_MV_BINARY, {1, 0, 0}, std::nullopt},
        {"offsets past the block", PT_MV_BINARY, Block({3, 16}, "ab"), std::nullopt},
        {"huge count", PT_MV_UNICODE, Block({0xFFFFFFFF, 8}, "ab"), std::nullopt},
        {"value inside the offsets", PT_MV_BINARY, Block({2, 4, 12}, "ab"), Expected{{"ab"}, 1}},
        {"value past the end", PT_MV_BINARY, Block({2, 12, 99}, "ab"), Expected{{}, 2}},
        {"offsets out of order", PT_MV_BINARY, Block({3, 18, 16, 19}, "abcd"),
         Expected{{"abc", "d"}, 1}},
        {"fixed: longs", PT_MV_LONG, Block({7, 9}, ""),
         Expected{{std::string("\7\0\0\0", 4), std::string("\11\0\0\0", 4)}}},
        {"fixed: guids", PT_CLSID | MV_FLAG, Bytes(32, 'g'),
         Expected{{std::string(16, 'g'), std::string(16, 'g')}}},
        {"fixed: part of a value", PT_MV_I8, Bytes(12, 0), std::nullopt},
        {"no stored list form", PT_OBJECT | MV_FLAG, Block({1, 8}, "x"), std::nullopt},
    };
    for (const Case& c : cases) {
        const auto list = SplitMultiValues(c.Type, c.Block);
        ASSERT_EQ(list.has_value(), c.Result.has_value()) << c.Name;
        if (!list) continue;
        std::vector<std::string> values;
        for (auto value : list->Values) values.emplace_back(value.begin(), value.end());
        EXPECT_EQ(values, c.Result->Values) << c.Name;
        EXPECT_EQ(list->Damaged, c.Result->Damaged) << c.Name;
    }
}

TEST(MultiValueListTest, BuildsWhatItSplits) {
    const std::vector<Bytes> values = {{'a', 'b'}, {}, {'c', 'd', 'e'}};
    const Bytes block = BuildMultiValueList(values);
    EXPECT_EQ(block, Block({3, 16, 18, 18}, "abcde"));
    EXPECT_EQ(BuildMultiValueList({}), Block({0}, ""));
}

}  // namespace
}  // namespace pelmora
