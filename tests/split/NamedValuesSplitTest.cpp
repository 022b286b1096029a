// A healthy file's named values through a whole split: its name-to-id map is read however few
// of its hash buckets hold names, the split completes, and pffexport finds every named value of
// the source's mails, under its name, in the output.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <string>

#include "pststore/ReaderOutputs.h"
#include "support/ExportWalk.h"
#include "support/Fixtures.h"
#include "support/HarnessSplit.h"

namespace pelmora {
namespace {

namespace fs = std::filesystem;

// The named values pffexport shows of the mails of a file, each as name and value bytes.
std::multiset<std::pair<std::string, std::string>> NamedValuesOf(
    const fs::path& pst, const fs::path& target, const std::set<std::string>& names) {
    std::multiset<std::pair<std::string, std::string>> found;
    EXPECT_EQ(test::RunCommand("pffexport -q -d -f all -t " + test::ShellQuote(target.string()) +
                               " " + test::ShellQuote(pst.string()) + " >/dev/null 2>&1"),
              0)
        << pst;
    test::ForEachExportedItem(fs::path(target.string() + ".export"), std::regex("(Message)[0-9]+"),
                              [&](const fs::path& item, const std::string&, const std::string&) {
                                  const auto values = pststore::test::ParseItemValues(
                                      pststore::test::ReadFile(item / "ItemValues.txt"));
                                  for (const auto& [key, value] : values)
                                      if (names.contains(key)) found.emplace(key, value.Bytes);
                              });
    return found;
}

// gopst-support.pst: its map files its 38 names in 36 of 251 buckets, and each of its 17 mails
// holds four values named by strings (0x8022-0x8025).
TEST(NamedValuesSplit, AMapWithFewBucketsNamesEveryValue) {
    const fs::path source = test::Fixture("gopst-support.pst");
    const fs::path scratch = test::MakeScratchDir("pelmora-named");
    const fs::path dest = scratch / "out";
    fs::create_directories(dest);
    const test::HarnessSplit split = test::RunHarnessSplit(
        test::ShellQuote(source.string()) + " --dest " + test::ShellQuote(dest.string()) +
        " --by size --size-bytes 1000000000");
    ASSERT_FALSE(split.Summary.is_null());
    EXPECT_EQ(split.Status, 0) << split.Summary.dump();
    EXPECT_TRUE(split.Summary["completed"].get<bool>()) << split.Log();
    EXPECT_EQ(split.Summary["incomplete"].get<int>(), 0);
    EXPECT_EQ(split.Written(), 17);
    ASSERT_EQ(split.Outputs.size(), 1u);

    const std::set<std::string> names = {"SourceEntryID", "SourceLastModifiedTimestamp",
                                         "ConversationIndexTrackingEx",
                                         "x-ms-exchange-imapappendstamp"};
    const auto inSource = NamedValuesOf(source, scratch / "source", names);
    ASSERT_EQ(inSource.size(), 4u * 17u);
    EXPECT_EQ(NamedValuesOf(split.OutputPaths()[0], scratch / "output", names), inSource);
    if (!::testing::Test::HasFailure()) fs::remove_all(scratch);
}

}  // namespace
}  // namespace pelmora
