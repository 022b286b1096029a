/*
 * Tests the Guid constants of the known property sets. Bytes hold the order a name-to-id map
 * stores, with the first three fields little-endian. Text and ToString give the braced upper-case
 * form, and Parse of that text gives back the same Guid. A second test shows which spellings Parse
 * accepts.
 */
#include <gtest/gtest.h>

#include "format/PropertySets.h"

namespace pelmora {
namespace {

TEST(PropertySetsTest, GuidsKeepTheStoredByteOrderAndTheirText) {
    // PS_MAPI as a name-to-id map's GUID stream stores it: Data1..Data3 little-endian.
    const std::array<uint8_t, 16> storedPsMapi{0x28, 0x03, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00,
                                               0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46};
    // The comparison is byte by byte, so a Guid keeps the stored order, not the order of its text.
    EXPECT_EQ(kPsMapi.Bytes, storedPsMapi);
    EXPECT_EQ(std::string_view(kPsetIdMeeting.Text()), "{6ED8DA90-450B-101B-98DA-00AA003F1305}");
    EXPECT_EQ(kPsetIdNote.ToString(), "{0006200E-0000-0000-C000-000000000046}");
    // Parsing each set's own text must give an equal Guid.
    for (const Guid& set :
         {kPsMapi, kPsPublicStrings, kPsetIdCommon, kPsetIdAddress, kPsetIdAppointment, kPsetIdTask,
          kPsetIdNote, kPsetIdLog, kPsetIdMeeting})
        EXPECT_EQ(Guid::Parse(set.Text()), set) << set.ToString();
}

// Braces may be present on both sides or on neither, and hex digits may be in either case. A
// single brace, a missing digit, a wrong separator, a non-hex digit and the empty string are all
// refused, and every accepted spelling gives kPsetIdMeeting.
TEST(PropertySetsTest, ParseTakesBracesOrNoneAndAnyCaseAndRefusesTheRest) {
    struct Case {
        const char* text;
        bool parses;
    } cases[] = {
        {"{6ed8da90-450b-101b-98da-00aa003f1305}", true},
        {"6ED8DA90-450B-101B-98DA-00AA003F1305", true},
        {"{6ED8DA90-450B-101B-98DA-00AA003F1305", false},
        {"6ED8DA90-450B-101B-98DA-00AA003F130", false},
        {"6ED8DA90+450B-101B-98DA-00AA003F1305", false},
        {"6ED8DA90-450B-101B-98DA-00AA003F13G5", false},
        {"", false},
    };
    for (const auto& c : cases) {
        auto guid = Guid::Parse(c.text);
        ASSERT_EQ(guid.has_value(), c.parses) << c.text;
        if (guid) {
            EXPECT_EQ(*guid, kPsetIdMeeting) << c.text;
        }
    }
}

}  // namespace
}  // namespace pelmora
