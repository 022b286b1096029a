#include "writers/StoreRoundTrip.h"

#include "pststore/ReaderOutputs.h"
#include "support/Fixtures.h"

namespace pelmora::test {

namespace fs = std::filesystem;

StoreRoundTrip::StoreRoundTrip(ItemWriters* writers) : Sink(Engine, writers ? *writers : Writers) {
    Scratch = MakeScratchDir("pelmora-writers");
    Pst = Scratch / "out Split.pst";
    fs::create_directories(Scratch / "tmp");
    Loader.SetDllPath(std::string(PSTSTORE_LIBRARY_DIR) + "/libpststore.so");
    RdoSessionDispatch session(Loader.CreateSession(pststore::kSessionClassId));
    if (session.IsEmpty() ||
        !session.Call(calls::SessionLogon, {Pst.string(), MissingArgument{}, "Pelmora",
                                            MissingArgument{}, MissingArgument{}})) {
        return;
    }
    DispatchDriver store =
        session.CallObject(calls::SessionStores).Value.CallObject(calls::StoresDefaultStore).Value;
    FolderDispatch root(store.CallObject(calls::StoreRootFolder).Value);
    DispatchDriver subfolders = root.CallObject(calls::FolderSubfolders).Value;
    Engine.MainFrame = &Frame;
    Engine.RdoSession = session;
    Engine.StoreEntryId = store.CallText(calls::StoreEntryId).Value;
    Engine.TempFolderUtf8 = (Scratch / "tmp").string();
    Engine.EmbeddedSink = &Sink;
    Engine.DeletedItemsFolder =
        FolderDispatch(subfolders.CallObject(calls::SubfoldersFind, {"Deleted Items"}).Value);
    Engine.HoldingItems = ItemCollectionDispatch(Engine.DeletedItemsFolder.GetItems().Value);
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
    std::error_code error;
    fs::remove_all(Scratch, error);
}

void StoreRoundTrip::Into(const std::string& folder) {
    Folder = Folders.at(folder);
    Engine.TargetItems = ItemCollectionDispatch(Folder.GetItems().Value);
}

bool StoreRoundTrip::Close(std::string* log) {
    Engine.TargetItems.ReleaseDispatch();
    Folder.ReleaseDispatch();
    Engine.HoldingItems.ReleaseDispatch();
    if (!Engine.RdoSession.Logoff()) return false;
    return RunCommand(std::string(PELMORA_HARNESS_PATH) + " check-pst " + ShellQuote(Pst.string()) +
                          " 2>&1",
                      log) == 0;
}

std::map<std::string, std::string> StoreRoundTrip::Pffexport() {
    const fs::path out = Scratch / "pff";
    RunCommand("pffexport -q -d -f all -t " + ShellQuote(out.string()) + " " +
               ShellQuote(Pst.string()) + " >/dev/null 2>&1");
    return pststore::test::ReadTree(fs::path(out.string() + ".export") / "Top of Personal Folders");
}

std::map<std::string, std::string> StoreRoundTrip::Readpst() {
    const fs::path out = Scratch / "readpst";
    fs::create_directories(out);
    RunCommand("readpst -D -S -o " + ShellQuote(out.string()) + " " + ShellQuote(Pst.string()) +
               " >/dev/null 2>&1");
    return pststore::test::ReadTree(out);
}

}  // namespace pelmora::test
