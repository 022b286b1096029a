#pragma once
// What the independent readers (pffexport of pff-tools, readpst of pst-utils) make of a PST
// file, parsed from the files they write, so that tests compare our writer with them.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace pelmora::pststore::test {

struct ReaderAttachment {
    std::string Name;
    std::string Bytes;  // empty for an embedded message
    bool Embedded = false;
    std::string Sha256;  // pst-extractor reports a digest in place of the bytes
    // The attachment size (PR_ATTACH_SIZE) its object and its row of the attachment table give,
    // as pst-extractor reads them; -1 where it gives none (and from the other readers).
    int64_t ObjectSize = -1;
    int64_t RowSize = -1;
};

struct ReaderItem {
    std::string Subject;
    std::string Body;
    std::vector<std::string> RecipientNames;
    std::vector<std::string> RecipientEmails;
    std::vector<ReaderAttachment> Attachments;
};

// Items by folder path ("Top of Personal Folders/Inbox"), in the readers' order.
using ReaderFolders = std::map<std::string, std::vector<ReaderItem>>;

struct ReaderRun {
    int Status = -1;
    ReaderFolders Folders;
};

// pffexport -f all: subjects, plain bodies, recipients and attachment bytes of every item;
// 8-bit texts in codePage (pffexport's -c, "windows-932"...; empty: its own default, 1252).
ReaderRun ReadWithPffExport(const std::filesystem::path& pst, const std::filesystem::path& scratch,
                            const std::string& codePage = {});
// readpst -D -r -S: subjects and attachment bytes of every message, per folder.
ReaderRun ReadWithReadpst(const std::filesystem::path& pst, const std::filesystem::path& scratch);

// The npm package pst-extractor, which scripts/install-deps.sh installs beside read-pst.js. Empty
// when node or the package is missing: the caller fails, since a comparison that did not run
// proves nothing.
std::filesystem::path PstExtractorModules();
// pst-extractor: subjects, bodies, recipients and attachment digests of every item.
ReaderRun ReadWithPstExtractor(const std::filesystem::path& pst,
                               const std::filesystem::path& modules);

// A whole file's bytes, and every file under a folder (path relative to it -> contents).
std::string ReadFile(const std::filesystem::path& path);
std::map<std::string, std::string> ReadTree(const std::filesystem::path& root);

// One property of a pffexport ItemValues.txt (pffexport -d): its type and value bytes.
struct ItemValue {
    uint32_t Type = 0;
    std::string Bytes;
};

// The properties of an ItemValues.txt by key: the mapped LID ("8b00") or name ("Keywords") of a
// named property, else the property id ("3a42").
std::map<std::string, ItemValue> ParseItemValues(const std::string& text);
// The same, one map per set (the rows of a recipient or attachment table), in the sets' order.
std::vector<std::map<std::string, ItemValue>> ParseItemValueSets(const std::string& text);

}  // namespace pelmora::pststore::test
