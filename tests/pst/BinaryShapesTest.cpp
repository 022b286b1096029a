#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "format/PropertySets.h"
#include "pst/BinaryShapes.h"

namespace pelmora {
namespace {

using Bytes = std::vector<uint8_t>;

Bytes Joined(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Each structure as a sound store keeps it, then a byte short of it and a byte past it: the
// two ends of a heap boundary moved by one.
TEST(BinaryShapesTest, AValueCutOrLengthenedByAByteIsNoneOfItsProperty) {
    const Bytes sid = {1, 2, 0, 0, 0, 0, 0, 5, 21, 0, 0, 0, 7, 0, 0, 0};
    const Bytes changeList = Joined({{22}, Bytes(22, 0x41), {17}, Bytes(17, 0x42)});
    const Bytes correlationKey = {'<', 'a', '@', 'b', '>', 0};
    Bytes zoneHeader = {2, 0, 3, 0, 'U', 0, 'T', 0, 'C', 0, 1, 0};
    const Bytes zone = Joined({{2, 1, uint8_t(zoneHeader.size()), 0}, zoneHeader, Bytes(66, 0)});
    const Bytes globalId = Joined({Bytes(36, 0x04), {3, 0, 0, 0}, {'a', 'b', 'c'}});
    // A header of 8 bytes, then a descriptor whose owner (at 20) and empty access list (at 36)
    // follow its head.
    const Bytes descriptor = Joined({{8, 0, 3, 0, 0, 0, 0, 0},
                                     {1, 0, 0x04, 0x80, 20, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
                                     {36, 0, 0, 0},
                                     sid,
                                     {2, 0, 8, 0, 0, 0, 0, 0}});
    struct Case {
        const char* name;
        uint16_t id;  // a named one's LID, where set is given
        const std::array<uint8_t, 16>* set;
        Bytes whole;
    };
    const Case cases[] = {
        {"a security identifier", 0x0E58, nullptr, sid},
        {"a security descriptor", 0x0E27, nullptr, descriptor},
        {"a source key", 0x65E0, nullptr, Bytes(22, 1)},
        {"a predecessor change list", 0x65E3, nullptr, changeList},
        {"a TNEF correlation key", 0x007F, nullptr, correlationKey},
        {"a retention policy tag", 0x3019, nullptr, Bytes(16, 1)},
        {"a conversation id", 0x3013, nullptr, Bytes(16, 1)},
        {"a time zone definition", 0x825E, &kPsetIdAppointment.Bytes, zone},
        {"a global object id", 0x0003, &kPsetIdMeeting.Bytes, globalId},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto fits = [&c](const Bytes& bytes) {
            return c.set ? NamedBinaryFits(*c.set, c.id, bytes) : StandardBinaryFits(c.id, bytes);
        };
        EXPECT_TRUE(fits(c.whole));
        EXPECT_FALSE(fits(Bytes(c.whole.begin(), c.whole.end() - 1)));
        Bytes longer = c.whole;
        longer.push_back(0x20);
        EXPECT_FALSE(fits(longer));
        EXPECT_FALSE(fits({}));
    }
}

TEST(BinaryShapesTest, OtherShapesOfTheSameKindsAreNamedToo) {
    // A change key of the longest local id, and one past it; a change list entry of a size no
    // XID has; a correlation key with a NUL inside; a security identifier of another revision.
    EXPECT_TRUE(StandardBinaryFits(0x65E2, Bytes(24, 1)));
    EXPECT_FALSE(StandardBinaryFits(0x65E2, Bytes(25, 1)));
    EXPECT_FALSE(StandardBinaryFits(0x65E3, Joined({{16}, Bytes(16, 1)})));
    EXPECT_FALSE(StandardBinaryFits(0x007F, Bytes{'a', 0, 'b', 0}));
    EXPECT_FALSE(StandardBinaryFits(0x0E4D, Bytes{2, 0, 0, 0, 0, 0, 0, 5}));
    // Properties of no known shape, and a LID of another set, take any bytes.
    EXPECT_TRUE(StandardBinaryFits(0x3014, Bytes(13, 1)));
    EXPECT_TRUE(NamedBinaryFits(kPsetIdCommon.Bytes, 0x825E, Bytes(3, 1)));
}

}  // namespace
}  // namespace pelmora
