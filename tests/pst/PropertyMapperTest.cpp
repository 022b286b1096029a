/*
 * Tests how PropertyMapper turns rows of raw property values into the parts of a PstItem. The
 * cases cover message and container classes mapped to item kinds, subjects with a leading prefix
 * marker, 8-bit texts decoded by the item's or the mapper's code page, attachment rows routed to
 * the attachment the cursor names, and 8-bit text lists rewritten in UTF-16. Value, U32 and Ansi
 * build the raw inputs, and the fixture's Map runs one row through ProcessItemProperties with 1252
 * as the default code page. The same file checks ParseOneOffMembers and the code page and UTF-16
 * decoders those mappings depend on.
 */
#include <gtest/gtest.h>

#include "pst/HeapTestBuilder.h"
#include "pst/OneOffMembers.h"
#include "pst/PropertyMapper.h"

namespace pelmora {
namespace {

using test::Bytes;

// MapId keeps only the low 16 bits of the id, so an id of -1 gives MapId 0xFFFF with Named false;
// tests that need a named value with such an id set Named themselves.
PropertyValue Value(int32_t id, uint32_t type, Bytes data) {
    PropertyValue value;
    value.Id = id;
    value.MapId = uint16_t(id);
    // An id in the named range stands for a LID the map translated.
    value.Named = id >= 0x8000;
    value.Type = type;
    value.Data = std::move(data);
    // An id in the named range stands for the LID the name-to-id map gave.
    value.Named = id >= 0x8000;
    return value;
}

// The four bytes test::PutU32 writes, used here as the payload of PT_LONG and PT_BOOLEAN values.
Bytes U32(uint32_t v) {
    Bytes bytes;
    test::PutU32(bytes, v);
    return bytes;
}

// Copies each char as one raw byte, so an escape such as "\xE9" stays a single byte for the
// mapper's code page to decode.
Bytes Ansi(const std::string& text) { return Bytes(text.begin(), text.end()); }

class PropertyMapperTest : public ::testing::Test {
  protected:
    CodePageConverter converter;
    // 1252 is the code page for 8-bit texts when no property names another; "caf\xE9" thus becomes
    // "café" in the last check of EightBitTextsUseTheItemsCodePage.
    PropertyMapper mapper{converter, 1252};

    PstItem Map(std::vector<PropertyValue> values) {
        PstItem item;
        // True sends the values to the item itself; AttachmentValuesFillOnlyTheAttachment passes
        // false to send them to Attachments[CurrentAttachment] instead.
        mapper.ProcessItemProperties(PropertyRowSet{1, std::move(values)}, item, true);
        return item;
    }
};

// The kinds show that matching ignores case and that a class matches a row only when it equals it
// or continues it after a dot: "IPM.Note.Custom" is Mail while "IPMX" and "IPM2" are Other.
// "IPM.Microsoft.ScheduleData.FreeBusy" is Other although it starts with "IPM", so that longer row
// must be tried before "IPM" alone.
TEST_F(PropertyMapperTest, MessageClassesGiveKindsByTheOrderedPrefixTable) {
    struct Case {
        const char* messageClass;
        ItemKind kind;
    } cases[] = {
        {"IPM.Note", ItemKind::Mail},
        {"ipm.note", ItemKind::Mail},
        {"IPM.NOTE", ItemKind::Mail},
        {"IPM.Note.Custom", ItemKind::Mail},
        {"IPM", ItemKind::Mail},
        {"IPMX", ItemKind::Other},
        {"IPM2", ItemKind::Other},
        {"XPM.Note", ItemKind::Other},
        {"IPM.Outlook.Recall", ItemKind::Mail},
        {"IPM.OUTLOOK.RECALL", ItemKind::Mail},
        // A row's letters match either case, whatever case the row is written in.
        {"ipm.outlook.recall", ItemKind::Mail},
        {"REPORT.IPM.Note.IPNNRN", ItemKind::Mail},
        {"Report.Ipm.Schedule.Meeting.Canceled.Ndr", ItemKind::Mail},
        {"IPM.Microsoft.ScheduleData.FreeBusy", ItemKind::Other},
        {"REPORT.IPM.NOTE.NDR", ItemKind::Mail},
        {"IPM.Schedule.Meeting.Resp.Tent", ItemKind::Appointment},
        {"IPM.TaskRequest.Accept", ItemKind::Task},
        {"IPM.Contact", ItemKind::Contact},
        {"IPM.DistList", ItemKind::DistList},
        {"IPM.Activity", ItemKind::Journal},
        {"IPM.StickyNote", ItemKind::StickyNote},
        {"IPM.Appointment", ItemKind::Appointment},
    };
    for (const auto& c : cases) {
        auto item = Map({Value(0x001A, PT_STRING8, Ansi(c.messageClass))});
        EXPECT_EQ(item.Kind, c.kind) << c.messageClass;
        // MessageClass keeps the stored text unchanged, case included.
        EXPECT_EQ(*item.MessageClass, c.messageClass);
    }
    // A container class given as UTF-16 also picks the kind; note that "IPF.Contact.Extra" maps to
    // Contact by its prefix.
    for (auto [container, kind] : {std::pair{"IPF.Note.OutlookHomepage", ItemKind::Mail},
                                   {"IPF.Configuration", ItemKind::Other},
                                   {"IPF.Contact.Extra", ItemKind::Contact}}) {
        EXPECT_EQ(
            Map({Value(0x3613, PT_UNICODE,
                       test::Utf16(std::u16string(container, container + strlen(container))))})
                .Kind,
            kind)
            << container;
    }
    // With no properties at all, nothing sets the kind and it stays None.
    EXPECT_EQ(Map({}).Kind, ItemKind::None);
}

TEST_F(PropertyMapperTest, OnlyU0001MarksASubjectPrefix) {
    struct Case {
        const char* what;
        PropertyValue value;
        int32_t marker;
        int32_t prefix;
        std::optional<std::string> text;
    } cases[] = {
        {"marked unicode", Value(0x0037, PT_UNICODE, test::Utf16(u"\u0001\u0004RE: Hi")), 1, 4,
         "RE: Hi"},
        {"e acute first", Value(0x0037, PT_UNICODE, test::Utf16(u"été")), 0, 0, "été"},
        {"cyrillic", Value(0x0037, PT_UNICODE, test::Utf16(u"Привет")), 0, 0, "Привет"},
        {"greek", Value(0x0037, PT_UNICODE, test::Utf16(u"Γειά")), 0, 0, "Γειά"},
        {"CJK typed as unicode", Value(0x0037, PT_UNICODE, test::Utf16(u"中文")), 0, 0, "中文"},
        {"one character", Value(0x0037, PT_UNICODE, test::Utf16(u"A")), 0, 0, "A"},
        {"marker only", Value(0x0037, PT_UNICODE, test::Utf16(u"\u0001\u0002")), 1, 2,
         std::nullopt},
        {"marked ansi",
         Value(0x0037, PT_STRING8,
               Ansi("\x01\x05"
                    "FW: x")),
         1, 5, "FW: x"},
        {"latin-1 ansi", Value(0x0037, PT_STRING8, Ansi("\xE9t\xE9")), 0, 0, "été"},
    };
    for (auto& c : cases) {
        auto item = Map({c.value});
        // An ASSERT ends the test here, so a missing subject never reaches the dereferences below.
        ASSERT_TRUE(item.Message && item.Message->Subject) << c.what;
        EXPECT_EQ(item.Message->Subject->Marker, c.marker) << c.what;
        EXPECT_EQ(item.Message->Subject->PrefixLength, c.prefix) << c.what;
        EXPECT_EQ(item.Message->Subject->Text, c.text) << c.what;
    }
}

// A code page property on the item (0x3FFD, or the internet one at 0x3FDE) overrides the mapper's
// default for its 8-bit texts. A mapper built with 932 decodes the same bytes with no property at
// all.
TEST_F(PropertyMapperTest, EightBitTextsUseTheItemsCodePage) {
    // "日本" in Shift-JIS.
    Bytes sjis{0x93, 0xFA, 0x96, 0x7B};
    auto named = Map({Value(0x0037, PT_STRING8, sjis), Value(0x3FFD, PT_LONG, U32(932))});
    EXPECT_EQ(*named.Message->Subject->Text, "日本");
    auto internet = Map({Value(0x0E04, PT_STRING8, sjis), Value(0x3FDE, PT_LONG, U32(50220))});
    EXPECT_EQ(*internet.Message->DisplayTo, "日本");
    // A separate converter and mapper, so the fixture's 1252 default plays no part here.
    CodePageConverter japanese;
    PropertyMapper legacy(japanese, 932);
    PstItem item;
    legacy.ProcessItemProperties(PropertyRowSet{1, {Value(0x0E03, PT_STRING8, sjis)}}, item, true);
    EXPECT_EQ(*item.Message->DisplayCc, "日本");
    auto western = Map({Value(0x0E03, PT_STRING8, Ansi("caf\xE9"))});
    EXPECT_EQ(*western.Message->DisplayCc, "café");
}

// The first Map gives the item its own creation time 1 and name "Item". The same row is then
// applied with false to attachment 0, and again, with a binary 0x3701 value added, to attachment
// 1. Attachment 0 gets AttachSize 4242 from 0x0E20 but no Data. Attachment 1 also gets Data {1, 2,
// 3} with DataSize 3.
TEST_F(PropertyMapperTest, AttachmentValuesFillOnlyTheAttachment) {
    PstItem item = Map({Value(0x3007, PT_SYSTIME, {1, 0, 0, 0, 0, 0, 0, 0}),
                        Value(0x3001, PT_UNICODE, test::Utf16(u"Item"))});
    item.Attachments.resize(2);
    PropertyRowSet row{
        1,
        {Value(0x0E20, PT_LONG, U32(4242)), Value(0x3707, PT_UNICODE, test::Utf16(u"a.txt")),
         Value(0x3007, PT_SYSTIME, {9, 9, 9, 9, 9, 9, 9, 9}),
         Value(0x3001, PT_UNICODE, test::Utf16(u"Attachment")), Value(0x3705, PT_LONG, U32(1)),
         Value(0x67F2, PT_LONG, U32(0x8025))}};
    item.CurrentAttachment = 0;
    mapper.ProcessItemProperties(row, item, false);
    // Only the second and third calls see the data value.
    row.Values.push_back(Value(0x3701, PT_BINARY, {1, 2, 3}));
    item.CurrentAttachment = 1;
    mapper.ProcessItemProperties(row, item, false);
    item.CurrentAttachment = 2;
    // Cursor 2 equals Attachments.size(), one past the last index.
    mapper.ProcessItemProperties(row, item, false);  // a cursor past the list changes nothing
    const ItemAttachment& sizeOnly = item.Attachments[0];
    const ItemAttachment& withData = item.Attachments[1];

    EXPECT_FALSE(sizeOnly.Data) << "the declared size is not the attachment's data";
    EXPECT_EQ(sizeOnly.AttachSize, 4242u);
    EXPECT_EQ(*withData.Data, (Bytes{1, 2, 3}));
    EXPECT_EQ(withData.DataSize, 3u);
    EXPECT_EQ(*withData.LongFileName, "a.txt");
    EXPECT_EQ(withData.RowId, 0x8025u);
    EXPECT_EQ(withData.AttachMethod, 1u);
    EXPECT_EQ(*item.CreationTime, 1u) << "the attachment's time does not replace the item's";
    EXPECT_EQ(*item.DisplayName, "Item");
}

// One row fills several parts at once. Both 0x8235 (5) and 0x820D (7) carry a start time, and
// AppointmentStartWhole takes 7 while ClipStart keeps 5. 0x3A0E has no bytes yet still creates the
// Contact part, and none of the values creates a Task part.
TEST_F(PropertyMapperTest, PartsBodiesAndAppointmentTimes) {
    auto item = Map({
        Value(0x1000, PT_UNICODE, test::Utf16(u"body")),
        Value(0x1013, PT_BINARY, Ansi("<html>x</html>")),
        Value(0x8223, PT_BOOLEAN, U32(1)),
        Value(0x8235, PT_SYSTIME, {5, 0, 0, 0, 0, 0, 0, 0}),
        Value(0x820D, PT_SYSTIME, {7, 0, 0, 0, 0, 0, 0, 0}),
        Value(0x8B00, PT_LONG, U32(3)),
        Value(0x3A0E, PT_BOOLEAN, {}),
        Value(0x1234, PT_LONG, U32(1)),
    });
    EXPECT_EQ(*item.Message->Body, "body");
    EXPECT_EQ(item.Message->BodySize, 4u);
    EXPECT_EQ(*item.Message->BodyHtml, Ansi("<html>x</html>")) << "HTML kept as stored";
    EXPECT_EQ(*item.Appointment->AppointmentStartWhole, 7u)
        << "the start whole wins over the clip start";
    EXPECT_EQ(*item.Appointment->ClipStart, 5u);
    EXPECT_EQ(item.StickyNote->NoteColor, 3);
    EXPECT_TRUE(item.Contact) << "a value without data still creates its part";
    EXPECT_FALSE(item.Task);
}

// Each one-off entry is four zero bytes, a fixed 16-byte identifier and four bytes whose last one
// is 0x80 for the wide form. Name, address type and address follow, each with a terminator, in
// UTF-16 or one byte per character.
TEST(OneOffMembersTest, KeepsFullTextsOfBothForms) {
    auto entry = [](bool wide, std::u16string name, std::u16string type, std::u16string address) {
        Bytes bytes{0,    0,    0,    0,    0x81, 0x2B, 0x1F, 0xA4,
                    0xBE, 0xA3, 0x10, 0x19, 0x9D, 0x6E, 0x00, 0xDD,
                    0x01, 0x0F, 0x54, 0x02, 0,    0,    0,    uint8_t(wide ? 0x80 : 0)};
        for (auto* text : {&name, &type, &address}) {
            if (wide) {
                auto units = test::Utf16(*text + u'\0');
                bytes.insert(bytes.end(), units.begin(), units.end());
            } else {
                // Narrow texts keep only each unit's low byte, which is exact for the ASCII texts
                // used here.
                for (char16_t c : *text + u'\0') bytes.push_back(uint8_t(c));
            }
        }
        return bytes;
    };
    // The third entry's 40 bytes of 0x11 lack the identifier, so it belongs to neither list.
    std::vector<Bytes> entries = {
        entry(true, u"Zoë Ångström", u"EX", u"/o=x/cn=zoe"),
        entry(false, u"Al", u"EX", u"al@example.com"),
        Bytes(40, 0x11),  // an address-book entry id: passed over
        entry(true, u"Bo", u"SMTP", u"b@x"),
    };
    // The value is a count, one offset per entry measured from its start, then the entries. With
    // four entries the table ends at 4 + 16, so the first entry starts at byte 20.
    Bytes value;
    test::PutU32(value, uint32_t(entries.size()));
    size_t offset = 4 + 4 * entries.size();
    for (const auto& e : entries) {
        test::PutU32(value, uint32_t(offset));
        offset += e.size();
    }
    for (const auto& e : entries) value.insert(value.end(), e.begin(), e.end());

    CodePageConverter converter;
    OneOffMemberList list;
    ParseOneOffMembers(value, list, converter, 1252);
    // Wide entries go to WideMembers and narrow ones to Members, in stored order.
    ASSERT_EQ(list.WideMembers.size(), 2u);
    ASSERT_EQ(list.Members.size(), 1u);
    EXPECT_EQ(*list.WideMembers[0].DisplayName, "Zoë Ångström");
    EXPECT_EQ(*list.WideMembers[0].AddressType, "EX");
    EXPECT_EQ(*list.WideMembers[1].DisplayName, "Bo");
    EXPECT_EQ(*list.WideMembers[1].EmailAddress, "b@x");
    EXPECT_EQ(*list.Members[0].DisplayName, "Al");
    EXPECT_EQ(*list.Members[0].AddressType, "EX");

    // Counts that the value cannot hold add nothing; a value cut in the middle of an entry
    // keeps what lies inside it.
    for (uint32_t count : {256u, 3u, 0xFFFFFFFFu}) {
        Bytes bad = value;
        bad[0] = uint8_t(count);
        bad[1] = uint8_t(count >> 8);
        bad[2] = uint8_t(count >> 16);
        bad[3] = uint8_t(count >> 24);
        // Only count 3 shortens the value.
        bad.resize(count == 3 ? 60 : bad.size());
        OneOffMemberList none;
        ParseOneOffMembers(bad, none, converter, 1252);
        EXPECT_LE(none.Members.size() + none.WideMembers.size(), 1u) << count;
    }
}

// Bytes a code page leaves undefined become U+FFFD (EF BF BD): 0x81 under 1252, and 0x93 under 932
// when no second byte follows. A page the converter does not know, such as 99999, still turns 0xE9
// into "é". Utf16LeToUtf8 joins a surrogate pair into one character and turns a lone high
// surrogate into U+FFFD.
TEST(CodePageTest, ConvertsKnownPagesAndReplacesBadBytes) {
    CodePageConverter converter;
    struct Case {
        Bytes bytes;
        uint32_t codePage;
        std::string utf8;
    } cases[] = {
        {{0x93, 0xFA, 0x96, 0x7B}, 932, "日本"},
        {{0xC0, 0xE1}, 1251, "Аб"},
        {{0xE1, 0xE2}, 1253, "αβ"},
        {{'a', 0x81, 'b'},
         1252,
         "a\xEF\xBF\xBD"
         "b"},
        {{0x93}, 932, "\xEF\xBF\xBD"},
        {{'x', 0xE9}, 99999, "xé"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(converter.ToUtf8(c.bytes, c.codePage), c.utf8) << c.codePage;
    EXPECT_EQ(Utf16LeToUtf8(test::Utf16(u"a\U0001F600")), "a\U0001F600");
    EXPECT_EQ(Utf16LeToUtf8(Bytes{0x00, 0xD8, 'a', 0}),
              "\xEF\xBF\xBD"
              "a");
}

// A stored 8-bit text list is kept in the form of its Unicode twin, decoded with the item's
// code page, so that the writers read every list alike.
TEST_F(PropertyMapperTest, EightBitTextListsAreKeptInTheirUnicodeForm) {
    // A text list block is a count, one offset per text from the block's start, then the texts
    // without terminators. Two texts give offsets starting at 4 + 8 = 12.
    auto block = [](std::vector<std::string> texts) {
        Bytes bytes = U32(uint32_t(texts.size()));
        uint32_t offset = 4 + 4 * uint32_t(texts.size());
        for (const auto& text : texts) {
            test::PutU32(bytes, offset);
            offset += uint32_t(text.size());
        }
        for (const auto& text : texts) bytes.insert(bytes.end(), text.begin(), text.end());
        return bytes;
    };
    // Type 0x101E is an 8-bit text list. The id -1 lies outside the named range, so the value is
    // marked Named and given its name by hand.
    PropertyValue keywords = Value(-1, 0x101E, block({"Caf\xE9", "\xC0 faire"}));
    keywords.Name = "Keywords";
    keywords.Named = true;
    PropertyValue contacts = Value(0x853A, 0x101E, block({"Jos\xE9"}));
    contacts.Named = true;
    const PstItem item = Map({keywords, contacts});
    ASSERT_TRUE(item.Message);
    // Under 1252, 0xE9 and 0xC0 become U+00E9 and U+00C0, so each byte widens to itself plus a
    // zero byte. The offsets are recomputed for the 8- and 14-byte texts.
    EXPECT_EQ(*item.Message->Keywords, block({std::string("C\0a\0f\0\xE9\0", 8),
                                              std::string("\xC0\0 \0f\0a\0i\0r\0e\0", 14)}));
    // KeywordsSize follows the rewritten block, not the stored one.
    EXPECT_EQ(item.Message->KeywordsSize, item.Message->Keywords->size());
    EXPECT_EQ(*item.Message->Contacts, block({std::string("J\0o\0s\0\xE9\0", 8)}));

    // Offsets that do not fit leave the block as stored; the writers refuse it.
    Bytes broken = U32(2);
    test::PutU32(broken, 12);
    test::PutU32(broken, 40);
    broken.push_back('x');
    PropertyValue bad = Value(0x853A, 0x101E, broken);
    bad.Named = true;
    EXPECT_EQ(*Map({bad}).Message->Contacts, broken);
}

}  // namespace
}  // namespace pelmora
