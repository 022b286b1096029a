// Whole splits run by pelmora-harness as the program runs them (worker, real store library),
// read back by pffexport and readpst and passed through the store's strict checker.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "pststore/ReaderOutputs.h"
#include "support/Fixtures.h"

namespace pelmora {
namespace {

namespace fs = std::filesystem;
using pststore::test::ReaderFolders;
using pststore::test::ReadWithPffExport;
using pststore::test::ReadWithReadpst;

struct SplitResult {
    int Status = -1;
    std::vector<nlohmann::json> Outputs;
    nlohmann::json Summary;
};

SplitResult RunSplit(const std::string& arguments) {
    SplitResult result;
    std::string output;
    result.Status = test::RunCommand(std::string(PELMORA_HARNESS_PATH) + " split " + arguments +
                                         " 2>/dev/null",
                                     &output);
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        if (line.empty()) continue;
        nlohmann::json json = nlohmann::json::parse(line, nullptr, false);
        if (json.contains("completed")) {
            result.Summary = json;
        } else if (json.contains("path")) {
            result.Outputs.push_back(json);
        }
    }
    return result;
}

int64_t Total(const nlohmann::json& counts) {
    int64_t total = 0;
    for (const auto& [kind, count] : counts.items()) total += count.get<int64_t>();
    return total;
}

// (folder path, subject) -> items, over every output.
std::map<std::pair<std::string, std::string>, int> ItemKeys(const ReaderFolders& folders) {
    std::map<std::pair<std::string, std::string>, int> keys;
    for (const auto& [path, items] : folders) {
        for (const auto& item : items) ++keys[{path, item.Subject}];
    }
    return keys;
}

std::map<std::pair<std::string, std::string>, int> OutputKeys(const SplitResult& split,
                                                              const fs::path& scratch) {
    std::map<std::pair<std::string, std::string>, int> keys;
    for (const auto& output : split.Outputs) {
        const auto read = ReadWithPffExport(output["path"].get<std::string>(), scratch);
        EXPECT_EQ(read.Status, 0) << output["path"];
        for (const auto& [key, count] : ItemKeys(read.Folders)) keys[key] += count;
    }
    return keys;
}

void ExpectOutputsPassTheChecks(const SplitResult& split) {
    for (const auto& output : split.Outputs) {
        const std::string path = test::ShellQuote(output["path"].get<std::string>());
        std::string log;
        EXPECT_EQ(test::RunCommand(std::string(PELMORA_HARNESS_PATH) + " check-pst " + path + " 2>&1", &log), 0)
            << path << "\n" << log;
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
        std::ifstream in(std::string(PELMORA_PSTSTORE_TEST_DIR) + "/specs/item-kinds.json");
        nlohmann::json spec = nlohmann::json::parse(in);
        spec["layout"] = layout;
        const fs::path json = Scratch / (layout + ".json");
        std::ofstream(json) << spec.dump();
        const fs::path pst = Scratch / (layout + ".pst");
        EXPECT_EQ(test::RunCommand(std::string(PELMORA_HARNESS_PATH) + " make-pst " +
                                   test::ShellQuote(json.string()) + " " + test::ShellQuote(pst.string())),
                  0);
        return pst;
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
        const SplitResult split = RunSplit(test::ShellQuote(pst.string()) + " " + Dest(layout) +
                                           " --by size --size-bytes 100000");
        ASSERT_EQ(split.Status, 0) << split.Summary.dump();
        EXPECT_EQ(Total(split.Summary["written_counts"]), 4);
        EXPECT_EQ(split.Summary["not_written"], 0);
        const auto keys = OutputKeys(split, Scratch);
        const std::map<std::pair<std::string, std::string>, int> expected = {
            {{"Top of Personal Folders/Notes", "Notiz ü"}, 1},
            {{"Top of Personal Folders/Journal", "Phone call"}, 1},
            {{"Top of Personal Folders/Contacts", "Ada Lovelace"}, 1},
            {{"Top of Personal Folders/Inbox", "with embedded"}, 1},
        };
        EXPECT_EQ(keys, expected);
        ExpectOutputsPassTheChecks(split);
        // readpst sees the mail, with its embedded mail as an attachment.
        const auto readpst = ReadWithReadpst(split.Outputs.front()["path"].get<std::string>(), Scratch);
        ASSERT_EQ(readpst.Status, 0);
        ASSERT_EQ(readpst.Folders.count("Inbox"), 1u);
        ASSERT_EQ(readpst.Folders.at("Inbox").size(), 1u);
        EXPECT_EQ(readpst.Folders.at("Inbox").front().Subject, "with embedded");
        EXPECT_EQ(readpst.Folders.at("Inbox").front().Attachments.size(), 1u);
    }
}

// Every sample file split by size into small outputs: nothing pffexport lists in the source is
// missing from the outputs, in the same folder; each output passes the checks; every output
// but the last stays within the limit and one item.
TEST_F(SplitHarness, SizeSplitsOfTheSampleFilesLoseNothing) {
    constexpr int64_t kLimit = 300000;
    int index = 0;
    for (const fs::path& fixture : test::AllPstFixtures()) {
        SCOPED_TRACE(fixture.filename().string());
        const std::string dest = Dest("size" + std::to_string(++index));
        const SplitResult split = RunSplit(test::ShellQuote(fixture.string()) + " " + dest +
                                           " --by size --size-bytes " + std::to_string(kLimit));
        if (fixture.filename() == "javalibpst-passworded.pst") continue;
        ASSERT_FALSE(split.Summary.is_null());
        EXPECT_TRUE(split.Summary["completed"].get<bool>()) << split.Summary["log"];
        const auto source = ReadWithPffExport(fixture, Scratch);
        const auto written = OutputKeys(split, Scratch);
        for (const auto& [key, count] : ItemKeys(source.Folders)) {
            const auto found = written.find(key);
            EXPECT_GE(found == written.end() ? 0 : found->second, count)
                << key.first << " / " << key.second;
        }
        int64_t outputItems = 0;
        for (const auto& [key, count] : written) outputItems += count;
        EXPECT_EQ(outputItems, Total(split.Summary["written_counts"]));
        for (std::size_t i = 0; i + 1 < split.Outputs.size(); ++i) {
            EXPECT_LE(split.Outputs[i]["bytes"].get<int64_t>(), kLimit + 1000000) << split.Outputs[i]["path"];
        }
        ExpectOutputsPassTheChecks(split);
    }
}

// The criteria options with everything chosen give one output holding what the size split
// wrote; one ticked folder gives exactly that folder.
TEST_F(SplitHarness, CriteriaSplitsWithEverythingChosenWriteEverything) {
    const std::string source = test::ShellQuote(test::Fixture("javalibpst-dist-list.pst").string());
    const SplitResult bySize = RunSplit(source + " " + Dest("size") + " --by size --size-bytes 100000000");
    ASSERT_EQ(bySize.Status, 0);
    const auto all = OutputKeys(bySize, Scratch);
    for (const std::string options :
         {"--by date --between 1990-01-01 2100-01-01", "--by folders", "--by mail-id"}) {
        SCOPED_TRACE(options);
        const SplitResult split = RunSplit(source + " " + Dest(std::to_string(options.size())) + " " + options);
        ASSERT_EQ(split.Status, 0) << split.Summary.dump();
        ASSERT_EQ(split.Outputs.size(), 1u);
        EXPECT_EQ(OutputKeys(split, Scratch), all);
        EXPECT_NE(split.Summary["log"].get<std::string>().find("Splitted Items:"), std::string::npos);
        ExpectOutputsPassTheChecks(split);
    }
    const SplitResult one = RunSplit(source + " " + Dest("one") +
                                     " --by folders --folders \"Root/Top of Personal Folders/Contacts\"");
    ASSERT_EQ(one.Status, 0);
    const auto keys = OutputKeys(one, Scratch);
    ASSERT_FALSE(keys.empty());
    for (const auto& [key, count] : keys) EXPECT_EQ(key.first, "Top of Personal Folders/Contacts");
}

TEST_F(SplitHarness, AStopMidFileLeavesReadableOutputsAndSaysSo) {
    const SplitResult split = RunSplit(test::ShellQuote(test::Fixture("pstsdk-sample1.pst").string()) +
                                       " " + Dest("stop") + " --by size --size-bytes 100000000 --stop-after-items 2");
    EXPECT_NE(split.Status, 0);
    EXPECT_TRUE(split.Summary["stopped"].get<bool>());
    EXPECT_FALSE(split.Summary["completed"].get<bool>());
    EXPECT_EQ(Total(split.Summary["written_counts"]), 2);
    ExpectOutputsPassTheChecks(split);
}

TEST_F(SplitHarness, AJobOfSeveralFilesListsTheFileThatIsNoPst) {
    const fs::path notPst = Scratch / "notes.pst";
    std::ofstream(notPst) << std::string(100000, 'n');
    const std::string first = test::ShellQuote(test::Fixture("pstsdk-sample1.pst").string());
    const std::string third = test::ShellQuote(test::Fixture("javalibpst-dist-list.pst").string());
    const SplitResult job = RunSplit(first + " " + test::ShellQuote(notPst.string()) + " " + third + " " +
                                     Dest("job") + " --by date --between 1990-01-01 2100-01-01 --job-name Q1");
    EXPECT_EQ(job.Summary["failed_files"], nlohmann::json::array({notPst.string()}));
    std::set<std::string> sources;
    for (const auto& output : job.Outputs) {
        sources.insert(output["source"].get<std::string>());
        EXPECT_EQ(fs::path(output["path"].get<std::string>()).parent_path().filename(), "Q1");
    }
    EXPECT_EQ(sources.size(), 2u);
    ExpectOutputsPassTheChecks(job);

    // Stopped while the second file is written: the third is never touched.
    const std::string second = test::ShellQuote(test::Fixture("msgInMsg.pst").string());
    const SplitResult first1 = RunSplit(first + " " + Dest("count") + " --by size --size-bytes 100000000");
    const int64_t firstItems = Total(first1.Summary["written_counts"]);
    const SplitResult stopped = RunSplit(first + " " + second + " " + third + " " + Dest("stopped") +
                                         " --by date --between 1990-01-01 2100-01-01 --stop-after-items " +
                                         std::to_string(firstItems + 1));
    EXPECT_TRUE(stopped.Summary["stopped"].get<bool>());
    for (const auto& output : stopped.Outputs) {
        EXPECT_NE(output["source"].get<std::string>(), test::Fixture("javalibpst-dist-list.pst").string());
    }
    EXPECT_EQ(Total(stopped.Summary["written_counts"]), firstItems + 1);
}

}  // namespace
}  // namespace pelmora
