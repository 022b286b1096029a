// Opening a run's source file, telling whether it is cut off, and loading its named-property
// map.
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "format/FileLayout.h"
#include "format/LittleEndian.h"
#include "platform/FullRead.h"
#include "platform/RegularFile.h"
#include "pst/NamedPropMap.h"
#include "scan/ScanIndexDb.h"
#include "split/PstSplitEngine.h"
#include "split/damage/NodeVersions.h"
#include "state/MainFrame.h"

namespace pelmora {

// Returns false only when the file cannot be opened or stat'ed. A failed header read is not an
// error: it leaves SourceSizeInHeader at 0, and NoteSourceShortfall then never reports a
// shortfall, since 0 never exceeds the file size.
bool PstSplitEngine::OpenSource(const CMainFrame& frame) {
    // Blocks held from a previous source are dropped before the descriptor is replaced, so none
    // outlive the file they came from.
    Reader.SourceBlocks.reset();
    Reader.SourceFd = OpenRegularFileForRead(frame.Job.SourcePstPath);
    struct stat info {};
    if (!Reader.SourceFd.IsOpen() || ::fstat(Reader.SourceFd.Get(), &info) != 0) {
        // The descriptor is reset so that a failed open leaves it closed, which
        // NoteSourceShortfall checks.
        Reader.SourceFd.Reset();
        return false;
    }
    Reader.SourceSize = info.st_size;
    // Any format the scan did not find to be Ansi is read as Unicode; 4k pages are taken only for
    // Unicode files.
    Reader.Layout.Format =
        frame.Scan.PstFormat == PstFormat::Ansi ? PstFormat::Ansi : PstFormat::Unicode;
    Reader.Layout.Pages4k = Reader.Layout.IsUnicode() && frame.Scan.Uses4kPages;
    Reader.LegacyCodePage = frame.LegacyCodePage;
    const FileLayoutDescription& fields = FileLayoutOf(Reader.Layout);
    uint8_t eof[8] = {};
    // Reads IdSize bytes at the header's end-of-file offset, and GetId decodes them at the width
    // of the layout.
    Reader.SourceSizeInHeader =
        ReadFull(Reader.SourceFd.Get(), eof, fields.IdSize, fields.HeaderFileEof)
            ? GetId(eof, Reader.Layout.IsUnicode())
            : 0;
    return true;
}

// Fills SourceShortfall at most once: a non-empty text makes later calls return. fstat runs on
// each call, so a file that shrank after opening is still caught. For example, with 1000 in the
// header and 800 on disk, it records 800 and a text naming both sizes.
void PstSplitEngine::NoteSourceShortfall() {
    struct stat info {};
    if (!Reader.SourceShortfall.empty() || MainFrame == nullptr || !Reader.SourceFd.IsOpen() ||
        ::fstat(Reader.SourceFd.Get(), &info) != 0 ||
        Reader.SourceSizeInHeader <= static_cast<uint64_t>(info.st_size)) {
        return;
    }
    Reader.SourceSizeFound = static_cast<uint64_t>(info.st_size);
    Reader.SourceShortfall =
        UiText(MainFrame->Ui, sid::SourceShorterThanHeader,
               {std::to_string(info.st_size), std::to_string(Reader.SourceSizeInHeader)});
}

// Gives the counted text only when a shortfall was recorded and items are missing. Otherwise it
// gives the stored text, which is empty when no shortfall was noted.
std::string PstSplitEngine::SourceShortfallText() const {
    if (Reader.SourceSizeFound == 0 || Results.Tally.MissingItems == 0 || MainFrame == nullptr)
        return Reader.SourceShortfall;
    return UiText(
        MainFrame->Ui, sid::SourceShorterThanHeaderCounted,
        {std::to_string(Reader.SourceSizeFound), std::to_string(Reader.SourceSizeInHeader),
         std::to_string(Results.Tally.MissingItems)});
}

// Both copies are cleared first, so a failure leaves neither holding an older map. It returns
// false only when the candidates cannot be loaded. When no candidate yields a map, it returns true
// with a null map.
bool PstSplitEngine::LoadSourceNamedPropMap(CMainFrame& frame) {
    Reader.NamedPropMap.reset();
    frame.Scan.NamedPropMap.reset();
    // Without its candidates the map would be missed without a word, and every named value
    // with it.
    std::vector<NodeLocator>& candidates = ScanIndexOf(frame).NameMapNodes64;
    if (!ScanIndexOf(frame).LoadNameMapNodes()) return false;
    // The live copy of the map is tried first, then older ones, newest first.
    std::vector<std::pair<NodeVersionRank, NodeLocator>> ranked;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        const NodeLocator& node = candidates[i];
        const uint64_t data = node.DataBlock ? node.DataBlock->C4Id : 0;
        const bool freeSpace = node.DataBlock && node.DataBlock->IsDeleted != 0;
        // The candidate's position is passed along with its node, so versions of equal rank can
        // still be told apart.
        ranked.emplace_back(RankOfVersion(Reader, {node.BcId, node.ParentId, data, freeSpace,
                                                   static_cast<int64_t>(i)}),
                            node);
    }
    // The sort is stable and descending, so ties keep their original order.
    std::ranges::stable_sort(ranked, std::greater{}, [](const auto& r) { return r.first; });
    candidates.clear();
    for (auto& [rank, node] : ranked) candidates.push_back(std::move(node));
    Reader.NameMapCandidateIndex = -1;
    Reader.NameMapPending = true;
    // The loop ends on the first map loaded, when nothing is left pending, or on a stop request.
    while (!Reader.NamedPropMap && Reader.NameMapPending && !frame.Run.StopRequested)
        LoadNamedPropMap();
    frame.Scan.NamedPropMap = Reader.NamedPropMap;
    return true;
}

}  // namespace pelmora
