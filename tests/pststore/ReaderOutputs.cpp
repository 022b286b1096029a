/*
 * Runs three external PST readers (pffexport, readpst and a node script using pst-extractor) on a
 * PST file and turns each one's output into a ReaderRun: an exit status plus folders keyed by a
 * slash-joined path, each holding items with subject, body, recipients and attachments. pffexport
 * and readpst write directory trees into a scratch folder, which are walked recursively over
 * sorted listings. The node script instead prints one JSON object per line. Helpers read whole
 * files or trees, and parse ItemValues.txt dumps into property maps.
 */
#include "pststore/ReaderOutputs.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <regex>
#include <sstream>

#include "support/Fixtures.h"

namespace pelmora::pststore::test {

namespace fs = std::filesystem;
using pelmora::test::RunCommand;
using pelmora::test::ShellQuote;

namespace {

std::string Slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// pffexport writes some text files as UTF-16 with a byte-order mark; most as UTF-8.
std::string Text(const fs::path& path) {
    std::string raw = Slurp(path);
    // Only a leading three-byte UTF-8 byte-order mark is removed; anything else is returned
    // exactly as read.
    if (raw.size() >= 3 && raw.compare(0, 3, "\xEF\xBB\xBF") == 0) raw.erase(0, 3);
    return raw;
}

// Returns the value of every line starting with "field:" in file order, so a field repeated once
// per recipient yields one entry each. A trailing CR and leading tabs are dropped, e.g.
// "Subject:\t\tHello\r" gives "Hello".
std::vector<std::string> FieldValues(const std::string& text, const std::string& field) {
    std::vector<std::string> values;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.rfind(field + ":", 0) != 0) continue;
        std::string value = line.substr(field.size() + 1);
        value.erase(0, value.find_first_not_of('\t'));
        values.push_back(value);
    }
    return values;
}

// directory_iterator order is unspecified, so sorting makes the walk order, and with it the item
// order in each folder, repeatable.
std::vector<fs::path> SortedEntries(const fs::path& dir) {
    std::vector<fs::path> entries;
    for (const auto& e : fs::directory_iterator(dir)) entries.push_back(e.path());
    std::sort(entries.begin(), entries.end());
    return entries;
}

// Subject is the first Subject header; body and recipients stay empty when their files are absent.
// An attachment that is a directory is marked Embedded and gets no bytes, while a regular file is
// read in full.
ReaderItem PffItem(const fs::path& dir) {
    ReaderItem item;
    const auto subjects = FieldValues(Text(dir / "OutlookHeaders.txt"), "Subject");
    if (!subjects.empty()) item.Subject = subjects.front();
    if (fs::exists(dir / "Message.txt")) item.Body = Text(dir / "Message.txt");
    if (fs::exists(dir / "Recipients.txt")) {
        const std::string recipients = Text(dir / "Recipients.txt");
        // Names and emails come from two separate scans, so they pair up by index only when every
        // recipient block carries both fields.
        item.RecipientNames = FieldValues(recipients, "Display name");
        item.RecipientEmails = FieldValues(recipients, "Email address");
    }
    if (fs::is_directory(dir / "Attachments")) {
        for (const auto& entry : SortedEntries(dir / "Attachments")) {
            ReaderAttachment a;
            a.Name = entry.filename().string();
            if (fs::is_directory(entry))
                a.Embedded = true;
            else
                a.Bytes = Slurp(entry);
            item.Attachments.push_back(std::move(a));
        }
    }
    return item;
}

// A directory holding OutlookHeaders.txt is a message of the current folder; any other directory
// is a subfolder whose path extends the parent's, e.g. "Top" then "Top/Inbox". try_emplace records
// empty folders without clearing ones already filled.
void WalkPff(const fs::path& dir, const std::string& path, ReaderFolders& out) {
    for (const auto& entry : SortedEntries(dir)) {
        if (!fs::is_directory(entry)) continue;
        if (fs::exists(entry / "OutlookHeaders.txt")) {
            out[path].push_back(PffItem(entry));
        } else {
            const std::string child =
                path.empty() ? entry.filename().string() : path + "/" + entry.filename().string();
            out.try_emplace(child);
            WalkPff(entry, child, out);
        }
    }
}

// Accumulates 6-bit digits and emits a byte whenever 8 bits are pending; bits starts at -8 so the
// first byte comes after two digits. Characters outside the alphabet, including '=' padding and
// whitespace, are skipped. For "QQ==": Q gives value 16 and bits -2, the second Q gives value 1040
// and bits 4, and (1040>>4)&0xFF is 65, "A".
std::string Base64Decode(const std::string& in) {
    std::string out;
    int value = 0, bits = -8;
    for (char c : in) {
        int d;
        if (c >= 'A' && c <= 'Z')
            d = c - 'A';
        else if (c >= 'a' && c <= 'z')
            d = c - 'a' + 26;
        else if (c >= '0' && c <= '9')
            d = c - '0' + 52;
        else if (c == '+')
            d = 62;
        else if (c == '/')
            d = 63;
        else
            continue;
        value = (value << 6) | d;
        bits += 6;
        if (bits >= 0) {
            out.push_back(char((value >> bits) & 0xFF));
            bits -= 8;
        }
    }
    return out;
}

// "=?utf-8?B?...?=" words of a header, decoded.
std::string DecodeHeader(const std::string& value) {
    // Only B-encoded words match, in any charset; Q-encoded words are left as they are. Text
    // between words, including spaces, is kept, and decoded bytes are not converted from their
    // charset.
    static const std::regex word(R"(=\?[^?]+\?[Bb]\?([^?]*)\?=)");
    std::string out;
    std::smatch m;
    std::string rest = value;
    while (std::regex_search(rest, m, word)) {
        out += m.prefix().str();
        out += Base64Decode(m[1].str());
        rest = m.suffix().str();
    }
    return out + rest;
}

// A file named only by digits is a message; "N-rest" is an attachment "rest" of message N; other
// names are skipped. Items sit in a map keyed by the number, so "2" precedes "10", unlike the
// lexical sort of the listing.
void WalkReadpst(const fs::path& dir, const std::string& path, ReaderFolders& out) {
    std::map<int, ReaderItem> items;
    for (const auto& entry : SortedEntries(dir)) {
        const std::string name = entry.filename().string();
        if (fs::is_directory(entry)) {
            const std::string child = path.empty() ? name : path + "/" + name;
            out.try_emplace(child);
            WalkReadpst(entry, child, out);
            continue;
        }
        const size_t dash = name.find('-');
        const std::string number = name.substr(0, dash);
        if (number.empty() || !std::all_of(number.begin(), number.end(), ::isdigit)) continue;
        ReaderItem& item = items[std::stoi(number)];
        if (dash == std::string::npos) {
            const std::string text = Slurp(entry);
            // Only the header block before the first blank line is searched, so a "Subject:" line
            // in the body is ignored. Without a blank line, find gives npos and the whole file is
            // searched.
            const auto subjects = FieldValues(text.substr(0, text.find("\n\n")), "Subject");
            if (!subjects.empty()) {
                std::string s = subjects.front();
                // FieldValues trims tabs only, so a space after the colon is removed here.
                s.erase(0, s.find_first_not_of(' '));
                item.Subject = DecodeHeader(s);
            }
        } else {
            item.Attachments.push_back({name.substr(dash + 1), Slurp(entry), false, ""});
        }
    }
    // Creates the folder's entry even when no items were found, including the root "" entry.
    auto& list = out[path];
    for (auto& [n, item] : items) list.push_back(std::move(item));
}

}  // namespace

ReaderRun ReadWithPffExport(const fs::path& pst, const fs::path& scratch,
                            const std::string& codePage) {
    ReaderRun run;
    const fs::path target = scratch / "pffexport";
    // An empty code page leaves out the -c option.
    const std::string pageOption = codePage.empty() ? "" : "-c " + ShellQuote(codePage) + " ";
    run.Status =
        RunCommand("pffexport -q " + pageOption + "-f all -t " + ShellQuote(target.string()) + " " +
                   ShellQuote(pst.string()) + " >/dev/null 2>&1");
    // Output is read from the target path with ".export" appended; if that directory is absent,
    // Folders stays empty while Status still holds the command's result.
    const fs::path root = target.string() + ".export";
    if (fs::is_directory(root)) WalkPff(root, "", run.Folders);
    return run;
}

ReaderRun ReadWithReadpst(const fs::path& pst, const fs::path& scratch) {
    ReaderRun run;
    const fs::path target = scratch / "readpst";
    // The output directory is created before readpst runs.
    fs::create_directories(target);
    run.Status = RunCommand("readpst -j 0 -q -D -r -S -o " + ShellQuote(target.string()) + " " +
                            ShellQuote(pst.string()) + " >/dev/null 2>&1");
    WalkReadpst(target, "", run.Folders);
    return run;
}

// Returns the node_modules path only when the pst-extractor package is present and node is on
// PATH. Otherwise it returns an empty path.
fs::path PstExtractorModules() {
    const fs::path modules = fs::path(PELMORA_PSTSTORE_TEST_DIR) / "pst-extractor" / "node_modules";
    const bool found = fs::exists(modules / "pst-extractor" / "package.json") &&
                       RunCommand("command -v node >/dev/null") == 0;
    return found ? modules : fs::path();
}

ReaderRun ReadWithPstExtractor(const fs::path& pst, const fs::path& modules) {
    ReaderRun run;
    const fs::path script = fs::path(PELMORA_PSTSTORE_TEST_DIR) / "pst-extractor" / "read-pst.js";
    std::string output;
    run.Status =
        RunCommand("node " + ShellQuote(script.string()) + " " + ShellQuote(modules.string()) +
                       " " + ShellQuote(pst.string()) + " 2>/dev/null",
                   &output);
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line)) {
        // Parsing without exceptions lets non-JSON lines be skipped, as are objects without
        // "folder".
        const auto j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_discarded() || !j.contains("folder")) continue;
        auto& items = run.Folders[j["folder"].get<std::string>()];
        // A line with "count" only registers its folder, possibly empty, and adds no item.
        if (j.contains("count")) continue;
        ReaderItem item;
        item.Subject = j.value("subject", "");
        item.Body = j.value("body", "");
        for (const auto& r : j.value("recipients", nlohmann::json::array())) {
            item.RecipientNames.push_back(r.value("name", ""));
            item.RecipientEmails.push_back(r.value("email", ""));
        }
        for (const auto& a : j.value("attachments", nlohmann::json::array())) {
            ReaderAttachment attachment;
            attachment.Name = a.value("name", "");
            attachment.Embedded = a.value("embedded", false);
            attachment.Sha256 = a.value("sha256", "");
            // A size is -1 when the key is missing or not an integer, which keeps "absent" apart
            // from a real zero.
            const auto size = [&](const char* key) {
                const auto found = a.find(key);
                return found != a.end() && found->is_number_integer() ? found->get<int64_t>()
                                                                      : int64_t{-1};
            };
            attachment.ObjectSize = size("objectSize");
            attachment.RowSize = size("rowSize");
            item.Attachments.push_back(std::move(attachment));
        }
        items.push_back(std::move(item));
    }
    return run;
}

std::string ReadFile(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Every file under a folder, path relative to it -> contents.
std::map<std::string, std::string> ReadTree(const fs::path& root) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (entry.is_regular_file())
            files[fs::relative(entry.path(), root).string()] = ReadFile(entry.path());
    }
    return files;
}

// The properties of an ItemValues.txt by key: the mapped LID ("8b00") or name ("Keywords") of a
// named property, else the property id ("3a42").
std::vector<std::map<std::string, ItemValue>> ParseItemValueSets(const std::string& text) {
    // key and current build up across lines and are stored only when flush runs, which happens at
    // each "Set:" line and once at the end of the text.
    std::vector<std::map<std::string, ItemValue>> sets;
    size_t set = 0;
    std::istringstream lines(text);
    std::string line, key;
    ItemValue current;
    const auto field = [&](const char* name) -> std::optional<std::string> {
        if (line.rfind(name, 0) != 0) return std::nullopt;
        std::string rest = line.substr(std::strlen(name));
        rest.erase(0, rest.find_first_not_of(" \t"));
        return rest;
    };
    const auto flush = [&] {
        if (!key.empty()) {
            // The vector grows so set numbers index it directly; skipped numbers leave empty maps,
            // e.g. a first "Set: 3" makes four entries.
            if (sets.size() <= set) sets.resize(set + 1);
            sets[set][key] = current;
        }
        key.clear();
        current = {};
    };
    while (std::getline(lines, line)) {
        if (auto number = field("Set:")) {
            flush();
            set = std::stoul(*number);
        } else if (auto type = field("Entry type:")) {
            char id[16];
            // stoul in base 16 accepts an optional "0x", so "0x3A42" is normalised to "3a42", with
            // no prefix and no leading zeros.
            std::snprintf(id, sizeof id, "%x", unsigned(std::stoul(*type, nullptr, 16)));
            key = id;
        } else if (auto mapped = field("Maps to entry type:")) {
            char id[16];
            std::snprintf(id, sizeof id, "%x", unsigned(std::stoul(*mapped, nullptr, 16)));
            key = id;
        } else if (auto name = field("Maps to entry:")) {
            key = *name;
        } else if (auto valueType = field("Value type:")) {
            current.Type = unsigned(std::stoul(*valueType, nullptr, 16));
        } else if (line.rfind("0x", 0) == 0 && line.size() > 12 && line[10] == ':') {
            for (size_t i = 0; i < 16; ++i) {
                const size_t at = 12 + i * 3 + (i >= 8 ? 1 : 0);
                if (at + 2 > line.size() || line[at] == ' ') break;
                current.Bytes.push_back(char(std::stoul(line.substr(at, 2), nullptr, 16)));
            }
        }
    }
    flush();
    return sets;
}

// Sets are visited in index order, so on a duplicate key the value from the higher-numbered set
// wins.
std::map<std::string, ItemValue> ParseItemValues(const std::string& text) {
    std::map<std::string, ItemValue> values;
    for (auto& set : ParseItemValueSets(text)) {
        for (auto& [key, value] : set) values[key] = std::move(value);
    }
    return values;
}

}  // namespace pelmora::pststore::test
