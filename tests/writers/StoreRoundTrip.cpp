/*
 * Builds a new PST through the store library, adds one folder per item kind under the default
 * store's root, and points the engine's output at the chosen folder, with Deleted Items as the
 * holding collection. Tests write items through the engine, then call Close, which logs off and
 * runs the strict checker. Pffexport and Readpst then read the closed file back with those outside
 * tools. DecodeEachItem scans a source PST and feeds its live items through the same engine, and
 * FolderOfKind names the created folder for each kind. The scratch directory holds the PST, temp
 * files, index and exports, and is removed on destruction.
 */
#include "writers/StoreRoundTrip.h"

#include "pststore/ReaderOutputs.h"
#include "scan/LayoutDetection.h"
#include "scan/ScanIndexDb.h"
#include "scan/ScanPstIndex.h"
#include "support/Fixtures.h"
#include "support/IndexItems.h"
#include "writers/ItemWriterFrame.h"

namespace pelmora::test {

namespace fs = std::filesystem;

// Sink takes the caller's writers when given, else the member Unicode set; Engine and Writers are
// declared before Sink, so both exist when it is built.
StoreRoundTrip::StoreRoundTrip(ItemWriters* writers) : Sink(Engine, writers ? *writers : Writers) {
    Scratch = MakeScratchDir("pelmora-writers");
    Pst = Scratch / "out Split.pst";
    fs::create_directories(Scratch / "tmp");
    Loader.SetDllPath(std::string(PSTSTORE_LIBRARY_DIR) + "/libpststore.so");
    RdoSessionDispatch session(Loader.CreateSession(pststore::kSessionClassId));
    if (session.IsEmpty() ||
        !session.Call(calls::SessionLogon, {Pst.string(), MissingArgument{}, "Pelmora",
                                            MissingArgument{}, MissingArgument{}})) {
        // Returning here leaves Folders empty, so Ready() reports false and Into would throw from
        // Folders.at.
        return;
    }
    DispatchDriver store =
        session.CallObject(calls::SessionStores).Value.CallObject(calls::StoresDefaultStore).Value;
    FolderDispatch root(store.CallObject(calls::StoreRootFolder).Value);
    DispatchDriver subfolders = root.CallObject(calls::FolderSubfolders).Value;
    Engine.MainFrame = &Frame;
    Engine.Output.RdoSession = session;
    Engine.Output.StoreEntryId = store.CallText(calls::StoreEntryId).Value;
    Engine.TempFolderUtf8 = (Scratch / "tmp").string();
    // Embedded messages met while writing an item go to Sink rather than to the target folder.
    Engine.Item.EmbeddedSink = &Sink;
    Engine.Output.DeletedItemsFolder =
        FolderDispatch(subfolders.CallObject(calls::SubfoldersFind, {"Deleted Items"}).Value);
    Engine.Output.HoldingItems =
        ItemCollectionDispatch(Engine.Output.DeletedItemsFolder.GetItems().Value);
    // Each pair is a folder name and its container class; the names are the ones FolderOfKind
    // returns.
    const std::pair<const char*, const char*> folders[] = {
        {"Inbox", "IPF.Note"},      {"Calendar", "IPF.Appointment"}, {"Contacts", "IPF.Contact"},
        {"Journal", "IPF.Journal"}, {"Notes", "IPF.StickyNote"},     {"Tasks", "IPF.Task"}};
    for (auto [name, containerClass] : folders) {
        Folders[name] = FolderDispatch(
            subfolders.CallObject(calls::SubfoldersAdd, {name, containerClass}).Value);
    }
    Into("Inbox");
}

StoreRoundTrip::~StoreRoundTrip() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code error;
    fs::remove_all(Scratch, error);
}

void StoreRoundTrip::Into(const std::string& folder) {
    // The name must be one the constructor created, or at throws.
    Folder = Folders.at(folder);
    Engine.Output.TargetItems = ItemCollectionDispatch(Folder.GetItems().Value);
}

bool StoreRoundTrip::Close(std::string* log) {
    // The collection and folder handles are released before the session logs off; a failed Logoff
    // returns false without running the checker.
    Engine.Output.TargetItems.ReleaseDispatch();
    Folder.ReleaseDispatch();
    Engine.Output.HoldingItems.ReleaseDispatch();
    if (!Engine.Output.RdoSession.Logoff()) return false;
    // Passes only when check-pst exits 0; its stderr is merged into the captured log.
    return RunCommand(std::string(PELMORA_HARNESS_PATH) + " check-pst " + ShellQuote(Pst.string()) +
                          " 2>&1",
                      log) == 0;
}

std::map<std::string, std::string> StoreRoundTrip::Pffexport() {
    const fs::path out = Scratch / "pff";
    // The exit status is ignored; pffexport writes beside out with an ".export" suffix, and only
    // the tree under the top folder is read.
    RunCommand("pffexport -q -d -f all -t " + ShellQuote(out.string()) + " " +
               ShellQuote(Pst.string()) + " >/dev/null 2>&1");
    return pststore::test::ReadTree(fs::path(out.string() + ".export") / "Top of Personal Folders");
}

std::map<std::string, std::string> StoreRoundTrip::Readpst() {
    const fs::path out = Scratch / "readpst";
    fs::create_directories(out);
    // The exit status is ignored; the result is whatever readpst left in out.
    RunCommand("readpst -j 0 -D -S -o " + ShellQuote(out.string()) + " " +
               ShellQuote(Pst.string()) + " >/dev/null 2>&1");
    return pststore::test::ReadTree(out);
}

}  // namespace pelmora::test

namespace pelmora::test {

bool DecodeEachItem(StoreRoundTrip& run, const std::filesystem::path& pst,
                    const std::function<void(PstItem&)>& write) {
    CMainFrame& frame = run.Frame;
    const fs::path index = run.Scratch / "index";
    fs::create_directories(index);
    frame.IndexTempFolder = index.string();
    frame.Job.SourcePstPath = frame.Job.ScanPstPath = pst.string();
    frame.Job.SourceBaseName = pst.stem().string();
    frame.Run.ScanMode = true;
    frame.Job.Mode = SplitMode::Folders;
    {
        // The scan-only pass runs before any output store is open, on an engine of its own.
        PstSplitEngine scan;
        // A detected format of 0 or a failed index scan ends the decode with false.
        if (DetectPstFormat(frame, pst.string()) == 0 || !ScanPstIndex(frame, pst.string()))
            return false;
        scan.ScanPstFile(frame);
        if (!frame.Scan.FolderTreeReady) return false;
    }
    // Reopens the index at the path the scan recorded, so the rows read are the scan's.
    ScanIndexOf(frame).OpenOrCreate(frame.Scan.IndexPath);
    const auto rows = ReadItemRows(ScanIndexOf(frame));
    PstSplitEngine& engine = run.Engine;
    if (!rows || !engine.OpenSource(frame)) return false;
    engine.LoadSourceNamedPropMap(frame);
    for (const ItemRow& row : *rows) {
        if (row.Data.IsDeleted) continue;
        NodeLocator locator;
        locator.BcId = row.Id;
        locator.ParentId = row.ParentId;
        // A zero block id means no block; a subnode block also needs a nonzero size, so id 7 with
        // size 0 is left unset.
        if (row.Data.C4Id != 0) locator.DataBlock = row.Data;
        if (row.Subnodes.C4Id != 0 && row.Subnodes.Size != 0) locator.SubnodeBlock = row.Subnodes;
        // An item that fails to parse is skipped, but held copies are still discarded.
        if (auto item = engine.ParseItemNode(locator)) {
            write(*item);
        }
        // As the split walks do after every item.
        DiscardHeldCopies(engine);
    }
    ScanIndexOf(frame).Close();
    return true;
}

std::string FolderOfKind(ItemKind kind) {
    switch (kind) {
        case ItemKind::Mail:
            return "Inbox";
        case ItemKind::Appointment:
            return "Calendar";
        case ItemKind::Contact:
        case ItemKind::DistList:
            return "Contacts";
        case ItemKind::Journal:
            return "Journal";
        case ItemKind::StickyNote:
            return "Notes";
        case ItemKind::Task:
            return "Tasks";
        // Any other kind gets an empty name, which Into would reject.
        default:
            return {};
    }
}

}  // namespace pelmora::test
