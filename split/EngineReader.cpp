// The engine's reader routines: each hands the run's source to the reader in pst/.
#include "pst/PropertyMapper.h"
#include "scan/LoadedBlockIndex.h"
#include "scan/ScanIndexDb.h"
#include "split/PstSplitEngine.h"
#include "state/MainFrame.h"
#include "state/NamedStrings.h"
#include "state/StringTable.h"
#include "state/UiPort.h"

namespace pelmora {

// Builds a fresh view of the reader's state on every call, so a later LoadSourceBlocks shows up in
// the next view. The encoding and the block index are set only when a frame is attached. Blocks
// loaded into Reader.SourceBlocks take precedence over the scan index.
BlockSource PstSplitEngine::Source() const {
    BlockSource source{Reader.SourceFd.Get(), Reader.SourceSize, Reader.Layout};
    source.FailedChecksums = Reader.FailedChecksums.get();
    source.CheckTrailers = Reader.CheckTrailers;
    if (MainFrame != nullptr) {
        source.Encoding = MainFrame->Scan.CryptMethod;
        if (Reader.SourceBlocks) {
            source.Index = Reader.SourceBlocks.get();
        } else {
            source.Index = &ScanIndexOf(*MainFrame);
        }
    }
    return source;
}

// Does nothing once blocks are loaded or when no frame is attached. It tries the scan's kept
// blocks first and loads the index's own tables only when the scan kept none.
void PstSplitEngine::LoadSourceBlocks() {
    if (Reader.SourceBlocks || MainFrame == nullptr) return;
    // The blocks the scan of this index kept, or else the index's own block tables.
    ScanIndexDb& index = ScanIndexOf(*MainFrame);
    Reader.SourceBlocks = index.ScannedBlocks();
    if (!Reader.SourceBlocks) Reader.SourceBlocks = LoadedBlockIndex::Load(index);
}

// A failed read-back of the loaded blocks takes precedence. Its message is the UI text when a
// frame is attached and the English text otherwise. Without that failure, the scan index's own
// message is returned, or an empty string when no frame is attached.
std::string PstSplitEngine::BlockLookupFailure() {
    if (Reader.SourceBlocks && Reader.SourceBlocks->ReadFailed()) {
        return MainFrame != nullptr ? UiText(MainFrame->Ui, sid::IndexBlocksNotReadBack)
                                    : std::string(EnglishText(sid::IndexBlocksNotReadBack));
    }
    return MainFrame != nullptr ? ScanIndexOf(*MainFrame).BlockLookupFailure : std::string();
}

// Every reader routine below needs a frame and gives an empty result without one. Each builds its
// own BlockReader over Source().
std::vector<uint8_t> PstSplitEngine::ReadBlock(uint64_t offset, uint32_t size, bool decode,
                                               uint8_t allowance, uint64_t blockId) {
    if (MainFrame == nullptr) return {};
    return BlockReader(Source()).ReadBlock(offset, size, decode, allowance, blockId);
}

std::vector<uint8_t> PstSplitEngine::ReadBlockDecodeFirst(uint64_t offset, uint32_t size,
                                                          uint64_t blockId) {
    if (MainFrame == nullptr) return {};
    return BlockReader(Source()).ReadBlockDecodeFirst(offset, size, blockId);
}

// This and ReadSubnodeListWithoutTables differ only in the last argument passed to the reader's
// routine, false here and true there.
std::vector<SubnodeEntry> PstSplitEngine::ReadSubnodeList(const BlockRef& subnodeBlock) {
    if (MainFrame == nullptr) return {};
    return pelmora::ReadSubnodeList(BlockReader(Source()), subnodeBlock, false);
}

std::vector<SubnodeEntry> PstSplitEngine::ReadSubnodeListWithoutTables(
    const BlockRef& subnodeBlock) {
    if (MainFrame == nullptr) return {};
    return pelmora::ReadSubnodeList(BlockReader(Source()), subnodeBlock, true);
}

std::vector<SubnodeEntry> PstSplitEngine::FindSubnode(uint64_t nodeId,
                                                      const BlockRef& subnodeBlock) {
    if (MainFrame == nullptr) return {};
    return pelmora::FindSubnode(BlockReader(Source()), nodeId, subnodeBlock);
}

// Uses only its parameters and no engine state. A locator without a data block gives a null item,
// and the recipients are returned unchanged.
PstSplitEngine::DecodedItem PstSplitEngine::DecodeItemNode(
    const BlockSource& source, CodePageConverter& converter, uint32_t legacyCodePage,
    const pelmora::NamedPropMap* names, EmbeddedMessageSink* sink, const NodeLocator& locator,
    RecipientCompleteness recipients, DecodeScope scope) {
    DecodedItem decoded{nullptr, recipients, {}};
    if (!locator.DataBlock) return decoded;
    PropertyMapper mapper(converter, legacyCodePage);
    const BlockReader reader(source);
    decoded.Item =
        pelmora::ParseItemNode({reader, mapper, names, sink, decoded.Recipients, scope}, locator);
    return decoded;
}

// The converter is created on first use and kept for later items. The four recipient flags go in
// as ByType[0] to ByType[3] (originator, To, Cc, Bcc), and what the decode leaves there is copied
// back, so the flags carry over to the next call.
std::unique_ptr<PstItem> PstSplitEngine::ParseItemNode(const NodeLocator& locator,
                                                       DecodeScope scope) {
    if (!locator.DataBlock || !MainFrame) return nullptr;
    Item.CurrentLocator = locator;
    if (!Reader.TextConverter) Reader.TextConverter = std::make_shared<CodePageConverter>();
    DecodedItem decoded = DecodeItemNode(Source(), *Reader.TextConverter, Reader.LegacyCodePage,
                                         Reader.NamedPropMap.get(), Item.EmbeddedSink, locator,
                                         {{Item.HasOriginatorRecipient, Item.HasToRecipient,
                                           Item.HasCcRecipient, Item.HasBccRecipient}},
                                         scope);
    Item.HasOriginatorRecipient = decoded.Recipients.ByType[0];
    Item.HasToRecipient = decoded.Recipients.ByType[1];
    Item.HasCcRecipient = decoded.Recipients.ByType[2];
    Item.HasBccRecipient = decoded.Recipients.ByType[3];
    return std::move(decoded.Item);
}

bool PstSplitEngine::LoadNamedPropMap() {
    // Without a frame, the reference binds to an empty temporary list whose lifetime the reference
    // extends, so the call ends at once.
    const auto& candidates =
        MainFrame ? ScanIndexOf(*MainFrame).NameMapNodes64 : std::vector<NodeLocator>{};
    // The index advances before use, so each call tries the next candidate. With two candidates,
    // calls starting from -1 try 0, then 1, then reach 2, which is out of range, so the call
    // returns false and clears NameMapPending.
    ++Reader.NameMapCandidateIndex;
    if (Reader.NameMapCandidateIndex < 0 ||
        size_t(Reader.NameMapCandidateIndex) >= candidates.size()) {
        Reader.NameMapPending = false;
        return false;
    }
    Reader.NameMapPending = true;
    auto map =
        ParseNamedPropMapNode(BlockReader(Source()), candidates[Reader.NameMapCandidateIndex]);
    // A failed parse leaves NameMapPending true, so the caller can call again and try the next
    // candidate.
    if (!map) {
        // A copy not taken was not used: a failed checksum of its blocks is no loss.
        DropChecksumFailedReads();
        return false;
    }
    // Replaces the shared map. Holders of the earlier pointer keep the earlier map.
    Reader.NamedPropMap = std::make_shared<const pelmora::NamedPropMap>(std::move(*map));
    return true;
}

}  // namespace pelmora
