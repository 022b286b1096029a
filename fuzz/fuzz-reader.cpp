// Fuzzes the item decoder: heap-on-node, property and table contexts (as the reader and as
// the store library read them), the name-to-id map, one-off members and the property mapper
// on the input's bytes, then whole-node parsing over
// a source file made of the input, whose fixed index maps block ids onto ranges of it. Every
// item decoded is written by the item writers into the recording stand-in of the store, with
// its embedded messages as held copies and the filters on or off as the input says.
#include <sys/mman.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <span>

#include "SlotIndex.h"
#include "platform/CodePage.h"
#include "pst/NamedPropMap.h"
#include "pst/OneOffMembers.h"
#include "pst/PropertyMapper.h"
#include "pst/PstItem.h"
#include "pst/TableContext.h"
#include "pststore/Heap.h"
#include "pststore/RecordingDispatch.h"
#include "scan/CreateScanDatabase.h"
#include "scan/ScanIndexDb.h"
#include "split/PstSplitEngine.h"
#include "state/HeadlessUiPort.h"
#include "state/MainFrame.h"
#include "writers/ItemWriterFrame.h"
#include "writers/LayoutItemWriters.h"

namespace {

using namespace pelmora;

constexpr std::array<uint32_t, 4> kSizes = {16, 120, 600, 3000};
constexpr uint64_t kSlots = 64;
constexpr uint64_t kSlotSpacing = 48;

// Serves subnode data as slices of the input.
class SliceSubnodes : public SubnodeReader {
  public:
    explicit SliceSubnodes(std::span<const uint8_t> bytes) : bytes_(bytes) {}
    std::optional<LeafBlocks> ReadSubnodeBlocks(uint32_t nid) override {
        if (bytes_.empty()) return std::nullopt;
        size_t start = (nid >> 5) % bytes_.size();
        size_t length = std::min<size_t>(bytes_.size() - start, 64 + (nid & 0x3FF));
        LeafBlocks blocks;
        for (size_t at = start; at < start + length; at += 100)
            blocks.emplace_back(bytes_.begin() + at,
                                bytes_.begin() + std::min(start + length, at + 100));
        return blocks;
    }

  private:
    std::span<const uint8_t> bytes_;
};

struct Harness {
    HeadlessUiPort ui;
    CMainFrame frame{ui};
    PstSplitEngine engine;
    CodePageConverter converter;
    LayoutItemWriters writers{PstFormat::Unicode};
    EmbeddedMessageWriter sink{engine, writers};

    Harness() {
        char pattern[] = "/tmp/pelmora-fuzz-reader-XXXXXX";
        frame.IndexTempFolder = mkdtemp(pattern);
        engine.TempFolderUtf8 = frame.IndexTempFolder;
        frame.Job.SourceBaseName = "fuzz";
        if (!CreateScanDatabase(frame)) std::abort();
        if (!fuzz::WriteSlotIndex(ScanIndexOf(frame), kSlots, kSlotSpacing, kSizes)) std::abort();
        engine.MainFrame = &frame;
        // The slots overlap, so no block of theirs carries a trailer; fuzz-extract reads real
        // files with the trailer check.
        engine.Reader.CheckTrailers = false;
        engine.Reader.SourceFd.Reset(memfd_create("fuzz-source", 0));
        if (!engine.Reader.SourceFd.IsOpen()) std::abort();
    }
    ~Harness() {
        ScanIndexOf(frame).Close();
        std::filesystem::remove_all(frame.IndexTempFolder);
    }
};

Harness& Shared() {
    static Harness harness;
    return harness;
}

// A fresh recording store for each input, so that its log does not grow without end.
void OpenRecordingStore(Harness& h, uint8_t control) {
    auto recorder = std::make_shared<test::DispatchRecorder>();
    for (const char* family : {"MailItem", "AppointmentItem", "ContactItem", "JournalItem",
                               "NoteItem", "TaskItem", "DistListItem"}) {
        recorder->SetResult(family, 0x2, pststore::CallKind::Method, int32_t(0x80230000));
        recorder->SetResult(family, 0xC9, pststore::CallKind::Get, std::string("ENTRY"));
    }
    // Some inputs have the store refuse a call early on.
    if (control & 64) recorder->RefuseCall(control & 15);
    h.engine.Output.TargetItems =
        ItemCollectionDispatch(DispatchDriver(recorder->MakeObject("ItemCollection")));
    h.engine.Output.HoldingItems =
        ItemCollectionDispatch(DispatchDriver(recorder->MakeObject("HoldingItemCollection")));
    h.engine.Output.RdoSession =
        RdoSessionDispatch(DispatchDriver(recorder->MakeObject("Session")));
    h.frame.Job.ItemFilterActive = (control & 128) != 0;
    h.frame.Job.DateBetween = (control & 128) != 0;
    h.frame.Job.Mode = !(control & 128) ? SplitMode::None
                       : (control & 32) ? SplitMode::MailId
                                        : SplitMode::Date;
    h.frame.Job.DateRangeEnd = int64_t(control) << 24;
    h.frame.Job.SelectedMailIds = {"a@b"};
}

// The store library's strict reading of the same heap, in a node without subnodes.
void ReadWithStoreLibrary(const HeapOnNode& heap) {
    using pststore::Result;
    pststore::NodeSource source{[](uint64_t) -> Result<std::vector<pststore::Bytes>> {
                                    return pststore::StoreError(pststore::StoreReason::None,
                                                                "no blocks");
                                },
                                [](uint64_t) -> Result<std::vector<pststore::SubnodeEntry>> {
                                    return std::vector<pststore::SubnodeEntry>{};
                                }};
    const pststore::NodeContent node{heap, {}};
    std::map<uint16_t, uint32_t> objects;
    (void)pststore::ReadPropertyContext(source, node, &objects);
    (void)pststore::ReadTableContext(source, node, true);
    (void)pststore::ReadTableContext(source, node, false);
}

void ParseBuffers(Harness& h, std::span<const uint8_t> bytes, uint8_t control) {
    // Heap pages: the input cut into one to four pieces.
    size_t pages = 1 + (control & 3);
    LeafBlocks blocks;
    for (size_t p = 0; p < pages; ++p) {
        size_t from = bytes.size() * p / pages, to = bytes.size() * (p + 1) / pages;
        blocks.emplace_back(bytes.begin() + from, bytes.begin() + to);
    }
    auto names = NamedPropMap::FromStreams(bytes, bytes.subspan(bytes.size() / 2),
                                           bytes.subspan(bytes.size() / 3));
    SliceSubnodes subnodes(bytes);
    PropertyMapper mapper(h.converter, (control & 4) ? 932 : 1252);
    if (auto heap = HeapOnNode::Open(blocks)) {
        PropertyDecodeContext context{*heap, &subnodes, names ? &*names : nullptr};
        PstItem item;
        if (auto row = ParsePropertyContext(context)) {
            mapper.ProcessItemProperties(*row, item, true);
            if (auto map = NamedPropMap::FromPropertyContext(*row)) map->Find(0x8000);
        }
        if (auto rows = ParseTableContext(context)) {
            item.Attachments.resize(rows->size());
            for (const auto& row : *rows) {
                mapper.ProcessItemProperties(row, item, false);
                ++item.CurrentAttachment;
            }
        }
        WriteItemOfKind(h.writers, h.engine, FolderDispatch(), item, control & 1);
        h.engine.Item.AttachedMails.clear();
        ReadWithStoreLibrary(*heap);
    }
    OneOffMemberList members;
    ParseOneOffMembers(bytes, members, h.converter, 1252);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 3) return 0;
    Harness& h = Shared();
    const uint8_t control = data[0];
    const uint8_t nodeSlot = data[1];
    const std::span<const uint8_t> file(data + 2, size - 2);
    OpenRecordingStore(h, control);
    h.engine.Item.EmbeddedSink = nullptr;
    ParseBuffers(h, file, control);

    h.engine.Reader.Layout = PstLayout{(control & 8) ? PstFormat::Ansi : PstFormat::Unicode, false};
    h.frame.Scan.CryptMethod = 0;
    if (ftruncate(h.engine.Reader.SourceFd.Get(), 0) != 0) return 0;
    if (!file.empty() &&
        pwrite(h.engine.Reader.SourceFd.Get(), file.data(), file.size(), 0) != ssize_t(file.size()))
        return 0;
    h.engine.Reader.SourceSize = int64_t(file.size());

    NodeLocator locator;
    locator.BcId = 0x200024;
    locator.DataBlock = ScanIndexOf(h.frame).FindBlock64(
        fuzz::SlotBlockId(nodeSlot % 8, (nodeSlot >> 3) & 3, (control & 16) != 0));
    if (control & 32)
        locator.SubnodeBlock = ScanIndexOf(h.frame).FindBlock64(
            fuzz::SlotBlockId((nodeSlot >> 5) + 1, (control >> 6) & 3, true));
    h.engine.Item.EmbeddedSink = &h.sink;
    if (auto item = h.engine.ParseItemNode(locator)) {
        WriteItemOfKind(h.writers, h.engine, FolderDispatch(), *item, 0);
    }
    DiscardHeldCopies(h.engine);
    h.engine.Item.EmbeddedSink = nullptr;
    h.engine.Reader.NamedPropMap.reset();
    ScanIndexOf(h.frame).NameMapNodes64 = {locator};
    h.engine.Reader.NameMapCandidateIndex = -1;
    h.engine.LoadNamedPropMap();
    return 0;
}
