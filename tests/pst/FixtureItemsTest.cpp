// Every fixture's items, as the harness decodes them, against pffexport's export of the same
// file: subjects, senders, recipients with their types, bodies, attachment names and bytes,
// and embedded messages nested to any depth.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>

#include "pst/PstItem.h"
#include "scan/ScanIndexDb.h"
#include "split/PstSplitEngine.h"
#include "state/HeadlessUiPort.h"
#include "state/MainFrame.h"
#include "support/Fixtures.h"
#include "support/IndexFiller.h"
#include "support/Sha256.h"

namespace pelmora {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The fixtures whose 8-bit texts are Japanese. Their items name their code page, so the
// harness reads them with the default settings; pffexport has to be told.
bool IsJapaneseAnsi(const fs::path& pst) {
    // Matches on the file name alone, whatever directory the fixture sits in.
    auto name = pst.filename().string();
    return name == "contacts97-2002.pst" || name == "nonUnicodeCP932.pst";
}

// Reads the whole file as raw bytes with no newline translation; a missing file gives an empty
// string.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Hashes the string's bytes exactly as they are, including any embedded NULs.
std::string Sha256OfText(const std::string& text) {
    return test::Sha256Hex(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

// Type is 0 to 3 by recipient label, or -1 when the label is missing or unknown, and comparison
// skips -1.
struct ExportedRecipient {
    std::string Name, Address, AddressType;
    int Type = 0;
};

// One exported item directory. Optional fields stay empty when pffexport wrote no such file or
// field, and CompareItem skips them. An attachment either has Embedded set, for a message
// directory, or Name and Sha, for a file.
struct ExportedItem {
    fs::path Dir;
    std::optional<std::string> Subject, SenderName, SenderAddress;
    std::map<std::string, std::string> Times;  // harness field name -> ISO 8601 time
    int Kind = 0;                              // from the kind pffexport names the item by
    std::vector<ExportedRecipient> Recipients;
    std::optional<std::string> BodySha, HtmlSha, RtfSha;
    struct Attachment {
        int Index = 0;
        std::string Name, Sha;
        std::unique_ptr<ExportedItem> Embedded;
    };
    std::vector<Attachment> Attachments;
};

// "Key:<tabs>value" lines of pffexport's description files.
std::map<std::string, std::string> ReadFields(
    const std::string& text, std::vector<std::map<std::string, std::string>>* blocks = nullptr) {
    // Without blocks, a later line with the same key overwrites an earlier one. For example,
    // "Subject:\t\tHello" gives key "Subject" and value "Hello". Callers that pass blocks use only
    // blocks, where each group of lines ended by a blank line becomes one map.
    std::map<std::string, std::string> fields;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        // Strips a CR so that files with CRLF line ends parse the same way.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) {
            if (blocks && !fields.empty()) {
                blocks->push_back(std::move(fields));
                fields.clear();
            }
            continue;
        }
        // The key is everything before the first ":\t". Lines without that pair are skipped.
        auto colon = line.find(":\t");
        if (colon == std::string::npos) continue;
        // The value starts after every tab that follows the colon. A value made only of tabs gives
        // an empty string.
        auto value = line.find_first_not_of('\t', colon + 1);
        fields[line.substr(0, colon)] = value == std::string::npos ? "" : line.substr(value);
    }
    if (blocks && !fields.empty()) blocks->push_back(std::move(fields));
    return fields;
}

// "Sep 10, 2020 10:18:08.940000000 UTC" as "2020-09-10T10:18:08Z".
std::string IsoTime(const std::string& text) {
    // Fractional seconds are dropped. Text that does not match is returned unchanged, so a failed
    // comparison shows the raw text.
    static const std::regex pattern(
        "([A-Z][a-z]{2}) ([0-9]{2}), ([0-9]{4}) ([0-9:]{8})\\.[0-9]+ UTC");
    static const std::string months = "JanFebMarAprMayJunJulAugSepOctNovDec";
    std::smatch match;
    if (!std::regex_match(text, match, pattern)) return text;
    // "2020-09-10T10:18:08Z" takes 20 characters plus the NUL, well within 32.
    char iso[32];
    // The month number is the abbreviation's position divided by 3, plus 1. For example, "Sep"
    // sits at 24, and 24/3+1 is 9, written "09".
    std::snprintf(iso, sizeof iso, "%s-%02zu-%sT%sZ", match[3].str().c_str(),
                  months.find(match[1].str()) / 3 + 1, match[2].str().c_str(),
                  match[4].str().c_str());
    return iso;
}

// An item directory is a kind word plus five digits, as in "Message00001". "Meeting" may be
// followed by any letters.
const std::regex kItemDir(
    "(Message|Appointment|Contact|Task|Activity|DistributionList|Note|Meeting[A-Za-z]*)[0-9]{5}");
// The captured digits are the attachment's number.
const std::regex kEmbeddedDir("Attachment([0-9]{5})");
// The digits before the first underscore give the index and the rest gives the name, so
// "2_a_b.txt" yields 2 and "a_b.txt".
const std::regex kAttachmentFile("([0-9]+)_(.*)");

// Prefixes are tested in table order. "Meeting" gives 2, the same as "Appointment", and a name
// with no listed prefix gives 0.
int KindOfExportedItem(const std::string& dirName) {
    static const std::pair<const char*, int> kinds[] = {
        {"Message", 1},  {"Appointment", 2}, {"Meeting", 2}, {"Contact", 3},
        {"Activity", 4}, {"Note", 5},        {"Task", 6},    {"DistributionList", 7}};
    for (auto [prefix, kind] : kinds)
        if (dirName.rfind(prefix, 0) == 0) return kind;
    return 0;
}

// Reads one item directory and calls itself on each embedded message, so nesting can go to any
// depth.
ExportedItem ReadExportedItem(const fs::path& dir) {
    ExportedItem item;
    item.Dir = dir;
    item.Kind = KindOfExportedItem(dir.filename().string());
    for (const auto& entry : fs::directory_iterator(dir)) {
        auto name = entry.path().filename().string();
        // Recipients keep their order in the file, because CompareItem pairs them with ours by
        // position.
        if (name == "Recipients.txt") {
            std::vector<std::map<std::string, std::string>> blocks;
            ReadFields(ReadFile(entry.path()), &blocks);
            for (auto& block : blocks) {
                static const std::map<std::string, int> types = {
                    {"Originator", 0}, {"To", 1}, {"CC", 2}, {"BCC", 3}};
                // A block without "Recipient type" looks up an empty label, which is not in the
                // table and so gives -1.
                auto type = types.find(block["Recipient type"]);
                item.Recipients.push_back({block["Display name"], block["Email address"],
                                           block["Address type"],
                                           type == types.end() ? -1 : type->second});
            }
        } else if (name == "Message.txt") {
            item.BodySha = test::Sha256OfFile(entry.path());
        } else if (name == "Message.html") {
            item.HtmlSha = test::Sha256OfFile(entry.path());
        } else if (name == "Message.rtf") {
            // pffexport writes the RTF text with a NUL after it.
            auto text = ReadFile(entry.path());
            if (!text.empty() && text.back() == '\0') text.pop_back();
            item.RtfSha = Sha256OfText(text);
        } else if (name == "Attachments") {
            for (const auto& attachment : fs::directory_iterator(entry.path())) {
                auto attachmentName = attachment.path().filename().string();
                std::smatch match;
                ExportedItem::Attachment exported;
                // An embedded message's directory holds an item directory, and that item directory
                // is read recursively.
                if (attachment.is_directory() &&
                    std::regex_match(attachmentName, match, kEmbeddedDir)) {
                    exported.Index = std::stoi(match[1]);
                    for (const auto& inner : fs::directory_iterator(attachment.path())) {
                        auto innerName = inner.path().filename().string();
                        if (inner.is_directory() && std::regex_match(innerName, kItemDir))
                            exported.Embedded =
                                std::make_unique<ExportedItem>(ReadExportedItem(inner.path()));
                    }
                } else if (std::regex_match(attachmentName, match, kAttachmentFile)) {
                    exported.Index = std::stoi(match[1]);
                    exported.Name = match[2];
                    exported.Sha = test::Sha256OfFile(attachment.path());
                } else {
                    // Entries that match neither pattern are not counted as attachments.
                    continue;
                }
                item.Attachments.push_back(std::move(exported));
            }
        } else if (entry.path().extension() == ".txt" && name != "InternetHeaders.txt" &&
                   name != "ConversationIndex.txt") {
            auto fields = ReadFields(ReadFile(entry.path()));
            if (fields.count("Subject")) item.Subject = fields["Subject"];
            if (fields.count("Sender name")) item.SenderName = fields["Sender name"];
            if (fields.count("Sender email address"))
                item.SenderAddress = fields["Sender email address"];
            // Maps pffexport's labels to the harness's JSON field names, which CompareItem then
            // looks up directly.
            for (auto [label, field] : {std::pair{"Client submit time", "submit_time"},
                                        {"Delivery time", "delivery_time"},
                                        {"Creation time", "creation_time"},
                                        {"Modification time", "modification_time"}}) {
                if (fields.count(label)) item.Times[field] = IsoTime(fields[label]);
            }
        }
    }
    // directory_iterator yields entries in no set order, so attachments are sorted by their
    // exported index.
    std::sort(item.Attachments.begin(), item.Attachments.end(),
              [](const auto& a, const auto& b) { return a.Index < b.Index; });
    return item;
}

// The exit status is ignored. When the export directory is missing, the result is an empty list,
// and the caller's count check catches that.
std::vector<ExportedItem> ExportWithPffexport(const fs::path& pst, const fs::path& scratch) {
    std::string command = "pffexport -q -f all -m all ";
    // The Japanese fixtures are exported with code page 932, as their items name.
    if (IsJapaneseAnsi(pst)) command += "-c windows-932 ";
    command += "-t " + test::ShellQuote((scratch / "out").string()) + " " +
               test::ShellQuote(pst.string()) + " >/dev/null 2>&1";
    test::RunCommand(command);
    std::vector<ExportedItem> items;
    fs::path root = scratch / "out.export";
    if (!fs::exists(root)) return items;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator();
         ++it) {
        if (!it->is_directory()) continue;
        auto name = it->path().filename().string();
        if (name == "Attachments") {
            // Stops descending at Attachments and at each item directory, because ReadExportedItem
            // reads their contents. Embedded messages are therefore not listed as top-level items.
            it.disable_recursion_pending();
        } else if (std::regex_match(name, kItemDir)) {
            items.push_back(ReadExportedItem(it->path()));
            it.disable_recursion_pending();
        }
    }
    return items;
}

// The harness prints one JSON object per line. A nonzero exit is recorded as a failure, but its
// output is still parsed.
std::vector<json> DecodeWithHarness(const fs::path& pst) {
    std::string output;
    std::string command =
        std::string(PELMORA_HARNESS_PATH) + " items " + test::ShellQuote(pst.string());
    EXPECT_EQ(test::RunCommand(command, &output), 0) << pst;
    std::vector<json> items;
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line)) items.push_back(json::parse(line));
    return items;
}

// pffexport names an attachment's file after the attachment with every control character
// and each of !$%&*+/:;<>?@\|~ written as '_' (checked against a made file holding each
// printable ASCII character): that is how an attachment named "a@b.asc" is to be found.
std::string AsPffexportFileName(std::string name) {
    static const std::string replaced = "!$%&*+/:;<>?@\\|~";
    for (char& c : name) {
        auto byte = static_cast<unsigned char>(c);
        // Bytes from 0x80 up pass through unchanged, so multibyte UTF-8 names keep their bytes.
        if (byte < 0x20 || byte == 0x7f || replaced.find(c) != std::string::npos) c = '_';
    }
    return name;
}

std::optional<std::string> Optional(const json& value) {
    // A null value gives nullopt, so callers can tell a missing value from an empty string.
    return value.is_null() ? std::nullopt : std::optional<std::string>(value.get<std::string>());
}

// Only fields that pffexport exported are checked, and embedded messages are compared by
// recursion.
void CompareItem(const ExportedItem& exported, const json& ours) {
    SCOPED_TRACE(exported.Dir.string());
    if (exported.Subject) {
        // A missing subject on our side compares as an empty string.
        EXPECT_EQ(Optional(ours["subject"]).value_or(""), *exported.Subject);
    }
    // pffexport exports an appointment's exception objects (class IPM.OLE.CLASS.{00061055-...})
    // as appointments. MS-OXOCAL defines them as parts of the recurring series, kept in its
    // attachments, not as appointments of their own; our kind leaves them "other".
    std::string messageClass = Optional(ours["class"]).value_or("");
    // rfind from position 0 tests only whether the class starts with the prefix.
    bool exception = messageClass.rfind("IPM.OLE.CLASS.{00061055-", 0) == 0;
    EXPECT_EQ(ours["kind"].get<int>(), exception ? 8 : exported.Kind) << messageClass;
    // pffexport writes "Unknown" where a message has no sender.
    if (exported.SenderName && *exported.SenderName != "Unknown") {
        EXPECT_EQ(Optional(ours["sender_name"]).value_or(""), *exported.SenderName);
    }
    if (exported.SenderAddress && *exported.SenderAddress != "Unknown") {
        EXPECT_EQ(Optional(ours["sender_address"]).value_or(""), *exported.SenderAddress);
    }

    for (const auto& [field, time] : exported.Times)
        EXPECT_EQ(Optional(ours[field]).value_or(""), time) << field;

    // An assertion, not an expectation, so a count mismatch ends this call before the loop indexes
    // past our list.
    ASSERT_EQ(ours["recipients"].size(), exported.Recipients.size());
    for (size_t i = 0; i < exported.Recipients.size(); ++i) {
        const auto& theirs = exported.Recipients[i];
        const auto& mine = ours["recipients"][i];
        // pffexport writes "Unknown", or "UNKNOWN" for the address type, where a value is absent,
        // so those are not compared.
        if (theirs.Name != "Unknown") {
            EXPECT_EQ(Optional(mine["name"]).value_or(""), theirs.Name) << i;
        }
        if (theirs.Address != "Unknown") {
            EXPECT_EQ(Optional(mine["address"]).value_or(""), theirs.Address) << i;
        }
        if (theirs.AddressType != "UNKNOWN") {
            EXPECT_EQ(Optional(mine["address_type"]).value_or(""), theirs.AddressType) << i;
        }
        if (theirs.Type >= 0) {
            EXPECT_EQ(mine["type"].get<int>(), theirs.Type) << i;
        }
    }

    if (exported.BodySha) {
        // Both sides are optionals, so a hash missing on our side fails against one pffexport
        // gave.
        EXPECT_EQ(Optional(ours["body_sha256"]), exported.BodySha) << "plain body";
    }
    if (exported.HtmlSha) {
        EXPECT_EQ(Optional(ours["html_sha256"]), exported.HtmlSha) << "HTML body";
    }
    if (exported.RtfSha) {
        EXPECT_EQ(Optional(ours["rtf_sha256"]), exported.RtfSha) << "RTF body";
    }

    EXPECT_EQ(ours["attachments"].size(), exported.Attachments.size());
    for (const auto& attachment : exported.Attachments) {
        SCOPED_TRACE("attachment " + std::to_string(attachment.Index));
        ASSERT_LE(size_t(attachment.Index), ours["attachments"].size());
        // Exported indices start at 1, so attachment 1 is compared with our first attachment.
        const auto& mine = ours["attachments"][attachment.Index - 1];
        if (attachment.Embedded) {
            ASSERT_FALSE(mine["embedded"].is_null());
            CompareItem(*attachment.Embedded, mine["embedded"]);
        } else {
            // Our name is rewritten the way pffexport writes file names before the two are
            // compared.
            EXPECT_EQ(AsPffexportFileName(Optional(mine["name"]).value_or("")), attachment.Name);
            EXPECT_EQ(Optional(mine["sha256"]).value_or(""), attachment.Sha);
        }
    }
}

// Pairs each exported item with one decoded item, compares them field by field, and requires at
// least the given number of comparisons over all fixtures.
TEST(FixtureItemsTest, EveryFixtureAgreesWithPffexport) {
    ASSERT_EQ(test::RunCommand("command -v pffexport >/dev/null"), 0)
        << "pffexport is missing: run scripts/install-deps.sh";
    size_t compared = 0;
    for (const auto& pst : test::AllPstFixtures()) {
        SCOPED_TRACE(pst.filename().string());
        auto scratch = test::MakeScratchDir("pelmora-items-test");
        auto exported = ExportWithPffexport(pst, scratch);
        auto ours = DecodeWithHarness(pst);
        // Marks decoded items already paired, so two exported items with the same subject pair
        // with different decoded ones.
        std::vector<bool> used(ours.size());
        for (const auto& item : exported) {
            // The decoded item with the same subject; among several, the one that shares the
            // most of body and times with it.
            std::optional<size_t> match;
            int best = -1;
            for (size_t i = 0; i < ours.size(); ++i) {
                if (used[i] ||
                    Optional(ours[i]["subject"]).value_or("") != item.Subject.value_or(""))
                    continue;
                // One point for a matching body hash and one for each matching time. For example,
                // a matching body and two of three matching times score 3. Since the test is a
                // strict >, the earlier decoded item wins a tie.
                int score =
                    (item.BodySha && Optional(ours[i]["body_sha256"]) == item.BodySha) ? 1 : 0;
                for (const auto& [field, time] : item.Times)
                    score += Optional(ours[i][field]) == time ? 1 : 0;
                if (score > best) {
                    best = score;
                    match = i;
                }
            }
            if (!match) {
                ADD_FAILURE() << "no decoded item for " << item.Dir;
                continue;
            }
            used[*match] = true;
            CompareItem(item, ours[*match]);
            ++compared;
        }
        // Each fixture's export is removed before the next one is exported.
        fs::remove_all(scratch);
    }
    EXPECT_GE(compared, 447u);
}

// The folder nodes decode too: every folder pffexport exports is named by a folder node.
TEST(FixtureItemsTest, FolderNodesGiveTheNamesPffexportExports) {
    ASSERT_EQ(test::RunCommand("command -v pffexport >/dev/null"), 0)
        << "pffexport is missing: run scripts/install-deps.sh";
    for (const auto& pst : test::AllPstFixtures()) {
        SCOPED_TRACE(pst.filename().string());
        auto scratch = test::MakeScratchDir("pelmora-folders-test");
        ExportWithPffexport(pst, scratch);
        std::set<std::string> exported;
        fs::path root = scratch / "out.export";
        for (auto it = fs::recursive_directory_iterator(root);
             fs::exists(root) && it != fs::recursive_directory_iterator(); ++it) {
            auto name = it->path().filename().string();
            if (!it->is_directory()) continue;
            // Recursion stops at Attachments and at item directories, so every remaining directory
            // name is a folder's name.
            if (name == "Attachments" || std::regex_match(name, kItemDir)) {
                it.disable_recursion_pending();
                continue;
            }
            exported.insert(name);
        }

        std::set<std::string> decoded;
        {
            HeadlessUiPort ui;
            CMainFrame frame(ui);
            // The index is built inside the same scratch folder, so remove_all clears it as well.
            frame.IndexTempFolder = scratch.string();
            PstSplitEngine engine;
            // Folders name no code page: the Japanese files need the legacy setting.
            if (IsJapaneseAnsi(pst)) engine.Reader.LegacyCodePage = 932;
            auto trees = test::ReadPstBTrees(pst);
            ASSERT_TRUE(trees && test::FillIndexFromBTrees(pst, frame, engine));
            for (const auto& node : trees->Nodes) {
                // Normal and search folders.
                if ((node.NodeId & 0x1F) != 0x02 && (node.NodeId & 0x1F) != 0x03) continue;
                // The locator carries the node's ids and its subnode and data blocks, as looked up
                // in the scratch index.
                NodeLocator locator{node.NodeId, node.ParentId,
                                    ScanIndexOf(frame).FindBlock64(node.SubnodeBlockId),
                                    ScanIndexOf(frame).FindBlock64(node.DataBlockId)};
                auto folder = engine.ParseItemNode(locator);
                // Folders that decode without a display name add nothing.
                if (folder && folder->DisplayName) decoded.insert(*folder->DisplayName);
            }
            ScanIndexOf(frame).Close();
        }
        // Only one direction is checked: decoded folder names may include names that pffexport did
        // not export.
        for (const auto& name : exported) EXPECT_TRUE(decoded.count(name)) << name;
        fs::remove_all(scratch);
    }
}

}  // namespace
}  // namespace pelmora
