// Whole splits run by pelmora-harness as the program runs them, each output read back by
// pffexport and compared with its source field by field: every item keeps its recipients, its
// attachments and its embedded messages at their depth, and every value but the few listed in
// kMayDiffer.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>

#include "pststore/ReaderOutputs.h"
#include "pststore/TestPstDescription.h"
#include "support/ExportWalk.h"
#include "support/Fixtures.h"

namespace pelmora {
namespace {

namespace fs = std::filesystem;
using pststore::test::ItemValue;
using pststore::test::ParseItemValueSets;
using pststore::test::ReadFile;

// Values the store makes for every new item or the writers build on purpose: ids, keys and
// sizes of the new file, change tracking, the times it was created and changed, the code pages
// it stores texts in, the sender texts (the writers name the sender with its address), and the
// conversation topic (the store keeps the subject).
const std::set<std::string> kMayDiffer = {
    "ff9",  "fff",  "300b", "ff6",  "ff8",  "e08", "e20", "67f2", "67f3", "65e2", "65e3",
    "3008", "3007", "e27",  "e38",  "e3f",  "e40", "e2f", "e79",  "ffa",  "ffe",  "ffb",
    "e34",  "e0f",  "3ff1", "3ffd", "3fde", "e62", "42",  "c1a",  "70",   "71",
};

// One item as flat fields: its own values by key ("37"), its recipient rows ("R0.3001", sorted
// by name and kind), its attachments ("A0.3707", sorted by name) and the fields of the message
// an attachment embeds ("A0/37", "A0/A1/R0.3003", ...). A value is its type and its bytes.
using Fields = std::map<std::string, std::string>;
// The field that holds an item's structure (StructureOf).
constexpr const char* kStructure = "structure";

// An 8-bit text of an ANSI source reads as its UTF-16 form, as the output (always Unicode)
// holds it; pffexport reads such texts as Windows-1252, so only their ASCII part is sure.
std::string ValueText(const ItemValue& value) {
    constexpr uint32_t kString8 = 0x1E, kUnicode = 0x1F;
    if (value.Type != kString8) return std::to_string(value.Type) + ":" + value.Bytes;
    std::string wide;
    for (char c : value.Bytes) wide += {c, '\0'};
    while (wide.size() >= 2 && wide.compare(wide.size() - 2, 2, std::string(2, '\0')) == 0)
        wide.resize(wide.size() - 2);
    return std::to_string(kUnicode) + ":" + wide;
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

Fields ItemFields(const fs::path& item) {
    Fields fields;
    auto own = ParseItemValueSets(ReadFile(item / "ItemValues.txt"));
    if (!own.empty()) {
        // A subject may start with the marker of its prefix's length (0x01 and the length); the
        // text is the same without it.
        if (auto subject = own.front().find("37"); subject != own.front().end()) {
            std::string& text = subject->second.Bytes;
            const size_t unit = subject->second.Type == 0x1F ? 2 : 1;
            if (text.size() >= 2 * unit && text[0] == '\x01') text.erase(0, 2 * unit);
        }
        for (const auto& [key, value] : own.front()) fields[key] = ValueText(value);
    }
    auto recipients = ParseItemValueSets(ReadFile(item / "RecipientsItemValues.txt"));
    std::ranges::sort(recipients, {}, [](const auto& row) {
        return SortKey(row, {"3001", "c15"});
    });
    for (size_t i = 0; i < recipients.size(); ++i) {
        for (const auto& [key, value] : recipients[i])
            fields["R" + std::to_string(i) + "." + key] = ValueText(value);
    }
    // pffexport numbers attachments by position; an embedded message is exported below its
    // attachment's numbered folder.
    const fs::path folder = item / "Attachments";
    const auto rows = ParseItemValueSets(ReadFile(folder / "ItemValues.txt"));
    std::vector<std::pair<std::string, Fields>> attachments;
    for (size_t i = 0; i < rows.size(); ++i) {
        Fields attachment;
        for (const auto& [key, value] : rows[i]) attachment["." + key] = ValueText(value);
        char name[32];
        std::snprintf(name, sizeof name, "Attachment%05zu", i + 1);
        std::error_code error;
        for (const auto& embedded : fs::directory_iterator(folder / name, error)) {
            if (!embedded.is_directory()) continue;
            for (const auto& [key, value] : ItemFields(embedded.path()))
                attachment["/" + key] = value;
        }
        attachments.emplace_back(SortKey(rows[i], {"3001", "3707"}), std::move(attachment));
    }
    std::ranges::stable_sort(attachments, {}, &std::pair<std::string, Fields>::first);
    for (size_t i = 0; i < attachments.size(); ++i) {
        for (const auto& [key, value] : attachments[i].second)
            fields["A" + std::to_string(i) + key] = value;
    }
    return fields;
}

// The structure of an item in one text: its recipient rows (name, address, type, kind) and its
// attachments (method, and the structure of an embedded message), each list sorted, so that
// the order of rows and their names do not matter.
std::string StructureOf(const fs::path& item) {
    std::vector<std::string> parts;
    for (const auto& row : ParseItemValueSets(ReadFile(item / "RecipientsItemValues.txt"))) {
        std::string part = "R";
        for (const char* key : {"3001", "3003", "3002", "c15"}) {
            const auto found = row.find(key);
            part += "|" + (found == row.end() ? std::string("-") : ValueText(found->second));
        }
        parts.push_back(part);
    }
    const fs::path folder = item / "Attachments";
    const auto rows = ParseItemValueSets(ReadFile(folder / "ItemValues.txt"));
    for (size_t i = 0; i < rows.size(); ++i) {
        const auto method = rows[i].find("3705");
        std::string part = "A" + (method == rows[i].end() ? "-" : ValueText(method->second));
        char name[32];
        std::snprintf(name, sizeof name, "Attachment%05zu", i + 1);
        std::error_code error;
        for (const auto& embedded : fs::directory_iterator(folder / name, error)) {
            if (embedded.is_directory()) part += "{" + StructureOf(embedded.path()) + "}";
        }
        parts.push_back(part);
    }
    std::ranges::sort(parts);
    std::string text;
    for (const std::string& part : parts) text += part + ";";
    return text;
}

// The subject's text: an empty subject and none are alike.
std::string SubjectKey(const Fields& fields) {
    const auto subject = fields.find("37");
    return subject == fields.end() ? std::string()
                                   : subject->second.substr(subject->second.find(':') + 1);
}

// An item by its folder below the store's top (each file names its top in its own language),
// its kind (the export folder's name without its number) and its subject.
using ItemKey = std::tuple<std::string, std::string, std::string>;
using ExportedItems = std::map<ItemKey, std::vector<Fields>>;

ExportedItems ExportItems(const fs::path& pst, const fs::path& target) {
    static const std::regex kItemFolder("([A-Za-z]+)[0-9]{5}");
    EXPECT_EQ(test::RunCommand("pffexport -q -d -f all -t " + test::ShellQuote(target.string()) +
                               " " + test::ShellQuote(pst.string()) + " >/dev/null 2>&1"),
              0)
        << pst;
    ExportedItems items;
    test::ForEachExportedItem(
        target.string() + ".export", kItemFolder,
        [&items](const fs::path& item, const std::string& below, const std::string& kind) {
            Fields fields = ItemFields(item);
            fields[kStructure] = StructureOf(item);
            items[{below, kind, SubjectKey(fields)}].push_back(std::move(fields));
        });
    // Items of one folder, kind and subject in a stable order of their own.
    for (auto& [key, list] : items) std::ranges::sort(list);
    return items;
}

// The last key of a field ("A0/R1.3001" -> "3001").
std::string LastKey(const std::string& field) {
    const std::size_t at = field.find_last_of("./");
    return at == std::string::npos ? field : field.substr(at + 1);
}

std::string Shown(const std::string& value) {
    std::string text;
    for (unsigned char c : value.substr(0, 48)) {
        char hex[4];
        std::snprintf(hex, sizeof hex, "%02x", c);
        text += hex;
    }
    return text;
}

// Every difference between the source's items and the output's, one line each; with
// `structureOnly`, of the structure alone. The output may hold more items than pffexport shows
// of the source (the split also recovers deleted items the file still holds).
std::vector<std::string> Differences(const ExportedItems& source, const ExportedItems& output,
                                     bool structureOnly) {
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
                if (kMayDiffer.contains(LastKey(field))) continue;
                if (structureOnly && field != kStructure) continue;
                const auto a = before.find(field);
                const auto b = after.find(field);
                const std::string was = a == before.end() ? "(none)" : Shown(a->second);
                const std::string is = b == after.end() ? "(none)" : Shown(b->second);
                if (was != is || (a == before.end()) != (b == after.end()))
                    differences.push_back(name + " " + field + ": " + was + " -> " + is);
            }
        }
    }
    return differences;
}

// Splits a source by size into one output as the window does, and compares the two.
std::vector<std::string> SplitAndCompare(const fs::path& source, const fs::path& scratch,
                                         bool structureOnly = false) {
    const fs::path destination = scratch / "out";
    fs::create_directories(destination);
    std::string log;
    // In a zone west of UTC, so that a date moved by the zone shows. The generated source's task
    // dates are wall-clock times there (stored as if UTC), its common start and end their
    // instants (daylight time, UTC-4).
    const int status = test::RunCommand("TZ=America/New_York " + std::string(PELMORA_HARNESS_PATH) +
                                            " split " + test::ShellQuote(source.string()) +
                                            " --dest " + test::ShellQuote(destination.string()) +
                                            " --by size --size-bytes 100000000000 2>/dev/null",
                                        &log);
    EXPECT_EQ(status, 0) << log;
    std::vector<fs::path> outputs;
    for (const auto& entry : fs::directory_iterator(destination)) outputs.push_back(entry.path());
    if (outputs.size() != 1) return {"outputs: " + std::to_string(outputs.size())};
    return Differences(ExportItems(source, scratch / "source"),
                       ExportItems(outputs.front(), scratch / "output"), structureOnly);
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
// its reminder, categories on every kind, an assigned task and a distribution list.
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

class FixtureStructure : public ::testing::TestWithParam<const char*> {};

// Every item of a sample file keeps its recipients and its attachments, embedded messages at
// their depth, through a real split.
TEST_P(FixtureStructure, EveryItemKeepsItsRecipientsAndAttachmentsAtTheirDepth) {
    const fs::path source = test::Fixture(GetParam());
    if (!fs::exists(source)) GTEST_SKIP() << "fixture missing";
    const fs::path scratch = test::MakeScratchDir("pelmora-fidelity");
    const auto differences = SplitAndCompare(source, scratch, true);
    EXPECT_TRUE(differences.empty()) << Joined(differences);
    std::error_code error;
    fs::remove_all(scratch, error);
}

// Files chosen for nesting, exceptions, attendees, lists, both layouts and many recipients,
// whose splits take about a second each (the large mailboxes take ten to a hundred times that;
// the Shift-JIS files are left out because pffexport reads their texts as Windows-1252); under the
// sanitizers, where every split runs several times slower, the ones with embedded messages.
#if defined(__SANITIZE_ADDRESS__)
constexpr const char* kSamples[] = {
    "processpst-four_nesting_levels.pst",
    "javalibpst-dist-list.pst",
    "gopst-32-bit.pst",
    "msgInMsg.pst",
    "alpha-beta-gamma-delta.pst",
    "pstsdk-submessage.pst",
};
#else
constexpr const char* kSamples[] = {
    "processpst-four_nesting_levels.pst",
    "javalibpst-dist-list.pst",
    "gopst-32-bit.pst",
    "msgInMsg.pst",
    "alpha-beta-gamma-delta.pst",
    "pstsdk-submessage.pst",
    "200-recipients.pst",
    "Hello-CJK.pst",
    "attachAndInline.pst",
    "contacts.pst",
    "javalibpst-passworded.pst",
    "pstreader-Outlook98Backup.pst",
    "pstsdk-sample1.pst",
    "pstsdk-test_ansi.pst",
    "pstsdk-test_unicode.pst",
    "tika-testPST_variousBodyTypes.pst",
    "unicodeAttachmentFilename.pst",
    "pstsdk-sample2.pst",
    "pstreader-hughbe_Outlook.pst",
};
#endif

INSTANTIATE_TEST_SUITE_P(Samples, FixtureStructure, ::testing::ValuesIn(kSamples),
                         [](const auto& info) {
                             std::string name = info.param;
                             name = name.substr(0, name.rfind('.'));
                             std::ranges::replace_if(
                                 name, [](char c) { return !std::isalnum(uint8_t(c)); }, '_');
                             return name;
                         });

}  // namespace
}  // namespace pelmora
