#pragma once
// A real output store behind the writers: the store library loaded as a split loads it, a new
// PST with one folder per item kind, the engine pointed at it, and the independent readers'
// views of the file once it is closed.
#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "split/PstSplitEngine.h"
#include "split/RedemptionLoader.h"
#include "state/HeadlessUiPort.h"
#include "state/MainFrame.h"
#include "writers/LayoutItemWriters.h"

namespace pelmora::test {

class StoreRoundTrip {
  public:
    // Embedded messages go to `writers`, else to the Unicode-layout set below.
    explicit StoreRoundTrip(ItemWriters* writers = nullptr);
    ~StoreRoundTrip();
    bool Ready() const { return !Folders.empty(); }

    // New items go to the folder of that name ("Inbox", "Calendar", "Contacts", "Journal",
    // "Notes", "Tasks").
    void Into(const std::string& folder);
    // Closes the store; true when the strict checker passes it.
    bool Close(std::string* log);
    // pffexport -d -f all of the closed file: path below "Top of Personal Folders" -> contents.
    std::map<std::string, std::string> Pffexport();
    // readpst -D -S: path -> contents.
    std::map<std::string, std::string> Readpst();

    std::filesystem::path Scratch;
    std::filesystem::path Pst;
    HeadlessUiPort Ui;
    CMainFrame Frame{Ui};
    PstSplitEngine Engine;
    LayoutItemWriters Writers{PstFormat::Unicode};
    EmbeddedMessageWriter Sink;
    // The folder Into chose, for writers that take it.
    FolderDispatch Folder;

  private:
    RedemptionLoader Loader;
    std::map<std::string, FolderDispatch> Folders;
};

}  // namespace pelmora::test

namespace pelmora::test {

// Scans a PST as a split does and decodes every live item of it into the run's engine (its
// embedded messages go to the run's writers as held copies), handing each to `write`. False
// when the file cannot be scanned.
bool DecodeEachItem(StoreRoundTrip& run, const std::filesystem::path& pst,
                    const std::function<void(PstItem&)>& write);

// The folder of the round trip's store an item of this kind goes to; empty for a kind no writer
// takes.
std::string FolderOfKind(ItemKind kind);

}  // namespace pelmora::test
