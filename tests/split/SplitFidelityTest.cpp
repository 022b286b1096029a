// Whole splits run by pelmora-harness as the program runs them, each output read back by
// pffexport and compared with its source field by field: every item keeps its recipients, its
// attachments and its embedded messages at their depth, and every value but the few listed in
// kMayDiffer and, for a few sample files, the fields kFieldsStillDiffer names.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <future>
#include <iostream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>

#include "platform/CodePage.h"
#include "pststore/ReaderOutputs.h"
#include "pststore/TestPstDescription.h"
#include "support/ExportWalk.h"
#include "support/Fixtures.h"
#include "support/HarnessSplit.h"

namespace pelmora {
namespace {

namespace fs = std::filesystem;
using pststore::test::ItemValue;
using pststore::test::ParseItemValueSets;
using pststore::test::ReadFile;

// Values the store makes for every new item or the writers build on purpose: ids, keys and
// sizes of the new file, change tracking, the code pages it stores texts in, the sender texts
// and their address type (the writers name the sender with its address, typed "SMTP" where the
// source's type is short or missing), and the conversation topic (the store keeps the subject).
const std::set<std::string> kMayDiffer = {
    "ff9",
    "fff",
    "300b",
    "ff6",
    "ff8",
    "e08",
    "e20",
    "67f2",
    "67f3",
    "65e2",
    "65e3",
    "e27",
    "e38",
    "e3f",
    "e40",
    "e2f",
    "e79",
    "ffa",
    "ffe",
    "ffb",
    "e34",
    "e0f",
    "3ff1",
    "3ffd",
    "3fde",
    "e62",
    "42",
    "c1a",
    "64",
    "c1e",
    "70",
    "71",
    // The store numbers the recipient rows of the new item, derives the display texts To, Cc
    // and Bcc from them on save, and keeps the message status of its own folder's table.
    "3000",
    "e02",
    "e03",
    "e04",
    "e17",
};
// The times an attachment or a recipient row was created and changed are the new file's; an
// item, an embedded one too, keeps its own.
const std::set<std::string> kMayDifferOnParts = {"3007", "3008"};

// One item as flat fields: its own values by key ("37"), its recipient rows ("R0.3001", sorted
// by name and kind), its attachments ("A0.3707", in their order) and the fields of the message
// an attachment embeds ("A0/37", "A0/A1/R0.3003", ...). A value is its type and its bytes.
using Fields = std::map<std::string, std::string>;
// The field that holds an item's structure (StructureOf).
constexpr const char* kStructure = "structure";

// An 8-bit text reads as its UTF-16 form, as the output (always Unicode) holds it: decoded
// with the item's code page (its PR_MESSAGE_CODEPAGE, else the file's) from the stored bytes
// pffexport shows; a list of them the same way, value by value, and a list of UTF-16 texts as
// its values, so that both read alike.
std::string ValueText(const ItemValue& value, uint32_t codePage) {
    constexpr uint32_t kString8 = 0x1E, kUnicode = 0x1F, kMultiString8 = 0x101E, kSysTime = 0x40;
    static CodePageConverter converter;
    auto wide = [codePage](std::string_view bytes) {
        while (!bytes.empty() && bytes.back() == '\0') bytes.remove_suffix(1);
        const auto utf16 = Utf8ToUtf16Le(converter.ToUtf8(
            std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), codePage));
        return std::string(utf16.begin(), utf16.end());
    };
    if (value.Type == kString8) return std::to_string(kUnicode) + ":" + wide(value.Bytes);
    if (value.Type == kSysTime && value.Bytes.size() == 8) {
        // Times agree to the 100 ns, fractions of a second included.
        uint64_t ticks = 0;
        for (int k = 7; k >= 0; --k) ticks = ticks << 8 | uint8_t(value.Bytes[k]);
        return std::to_string(kSysTime) + ":" + std::to_string(ticks);
    }
    constexpr uint32_t kMultiUnicode = kUnicode | 0x1000;
    if ((value.Type != kMultiString8 && value.Type != kMultiUnicode) || value.Bytes.size() < 4)
        return std::to_string(value.Type) + ":" + value.Bytes;
    // A count, the values' offsets, then the values.
    auto at = [&value](size_t offset) {
        uint32_t number = 0;
        for (int k = 3; k >= 0; --k) number = number << 8 | uint8_t(value.Bytes[offset + k]);
        return size_t(number);
    };
    const size_t count = at(0);
    std::string texts = std::to_string(kMultiUnicode) + ":";
    for (size_t i = 0; i < count && 8 + 4 * i <= value.Bytes.size(); ++i) {
        const size_t start = at(4 + 4 * i);
        const size_t end = i + 1 < count ? at(8 + 4 * i) : value.Bytes.size();
        if (start > end || end > value.Bytes.size()) break;
        const std::string_view text = std::string_view(value.Bytes).substr(start, end - start);
        texts += (value.Type == kMultiUnicode ? std::string(text) : wide(text)) + '\n';
    }
    return texts;
}

uint32_t CodePageOf(const std::map<std::string, ItemValue>& values, uint32_t fileCodePage,
                    const char* key = "3ffd") {
    const auto found = values.find(key);
    if (found == values.end() || found->second.Bytes.size() < 4) return fileCodePage;
    uint32_t codePage = 0;
    for (int k = 3; k >= 0; --k) codePage = codePage << 8 | uint8_t(found->second.Bytes[k]);
    return codePage;
}

// The HTML body as the text a reader shows: stored as bytes (PR_HTML, read in the item's
// internet code page) or as text (PR_BODY_HTML), which the writers put as bytes on purpose,
// with its decimal character references resolved (the writers use them for characters the
// code page of such bytes lacks).
std::string HtmlText(const std::map<std::string, ItemValue>& values, uint32_t codePage) {
    constexpr uint32_t kBinary = 0x102, kCodePageUtf8 = 65001;
    ItemValue html = values.at("1013");
    if (html.Type == kBinary) {
        html.Type = 0x1E;
        codePage = CodePageOf(values, kCodePageUtf8, "3fde");
    }
    const std::string text = ValueText(html, codePage);
    const size_t colon = text.find(':') + 1;
    const std::string utf8 = Utf16LeToUtf8(
        std::span(reinterpret_cast<const uint8_t*>(text.data()) + colon, text.size() - colon));
    static const std::regex kReference("&#([0-9]{1,7});");
    std::string resolved;
    auto from = utf8.cbegin();
    for (std::sregex_iterator at(utf8.begin(), utf8.end(), kReference), end; at != end; ++at) {
        resolved.append(from, (*at)[0].first);
        const uint32_t scalar = uint32_t(std::stoul((*at)[1].str()));
        const uint16_t units[2] = {uint16_t(0xD800 + ((scalar - 0x10000) >> 10)),
                                   uint16_t(0xDC00 + ((scalar - 0x10000) & 0x3FF))};
        const uint16_t single = uint16_t(scalar);
        resolved += scalar < 0x10000
                        ? Utf16LeToUtf8(std::span(reinterpret_cast<const uint8_t*>(&single), 2))
                        : Utf16LeToUtf8(std::span(reinterpret_cast<const uint8_t*>(units), 4));
        from = (*at)[0].second;
    }
    resolved.append(from, utf8.cend());
    const auto wide = Utf8ToUtf16Le(resolved);
    return text.substr(0, colon) + std::string(wide.begin(), wide.end());
}

std::string SortKey(const std::map<std::string, ItemValue>& set,
                    std::initializer_list<const char*> keys) {
    std::string key;
    for (const char* name : keys) {
        const auto found = set.find(name);
        key += (found == set.end() ? std::string() : found->second.Bytes) + '\0';
    }
    return key;
}

Fields ItemFields(const fs::path& item, uint32_t fileCodePage) {
    Fields fields;
    auto own = ParseItemValueSets(ReadFile(item / "ItemValues.txt"));
    const uint32_t codePage = own.empty() ? fileCodePage : CodePageOf(own.front(), fileCodePage);
    if (!own.empty()) {
        for (const auto& [key, value] : own.front()) fields[key] = ValueText(value, codePage);
        if (own.front().contains("1013")) fields["1013"] = HtmlText(own.front(), codePage);
    }
    auto recipients = ParseItemValueSets(ReadFile(item / "RecipientsItemValues.txt"));
    std::ranges::sort(recipients, {}, [](const auto& row) {
        return SortKey(row, {"3001", "c15"});
    });
    for (size_t i = 0; i < recipients.size(); ++i) {
        for (const auto& [key, value] : recipients[i])
            fields["R" + std::to_string(i) + "." + key] = ValueText(value, codePage);
    }
    // pffexport numbers attachments by position, which the copy keeps; an embedded message is
    // exported below its attachment's numbered folder.
    const fs::path folder = item / "Attachments";
    const auto rows = ParseItemValueSets(ReadFile(folder / "ItemValues.txt"));
    for (size_t i = 0; i < rows.size(); ++i) {
        const std::string at = "A" + std::to_string(i);
        for (const auto& [key, value] : rows[i])
            fields[at + "." + key] = ValueText(value, codePage);
        char name[32];
        std::snprintf(name, sizeof name, "Attachment%05zu", i + 1);
        std::error_code error;
        for (const auto& embedded : fs::directory_iterator(folder / name, error)) {
            if (!embedded.is_directory()) continue;
            for (const auto& [key, value] : ItemFields(embedded.path(), fileCodePage))
                fields[at + "/" + key] = value;
        }
    }
    return fields;
}

// The structure of an item in one text: its recipient rows (name, address, type, kind) and its
// attachments (method, and the structure of an embedded message), each list sorted, so that
// the order of rows and their names do not matter.
std::string StructureOf(const fs::path& item, uint32_t fileCodePage) {
    std::vector<std::string> parts;
    const auto own = ParseItemValueSets(ReadFile(item / "ItemValues.txt"));
    const uint32_t codePage = own.empty() ? fileCodePage : CodePageOf(own.front(), fileCodePage);
    for (const auto& row : ParseItemValueSets(ReadFile(item / "RecipientsItemValues.txt"))) {
        std::string part = "R";
        for (const char* key : {"3001", "3003", "3002", "c15"}) {
            const auto found = row.find(key);
            part +=
                "|" + (found == row.end() ? std::string("-") : ValueText(found->second, codePage));
        }
        parts.push_back(part);
    }
    const fs::path folder = item / "Attachments";
    const auto rows = ParseItemValueSets(ReadFile(folder / "ItemValues.txt"));
    for (size_t i = 0; i < rows.size(); ++i) {
        const auto method = rows[i].find("3705");
        std::string part =
            "A" + (method == rows[i].end() ? "-" : ValueText(method->second, codePage));
        char name[32];
        std::snprintf(name, sizeof name, "Attachment%05zu", i + 1);
        std::error_code error;
        for (const auto& embedded : fs::directory_iterator(folder / name, error)) {
            if (embedded.is_directory())
                part += "{" + StructureOf(embedded.path(), fileCodePage) + "}";
        }
        parts.push_back(part);
    }
    std::ranges::sort(parts);
    std::string text;
    for (const std::string& part : parts) text += part + ";";
    return text;
}

// The subject's text, by which items are paired: an empty subject and none are alike, and so
// are a subject stored with the marker of its prefix's length (U+0001 and the length) and one
// stored without it; the comparison of the fields tells them apart.
std::string SubjectKey(const Fields& fields) {
    const auto subject = fields.find("37");
    if (subject == fields.end()) return {};
    std::string text = subject->second.substr(subject->second.find(':') + 1);
    if (text.size() >= 4 && text.starts_with(std::string("\x01\0", 2))) text.erase(0, 4);
    return text;
}

// An item by its folder below the store's top (each file names its top in its own language),
// its kind (the export folder's name without its number) and its subject.
using ItemKey = std::tuple<std::string, std::string, std::string>;
using ExportedItems = std::map<ItemKey, std::vector<Fields>>;

// Exports every item of `pst` below `target`.export; pffexport's status.
int ExportFile(const fs::path& pst, const fs::path& target, uint32_t fileCodePage) {
    // The folder names pffexport shows are read in the file's code page too.
    return test::RunCommand("pffexport -q -d -f all -c windows-" + std::to_string(fileCodePage) +
                            " -t " + test::ShellQuote(target.string()) + " " +
                            test::ShellQuote(pst.string()) + " >/dev/null 2>&1");
}

// The last key of a field ("A0/R1.3001" -> "3001").
std::string LastKey(const std::string& field) {
    const std::size_t at = field.find_last_of("./");
    return at == std::string::npos ? field : field.substr(at + 1);
}

// Whether a field is one the copy may change: a value the store makes, or the times of an
// attachment or a recipient row (a field whose last key follows a ".").
bool MayDiffer(const std::string& field) {
    const std::string key = LastKey(field);
    if (kMayDiffer.contains(key)) return true;
    const std::size_t at = field.find_last_of("./");
    return at != std::string::npos && field[at] == '.' && kMayDifferOnParts.contains(key);
}

// The fields that must come through: items of one folder, kind and subject are paired in
// their order, so that order leaves out what may differ (a copy of a mail must not swap
// partners with another because their times or ids sort otherwise).
Fields Kept(const Fields& fields) {
    Fields kept;
    for (const auto& [field, value] : fields)
        if (!MayDiffer(field)) kept.emplace(field, value);
    return kept;
}

ExportedItems ReadExport(const fs::path& target, uint32_t fileCodePage) {
    static const std::regex kItemFolder("([A-Za-z]+)[0-9]{5}");
    ExportedItems items;
    test::ForEachExportedItem(
        target.string() + ".export", kItemFolder,
        [&](const fs::path& item, const std::string& below, const std::string& kind) {
            Fields fields = ItemFields(item, fileCodePage);
            fields[kStructure] = StructureOf(item, fileCodePage);
            items[{below, kind, SubjectKey(fields)}].push_back(std::move(fields));
        });
    // Items of one folder, kind and subject in a stable order of their own.
    for (auto& [key, list] : items) {
        if (list.size() < 2) continue;
        std::vector<std::pair<Fields, Fields>> keyed;
        for (Fields& fields : list) keyed.emplace_back(Kept(fields), std::move(fields));
        std::ranges::sort(keyed);
        list.clear();
        for (auto& [order, fields] : keyed) list.push_back(std::move(fields));
    }
    return items;
}

// A value in hex, from `from` on, at most 48 bytes of it.
std::string Shown(const std::string& value, size_t from = 0) {
    std::string text = from > 0 ? "@" + std::to_string(from) + ":" : "";
    for (unsigned char c : value.substr(std::min(from, value.size()), 48)) {
        char hex[4];
        std::snprintf(hex, sizeof hex, "%02x", c);
        text += hex;
    }
    return text;
}

// Every difference between the source's items and the output's, one line each. The output may hold
// more items than pffexport shows of the source (the split also recovers deleted items the file
// still holds).
std::vector<std::string> Differences(const ExportedItems& source, const ExportedItems& output) {
    std::vector<std::string> differences;
    for (const auto& [key, items] : source) {
        const std::string name =
            std::get<0>(key) + " " + std::get<1>(key) + " " + Shown(std::get<2>(key));
        const auto copied = output.find(key);
        const size_t copies = copied == output.end() ? 0 : copied->second.size();
        if (copies < items.size()) {
            differences.push_back(name + ": " + std::to_string(items.size()) + " in the source, " +
                                  std::to_string(copies) + " in the output");
            continue;
        }
        for (size_t i = 0; i < items.size(); ++i) {
            const Fields& before = items[i];
            const Fields& after = copied->second[i];
            std::set<std::string> fields;
            for (const auto& [field, value] : before) fields.insert(field);
            for (const auto& [field, value] : after) fields.insert(field);
            for (const std::string& field : fields) {
                if (MayDiffer(field)) continue;
                const auto a = before.find(field);
                const auto b = after.find(field);
                if (a != before.end() && b != after.end() && a->second == b->second) continue;
                if (a == before.end() && b == after.end()) continue;
                // Whole values are compared; a long one is shown from where it first differs.
                size_t from = 0;
                if (a != before.end() && b != after.end()) {
                    from =
                        size_t(std::ranges::mismatch(a->second, b->second).in1 - a->second.begin());
                    from -= std::min<size_t>(from, 8);
                }
                const std::string was = a == before.end() ? "(none)" : Shown(a->second, from);
                const std::string is = b == after.end() ? "(none)" : Shown(b->second, from);
                differences.push_back(name + " " + field + ": " + was + " -> " + is);
            }
        }
    }
    return differences;
}

// Splits a source by size into one output as the window does, and compares the two. The 8-bit
// texts of items that name no code page are read in `fileCodePage`, as the user sets it.
std::vector<std::string> SplitAndCompare(const fs::path& source, const fs::path& scratch,
                                         uint32_t fileCodePage = kDefaultLegacyCodePage) {
    const fs::path destination = scratch / "out";
    fs::create_directories(destination);
    // The source is exported while it is split and its output exported: pffexport takes most
    // of the time.
    auto sourceExport =
        std::async(std::launch::async, ExportFile, source, scratch / "source", fileCodePage);
    std::string log;
    // In a zone west of UTC, so that a date moved by the zone shows. The generated source's task
    // dates are wall-clock times there (stored as if UTC), its common start and end their
    // instants (daylight time, UTC-4).
    const int status = test::RunCommand("TZ=America/New_York " + std::string(PELMORA_HARNESS_PATH) +
                                            " split " + test::ShellQuote(source.string()) +
                                            " --dest " + test::ShellQuote(destination.string()) +
                                            " --by size --size-bytes 100000000000 --code-page " +
                                            std::to_string(fileCodePage) + " 2>/dev/null",
                                        &log);
    EXPECT_EQ(status, 0) << log;
    std::vector<fs::path> outputs;
    for (const auto& entry : fs::directory_iterator(destination)) outputs.push_back(entry.path());
    if (outputs.size() == 1) {
        EXPECT_EQ(ExportFile(outputs.front(), scratch / "output", fileCodePage), 0)
            << outputs.front();
    }
    EXPECT_EQ(sourceExport.get(), 0) << source;
    if (outputs.size() != 1) return {"outputs: " + std::to_string(outputs.size())};
    const ExportedItems sourceItems = ReadExport(scratch / "source", fileCodePage);
    // A source pffexport shows no item of compares nothing: a split that wrote nothing passes.
    if (sourceItems.empty()) return {"outputs: pffexport shows no item of the source"};
    return Differences(sourceItems, ReadExport(scratch / "output", fileCodePage));
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

class GeneratedFidelity : public ::testing::TestWithParam<const char*> {};

// A source of either layout with every kind and every structure: a mail with two attached
// mails beside a file, a mail in a mail in a mail, a recurring meeting with an attached
// exception, a time zone and attendees of each kind, a single appointment that is free, with
// its reminder, categories on every kind, an assigned task and a distribution list. The single
// appointment, the contact, the list, the task and the journal entry each hold a file and then
// an attached mail, which every kind's writer attaches in the source's order.
TEST_P(GeneratedFidelity, EveryFieldOfEveryItemSurvivesTheSplit) {
    const fs::path scratch = test::MakeScratchDir("pelmora-fidelity");
    std::ifstream in(std::string(PELMORA_SPLIT_TEST_DIR) + "/data/every-structure.test-pst.json");
    nlohmann::json description = nlohmann::json::parse(in);
    description["layout"] = GetParam();
    const fs::path source = scratch / "every structure.pst";
    const auto status = pststore::test_pst::WritePstFromDescription(description, source.string());
    ASSERT_TRUE(status) << status.Message();
    const auto differences = SplitAndCompare(source, scratch);
    EXPECT_TRUE(differences.empty()) << Joined(differences);
    std::error_code error;
    fs::remove_all(scratch, error);
}

INSTANTIATE_TEST_SUITE_P(Layouts, GeneratedFidelity, ::testing::Values("unicode", "ansi"));

class FixtureFidelity : public ::testing::TestWithParam<std::string> {};

// The fields of the sample files that still differ, by file: each names the keys (a tag in hex,
// or the name pffexport gives a named property) allowed to differ there and why; every other
// field of those files must come through, and every file is held to its structure: every item
// keeps its recipients, its attachments and embedded messages at their depth.
struct AllowedDifference {
    std::set<std::string> keys;
    const char* reason;
};
const std::map<std::string, std::vector<AllowedDifference>> kFieldsStillDiffer = {
    {"contacts.pst",
     {{{"Company", "DAV:abstract"}, "a contact gains its company name and a named abstract"}}},
    {"contacts97-2002.pst",
     {{{"Company", "DAV:abstract"}, "a contact gains its company name and a named abstract"}}},
    {"gopst-32-bit.pst",
     {{{"6662"},
       "pffexport shows a zero where the source's attendee rows hold no value; the "
       "copy stores none"}}},
    {"javalibpst-dist-list.pst",
     {{{"804c", "8054", "8055"}, "list members (the list writer writes one-offs)"},
      {{"60", "61", "8223", "8231", "8503"}, "appointment values derived on save"}}},
    {"javalibpst-passworded.pst",
     {{{"804c", "8054", "8055"}, "list members (the list writer writes one-offs)"}}},
    {"pstreader-hughbe_Outlook.pst",
     {{{"804c", "8054", "8055"}, "list members (the list writer writes one-offs)"},
      {{"60", "61"}, "appointment values derived on save"}}},
    {"processpst-four_nesting_levels.pst",
     {{{"3905", "5fff"},
       "pffexport shows a zero where the source's recipient row holds no value (its "
       "existence bit is clear); the copy stores none"},
      {{"37"},
       "its subjects were stored without the marker of their prefix's length, which the copy "
       "stores as the mail program stores every subject"}}},
    {"gopst-support.pst",
     {{{"3905", "5fe5"},
       "pffexport shows a zero and an empty text where the source's recipient row holds no "
       "value (their existence bits are clear); the copy stores none"},
      {{"37"},
       "its subjects were stored without the marker of their prefix's length, which the copy "
       "stores as the mail program stores every subject"},
      {{"ff7"},
       "the access level is the store's answer to whoever opens the item: the mail program's own "
       "files store none, nor does the copy"}}},
    {"attachAndInline.pst", {{{"8514"}, "a mail with inline parts gains 0x8514"}}},
    {"pst2john-2003_high-encryption_quickquick.pst",
     {{{"3704"}, "attachment rows without the file name their objects hold"},
      {{"8514"}, "a mail with attachments gains 0x8514"}}},
    {"pst2john-2003_no-encryption_quickquick.pst",
     {{{"3704"}, "attachment rows without the file name their objects hold"},
      {{"8514"}, "a mail with attachments gains 0x8514"}}},
    {"pstreader-2003_compressable-encryption_quickbrownfox.pst",
     {{{"3704"}, "attachment rows without the file name their objects hold"},
      {{"8514"}, "a mail with attachments gains 0x8514"}}},
};

// The key a difference line names ("... A0/R1.3001: was -> is" -> "3001").
std::string DifferingKey(const std::string& line) {
    const std::size_t colon = line.rfind(": ");
    const std::size_t space = line.rfind(' ', colon == std::string::npos ? 0 : colon);
    if (colon == std::string::npos || space == std::string::npos) return {};
    return LastKey(line.substr(space + 1, colon - space - 1));
}

// The two Japanese files name no code page in their items: they are read as Shift-JIS.
const std::map<std::string, uint32_t> kFileCodePages = {
    {"contacts97-2002.pst", 932},
    {"nonUnicodeCP932.pst", 932},
};

TEST_P(FixtureFidelity, EveryItemSurvivesTheSplit) {
    const fs::path source = test::Fixture(GetParam());
    const fs::path scratch = test::MakeScratchDir("pelmora-fidelity");
    const auto codePage = kFileCodePages.find(GetParam());
    const auto differences = SplitAndCompare(
        source, scratch,
        codePage == kFileCodePages.end() ? kDefaultLegacyCodePage : codePage->second);
    std::vector<std::string> structure;
    std::ranges::copy_if(differences, std::back_inserter(structure), [](const std::string& line) {
        return line.find(" " + std::string(kStructure) + ":") != std::string::npos ||
               line.find(" in the output") != std::string::npos || line.starts_with("outputs:");
    });
    EXPECT_TRUE(structure.empty()) << Joined(structure);
    const auto allowed = kFieldsStillDiffer.find(GetParam());
    std::vector<std::string> unexpected;
    std::map<std::string, size_t> tolerated;
    for (const std::string& line : differences) {
        const std::string key = DifferingKey(line);
        const bool exempt =
            allowed != kFieldsStillDiffer.end() &&
            std::ranges::any_of(allowed->second, [&key](const AllowedDifference& entry) {
                return entry.keys.contains(key);
            });
        if (exempt)
            ++tolerated[key];
        else
            unexpected.push_back(line);
    }
    EXPECT_TRUE(unexpected.empty()) << Joined(unexpected);
    for (const auto& [key, count] : tolerated)
        std::cout << key << " differs " << count << " times\n";
    // An entry whose fields all come through now is stale: the list names only what differs.
    if (allowed != kFieldsStillDiffer.end()) {
        for (const AllowedDifference& entry : allowed->second) {
            EXPECT_TRUE(std::ranges::any_of(
                entry.keys,
                [&tolerated](const std::string& key) { return tolerated.contains(key); }))
                << "no longer differs: " << entry.reason;
        }
    }
    std::error_code error;
    fs::remove_all(scratch, error);
}

// Sample files of which pffexport shows no item, so that their comparison would be empty: one
// holds no item at all, the other two only posts (IPM.Post), which pffexport does not list and
// readpst skips. The size splits of every sample file count what the split wrote of them.
const std::set<std::string> kNoItemShown = {
    "pstreader-Outlook98Backup.pst",
    "pstsdk-test_ansi.pst",
    "pstsdk-test_unicode.pst",
};

// Every sample file pffexport shows items of, one test each so that they run side by side;
// under the sanitizers, where every split runs several times slower, the ones with embedded
// messages.
std::vector<std::string> Samples() {
#if defined(PELMORA_SANITIZED)
    return {
        "processpst-four_nesting_levels.pst",
        "javalibpst-dist-list.pst",
        "gopst-32-bit.pst",
        "msgInMsg.pst",
        "alpha-beta-gamma-delta.pst",
        "pstsdk-submessage.pst",
    };
#else
    std::vector<std::string> names;
    for (const fs::path& file : test::AllPstFixtures()) {
        if (!kNoItemShown.contains(file.filename().string()))
            names.push_back(file.filename().string());
    }
    return names;
#endif
}

INSTANTIATE_TEST_SUITE_P(Samples, FixtureFidelity, ::testing::ValuesIn(Samples()),
                         [](const auto& info) {
                             std::string name = info.param;
                             name = name.substr(0, name.rfind('.'));
                             std::ranges::replace_if(
                                 name, [](char c) { return !std::isalnum(uint8_t(c)); }, '_');
                             return name;
                         });

// The subjects of an export's items and of the messages they embed, as stored: the marker of
// the prefix's length (U+0001 and the length plus one) included, as UTF-8.
std::multiset<std::string> StoredSubjects(const ExportedItems& items) {
    std::multiset<std::string> subjects;
    for (const auto& [key, list] : items) {
        for (const Fields& fields : list) {
            for (const auto& [field, value] : fields) {
                if (LastKey(field) != "37" || field.find('.') != std::string::npos) continue;
                const std::string bytes = value.substr(value.find(':') + 1);
                subjects.insert(Utf16LeToUtf8(
                    std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size())));
            }
        }
    }
    return subjects;
}

// Where the source stores a subject with the length of its prefix, the copy keeps that length,
// so that the normalized subject a reader shows stays the source's, in an embedded message too;
// only a subject the source gives no length for (a mail without one takes its topic) gets one
// derived by the store: one to three letters, a colon and a blank.
TEST(SubjectPrefixes, TheSourcesLengthIsKeptAndOneIsDerivedOnlyWhereItHasNone) {
    const fs::path scratch = test::MakeScratchDir("pelmora-prefixes");
    std::ifstream in(std::string(PELMORA_SPLIT_TEST_DIR) + "/data/subject-prefixes.test-pst.json");
    const fs::path source = scratch / "prefixes.pst";
    const auto written =
        pststore::test_pst::WritePstFromDescription(nlohmann::json::parse(in), source.string());
    ASSERT_TRUE(written) << written.Message();
    const fs::path destination = scratch / "out";
    fs::create_directories(destination);
    const test::HarnessSplit split = test::RunHarnessSplit(
        test::ShellQuote(source.string()) + " --dest " + test::ShellQuote(destination.string()) +
        " --by size --size-bytes 100000000000");
    ASSERT_EQ(split.Status, 0);
    ASSERT_EQ(split.Outputs.size(), 1u);
    ASSERT_EQ(ExportFile(source, scratch / "source", kDefaultLegacyCodePage), 0);
    ASSERT_EQ(ExportFile(split.OutputPaths().front(), scratch / "output", kDefaultLegacyCodePage),
              0);
    const std::multiset<std::string> stored = {
        "\x01\x05"
        "RE: FW: original email",
        "\x01\x01"
        "Re: inner",
        "\x01\x01"
        "Fwd: plain",
        "\x01\x01"
        "AB: list"};
    EXPECT_EQ(StoredSubjects(ReadExport(scratch / "source", kDefaultLegacyCodePage)), stored);
    std::multiset<std::string> copied = stored;
    copied.insert(
        "\x01\x06"
        "Fwd: derived");
    const ExportedItems output = ReadExport(scratch / "output", kDefaultLegacyCodePage);
    EXPECT_EQ(StoredSubjects(output), copied);
    // A list's name carries no marker: only its subject does.
    for (const auto& [key, list] : output) {
        if (std::get<1>(key) != "DistributionList") continue;
        for (const Fields& fields : list) {
            const std::string name = fields.count("3001") ? fields.at("3001") : std::string();
            const std::string bytes = name.substr(name.find(':') + 1);
            EXPECT_EQ(Utf16LeToUtf8(
                          std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size())),
                      "AB: list");
        }
    }
    std::error_code error;
    fs::remove_all(scratch, error);
}

}  // namespace
}  // namespace pelmora
