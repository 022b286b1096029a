// Whole splits run by pelmora-harness as the program runs them (worker, real store library),
// read back by pffexport and readpst and passed through the store's strict checker.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <tuple>

#include "pststore/ReaderOutputs.h"
#include "support/DamagedCopies.h"
#include "support/ExportWalk.h"
#include "support/Fixtures.h"
#include "support/HarnessSplit.h"
#include "support/IndexFiller.h"

namespace pelmora {
namespace {

namespace fs = std::filesystem;
using pststore::test::ReadWithReadpst;

// One item as pffexport exports it: its folder below the store's top, its kind (the export
// folder's name without its number) and its subject.
using ItemKey = std::tuple<std::string, std::string, std::string>;
using ItemKeys = std::map<ItemKey, int>;

// The subject of an exported item: from its headers where it has them, else from the item's
// own text file.
std::string SubjectIn(const fs::path& itemFolder) {
    std::vector<fs::path> files;
    for (const auto& file : fs::directory_iterator(itemFolder)) {
        if (file.path().extension() == ".txt") files.push_back(file.path());
    }
    std::ranges::sort(files, {},
                      [](const fs::path& file) { return file.filename() != "OutlookHeaders.txt"; });
    for (const fs::path& file : files) {
        std::ifstream in(file);
        for (std::string line; std::getline(in, line);) {
            if (line.rfind("Subject:", 0) != 0) continue;
            const std::size_t value = line.find_first_not_of('\t', 8);
            return value == std::string::npos ? "" : line.substr(value);
        }
    }
    return {};
}

// Every item pffexport exports from a file. The store's top folder is left out of the path,
// since each file names it in its own language.
ItemKeys ExportedItems(const fs::path& pst, const fs::path& scratch,
                       const char* codePage = nullptr) {
    static const std::regex kItemFolder(
        "(Message|Contact|Appointment|Task|DistributionList|Activity|Note|Meeting)[0-9]{5}");
    const fs::path target = scratch / "export";
    const std::string options = codePage ? std::string(" -c ") + codePage : "";
    EXPECT_EQ(test::RunCommand("pffexport -q -f all" + options + " -t " +
                               test::ShellQuote(target.string()) + " " +
                               test::ShellQuote(pst.string()) + " >/dev/null 2>&1"),
              0)
        << pst;
    ItemKeys keys;
    test::ForEachExportedItem(
        target.string() + ".export", kItemFolder,
        [&keys](const fs::path& item, const std::string& below, const std::string& kind) {
            // pffexport shows a subject that starts with a non-ASCII character and has no
            // prefix marker with its first bytes cut, so subjects are compared by their ASCII
            // characters.
            std::string subject = SubjectIn(item);
            std::erase_if(subject, [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
            ++keys[{below, kind, subject}];
        });
    return keys;
}

// A fresh folder for one reader run below scratch.
fs::path ReaderFolder(const fs::path& scratch) {
    static int runs = 0;
    const fs::path folder = scratch / ("reader" + std::to_string(++runs));
    fs::create_directories(folder);
    return folder;
}

ItemKeys OutputKeys(const test::HarnessSplit& split, const fs::path& scratch) {
    ItemKeys keys;
    for (const auto& output : split.Outputs) {
        for (const auto& [key, count] :
             ExportedItems(output["path"].get<std::string>(), ReaderFolder(scratch))) {
            keys[key] += count;
        }
    }
    return keys;
}

// The sender names pffexport reads from a file's item headers, embedded items' too.
std::multiset<std::string> SenderNames(const fs::path& pst, const fs::path& scratch) {
    const fs::path target = scratch / "senders";
    EXPECT_EQ(test::RunCommand("pffexport -q -f all -t " + test::ShellQuote(target.string()) + " " +
                               test::ShellQuote(pst.string()) + " >/dev/null 2>&1"),
              0)
        << pst;
    const std::string label = "Sender name:";
    std::multiset<std::string> names;
    for (const auto& file : fs::recursive_directory_iterator(target.string() + ".export")) {
        if (file.path().filename() != "OutlookHeaders.txt") continue;
        std::ifstream in(file.path());
        for (std::string line; std::getline(in, line);) {
            if (line.rfind(label, 0) != 0) continue;
            const std::size_t value = line.find_first_not_of('\t', label.size());
            names.insert(value == std::string::npos ? "" : line.substr(value));
        }
    }
    return names;
}

void ExpectOutputsPassTheChecks(const test::HarnessSplit& split) {
    for (const auto& output : split.Outputs) {
        const std::string path = test::ShellQuote(output["path"].get<std::string>());
        std::string log;
        EXPECT_EQ(
            test::RunCommand(
                std::string(PELMORA_HARNESS_PATH) + " check-pst " + path + " 2>/dev/null", &log),
            0)
            << path << "\n"
            << log;
        EXPECT_EQ(test::RunCommand("pffinfo " + path + " >/dev/null 2>&1"), 0) << path;
    }
}

class SplitHarness : public ::testing::Test {
  protected:
    void SetUp() override { Scratch = test::MakeScratchDir("pelmora-split"); }
    void TearDown() override {
        if (!HasFailure()) fs::remove_all(Scratch);
    }
    fs::path MakePst(const std::string& layout) {
        std::ifstream in(std::string(PELMORA_PSTSTORE_TEST_DIR) +
                         "/test-pst/item-kinds.test-pst.json");
        nlohmann::json description = nlohmann::json::parse(in);
        description["layout"] = layout;
        return MakePst(description, layout);
    }
    fs::path MakePst(const nlohmann::json& description, const std::string& name) {
        const fs::path json = Scratch / (name + ".test-pst.json");
        std::ofstream(json) << description.dump();
        const fs::path pst = Scratch / (name + ".pst");
        EXPECT_EQ(test::RunCommand(std::string(PELMORA_HARNESS_PATH) + " make-pst " +
                                   test::ShellQuote(json.string()) + " " +
                                   test::ShellQuote(pst.string())),
                  0);
        return pst;
    }
    // Six mails of 2015 to 2023 to three addresses in three folders.
    fs::path MakeThreeFolders() {
        std::ifstream in(std::string(PELMORA_PSTSTORE_TEST_DIR) +
                         "/test-pst/three-folders.test-pst.json");
        return MakePst(nlohmann::json::parse(in), "three-folders");
    }
    std::string Dest(const std::string& name) {
        fs::create_directories(Scratch / name);
        return "--dest " + test::ShellQuote((Scratch / name).string());
    }
    fs::path Scratch;
};

// A file written from the item-kinds description: each of its four top-level items (a sticky
// note, a journal entry, a contact, a mail with nested embedded mails) lands in exactly one
// output, in its folder, whatever versions of a node the scan found.
TEST_F(SplitHarness, EachItemOfAWrittenFileIsWrittenOnceInEveryLayout) {
    for (const std::string layout : {"unicode", "unicode4k", "ansi"}) {
        SCOPED_TRACE(layout);
        const fs::path pst = MakePst(layout);
        const test::HarnessSplit split = test::RunHarnessSplit(
            test::ShellQuote(pst.string()) + " " + Dest(layout) + " --by size --size-bytes 100000");
        ASSERT_EQ(split.Status, 0) << split.Summary.dump();
        EXPECT_EQ(test::Total(split.Summary["written_counts"]), 4);
        EXPECT_EQ(split.Summary["not_written"], 0);
        const auto keys = OutputKeys(split, Scratch);
        const ItemKeys expected = {
            {{"Notes", "Note", "Notiz "}, 1},
            {{"Journal", "Activity", "Phone call"}, 1},
            {{"Contacts", "Contact", "Ada Lovelace"}, 1},
            {{"Inbox", "Message", "with embedded"}, 1},
        };
        EXPECT_EQ(keys, expected);
        ExpectOutputsPassTheChecks(split);
        // The limit is below an empty store's size: one item per output. readpst sees the mail
        // in the last, with its embedded mail as an attachment.
        ASSERT_EQ(split.Outputs.size(), 4u);
        const auto readpst =
            ReadWithReadpst(split.Outputs.back()["path"].get<std::string>(), ReaderFolder(Scratch));
        ASSERT_EQ(readpst.Status, 0);
        const auto inbox = std::ranges::find_if(
            readpst.Folders, [](const auto& folder) { return folder.first.ends_with("Inbox"); });
        ASSERT_NE(inbox, readpst.Folders.end());
        ASSERT_EQ(inbox->second.size(), 1u);
        EXPECT_EQ(inbox->second.front().Subject, "with embedded");
    }
}

// A sound file with more nodes than one page of its node B-tree holds, in every layout: the
// check at the split's start walks from the root into its child pages, finds them sound and
// the split completes. It once read a 4 KB page's level from the padding after it, so that
// such a root looked like a leaf of too short entries and the file like a damaged one.
TEST_F(SplitHarness, AFileWhoseBTreesHaveSeveralLevelsSplitsCompleteInEveryLayout) {
    for (const std::string layout : {"unicode", "unicode4k", "ansi"}) {
        SCOPED_TRACE(layout);
        const nlohmann::json mails = {{"subject", "Mail"}, {"body", "Body"}, {"repeat", 200}};
        const nlohmann::json inbox = {
            {"name", "Inbox"}, {"class", "IPF.Note"}, {"items", nlohmann::json::array({mails})}};
        const fs::path pst = MakePst({{"displayName", "Many"},
                                      {"layout", layout},
                                      {"folders", nlohmann::json::array({inbox})}},
                                     "many-" + layout);
        // More nodes than a leaf of any layout holds (a 4 KB one holds 126).
        const auto trees = test::ReadPstBTrees(pst);
        ASSERT_TRUE(trees);
        ASSERT_GT(trees->Nodes.size(), 126u);
        const test::HarnessSplit split =
            test::RunHarnessSplit(test::ShellQuote(pst.string()) + " " + Dest("many-" + layout) +
                                  " --by size --size-bytes 1000000000");
        EXPECT_EQ(split.Status, 0) << split.Summary.dump();
        EXPECT_TRUE(split.Summary["completed"].get<bool>()) << split.Summary["log"];
        EXPECT_EQ(split.Summary["written_counts"]["mail"], 200);
    }
}

// A limit below one item gives one output per item and no more, even where the source's last
// rows are older versions that are skipped: no output is left holding only folders.
TEST_F(SplitHarness, ASizeSplitBelowOneItemLeavesNoOutputWithoutAnItem) {
    const test::HarnessSplit split = test::RunHarnessSplit(
        test::ShellQuote(test::Fixture("pst2john-97_outlook_pass12345.pst").string()) + " " +
        Dest("below") + " --by size --size-bytes 1");
    ASSERT_EQ(split.Status, 0) << split.Summary.dump();
    const int64_t written = test::Total(split.Summary["written_counts"]);
    EXPECT_EQ(written, 477);
    EXPECT_EQ(static_cast<int64_t>(split.Outputs.size()), written);
    const auto files = std::distance(fs::directory_iterator(Scratch / "below"), {});
    EXPECT_EQ(files, written);
    // The last output is the one a roll-over opened; pffexport finds its one item.
    ASSERT_FALSE(split.Outputs.empty());
    int items = 0;
    for (const auto& [key, count] :
         ExportedItems(split.Outputs.back()["path"].get<std::string>(), ReaderFolder(Scratch)))
        items += count;
    EXPECT_EQ(items, 1);
}

// Where the sample files and pffexport's view of them differ from what a split can show.
struct FixtureRule {
    // The code page of the source's 8-bit texts, as pffexport names it and as a number.
    const char* PffCodePage = nullptr;
    const char* CodePage = nullptr;
    // IPM.Post items and free/busy messages (a class no writer names): pffexport lists none,
    // the split keeps them.
    int UnlistedItems = 0;
    // Node entries of old B-tree pages whose data is still in use (deleted or moved mails):
    // pffexport reads only the live tree, the split writes each such node once as well.
    bool StaleNodesKept = false;
};
const std::map<std::string, FixtureRule> kFixtureRules = {
    {"nonUnicodeCP932.pst", {"windows-932", "932"}},
    {"contacts97-2002.pst", {"windows-932", "932"}},
    {"javalibpst-dist-list.pst", {nullptr, nullptr, 1}},
    {"javalibpst-passworded.pst", {nullptr, nullptr, 1}},
    {"pstreader-hughbe_Outlook.pst", {nullptr, nullptr, 1}},
    {"pstsdk-test_ansi.pst", {nullptr, nullptr, 1}},
    {"pstsdk-test_unicode.pst", {nullptr, nullptr, 2}},
    {"pst2john-97_outlook_pass12345.pst", {nullptr, nullptr, 0, true}},
};

// The largest output of a split into one item each (a limit of one byte): what one item can
// add to an output that was just below the limit, with the empty store's own size as margin.
int64_t LargestItemOutput(const fs::path& fixture, const std::string& dest,
                          const std::string& codePage) {
    const test::HarnessSplit split = test::RunHarnessSplit(
        test::ShellQuote(fixture.string()) + " " + dest + " --by size --size-bytes 1" + codePage);
    int64_t largest = 0;
    for (const auto& output : split.Outputs)
        largest = std::max(largest, output["bytes"].get<int64_t>());
    return largest;
}

// Every sample file split by size into small outputs: each item pffexport lists in the source
// is in exactly one output, in the same folder; each output passes the checks; a source larger
// than the limit fills more than one output, and no output passes the limit by more than the
// item that crossed it.
TEST_F(SplitHarness, SizeSplitsOfTheSampleFilesLoseNothing) {
    constexpr int64_t kLimit = 1000000;
    int index = 0;
    for (const fs::path& fixture : test::AllPstFixtures()) {
        const std::string name = fixture.filename().string();
        SCOPED_TRACE(name);
        const FixtureRule rule =
            kFixtureRules.contains(name) ? kFixtureRules.at(name) : FixtureRule{};
        const std::string codePage =
            rule.CodePage ? std::string(" --code-page ") + rule.CodePage : "";
        const test::HarnessSplit split = test::RunHarnessSplit(
            test::ShellQuote(fixture.string()) + " " + Dest("size" + std::to_string(++index)) +
            " --by size --size-bytes " + std::to_string(kLimit) + codePage);
        ASSERT_FALSE(split.Summary.is_null());
        EXPECT_TRUE(split.Summary["completed"].get<bool>()) << split.Summary["log"];
        const ItemKeys written = OutputKeys(split, Scratch);
        for (const auto& [key, count] :
             ExportedItems(fixture, ReaderFolder(Scratch), rule.PffCodePage)) {
            const auto found = written.find(key);
            const int inOutputs = found == written.end() ? 0 : found->second;
            if (rule.StaleNodesKept) {
                EXPECT_GE(inOutputs, count) << std::get<0>(key) << " / " << std::get<2>(key);
            } else {
                EXPECT_EQ(inOutputs, count)
                    << std::get<0>(key) << " / " << std::get<1>(key) << " / " << std::get<2>(key);
            }
        }
        int64_t outputItems = 0;
        for (const auto& [key, count] : written) outputItems += count;
        EXPECT_EQ(outputItems + rule.UnlistedItems, test::Total(split.Summary["written_counts"]));
        // Even a file without items gets its output.
        ASSERT_FALSE(split.Outputs.empty());
        if (fs::file_size(fixture) > uint64_t(kLimit)) {
            EXPECT_GE(split.Outputs.size(), 2u);
        }
        // The item that crossed the limit is measured only where an output passed it.
        std::optional<int64_t> largestItem;
        for (const auto& output : split.Outputs) {
            const int64_t bytes = output["bytes"].get<int64_t>();
            if (bytes <= kLimit) continue;
            if (!largestItem)
                largestItem =
                    LargestItemOutput(fixture, Dest("items" + std::to_string(index)), codePage);
            EXPECT_LE(bytes, kLimit + *largestItem) << output["path"];
        }
        ExpectOutputsPassTheChecks(split);
    }
}

// The date and folder options with everything chosen give one output holding what the size
// split wrote; one ticked folder gives exactly that folder. (A mail-ID split keeps only what
// names an address; its own tests are below.)
TEST_F(SplitHarness, CriteriaSplitsWithEverythingChosenWriteEverything) {
    const std::string source = test::ShellQuote(test::Fixture("javalibpst-dist-list.pst").string());
    const test::HarnessSplit bySize =
        test::RunHarnessSplit(source + " " + Dest("size") + " --by size --size-bytes 100000000");
    ASSERT_EQ(bySize.Status, 0);
    const auto all = OutputKeys(bySize, Scratch);
    for (const std::string options :
         {"--by date --between 1990-01-01 2100-01-01", "--by folders"}) {
        SCOPED_TRACE(options);
        const test::HarnessSplit split = test::RunHarnessSplit(
            source + " " + Dest(std::to_string(options.size())) + " " + options);
        ASSERT_EQ(split.Status, 0) << split.Summary.dump();
        ASSERT_EQ(split.Outputs.size(), 1u);
        EXPECT_EQ(OutputKeys(split, Scratch), all);
        EXPECT_NE(split.Summary["log"].get<std::string>().find("Splitted Items:"),
                  std::string::npos);
        ExpectOutputsPassTheChecks(split);
    }
    const test::HarnessSplit one =
        test::RunHarnessSplit(source + " " + Dest("one") +
                              " --by folders --folders \"Root/Top of Personal Folders/Contacts\"");
    ASSERT_EQ(one.Status, 0);
    const auto keys = OutputKeys(one, Scratch);
    ASSERT_FALSE(keys.empty());
    for (const auto& [key, count] : keys) EXPECT_EQ(std::get<0>(key), "Contacts");
}

// A stop leaves readable outputs, and the log says the split was aborted and gives no source
// total that could be read as the whole file's. The sample's four mails are all dated, and
// pffexport lists each.
TEST_F(SplitHarness, AStopMidFileLeavesReadableOutputsAndSaysSo) {
    for (const std::string options :
         {"--by size --size-bytes 100000000", "--by date --between 1990-01-01 2100-01-01"}) {
        SCOPED_TRACE(options);
        const test::HarnessSplit split = test::RunHarnessSplit(
            test::ShellQuote(test::Fixture("tika-testPST_variousBodyTypes.pst").string()) + " " +
            Dest("stop" + std::to_string(options.size())) + " " + options +
            " --stop-after-items 2");
        EXPECT_NE(split.Status, 0);
        EXPECT_TRUE(split.Summary["stopped"].get<bool>());
        EXPECT_FALSE(split.Summary["completed"].get<bool>());
        EXPECT_EQ(test::Total(split.Summary["written_counts"]), 2);
        const std::string log = split.Summary["log"].get<std::string>();
        EXPECT_NE(log.find("Process aborted by user."), std::string::npos) << log;
        EXPECT_EQ(log.find("Total Items"), std::string::npos) << log;
        // The open output is kept: it holds the two items written before the stop.
        ASSERT_EQ(split.Outputs.size(), 1u);
        int items = 0;
        for (const auto& [key, count] : OutputKeys(split, Scratch)) items += count;
        EXPECT_EQ(items, 2);
        ExpectOutputsPassTheChecks(split);
    }
}

// A stop before the first item reaches the output leaves no output at all, nor the job folder
// made for it: the first item handed over lies outside the range, and the stop comes right
// after it. The log says so in place of an output and counts of nothing.
TEST_F(SplitHarness, AStopBeforeAnyItemIsWrittenPublishesNoOutput) {
    const fs::path source = MakeThreeFolders();
    const test::HarnessSplit split = test::RunHarnessSplit(
        test::ShellQuote(source.string()) + " " + Dest("early") +
        " --by date --between 2019-01-01 2019-12-31 --stop-after-items 1 --job-name Q1");
    EXPECT_TRUE(split.Summary["stopped"].get<bool>()) << split.Summary.dump();
    EXPECT_EQ(test::Total(split.Summary["written_counts"]), 0);
    EXPECT_TRUE(split.Outputs.empty());
    EXPECT_TRUE(fs::is_empty(Scratch / "early"));
    const std::string log = split.Log();
    for (const char* absent : {"Split.pst", "Splitted File", "Splitted Items"})
        EXPECT_EQ(log.find(absent), std::string::npos) << absent << "\n" << log;
    EXPECT_NE(log.find(source.string() + " \r\n\r\n The split was stopped before its first "
                                         "item was written: no output file was kept.\r\n "
                                         "Process aborted by user."),
              std::string::npos)
        << log;
}

// By size, the output's size is what it will be once closed, so no output passes the limit by
// more than the mail that crossed it: 150 mails of 20 KB fill several outputs of a 1 MB limit,
// the last one too stays within the limit and one mail, and every mail is in one output.
TEST_F(SplitHarness, NoOutputPassesTheSizeByMoreThanTheItemThatCrossedIt) {
    constexpr int64_t kLimit = 1000000;
    constexpr int64_t kMailBytes = 24000;  // the attachment with its mail's properties
    const nlohmann::json mail = {
        {"subject", "mail {n}"},
        {"body", "b"},
        {"repeat", 150},
        {"attachments", {{{"filename", "a.bin"}, {"size", 20000}, {"fill", "counter"}}}}};
    const nlohmann::json description = {
        {"folders", {{{"name", "Inbox"}, {"class", "IPF.Note"}, {"items", {mail}}}}}};
    const fs::path source = MakePst(description, "mails");
    const test::HarnessSplit split =
        test::RunHarnessSplit(test::ShellQuote(source.string()) + " " + Dest("size") +
                              " --by size --size-bytes " + std::to_string(kLimit));
    ASSERT_EQ(split.Status, 0) << split.Summary.dump();
    EXPECT_GE(split.Outputs.size(), 3u);
    for (const auto& output : split.Outputs) {
        EXPECT_LE(output["bytes"].get<int64_t>(), kLimit + kMailBytes) << output["path"];
    }
    const ItemKeys keys = OutputKeys(split, Scratch);
    EXPECT_EQ(keys.size(), 150u);
    for (const auto& [key, count] : keys) EXPECT_EQ(count, 1) << std::get<2>(key);
    ExpectOutputsPassTheChecks(split);
}

// By mail ID: only the mails of the chosen address are written.
TEST_F(SplitHarness, AMailIdSplitWritesOnlyTheMailsOfTheChosenAddress) {
    const fs::path source = MakeThreeFolders();
    const test::HarnessSplit split = test::RunHarnessSplit(
        test::ShellQuote(source.string()) + " " + Dest("bob") + " --by mail-id --mail-ids bob");
    ASSERT_EQ(split.Status, 0) << split.Summary.dump();
    std::set<std::string> subjects;
    for (const auto& [key, count] : OutputKeys(split, Scratch)) subjects.insert(std::get<2>(key));
    EXPECT_EQ(subjects, (std::set<std::string>{"Inbox 2019 to Bob", "Projects 2021 to Bob"}));
}

// By date: only the items of the range are written, wherever they lie; the others are
// counted in the source but never reach an output.
TEST_F(SplitHarness, ADateSplitWritesOnlyTheItemsOfItsRange) {
    const fs::path source = MakeThreeFolders();
    const test::HarnessSplit split =
        test::RunHarnessSplit(test::ShellQuote(source.string()) + " " + Dest("2019") +
                              " --by date --between 2019-01-01 2019-12-31");
    ASSERT_EQ(split.Status, 0) << split.Summary.dump();
    ASSERT_EQ(split.Outputs.size(), 1u);
    std::set<std::string> subjects;
    for (const auto& [key, count] : OutputKeys(split, Scratch)) subjects.insert(std::get<2>(key));
    EXPECT_EQ(subjects, (std::set<std::string>{"Inbox 2019 to Bob", "Projects 2019 to Carol"}));
    EXPECT_EQ(test::Total(split.Summary["written_counts"]), 2);
    EXPECT_EQ(test::Total(split.Summary["source_counts"]), 6);
}

// A split of an earlier split's output writes each sender as the first split did: the name it
// wrote already ends with the sender's address in angle brackets, which a second pass does not
// add again.
TEST_F(SplitHarness, ASplitOfAnOutputWritesEachSenderAsTheFirstSplitDid) {
    fs::path file = test::Fixture("processpst-four_nesting_levels.pst");
    std::vector<std::multiset<std::string>> passes;
    for (const std::string pass : {"first", "second"}) {
        const test::HarnessSplit split =
            test::RunHarnessSplit(test::ShellQuote(file.string()) + " " + Dest(pass) +
                                  " --by size --size-bytes 1000000000");
        ASSERT_EQ(split.Status, 0) << split.Summary.dump();
        ASSERT_EQ(split.Outputs.size(), 1u);
        file = split.Outputs.front()["path"].get<std::string>();
        passes.push_back(SenderNames(file, ReaderFolder(Scratch)));
    }
    EXPECT_TRUE(passes[0].contains("John Doe<pst-test-1@aranetic.com>"))
        << passes[0].size() << " senders";
    EXPECT_EQ(passes[1], passes[0]);
}

TEST_F(SplitHarness, AJobOfSeveralFilesListsTheFileThatIsNoPst) {
    const fs::path notPst = Scratch / "notes.pst";
    std::ofstream(notPst) << std::string(100000, 'n');
    const fs::path pipe = Scratch / "pipe.pst";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const std::string first = test::ShellQuote(test::Fixture("pstsdk-sample1.pst").string());
    const std::string third = test::ShellQuote(test::Fixture("javalibpst-dist-list.pst").string());
    const test::HarnessSplit job =
        test::RunHarnessSplit(first + " " + test::ShellQuote(notPst.string()) + " " +
                              test::ShellQuote(pipe.string()) + " " + third + " " + Dest("job") +
                              " --by date --between 1990-01-01 2100-01-01 --job-name Q1");
    EXPECT_EQ(job.Summary["failed_files"], nlohmann::json::array({notPst.string(), pipe.string()}));
    const std::string notRegular =
        pipe.string() +
        " is not a regular file (a pipe, a device or a folder): only a PST file "
        "can be split.";
    EXPECT_EQ(job.Summary["failed_reasons"],
              nlohmann::json::array({"Not a valid PST file.", notRegular}));
    // The log names them too, where the job met them, each with why.
    const std::string log = job.Log();
    const std::size_t named =
        log.find(notPst.string() + " \r\n\r\n \r\n Split incomplete: Not a valid PST file. \r\n");
    const std::size_t pipeNamed =
        log.find(pipe.string() + " \r\n\r\n \r\n Split incomplete: " + notRegular + " \r\n");
    EXPECT_NE(named, std::string::npos) << log;
    EXPECT_NE(pipeNamed, std::string::npos) << log;
    EXPECT_LT(log.find(test::Fixture("pstsdk-sample1.pst").string()), named) << log;
    EXPECT_LT(named, pipeNamed) << log;
    EXPECT_GT(log.find(test::Fixture("javalibpst-dist-list.pst").string()), pipeNamed) << log;
    std::set<std::string> sources;
    for (const auto& output : job.Outputs) {
        sources.insert(output["source"].get<std::string>());
        // Each file of the job gets its own job folder: Q1, then Q10, ...
        EXPECT_TRUE(fs::path(output["path"].get<std::string>())
                        .parent_path()
                        .filename()
                        .string()
                        .starts_with("Q1"));
    }
    EXPECT_EQ(sources.size(), 2u);
    ExpectOutputsPassTheChecks(job);

    // Stopped while the second file is written: the third is never touched.
    const std::string second = test::ShellQuote(test::Fixture("msgInMsg.pst").string());
    const test::HarnessSplit first1 =
        test::RunHarnessSplit(first + " " + Dest("count") + " --by size --size-bytes 100000000");
    const int64_t firstItems = test::Total(first1.Summary["written_counts"]);
    const test::HarnessSplit stopped =
        test::RunHarnessSplit(first + " " + second + " " + third + " " + Dest("stopped") +
                              " --by date --between 1990-01-01 2100-01-01 --stop-after-items " +
                              std::to_string(firstItems + 1));
    EXPECT_TRUE(stopped.Summary["stopped"].get<bool>());
    for (const auto& output : stopped.Outputs) {
        EXPECT_NE(output["source"].get<std::string>(),
                  test::Fixture("javalibpst-dist-list.pst").string());
    }
    EXPECT_EQ(test::Total(stopped.Summary["written_counts"]), firstItems + 1);
    // The log names the file the stop kept from being split.
    const std::string stoppedLog = stopped.Log();
    EXPECT_NE(stoppedLog.find(test::Fixture("javalibpst-dist-list.pst").string() +
                              " \r\n\r\n \r\n Process aborted by user. \r\n"),
              std::string::npos)
        << stoppedLog;
}

// A mail moved from Sent Items to the Inbox leaves the node B-tree leaf page that listed it
// under Sent Items in free space, with the same data: the file's live tree puts it in the
// Inbox, and there it is written, once, and counted in the folder tree. A split of the Inbox
// alone keeps it.
TEST_F(SplitHarness, AMovedMailStaysInTheFolderTheLiveNodeTreeNames) {
    constexpr uint32_t kOutermostMessage = 0x2002C4;
    constexpr uint32_t kSentItems = 0x80E2;
    const fs::path moved = Scratch / "moved.pst";
    ASSERT_GT(test::CopyWithOldNodeLeaf(test::Fixture("processpst-four_nesting_levels.pst"), moved,
                                        kOutermostMessage, kSentItems),
              0);
    const std::string source = test::ShellQuote(moved.string());
    const test::HarnessSplit whole =
        test::RunHarnessSplit(source + " " + Dest("whole") + " --by size --size-bytes 100000000");
    ASSERT_EQ(whole.Status, 0) << whole.Summary.dump();
    const ItemKeys keys = OutputKeys(whole, Scratch);
    const ItemKey inInbox = {"Inbox", "Message", "Outermost message"};
    EXPECT_EQ(keys.contains(inInbox) ? keys.at(inInbox) : 0, 1);
    EXPECT_FALSE(keys.contains({"Sent Items", "Message", "Outermost message"}));

    const test::HarnessSplit inbox =
        test::RunHarnessSplit(source + " " + Dest("inbox") +
                              " --by folders --folders 'Root/Top of Outlook data file/Inbox'");
    ASSERT_EQ(inbox.Status, 0) << inbox.Summary.dump();
    EXPECT_TRUE(inbox.Summary["completed"].get<bool>());
    EXPECT_EQ(OutputKeys(inbox, Scratch).count({"Inbox", "Message", "Outermost message"}), 1u);

    // The tree the user ticks from counts each item once, where it is written.
    std::string printed;
    ASSERT_EQ(test::RunCommand(std::string(PELMORA_HARNESS_PATH) + " scan " + source + " --index " +
                                   test::ShellQuote((Scratch / "index.db").string()),
                               &printed),
              0);
    std::map<std::string, int64_t> counts;
    std::istringstream lines(printed);
    for (std::string line; std::getline(lines, line);) {
        const nlohmann::json row = nlohmann::json::parse(line);
        if (row.contains("path")) counts[row["path"].get<std::string>()] = row["count"];
    }
    std::map<std::string, int64_t> written;
    for (const auto& [key, count] : keys) written[std::get<0>(key)] += count;
    EXPECT_EQ(counts["Root/Top of Outlook data file/Inbox"], written["Inbox"]);
    EXPECT_EQ(counts["Root/Top of Outlook data file/Sent Items"], written["Sent Items"]);
}

// Deleted items whose data the file still holds are written as well: pffexport, which lists what
// the file's live trees hold as a mail program does, finds fewer items in the source than the
// outputs hold, and each file's log entry counts the difference on a line of its own, so that
// "Total Items" less that line is what the mail program shows. A recovered item is no loss:
// the split completes.
TEST_F(SplitHarness, RecoveredDeletedItemsAreCountedOnALineOfTheirOwn) {
    for (const char* sample :
         {"processpst-four_nesting_levels.pst", "pst2john-97_outlook_pass12345.pst"}) {
        SCOPED_TRACE(sample);
        const fs::path source = test::Fixture(sample);
        const test::HarnessSplit split = test::RunHarnessSplit(
            test::ShellQuote(source.string()) + " " + Dest(fs::path(sample).stem().string()) +
            " --by date --between 1900-01-01 2100-01-01");
        ASSERT_EQ(split.Status, 0) << split.Summary.dump();
        EXPECT_TRUE(split.Summary["completed"].get<bool>()) << split.Log();
        int64_t listed = 0;
        for (const auto& [key, count] : ExportedItems(source, ReaderFolder(Scratch)))
            listed += count;
        int64_t written = 0;
        for (const auto& [key, count] : OutputKeys(split, Scratch)) written += count;
        EXPECT_EQ(written, split.Written());
        const int64_t recovered = written - listed;
        EXPECT_GT(recovered, 0);
        EXPECT_EQ(split.Summary["recovered_deleted"].get<int64_t>(), recovered);
        const std::string log = split.Log();
        EXPECT_NE(log.find("\r\n Total Items:\t\t" + std::to_string(written) + " "),
                  std::string::npos)
            << log;
        EXPECT_NE(log.find("\r\n Recovered Deleted Items:\t" + std::to_string(recovered) + "\r\n"),
                  std::string::npos)
            << log;
    }
}

TEST_F(SplitHarness, EveryCommandAnswersHelpWithItsUsageAndWritesNothing) {
    // --help first, last, or after a file name: a command that took it for a path would make
    // or read a file so named.
    const std::vector<std::string> calls = {"detect --help",
                                            "scan --help",
                                            "blocks -h",
                                            "make-pst --help",
                                            "check-pst --help",
                                            "make-big --help",
                                            "make-big out.pst --help",
                                            "items --help",
                                            "folders --help",
                                            "split --help",
                                            "split x.pst --dest d --help",
                                            "batch --help"};
    const fs::path cwd = Scratch / "help";
    fs::create_directories(cwd);
    for (const std::string& call : calls) {
        SCOPED_TRACE(call);
        std::string printed;
        const int status = test::RunCommand("cd " + test::ShellQuote(cwd.string()) + " && " +
                                                test::ShellQuote(PELMORA_HARNESS_PATH) + " " +
                                                call + " 2>/dev/null",
                                            &printed);
        EXPECT_EQ(status, 0);
        const std::string command = call.substr(0, call.find(' '));
        EXPECT_EQ(printed.rfind("usage: pelmora-harness " + command + " ", 0), 0u) << printed;
        EXPECT_TRUE(fs::is_empty(cwd));
    }
}

}  // namespace
}  // namespace pelmora
