// Opening a run's source file, telling whether it is cut off, and loading its named-property
// map.
#include <fcntl.h>
#include <sys/stat.h>

#include "format/FileLayout.h"
#include "format/LittleEndian.h"
#include "platform/FullRead.h"
#include "platform/RegularFile.h"
#include "pst/NamedPropMap.h"
#include "scan/ScanIndexDb.h"
#include "split/PstSplitEngine.h"
#include "state/MainFrame.h"

namespace pelmora {

bool PstSplitEngine::OpenSource(const CMainFrame& frame) {
    Reader.SourceBlocks.reset();
    Reader.SourceFd = OpenRegularFileForRead(frame.Job.SourcePstPath);
    struct stat info {};
    if (!Reader.SourceFd.IsOpen() || ::fstat(Reader.SourceFd.Get(), &info) != 0) {
        Reader.SourceFd.Reset();
        return false;
    }
    Reader.SourceSize = info.st_size;
    Reader.Layout.Format =
        frame.Scan.PstFormat == PstFormat::Ansi ? PstFormat::Ansi : PstFormat::Unicode;
    Reader.Layout.Pages4k = Reader.Layout.IsUnicode() && frame.Scan.Uses4kPages;
    Reader.LegacyCodePage = frame.LegacyCodePage;
    const FileLayoutDescription& fields = FileLayoutOf(Reader.Layout);
    uint8_t eof[8] = {};
    Reader.SourceSizeInHeader =
        ReadFull(Reader.SourceFd.Get(), eof, fields.IdSize, fields.HeaderFileEof)
            ? GetId(eof, Reader.Layout.IsUnicode())
            : 0;
    return true;
}

void PstSplitEngine::NoteSourceShortfall() {
    struct stat info {};
    if (!Reader.SourceShortfall.empty() || MainFrame == nullptr || !Reader.SourceFd.IsOpen() ||
        ::fstat(Reader.SourceFd.Get(), &info) != 0 ||
        Reader.SourceSizeInHeader <= static_cast<uint64_t>(info.st_size)) {
        return;
    }
    Reader.SourceShortfall =
        UiText(MainFrame->Ui, sid::SourceShorterThanHeader,
               {std::to_string(info.st_size), std::to_string(Reader.SourceSizeInHeader)});
}

bool PstSplitEngine::LoadSourceNamedPropMap(CMainFrame& frame) {
    Reader.NamedPropMap.reset();
    frame.Scan.NamedPropMap.reset();
    // Without its candidates the map would be missed without a word, and every named value
    // with it.
    if (!ScanIndexOf(frame).LoadNameMapNodes()) return false;
    Reader.NameMapCandidateIndex = -1;
    Reader.NameMapPending = true;
    while (!Reader.NamedPropMap && Reader.NameMapPending && !frame.Run.StopRequested)
        LoadNamedPropMap();
    frame.Scan.NamedPropMap = Reader.NamedPropMap;
    return true;
}

}  // namespace pelmora
