#pragma once
// Finding the PST files below a folder for the Find PST command: the walk, and the worker that
// runs it while the form stays responsive. The worker never touches the form: it hands each
// path it finds, and finally its end, to callbacks that the form makes post to its own thread.
#include <atomic>
#include <functional>
#include <string>
#include <thread>

namespace pelmora {

class PauseGate;

// Walks folder and every folder below it, depth first: first the PST files of a folder, in
// name order, then its sub-folders, in name order. A PST file is a regular file (or a link to
// one) whose name ends in ".pst" in any case; a folder is never one, whatever its name. Links
// to folders are not followed, a folder met a second time (a mount of itself below it) is
// walked once, and folders that cannot be read are passed over without a word. found gets the
// canonical path of each file. stopped is asked before every entry; true ends the whole walk.
void SearchFolderForPstFiles(const std::string& folder, const std::function<bool()>& stopped,
                             const std::function<void(const std::string&)>& found);

// The search worker of one Find PST. It touches nothing but its own flags, the gate it is
// given (closed while the stop question is open; it waits there before each entry) and its
// callbacks, so it may outlive the frame whose form started it.
class CFindThread {
  public:
    using FoundHandler = std::function<void(const std::string& path)>;
    using EndHandler = std::function<void()>;

    // ended runs on the worker as its last act, after the last found.
    CFindThread(std::string folder, PauseGate& gate, FoundHandler found, EndHandler ended);
    // Ends the walk at its next entry and waits for it.
    ~CFindThread();
    CFindThread(const CFindThread&) = delete;
    CFindThread& operator=(const CFindThread&) = delete;

    void Start();
    // The walk ends at its next entry; the files found so far have been handed over.
    void Stop() { cancel_ = true; }

  private:
    void Run();

    const std::string FolderPath;
    PauseGate& gate_;
    FoundHandler found_;
    EndHandler ended_;
    std::atomic<bool> cancel_{false};
    std::atomic<bool> walked_{false};
    std::thread thread_;
};

}  // namespace pelmora
