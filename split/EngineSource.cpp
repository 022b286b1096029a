// Opening a run's source file, telling whether it is cut off, and loading its named-property
// map.
#include <fcntl.h>
#include <sys/stat.h>

#include "format/FileLayout.h"
#include "format/FullRead.h"
#include "format/LittleEndian.h"
#include "pst/NamedPropMap.h"
#include "scan/ScanIndexDb.h"
#include "split/PstSplitEngine.h"
#include "state/MainFrame.h"

namespace pelmora {

bool PstSplitEngine::OpenSource(const CMainFrame& frame) {
    SourceBlocks.reset();
    SourceFd.Reset(::open(frame.Job.SourcePstPath.c_str(), O_RDONLY | O_CLOEXEC));
    struct stat info {};
    if (!SourceFd.IsOpen() || ::fstat(SourceFd.Get(), &info) != 0) {
        SourceFd.Reset();
        return false;
    }
    SourceSize = info.st_size;
    Layout.Format = frame.Scan.PstFormat == PstFormat::Ansi ? PstFormat::Ansi : PstFormat::Unicode;
    Layout.Pages4k = Layout.IsUnicode() && frame.Scan.Uses4kPages;
    LegacyCodePage = frame.LegacyCodePage;
    const FileLayoutDescription& fields = FileLayoutOf(Layout);
    uint8_t eof[8] = {};
    SourceSizeInHeader = ReadFull(SourceFd.Get(), eof, fields.IdSize, fields.HeaderFileEof)
                             ? GetId(eof, Layout.IsUnicode())
                             : 0;
    return true;
}

void PstSplitEngine::NoteSourceShortfall() {
    struct stat info {};
    if (!SourceShortfall.empty() || MainFrame == nullptr || !SourceFd.IsOpen() ||
        ::fstat(SourceFd.Get(), &info) != 0 ||
        SourceSizeInHeader <= static_cast<uint64_t>(info.st_size)) {
        return;
    }
    SourceShortfall = UiText(MainFrame->Ui, sid::SourceShorterThanHeader,
                             {std::to_string(info.st_size), std::to_string(SourceSizeInHeader)});
}

void PstSplitEngine::LoadSourceNamedPropMap(CMainFrame& frame) {
    NamedPropMap.reset();
    ScanIndexOf(frame).LoadNameMapNodes();
    NameMapCandidateIndex = -1;
    NameMapPending = 1;
    while (!NamedPropMap && NameMapPending != 0 && !frame.Run.StopRequested) LoadNamedPropMap();
    frame.Scan.NamedPropMap = NamedPropMap;
}

}  // namespace pelmora
