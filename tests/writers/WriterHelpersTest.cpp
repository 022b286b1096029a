// The writers' small routines: dates and the filter's days under pinned time zones, text lists,
// the conversation index, charsets, mail-ID matching and the split of long display texts.
#include <gtest/gtest.h>
#include <iconv.h>

#include "platform/CodePage.h"
#include "state/MailIdText.h"
#include "state/MainFrame.h"
#include "writers/HtmlCharset.h"
#include "writers/MessageSteps.h"
#include "writers/TextList.h"
#include "writers/WriterDates.h"
#include "writers/WriterTestSupport.h"

namespace pelmora {
namespace {

using test::LocalFileTime;
using test::LocalUnix;
using test::PinnedZone;
using test::UtcFileTime;

TEST(WriterDates, UnixTimeRoundsDownAcrossTheEpoch) {
    EXPECT_EQ(FileTimeToUnixTime(116444736000000000ULL), 0);
    EXPECT_EQ(FileTimeToUnixTime(116444736000000000ULL + 9'999'999), 0);
    EXPECT_EQ(FileTimeToUnixTime(116444736000000000ULL - 1), -1);
    EXPECT_EQ(FileTimeToUnixTime(0), -11'644'473'600LL);
    EXPECT_EQ(FileTimeToUnixTime(test::UtcFileTime(2040, 1, 1)), 2208988800LL);
}

TEST(WriterDates, PropertyDatesAreUtcInstantsOfAnyYearButNoDate) {
    PinnedZone zone("America/New_York");  // must not matter
    struct Case {
        uint64_t FileTime;
        double Days;  // since 1899-12-30 UTC
    } cases[] = {
        {UtcFileTime(1965, 3, 4, 12, 0, 0), 23805.5},
        {UtcFileTime(1970, 1, 1), 25569.0},
        {UtcFileTime(2040, 6, 1, 6, 0, 0), 51288.25},
        {UtcFileTime(1601, 1, 1), -109205.0},
    };
    for (const Case& c : cases) {
        auto date = PropertyDate(c.FileTime);
        ASSERT_TRUE(date);
        EXPECT_TRUE(date->Utc);
        EXPECT_DOUBLE_EQ(date->Days, c.Days);
    }
    EXPECT_FALSE(PropertyDate(std::nullopt));
    EXPECT_FALSE(PropertyDate(kNoDateFileTime));
    EXPECT_EQ(kNoDateFileTime, UtcFileTime(4501, 1, 1));
}

// The filter compares local days: a range from day D to day D keeps 00:00 and 23:59:59 of D and
// drops 00:00 of D + 1, east and west of UTC and on the days the clocks change.
TEST(WriterDates, FilterDaysAreLocalMidnightsInBothZonesAndOnClockChanges) {
    struct Case {
        const char* Zone;
        int Year, Month, Day;
    } cases[] = {
        {"Asia/Tokyo", 2024, 5, 10},       {"America/Los_Angeles", 2024, 5, 10},
        {"Europe/Berlin", 2024, 3, 31},     // 23 hours
        {"Europe/Berlin", 2024, 10, 27},    // 25 hours
        {"America/New_York", 2024, 3, 10},  // 23 hours
        {"America/New_York", 1965, 7, 1},   // before 1970
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Zone) + " " + std::to_string(c.Year) + "-" +
                     std::to_string(c.Month) + "-" + std::to_string(c.Day));
        PinnedZone zone(c.Zone);
        const int64_t midnight = LocalUnix(c.Year, c.Month, c.Day);
        EXPECT_EQ(FilterDate(LocalFileTime(c.Year, c.Month, c.Day)), midnight);
        EXPECT_EQ(FilterDate(LocalFileTime(c.Year, c.Month, c.Day, 23, 59, 59)), midnight);
        EXPECT_EQ(FilterDate(LocalFileTime(c.Year, c.Month, c.Day, 12, 0, 0)), midnight);
        EXPECT_GT(*FilterDate(LocalFileTime(c.Year, c.Month, c.Day + 1)), midnight);
    }
    EXPECT_FALSE(FilterDate(std::nullopt));
    EXPECT_FALSE(FilterDate(kNoDateFileTime));
}

TEST(WriterDates, ConversationIndexGivesTheTopFortyBitsOfItsTime) {
    const uint64_t time = UtcFileTime(2023, 8, 1, 10, 20, 30);
    std::vector<uint8_t> index(22, 0xAB);
    index[0] = 1;
    for (int i = 0; i < 5; ++i) index[1 + i] = uint8_t(time >> (56 - 8 * i));
    EXPECT_EQ(ConversationIndexTime(index), time & ~((1ULL << 24) - 1));
    // A time that is not a FILETIME at offset 0: the old reading gave a nonsense date.
    EXPECT_NE(ConversationIndexTime(index), std::optional<uint64_t>(0xABABABABABAB0101ULL));

    auto shorter = index;
    shorter.resize(21);
    auto otherHeader = index;
    otherHeader[0] = 0;
    EXPECT_FALSE(ConversationIndexTime(shorter));
    EXPECT_FALSE(ConversationIndexTime(otherHeader));
    EXPECT_FALSE(ConversationIndexTime(std::nullopt));
}

// The source's marker goes with the subject only where its length fits the text; otherwise the
// bare text goes, and the store derives a prefix as for a subject stored without one.
TEST(SubjectAsStored, TheSourcesMarkerWhereItsLengthFitsTheText) {
    struct Case {
        int32_t marker, prefix;
        const char* text;
        std::string expected;
    } cases[] = {
        {1, 5, "RE: FW: x", std::string("\x01\x05") + "RE: FW: x"},
        {1, 1, "Fwd: plain", std::string("\x01\x01") + "Fwd: plain"},
        {1, 4, "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E",
         "\x01\x04\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E"},
        {1, 5, "AB:", "AB:"},         // longer than the text
        {1, 0, "RE: x", "RE: x"},     // no length
        {1, 0x80, "RE: x", "RE: x"},  // more than one character below 0x80 holds
        {0, 0, "RE: x", "RE: x"},     // no marker
    };
    for (const Case& c : cases) {
        const ItemSubject subject{c.marker, c.prefix, std::string(c.text)};
        EXPECT_EQ(SubjectAsStored(subject), c.expected) << c.text << " " << c.prefix;
    }
}

TEST(TextList, ValuesInsideTheBlockBelowTheLimit) {
    const auto block = test::TextListBlock({u"alpha", u"", u"\u65e5\u672c"});
    const auto values = ReadTextList(block, uint32_t(block.size()), 20);
    ASSERT_TRUE(values);
    EXPECT_EQ(*values, (std::vector<std::string>{"alpha", "", "\xe6\x97\xa5\xe6\x9c\xac"}));

    auto put = [](std::vector<uint8_t> bytes, size_t at, uint32_t value) {
        for (int i = 0; i < 4; ++i) bytes[at + i] = uint8_t(value >> (8 * i));
        return bytes;
    };
    struct Case {
        const char* Name;
        std::vector<uint8_t> Block;
        uint32_t Size;
        size_t Limit;
        bool Read;
    } cases[] = {
        {"limit reached", block, uint32_t(block.size()), 3, false},
        {"below the limit", block, uint32_t(block.size()), 4, true},
        {"count zero", put(block, 0, 0), uint32_t(block.size()), 20, false},
        {"offsets beyond the block", put(block, 0, 1000), uint32_t(block.size()), 2000, false},
        {"value inside the offsets", put(block, 4, 8), uint32_t(block.size()), 20, false},
        {"start after end", put(block, 8, 30), uint32_t(block.size()), 20, false},
        {"end beyond the size", put(block, 12, 200), uint32_t(block.size()), 20, false},
        {"recorded size larger than held", block, uint32_t(block.size() + 100), 20, true},
        {"too short", {1, 0, 0}, 3, 20, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReadTextList(c.Block, c.Size, c.Limit).has_value(), c.Read) << c.Name;
    }
    EXPECT_FALSE(ReadTextList(std::nullopt, 10, 20));
}

TEST(CharsetToCodePage, TableOrderAndMendedNames) {
    struct Case {
        const char* Name;
        int32_t CodePage;
    } cases[] = {
        {"ISO-8859-15", 28605}, {"iso-8859-1", 28591}, {"\"utf-8\"", 65001},
        {"iso-8859-8-i", 1255}, {"iso-8859-8", 28598}, {"iso-8859-13", 28603},
        {"windows-1255", 1255}, {"GB18030", 54936},    {"Shift_JIS", 932},
        {"x-unknown", 65001},   {"hz-gb-2312", 52936}, {"gb2312", 936},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CMainFrame::CharsetToCodePage(c.Name), c.CodePage) << c.Name;
}

// Every code page the table gives opens in iconv, so that an HTML body in it can be read, but
// HZ (hz-gb-2312): the C library's iconv has no converter for it. The body is stored as it came
// either way; only a reader of the store would need the converter.
TEST(CharsetToCodePage, EveryCodePageOfTheTableConvertsWithIconvButHz) {
    std::vector<std::string> unconvertible;
    for (const CharsetName& known : KnownCharsetNames()) {
        iconv_t cd = iconv_open("UTF-8", IconvNameOfCodePage(uint32_t(known.CodePage)).c_str());
        if (cd == reinterpret_cast<iconv_t>(-1)) {
            unconvertible.push_back(std::string(known.Pattern));
        } else {
            iconv_close(cd);
        }
    }
    EXPECT_EQ(unconvertible, std::vector<std::string>{"hz-gb-2312"});
}

TEST(HtmlCodePage, FoundBetweenCharsetAndTheNextBracket) {
    auto of = [](std::string html) {
        return HtmlCodePage(std::span(reinterpret_cast<const uint8_t*>(html.data()), html.size()));
    };
    EXPECT_EQ(of("<meta http-equiv=Content-Type content=\"text/html; charset=iso-8859-1\">"),
              28591);
    EXPECT_EQ(of("<META CONTENT='text/html; CHARSET=Shift_JIS'>"), 932);
    EXPECT_EQ(of("<meta charset= >"), 65001);
    EXPECT_EQ(of("<p>no declaration</p>"), 65001);
    EXPECT_EQ(of("charset=koi8-r without a bracket"), 65001);
}

// HTML stored as text is written back as bytes of a code page: what the page holds as its own
// bytes, what it lacks as character references, never a character lost or replaced.
TEST(EncodeHtml, OwnBytesWhereThePageHoldsThemReferencesWhereNot) {
    CodePageConverter converter;
    const std::string cafe = "Caf\xC3\xA9 \xE2\x82\xAC";   // Café €
    const std::string nihon = "\xE6\x97\xA5\xE6\x9C\xAC";  // 日本
    const std::string emoji = "\xF0\x9F\x98\x80";          // U+1F600
    struct Case {
        std::string Html;
        uint32_t CodePage;
        std::optional<std::string> Bytes;
    } cases[] = {
        {"<b>" + cafe + "</b>", 1252, "<b>Caf\xE9 \x80</b>"},
        {cafe + nihon, 1252, "Caf\xE9 \x80&#26085;&#26412;"},
        {"a" + emoji + "b", 28591, "a&#128512;b"},
        {nihon, 932, "\x93\xFA\x96\x7B"},
        {nihon + " " + cafe, 932, "\x93\xFA\x96\x7B Caf&#233; &#8364;"},
        {cafe, 1200, std::string("C\0a\0f\0\xE9\0 \0\xAC\x20", 12)},
        {cafe, 4242, std::nullopt},  // a page iconv does not know
    };
    for (const Case& c : cases) {
        const auto bytes = EncodeHtml(c.Html, c.CodePage, converter);
        ASSERT_EQ(bytes.has_value(), c.Bytes.has_value()) << c.CodePage << " " << c.Html;
        if (bytes) {
            EXPECT_EQ(std::string(bytes->begin(), bytes->end()), *c.Bytes) << c.Html;
        }
    }
    // The strict encoder underneath: a character the page lacks, or text that is not UTF-8,
    // gives nothing rather than a replacement.
    EXPECT_FALSE(converter.FromUtf8(nihon, 1252));
    EXPECT_FALSE(converter.FromUtf8("\xC3", 1252));
    EXPECT_EQ(converter.FromUtf8("", 1252), std::vector<uint8_t>{});
}

TEST(DeclaredHtmlCodePage, NothingWithoutADeclaration) {
    auto of = [](std::string html) {
        return DeclaredHtmlCodePage(
            std::span(reinterpret_cast<const uint8_t*>(html.data()), html.size()));
    };
    EXPECT_EQ(of("<meta charset=windows-1252>"), 1252);
    EXPECT_EQ(of("<meta charset=utf-8>"), 65001);
    EXPECT_EQ(of("<meta charset=made-up>"), 65001);
    EXPECT_EQ(of("<p>no declaration</p>"), std::nullopt);
    EXPECT_EQ(of("<meta charset= >"), std::nullopt);
    // The word in any letter case, anywhere; the first one counts.
    EXPECT_EQ(of("CharSet=koi8-r>"), 20866);
    EXPECT_EQ(of("<p a=1>charse charset=big5>charset=utf-8>"), 950);
    EXPECT_EQ(of("<meta charset=windows-1252"), std::nullopt);  // no '>' after it
    EXPECT_EQ(of("<p>all text, then charset="), std::nullopt);
    // A byte that matches '=' only with the case bit set.
    EXPECT_EQ(of("<meta charset\x1D"
                 "big5>"),
              std::nullopt);
}

TEST(MailIdMatching, EntriesAreCutAndFoldedAsTheScanCollectsThem) {
    HeadlessUiPort ui;
    CMainFrame frame(ui);
    frame.Job.SelectedMailIds = {"bob@example.com", "carol <carol@x.org>", "dave@x.org"};
    struct Case {
        const char* Text;
        bool Matches;
    } cases[] = {
        {"alice@example.com;  BOB@Example.COM ", true},
        {"alice@example.com;", false},
        {";bob@example.com", true},  // an empty entry is passed over, as the scan does
        {"a@x;;dave@x.org", true},
        {"Carol <Carol@X.org>", true},
        {"carol@x.org", false},
        {"", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(frame.MatchesSelectedMailIds(c.Text), c.Matches) << c.Text;
        // Whatever matches was collected from the same text by the scan.
        frame.Scan.ScannedMailIds.clear();
        frame.CollectMailIds(c.Text);
        bool collected = false;
        for (const auto& id : frame.Job.SelectedMailIds)
            collected |= frame.Scan.ScannedMailIds.count(id) > 0;
        EXPECT_EQ(collected, c.Matches) << c.Text;
    }
    frame.Run.StopRequested = true;
    EXPECT_FALSE(frame.MatchesSelectedMailIds("bob@example.com"));
}

TEST(SplitRecipientString, OneRecordPerNamedEntry) {
    PstSplitEngine engine;
    engine.SplitRecipientString("Ann Smith; bob@x.org;;  ;Carl;", RecipientKind::Cc);
    ASSERT_EQ(engine.Item.Recipients.size(), 3u);
    EXPECT_EQ(engine.Item.Recipients[0].Name, "Ann Smith");
    EXPECT_EQ(engine.Item.Recipients[0].AddressType, "EX");
    EXPECT_EQ(engine.Item.Recipients[0].Address, "");
    EXPECT_EQ(engine.Item.Recipients[1].Name, "bob@x.org");
    EXPECT_EQ(engine.Item.Recipients[1].Address, "bob@x.org");
    EXPECT_EQ(engine.Item.Recipients[1].AddressType, "SMTP");
    EXPECT_EQ(engine.Item.Recipients[2].Name, "Carl");
    for (const auto& record : engine.Item.Recipients) EXPECT_EQ(record.Kind, RecipientKind::Cc);

    // A name far longer than a display text may be is still one record, and those after it too.
    engine.Item.Recipients.clear();
    engine.SplitRecipientString(std::string(3000, 'n') + ";last@x.org", RecipientKind::To);
    ASSERT_EQ(engine.Item.Recipients.size(), 2u);
    EXPECT_EQ(engine.Item.Recipients[1].Name, "last@x.org");
}

}  // namespace
}  // namespace pelmora
