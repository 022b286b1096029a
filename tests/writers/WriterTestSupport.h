#pragma once
// What the writer tests share: a pinned time zone, FILETIMEs of local and UTC times, an engine
// wired to the recording double, and items to write.
#include <cstdint>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "pst/PstItem.h"
#include "pststore/RecordingDispatch.h"
#include "split/PstSplitEngine.h"
#include "state/HeadlessUiPort.h"
#include "state/MainFrame.h"
#include "support/PinnedZone.h"

namespace pelmora::test {

uint64_t FileTimeOfUnix(int64_t seconds);
// A FILETIME of UTC calendar fields, and of local ones under the current TZ.
uint64_t UtcFileTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
uint64_t LocalFileTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
int64_t LocalUnix(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

// A headless port that can answer each text as its id with the placeholders of its English
// text ("[21540 %1]"): a line made of such texts shows whether any word of it came from
// elsewhere.
class IdTextPort : public HeadlessUiPort {
  public:
    bool IdsOnly = false;
    std::string Text(int id) override;
};

// An engine whose target and holding folders, session and UI are the recording double's.
struct RecordedRun {
    RecordedRun();
    std::shared_ptr<DispatchRecorder> Recorder = std::make_shared<DispatchRecorder>();
    IdTextPort Ui;
    CMainFrame Frame{Ui};
    PstSplitEngine Engine;
    std::string TempFolder;
    // The lines recorded from call `from` on.
    std::vector<std::string> Lines(size_t from = 0) const;
    // Files left in the temporary folder.
    std::vector<std::string> LeftoverFiles() const;
    // The items the writers named as written incompletely or not written, a line each.
    std::string LossLines() const;
    ~RecordedRun();
};

// The multi-valued text block of a text list.
std::vector<uint8_t> TextListBlock(const std::vector<std::u16string>& values);

}  // namespace pelmora::test
