// items FILE: scans FILE into a scratch index as a scan-only run does, then decodes every item
// row of the index into an item record, printed as one JSON object per line: kind, class, subject,
// sender, display lists, recipients, attachments (with their declared sizes and embedded
// messages nested), the SHA-256 of each body, the item's times, how many named properties the
// map resolved and the parts it could not read (their kind, number, reason and embedding depth).
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "harness/HarnessCommands.h"
#include "pst/DataTree.h"
#include "pst/Lzfu.h"
#include "pst/PstItem.h"
#include "scan/LayoutDetection.h"
#include "scan/ScanIndexDb.h"
#include "scan/ScanPstIndex.h"
#include "split/PstSplitEngine.h"
#include "state/HeadlessUiPort.h"
#include "state/MainFrame.h"
#include "support/Fixtures.h"
#include "support/IndexItems.h"
#include "support/Sha256.h"

namespace pelmora::harness {

namespace {

using nlohmann::json;

// An absent text is printed as JSON null.
json TextOrNull(const Text& text) { return text ? json(*text) : json(nullptr); }

json Sha256OrNull(const std::optional<std::vector<uint8_t>>& bytes) {
    return bytes ? json(test::Sha256Hex(*bytes)) : json(nullptr);
}

// The value counts 100 ns steps from 1601. Dividing by 10^7 gives seconds, and subtracting
// 11644473600 moves the origin to 1970: 116444736000000000 gives 0, printed as
// 1970-01-01T00:00:00Z.
json TimeOrNull(const FileTime& time) {
    if (!time) return nullptr;
    int64_t seconds = static_cast<int64_t>(*time / 10000000) - 11644473600LL;
    std::time_t t = static_cast<std::time_t>(seconds);
    std::tm utc{};
    // A time that gmtime_r cannot convert is printed as null.
    if (!gmtime_r(&t, &utc)) return nullptr;
    // 32 bytes holds the 20 characters of a four-digit-year timestamp plus the terminating NUL.
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

// Declared ahead because ItemJson and AttachmentJson call each other, so an embedded message is
// nested inside its attachment's object to any depth.
json ItemJson(const PstItem& item, const BlockSource& source);

json AttachmentJson(const ItemAttachment& attachment, const BlockSource& source) {
    // The name used is the long file name if there is one, then the file name, then the display
    // name; if none of them is set, it prints null.
    const Text& name = attachment.LongFileName ? attachment.LongFileName
                       : attachment.FileName   ? attachment.FileName
                                               : attachment.DisplayName;
    // Size and hash start from the bytes held in memory, if any.
    json size = attachment.Data ? json(attachment.Data->size()) : json(nullptr);
    json sha256 = Sha256OrNull(attachment.Data);
    // When the bytes stay in the source file, the size and hash taken from there replace the ones
    // taken from Data.
    if (const auto& large = attachment.DataInSource) {
        // Bytes left in the source are read from there as the split copies them.
        DataTreeStream stream(source, *large);
        // Only a Whole stream is hashed, piece by piece through the stream's Read. Otherwise the
        // digest stays empty, so sha256 prints null while size still gives large->Size.
        const std::string digest =
            large->Whole ? test::Sha256OfPieces(large->Size,
                                                [&stream](uint64_t offset, std::span<uint8_t> out) {
                                                    return stream.Read(offset, out);
                                                })
                         : std::string();
        size = large->Size;
        sha256 = digest.empty() ? json(nullptr) : json(digest);
    }
    return {{"name", TextOrNull(name)},
            {"size", size},
            {"sha256", sha256},
            {"method", attachment.AttachMethod},
            {"attach_size", attachment.AttachSize},
            {"embedded", attachment.EmbeddedMessage ? ItemJson(*attachment.EmbeddedMessage, source)
                                                    : json(nullptr)}};
}

json ItemJson(const PstItem& item, const BlockSource& source) {
    // An item with no message part uses a default-constructed message, so the message fields print
    // their default values.
    const PstItemMessage empty;
    const PstItemMessage& message = item.Message ? *item.Message : empty;
    json recipients = json::array();
    for (const auto& recipient : item.Recipients) {
        recipients.push_back(
            {{"type", recipient.RecipientType},
             {"name", TextOrNull(recipient.DisplayName)},
             {"address",
              TextOrNull(recipient.EmailAddress ? recipient.EmailAddress : recipient.SmtpAddress)},
             {"address_type", TextOrNull(recipient.AddressType)}});
    }
    json attachments = json::array();
    for (const auto& attachment : item.Attachments)
        attachments.push_back(AttachmentJson(attachment, source));
    // within is the number of entries in the part's Within list, that is, how deeply the unread
    // part is embedded.
    json unread = json::array();
    for (const UnreadPart& part : item.UnreadParts)
        unread.push_back({{"part", static_cast<uint32_t>(part.Part)},
                          {"number", part.Number},
                          {"reason", static_cast<uint32_t>(part.Reason)},
                          {"within", part.Within.size()}});
    std::optional<std::vector<uint8_t>> body;
    // The body is copied into bytes so that the same Sha256OrNull can hash it.
    if (message.Body) body.emplace(message.Body->begin(), message.Body->end());
    std::optional<std::vector<uint8_t>> rtf;
    // The RTF is hashed after LZFU decompression, so rtf_sha256 covers the decompressed text
    // rather than the stored bytes; a failed decompression gives null.
    if (message.RtfCompressed) rtf = DecompressLzfuRtf(*message.RtfCompressed);
    return {{"nid", item.NodeId},
            {"kind", static_cast<uint32_t>(item.Kind)},
            {"class", TextOrNull(item.MessageClass)},
            {"subject", message.Subject ? TextOrNull(message.Subject->Text) : json(nullptr)},
            {"sender_name", TextOrNull(message.SenderName)},
            {"sender_address", TextOrNull(message.SenderEmailAddress)},
            {"display_to", TextOrNull(message.DisplayTo)},
            {"display_cc", TextOrNull(message.DisplayCc)},
            {"display_bcc", TextOrNull(message.DisplayBcc)},
            {"recipients", recipients},
            {"attachments", attachments},
            {"body_sha256", Sha256OrNull(body)},
            {"html_sha256", Sha256OrNull(message.BodyHtml)},
            {"rtf_sha256", Sha256OrNull(rtf)},
            {"submit_time", TimeOrNull(message.ClientSubmitTime)},
            {"delivery_time", TimeOrNull(message.MessageDeliveryTime)},
            {"creation_time", TimeOrNull(item.CreationTime)},
            {"modification_time", TimeOrNull(item.LastModificationTime)},
            {"named", item.NamedPropertyCount},
            {"unread", unread}};
}

// The locator is built from the index row. A zero data id leaves DataBlock unset, and a subnode
// block is set only when both its id and its size are nonzero.
void PrintItem(PstSplitEngine& engine, ScanIndexDb& index, const test::ItemRow& row) {
    NodeLocator locator;
    locator.BcId = row.Id;
    locator.ParentId = row.ParentId;
    if (row.Data.C4Id != 0) locator.DataBlock = row.Data;
    if (row.Subnodes.C4Id != 0 && row.Subnodes.Size != 0) locator.SubnodeBlock = row.Subnodes;
    const auto item = engine.ParseItemNode(locator);
    // Rows the engine cannot parse are skipped without a line and without touching the exit
    // status.
    if (!item) return;
    json line = ItemJson(*item, engine.Source());
    line["parent_nid"] = row.ParentId;
    // deleted comes from the IsDeleted flag of the row's data block reference.
    line["deleted"] = row.Data.IsDeleted != 0;
    const auto path = test::FolderPathOfItem(index, row.Id);
    line["folder_path"] = path ? json(*path) : json(nullptr);
    std::printf("%s\n", line.dump().c_str());
}

}  // namespace

int ItemsCommand(const Arguments& arguments) {
    if (arguments.size() != 1) {
        return UsageError("items");
    }
    const std::string pst = arguments[0];
    const std::filesystem::path scratch = test::MakeScratchDir("pelmora-items");
    // The status becomes 0 only once the item rows are read and the source file is open.
    int status = 1;
    {
        HeadlessUiPort ui;
        CMainFrame frame(ui);
        frame.IndexTempFolder = scratch.string();
        frame.SplitTempFolder = scratch.string();
        // The frame is set up as a scan-only run in folder mode would be, with the scratch folder
        // used for both the index and the split.
        frame.Job.SourcePstPath = frame.Job.ScanPstPath = pst;
        frame.Job.SourceBaseName = std::filesystem::path(pst).stem().string();
        frame.Run.ScanMode = true;
        frame.Job.Mode = SplitMode::Folders;
        PstSplitEngine engine;
        // A detected format of 0 means the file is not a PST, and the index scan must also
        // succeed.
        if (DetectPstFormat(frame, pst) == 0 || !ScanPstIndex(frame, pst)) {
            std::fprintf(stderr, "not a readable PST: %s\n", pst.c_str());
        } else if (engine.ScanPstFile(frame); !frame.Scan.FolderTreeReady) {
            std::fprintf(stderr, "could not extract the items of %s\n", pst.c_str());
        } else {
            // This reopens the index that the scan wrote at frame.Scan.IndexPath so that its rows
            // can be read.
            ScanIndexOf(frame).OpenOrCreate(frame.Scan.IndexPath);
            const auto rows = test::ReadItemRows(ScanIndexOf(frame));
            if (rows && engine.OpenSource(frame)) {
                // The frame pointer and the named-property map are both set before the first item
                // is parsed.
                engine.MainFrame = &frame;
                engine.LoadSourceNamedPropMap(frame);
                status = 0;
                for (const test::ItemRow& row : *rows) PrintItem(engine, ScanIndexOf(frame), row);
            }
        }
        // The index is closed on every branch before the scope ends and the scratch folder is
        // removed.
        ScanIndexOf(frame).Close();
    }
    std::filesystem::remove_all(scratch);
    return status;
}

}  // namespace pelmora::harness
