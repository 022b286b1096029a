// A split of one file that was refused, run by the harness as the program runs it: its log has
// the file's entry, with the reason the job's end gives, as a job of several files has one for
// each such file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "support/Fixtures.h"
#include "support/HarnessSplit.h"

namespace pelmora::test {
namespace {

namespace fs = std::filesystem;

TEST(UnsplitLog, ARefusedFileOfAOneFileJobHasItsEntry) {
    const fs::path dir = MakeScratchDir("unsplit-log");
    const fs::path noPst = dir / "casuale.pst";
    {
        std::mt19937 random(58);
        std::ofstream out(noPst, std::ios::binary);
        for (int i = 0; i < 1 << 16; ++i) out.put(static_cast<char>(random()));
    }
    const fs::path dest = dir / "out";
    fs::create_directories(dest);
    for (const fs::path& source : {noPst, dir / "gone.pst"}) {
        SCOPED_TRACE(source.string());
        const HarnessSplit split = RunHarnessSplit(ShellQuote(source.string()) + " --dest " +
                                                   ShellQuote(dest.string()) + " --by date");
        ASSERT_EQ(split.Status, 1);
        ASSERT_EQ(split.Summary["failed_reasons"].size(), 1u) << split.Summary.dump();
        const std::string reason = split.Summary["failed_reasons"][0];
        EXPECT_FALSE(reason.empty());
        EXPECT_NE(split.Log().find(source.string() + " \r\n\r\n \r\n Split incomplete: " + reason),
                  std::string::npos)
            << split.Log();
    }
    EXPECT_TRUE(fs::is_empty(dest));
    fs::remove_all(dir);
}

}  // namespace
}  // namespace pelmora::test
