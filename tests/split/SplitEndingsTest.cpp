// How a split ends when it cannot finish: a full disk, a stop signal, a source cut off, a path
// that is not UTF-8. What is left in the destination is read by pffinfo and the strict checker,
// never taken from the split's own word.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <thread>

#include "platform/HeldPaths.h"
#include "platform/MadeFiles.h"
#include "platform/RunFolders.h"
#include "pststore/ReaderOutputs.h"
#include "support/Fixtures.h"
#include "support/HarnessSplit.h"

namespace pelmora {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// pelmora-harness split with its output in a file, its cache folder in the test's scratch, and
// optionally each file it writes limited in size (as a full disk refuses the next byte).
class HarnessChild {
  public:
    HarnessChild(const std::vector<std::string>& args, const fs::path& cache, const fs::path& out,
                 rlim_t fileSizeLimit = RLIM_INFINITY) {
        std::vector<std::string> argv = {PELMORA_HARNESS_PATH, "split"};
        argv.insert(argv.end(), args.begin(), args.end());
        pid_ = ::fork();
        if (pid_ != 0) return;
        const int fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int null = ::open("/dev/null", O_WRONLY);
        if (fd < 0 || null < 0 || ::dup2(fd, 1) < 0 || ::dup2(null, 2) < 0) ::_exit(127);
        ::setenv("XDG_CACHE_HOME", cache.c_str(), 1);
        // The write past the limit fails with EFBIG rather than ending the process.
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{fileSizeLimit, fileSizeLimit};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        std::vector<char*> pointers;
        for (std::string& arg : argv) pointers.push_back(arg.data());
        pointers.push_back(nullptr);
        ::execv(pointers[0], pointers.data());
        ::_exit(127);
    }
    pid_t Pid() const { return pid_; }
    // The exit status once the process ends within the time given; none when it is still
    // running then (it is killed).
    std::optional<int> WaitWithin(std::chrono::seconds limit) {
        for (auto until = std::chrono::steady_clock::now() + limit;
             std::chrono::steady_clock::now() < until; std::this_thread::sleep_for(10ms)) {
            if (Reap(WNOHANG)) return status_;
        }
        ::kill(pid_, SIGKILL);
        Wait();
        return std::nullopt;
    }
    bool Running() { return !status_ && !Reap(WNOHANG); }
    // True once the process has stopped itself (pelmora-harness split --pause-in-output); false
    // when it ended first.
    bool WaitUntilPaused() {
        int status = 0;
        while (!status_ && ::waitpid(pid_, &status, WUNTRACED) == pid_) {
            if (WIFSTOPPED(status)) return true;
            if (WIFEXITED(status) || WIFSIGNALED(status)) Keep(status);
        }
        return false;
    }
    // The exit status, or 128 + the signal that ended it.
    int Wait() {
        Reap(0);
        return status_.value_or(-1);
    }
    // What the run said about itself, for a failed test: how it ended (once it has) and the
    // summary it printed.
    std::string Describe(const fs::path& out) {
        std::ostringstream text;
        if (status_) {
            text << "exit status " << *status_;
        } else {
            text << "still running";
        }
        const nlohmann::json summary = test::HarnessSplitIn(out).Summary;
        text << "; summary: " << (summary.is_null() ? std::string("none") : summary.dump());
        return text.str();
    }

  private:
    // Takes the ended process's status; false while it runs.
    bool Reap(int options) {
        if (status_) return true;
        int status = 0;
        if (::waitpid(pid_, &status, options) != pid_) return false;
        Keep(status);
        return true;
    }
    void Keep(int status) {
        status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    pid_t pid_ = -1;
    std::optional<int> status_;
};

class SplitEndings : public ::testing::Test {
  protected:
    void SetUp() override {
        Scratch = test::MakeScratchDir("pelmora-endings");
        Cache = Scratch / "cache";
        fs::create_directories(Cache);
    }
    void TearDown() override {
        if (!HasFailure()) fs::remove_all(Scratch);
    }
    fs::path Dest(const std::string& name) {
        fs::create_directories(Scratch / name);
        return Scratch / name;
    }
    // Every file in the folder is a finished PST that both readers accept, and nothing of a
    // run is left in the cache folder. Returns the files' names.
    std::vector<std::string> ExpectOnlyFinishedOutputs(const fs::path& dest) {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dest)) {
            const std::string path = test::ShellQuote(entry.path().string());
            names.push_back(entry.path().filename().string());
            std::string log;
            EXPECT_EQ(test::RunCommand(
                          std::string(PELMORA_HARNESS_PATH) + " check-pst " + path + " 2>&1", &log),
                      0)
                << log;
            EXPECT_EQ(test::RunCommand("pffinfo " + path + " >/dev/null 2>&1"), 0) << path;
        }
        std::error_code error;
        for (const auto& entry : fs::directory_iterator(Cache / "pelmora", error))
            ADD_FAILURE() << "left in the cache folder: " << entry.path();
        return names;
    }
    fs::path Scratch;
    fs::path Cache;
};

const std::string kLargeFixture = "pstreader-2003_compressable-encryption_quickbrownfox.pst";

// The 3.9 MB sample into one output on a "disk" that takes 3 MB a file. The store keeps an
// output's length ahead of what closing will add, so the disk runs out on a save: the store
// refuses it and the walk ends there. The output then lacks that item and all after it, so it
// is removed rather than given the name of a finished output (nor left under its partial
// name); the run is incomplete, says why, and counts nothing as written that no file holds.
TEST_F(SplitEndings, AFullDiskIsAnIncompleteSplitThatLeavesNoOutput) {
    const fs::path dest = Dest("full");
    const fs::path out = Scratch / "full.json";
    HarnessChild child({test::Fixture(kLargeFixture).string(), "--dest", dest.string(), "--by",
                        "size", "--size-bytes", "100000000"},
                       Cache, out, 3u << 20);
    EXPECT_EQ(child.Wait(), 1);
    const nlohmann::json summary = test::HarnessSplitIn(out).Summary;
    ASSERT_FALSE(summary.is_null());
    EXPECT_FALSE(summary["completed"].get<bool>());
    const std::string log = summary["log"].get<std::string>();
    EXPECT_NE(log.find("Items Not Saved:"), std::string::npos) << log;
    EXPECT_NE(log.find("Split incomplete: the store refused to save an item in "),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("could not be finished and was removed: cannot size"), std::string::npos)
        << log;
    EXPECT_NE(log.find("File too large"), std::string::npos) << log;
    EXPECT_EQ(test::Total(summary["written_counts"]), 0) << summary.dump();
    EXPECT_GT(summary["not_written"].get<int64_t>(), 1) << summary.dump();
    EXPECT_TRUE(ExpectOnlyFinishedOutputs(dest).empty());
}

// A full disk ends the split at the item the store refused, but every item the split did not
// write is counted as not saved: those of the output it removed, the refused one, and each it
// never reached that its criteria would have taken. The same split with room writes as many:
// all 68 mails by size; by date the ten delivered that day, the others never being wanted.
TEST_F(SplitEndings, AFullDiskCountsEveryItemItDidNotWrite) {
    struct Case {
        std::string Name;
        std::vector<std::string> Mode;
        rlim_t Limit;
        int64_t Wanted;
    };
    const Case cases[] = {
        {"size", {"--by", "size", "--size-bytes", "100000000"}, 3u << 20, 68},
        {"date", {"--by", "date", "--between", "2012-07-24", "2012-07-24"}, 400000, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        for (const bool full : {false, true}) {
            const fs::path dest = Dest(c.Name + (full ? "-full" : "-room"));
            const fs::path out = Scratch / (c.Name + (full ? "-full.json" : "-room.json"));
            std::vector<std::string> args = {test::Fixture(kLargeFixture).string(), "--dest",
                                             dest.string()};
            args.insert(args.end(), c.Mode.begin(), c.Mode.end());
            HarnessChild child(args, Cache, out, full ? c.Limit : RLIM_INFINITY);
            EXPECT_EQ(child.Wait(), full ? 1 : 0);
            const nlohmann::json summary = test::HarnessSplitIn(out).Summary;
            ASSERT_FALSE(summary.is_null());
            if (!full) {
                EXPECT_EQ(test::Total(summary["written_counts"]), c.Wanted) << summary.dump();
                continue;
            }
            EXPECT_EQ(test::Total(summary["written_counts"]), 0) << summary.dump();
            EXPECT_EQ(summary["not_written"].get<int64_t>(), c.Wanted) << summary.dump();
            const std::string log = summary["log"].get<std::string>();
            EXPECT_NE(log.find("Items Not Saved:\t\t" + std::to_string(c.Wanted)),
                      std::string::npos)
                << log;
            EXPECT_NE(log.find("items were not written: the split ended before it reached them"),
                      std::string::npos)
                << log;
            EXPECT_TRUE(ExpectOnlyFinishedOutputs(dest).empty());
        }
    }
}

// A split of the large sample into outputs of about 1 MB, in which the harness stops itself
// (pelmora-harness split --pause-in-scan, --pause-in-output N): as the scan reads the file when
// pauseInOutput is 0, else once the first item of that output is written.
HarnessChild StartSizeSplit(const fs::path& dest, const fs::path& cache, const fs::path& out,
                            int pauseInOutput) {
    std::vector<std::string> args = {test::Fixture(kLargeFixture).string(),
                                     "--dest",
                                     dest.string(),
                                     "--by",
                                     "size",
                                     "--size-bytes",
                                     "1000000"};
    if (pauseInOutput > 0) {
        args.push_back("--pause-in-output");
        args.push_back(std::to_string(pauseInOutput));
    } else {
        args.push_back("--pause-in-scan");
    }
    return HarnessChild(args, cache, out);
}

// The names in a folder, sorted.
std::vector<std::string> NamesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::ranges::sort(names);
    return names;
}

// SIGINT and SIGTERM stop the split as the Stop button does, at whatever stage they come: the
// open output is closed and every file left is a finished PST. The signal comes where the
// harness stopped itself, in the scan or while an output is written: an output lives for 10 to
// 60 ms, and a poll of the folder from here slept through one now and then on a loaded machine,
// as a poll for the scan's index could miss the scan.
TEST_F(SplitEndings, AStopSignalNeverLeavesAnUnfinishedOutput) {
    struct Point {
        const char* Name;
        int Signal;
        int FinishedBefore;  // outputs finished before the signal; -1: in the scan
    };
    for (const Point point : {Point{"scan", SIGTERM, -1}, Point{"first", SIGINT, 0},
                              Point{"second", SIGTERM, 1}, Point{"third", SIGINT, 2}}) {
        SCOPED_TRACE(point.Name);
        const fs::path dest = Dest(point.Name);
        const fs::path out = Scratch / (std::string(point.Name) + ".json");
        HarnessChild child = StartSizeSplit(dest, Cache, out, point.FinishedBefore + 1);
        ASSERT_TRUE(child.WaitUntilPaused()) << child.Describe(out);
        // Paused in the scan nothing is written yet; paused in an output, it is the one
        // partial output, after those finished before.
        const std::vector<std::string> names = NamesIn(dest);
        ASSERT_EQ(names.size(), size_t(point.FinishedBefore + 1));
        if (!names.empty()) {
            EXPECT_TRUE(names[0].starts_with(".") && names[0].ends_with(".partial-pst"))
                << names[0];
        }
        ::kill(child.Pid(), point.Signal);
        ::kill(child.Pid(), SIGCONT);
        // The signal is handled: the run ends with its summary, which says it stopped.
        EXPECT_EQ(child.Wait(), 1) << child.Describe(out);
        const nlohmann::json summary = test::HarnessSplitIn(out).Summary;
        ASSERT_FALSE(summary.is_null()) << child.Describe(out);
        EXPECT_TRUE(summary["stopped"].get<bool>()) << summary.dump();
        EXPECT_FALSE(summary["completed"].get<bool>());
        const std::vector<std::string> left = ExpectOnlyFinishedOutputs(dest);
        if (point.FinishedBefore >= 0) {
            // The split may finish one more output between going on and taking in the signal;
            // what matters is that the open one is closed, not dropped.
            EXPECT_GE(left.size(), size_t(point.FinishedBefore + 1));
            // pffexport finds in the files left every item the run counts as written: an open
            // output dropped at the stop would take its items with it.
            int64_t read = 0;
            for (std::size_t i = 0; i < left.size(); ++i) {
                const fs::path scratch =
                    Scratch / (std::string(point.Name) + "-read" + std::to_string(i));
                fs::create_directories(scratch);
                const auto run = pststore::test::ReadWithPffExport(dest / left[i], scratch);
                EXPECT_EQ(run.Status, 0) << left[i];
                for (const auto& [folder, items] : run.Folders) read += int64_t(items.size());
            }
            EXPECT_EQ(read, test::Total(summary["written_counts"])) << summary.dump();
            // Closed, the open output keeps what was written to it: nothing is lost.
            EXPECT_EQ(summary["not_written"], 0) << summary.dump();
        } else {
            // Stopped in the scan, the split never starts.
            EXPECT_TRUE(left.empty());
            EXPECT_EQ(test::Total(summary["written_counts"]), 0) << summary.dump();
        }
    }
}

// SIGKILL leaves the output being written under its hidden partial name, and the run's scratch
// folder, whose record names that file. The next run, a split of another file into the same
// folder, removes both and nothing else: not a file named like a partial output that no run
// recorded (one of the user's, or one naming a process id now in use again, this test's own),
// nor the folder of a run still going beside it. A scratch folder without a record goes too.
TEST_F(SplitEndings, AKilledRunsPartialOutputGoesAndNoFileItDidNotMake) {
    const fs::path dest = Dest("killed");
    const fs::path out = Scratch / "killed.json";
    HarnessChild killed = StartSizeSplit(dest, Cache, out, 2);
    ASSERT_TRUE(killed.WaitUntilPaused()) << killed.Describe(out);
    ::kill(killed.Pid(), SIGKILL);
    EXPECT_EQ(killed.Wait(), 128 + SIGKILL);
    const std::vector<std::string> names = NamesIn(dest);
    ASSERT_EQ(names.size(), 2u);
    EXPECT_TRUE(names[0].starts_with(".") && names[0].ends_with(".partial-pst")) << names[0];
    EXPECT_FALSE(names[1].starts_with(".")) << names[1];
    std::vector<fs::path> left;
    for (const auto& entry : fs::directory_iterator(Cache / "pelmora")) left.push_back(entry);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_TRUE(left[0].filename().string().starts_with("run-")) << left[0];

    const fs::path foreign = dest / ".x.pst.99999.partial-pst";
    const fs::path reused =
        dest / ("." + names[1] + "." + std::to_string(::getpid()) + ".partial-pst");
    for (const fs::path& copy : {foreign, reused}) fs::copy_file(dest / names[0], copy);
    auto gone = RunFolders::Create((Cache / "pelmora").string());
    ASSERT_TRUE(gone.has_value());
    gone->Hold.reset();
    const auto live = RunFolders::Create((Cache / "pelmora").string());
    ASSERT_TRUE(live.has_value());

    const fs::path nextOut = Scratch / "next.json";
    HarnessChild nextRun({test::Fixture("pstsdk-sample1.pst").string(), "--dest", dest.string(),
                          "--by", "date", "--between", "1990-01-01", "2100-01-01"},
                         Cache, nextOut);
    EXPECT_EQ(nextRun.Wait(), 0) << nextRun.Describe(nextOut);
    const test::HarnessSplit next = test::HarnessSplitIn(nextOut);
    ASSERT_EQ(next.Outputs.size(), 1u) << next.Summary.dump();
    EXPECT_FALSE(fs::exists(dest / names[0]));
    EXPECT_FALSE(fs::exists(left[0]));
    EXPECT_FALSE(fs::exists(gone->Root));
    EXPECT_TRUE(fs::exists(live->Root));
    live->Remove();
    std::vector<std::string> expected = {foreign.filename().string(), reused.filename().string(),
                                         names[1], next.OutputPaths().front().filename().string()};
    std::ranges::sort(expected);
    EXPECT_EQ(NamesIn(dest), expected);
}

// A source that is no regular file is refused at once with the reason: a FIFO would otherwise
// hold the open for ever (waiting for a writer), beyond the reach of a stop signal. Alone or
// in a job of several files, where the other files are still split.
TEST_F(SplitEndings, ASourceThatIsNoRegularFileIsRefusedWithItsReason) {
    const fs::path fifo = Scratch / "pipe.pst";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const fs::path folder = Dest("folder.pst");
    const std::string other = test::Fixture("pstsdk-sample1.pst").string();
    struct Case {
        std::vector<std::string> Sources;
        std::string Refused;
    };
    for (const Case& run :
         {Case{{fifo.string()}, fifo.string()}, Case{{folder.string()}, folder.string()},
          Case{{fifo.string(), other}, fifo.string()}}) {
        SCOPED_TRACE(run.Refused + " of " + std::to_string(run.Sources.size()));
        const fs::path dest = Dest("dest" + std::to_string(run.Sources.size()));
        const fs::path out = Scratch / "refused.json";
        std::vector<std::string> args = run.Sources;
        for (const char* arg : {"--by", "date", "--between", "1990-01-01", "2100-01-01", "--dest"})
            args.push_back(arg);
        args.push_back(dest.string());
        HarnessChild child(args, Cache, out);
        ASSERT_EQ(child.WaitWithin(60s), 1);
        const nlohmann::json summary = test::HarnessSplitIn(out).Summary;
        ASSERT_FALSE(summary.is_null());
        EXPECT_FALSE(summary["completed"].get<bool>());
        EXPECT_EQ(summary["failed_files"], nlohmann::json::array({run.Refused}));
        ASSERT_EQ(summary["messages"].size(), 1u) << summary.dump();
        EXPECT_EQ(summary["messages"].front(),
                  "Pelmora: " + run.Refused +
                      " is not a regular file (a pipe, a device or a folder): only a PST file "
                      "can be split.");
        EXPECT_EQ(ExpectOnlyFinishedOutputs(dest).size(), run.Sources.size() - 1);
    }
}

// A single source that is no PST, or that cannot be opened, is refused with the reason the
// window gives in its message box, in the summary's messages and failed reasons alike: an empty
// file, one byte, a header followed by zeros, a file of zeros whose pages carry the trailers
// of Unicode node B-tree leaves (found by the detection, refused once the scan finds no node
// and no block), and a missing file, with the system's reason.
TEST_F(SplitEndings, ASourceThatIsNoPstIsRefusedWithTheWindowsReason) {
    const fs::path sample = test::Fixture("pstsdk-sample1.pst");
    std::vector<char> header(512);
    std::ifstream(sample, std::ios::binary).read(header.data(), std::streamsize(header.size()));
    std::vector<char> leaves(0x10000);
    for (std::size_t page = 0x4800; page < 0x6000; page += 512) {
        leaves[page + 489] = 0x0F;
        leaves[page + 490] = 0x20;
        leaves[page + 496] = leaves[page + 497] = char(0x81);
    }
    const fs::path empty = Scratch / "empty.pst", one = Scratch / "one.pst",
                   headed = Scratch / "header.pst", zeros = Scratch / "zeros.pst",
                   missing = Scratch / "missing.pst";
    std::ofstream(empty, std::ios::binary).flush();
    std::ofstream(one, std::ios::binary) << 'x';
    std::ofstream(headed, std::ios::binary).write(header.data(), std::streamsize(header.size()));
    fs::resize_file(headed, fs::file_size(sample));
    std::ofstream(zeros, std::ios::binary).write(leaves.data(), std::streamsize(leaves.size()));
    const std::string notPst = "Not a valid PST file.";
    const std::string notOpened =
        "Error opening file " + missing.string() + ": No such file or directory.";
    struct Case {
        fs::path Source;
        std::string Message;  // the message box, caption first
        std::string Reason;   // the failed reason; none where the scan refused the file
    };
    for (const Case& c :
         {Case{empty, "Split PST: " + notPst, notPst}, Case{one, "Split PST: " + notPst, notPst},
          Case{headed, "Split PST: " + notPst, notPst}, Case{zeros, ": " + notPst, ""},
          Case{missing, "Pelmora: " + notOpened, notOpened}}) {
        SCOPED_TRACE(c.Source.filename().string());
        const fs::path dest = Dest("refused-" + c.Source.stem().string());
        const test::HarnessSplit split = test::RunHarnessSplit(
            test::ShellQuote(c.Source.string()) + " --dest " + test::ShellQuote(dest.string()) +
            " --by date --between 1990-01-01 2100-01-01");
        EXPECT_EQ(split.Status, 1);
        ASSERT_FALSE(split.Summary.is_null());
        EXPECT_EQ(split.Summary["messages"], nlohmann::json::array({c.Message}));
        if (!c.Reason.empty()) {
            EXPECT_EQ(split.Summary["failed_files"], nlohmann::json::array({c.Source.string()}));
            EXPECT_EQ(split.Summary["failed_reasons"], nlohmann::json::array({c.Reason}));
        }
        EXPECT_TRUE(split.Outputs.empty());
        EXPECT_TRUE(fs::is_empty(dest));
    }
}

// A split never removes a file a run reads. A killed run's partial outputs, which its record
// names, that the user salvages as sources (one in the destination, one another run reads, held
// as a run holds its sources), and a file in the killed run's scratch folder all stay, alone or
// in a job of several files, while a partial output of that record that no run holds goes. The
// scratch folder stays while a job reads the file in it, and goes once none does.
TEST_F(SplitEndings, ASplitNeverRemovesAFileARunReads) {
    const fs::path sample = test::Fixture("pstsdk-sample1.pst");
    const fs::path dest = Dest("salvage");
    const fs::path named = dest / ".mail.pst.4242.partial-pst";
    const fs::path read = dest / ".other.pst.4243.partial-pst";
    const fs::path stale = dest / ".gone.pst.4244.partial-pst";
    auto killed = RunFolders::Create((Cache / "pelmora").string());
    ASSERT_TRUE(killed.has_value());
    const fs::path leftOver = killed->Root;
    const fs::path inLeftOver = leftOver / "mail.pst";
    for (const fs::path& copy : {named, inLeftOver, read}) fs::copy_file(sample, copy);
    for (const fs::path& made : {named, read, stale}) RecordMadeFile(killed->MadeFiles, made);
    killed->Hold.reset();
    const UniqueFd reading = HoldForReading(read);
    ASSERT_TRUE(reading.IsOpen());
    for (const std::vector<std::string>& sources :
         {std::vector<std::string>{inLeftOver.string(), named.string()},
          std::vector<std::string>{named.string()}}) {
        SCOPED_TRACE(sources.size());
        fs::copy_file(sample, stale);
        const fs::path out = Scratch / "salvage.json";
        std::vector<std::string> args = sources;
        for (const char* arg : {"--by", "date", "--between", "1990-01-01", "2100-01-01", "--dest"})
            args.push_back(arg);
        args.push_back(dest.string());
        HarnessChild child(args, Cache, out);
        EXPECT_EQ(child.WaitWithin(60s), 0) << child.Describe(out);
        const test::HarnessSplit split = test::HarnessSplitIn(out);
        EXPECT_EQ(split.Outputs.size(), sources.size()) << split.Summary.dump();
        std::vector<std::string> kept = sources;
        kept.push_back(read.string());
        for (const fs::path path : kept) {
            std::error_code error;
            EXPECT_EQ(fs::file_size(path, error), fs::file_size(sample)) << path;
        }
        EXPECT_FALSE(fs::exists(stale));
        EXPECT_EQ(fs::exists(leftOver), sources.size() > 1);
    }
}

// A scratch folder that cannot take the scan index: the run ends incomplete, and the reason the
// window shows in its message box is in the harness's summary too.
TEST_F(SplitEndings, AFullScratchFolderSaysWhy) {
    const fs::path dest = Dest("scratch");
    const fs::path out = Scratch / "scratch.json";
    HarnessChild child({test::Fixture(kLargeFixture).string(), "--dest", dest.string(), "--by",
                        "size", "--size-bytes", "100000000"},
                       Cache, out, 64u << 10);
    EXPECT_EQ(child.Wait(), 1);
    const nlohmann::json summary = test::HarnessSplitIn(out).Summary;
    ASSERT_FALSE(summary.is_null());
    EXPECT_FALSE(summary["completed"].get<bool>());
    ASSERT_EQ(summary["messages"].size(), 1u) << summary.dump();
    EXPECT_TRUE(summary["messages"][0].get<std::string>().starts_with(
        "Pelmora: The scan index could not be created in " + (Cache / "pelmora").string()))
        << summary.dump();
    EXPECT_TRUE(ExpectOnlyFinishedOutputs(dest).empty());
}

// A file cut off after its header: what can be read is split, and the report and the end of
// the run say that the file is shorter than its header says.
TEST_F(SplitEndings, ACutOffSourceIsSplitAsFarAsItGoesAndSaysSo) {
    const fs::path cut = Scratch / "cut.pst";
    fs::copy_file(test::Fixture(kLargeFixture), cut);
    fs::resize_file(cut, 2500000);
    const fs::path dest = Dest("cut");
    const fs::path out = Scratch / "cut.json";
    HarnessChild child(
        {cut.string(), "--dest", dest.string(), "--by", "size", "--size-bytes", "100000000"}, Cache,
        out);
    EXPECT_EQ(child.Wait(), 1);
    const nlohmann::json summary = test::HarnessSplitIn(out).Summary;
    ASSERT_FALSE(summary.is_null());
    EXPECT_FALSE(summary["completed"].get<bool>());
    const std::string log = summary["log"].get<std::string>();
    // Its folders' contents tables name items the cut took: the line counts them.
    const int64_t missing = summary["missing"].get<int64_t>();
    EXPECT_GT(missing, 0);
    EXPECT_NE(log.find("the file is shorter than its header says: 2500000 of 4080640 bytes; " +
                       std::to_string(missing) +
                       " items its folders name are missing, and more "
                       "may be"),
              std::string::npos)
        << log;
    EXPECT_GT(test::Total(summary["written_counts"]), 0);
    for (const auto& [kind, written] : summary["written_counts"].items())
        EXPECT_LE(written.get<int64_t>(), summary["source_counts"][kind].get<int64_t>()) << kind;
    EXPECT_EQ(ExpectOnlyFinishedOutputs(dest).size(), 1u);
}

// A source, a destination and so outputs whose paths are not UTF-8: the split and the checker
// print the paths escaped rather than stopping.
TEST_F(SplitEndings, PathsThatAreNotUtf8ArePrintedEscaped) {
    const fs::path folder = Scratch / "caf\xE9";
    fs::create_directories(folder);
    const fs::path source = folder / "m\xFC\\ll.pst";
    fs::copy_file(test::Fixture("pstsdk-sample1.pst"), source);
    std::string output;
    ASSERT_EQ(test::RunCommand(std::string(PELMORA_HARNESS_PATH) + " split " +
                                   test::ShellQuote(source.string()) + " --dest " +
                                   test::ShellQuote(folder.string()) +
                                   " --by size --size-bytes 100000000 2>/dev/null",
                               &output),
              0)
        << output;
    std::istringstream lines(output);
    std::string first;
    std::getline(lines, first);
    const nlohmann::json line = nlohmann::json::parse(first, nullptr, false);
    ASSERT_FALSE(line.is_discarded()) << first;
    EXPECT_EQ(line["source"], Scratch.string() + "/caf\\xE9/m\\xFC\\\\ll.pst");
    EXPECT_EQ(line["path"], Scratch.string() + "/caf\\xE9/m\\xFC\\\\ll Split.pst");

    const fs::path written = folder / "m\xFC\\ll Split.pst";
    ASSERT_TRUE(fs::exists(written));
    ASSERT_EQ(test::RunCommand(std::string(PELMORA_HARNESS_PATH) + " check-pst " +
                                   test::ShellQuote(written.string()) + " 2>/dev/null",
                               &output),
              0)
        << output;
    const nlohmann::json checked = nlohmann::json::parse(output, nullptr, false);
    ASSERT_FALSE(checked.is_discarded()) << output;
    EXPECT_EQ(checked["file"], Scratch.string() + "/caf\\xE9/m\\xFC\\\\ll Split.pst");
}

}  // namespace
}  // namespace pelmora
