// A split by pelmora-harness of a Japanese ANSI file: its folder names are 8-bit texts that
// name no code page, read in the system code page of the session's locale (or of --code-page),
// and pffexport finds them in the output under their Japanese names.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "pststore/ReaderOutputs.h"
#include "support/Fixtures.h"

namespace pelmora {
namespace {

namespace fs = std::filesystem;

TEST(SplitCodePage, AJapaneseSessionKeepsTheJapaneseFolderNamesOfAnAnsiFile) {
    const fs::path source = test::Fixture("nonUnicodeCP932.pst");
    ASSERT_TRUE(fs::exists(source)) << source << " is missing";
    const std::string searchRoot = "\u691c\u7d22\u30eb\u30fc\u30c8";  // 検索ルート
    const std::string deletedItems =
        "\u524a\u9664\u6e08\u307f\u30a2\u30a4\u30c6\u30e0";  // 削除済みアイテム
    const std::string subject = "\u65e5\u672c\u8a9e Non Unicode \u30bf\u30a4\u30c8\u30eb";
    const struct {
        const char* Lang;
        const char* Options;
        bool Japanese;
    } cases[] = {
        {"ja_JP.UTF-8", "", true},
        {"en_US.UTF-8", "", false},
        {"en_US.UTF-8", "--code-page 932", true},
        {"ja_JP.UTF-8", "--code-page 1252", false},
    };
    const fs::path dir = test::MakeScratchDir("split-code-page");
    int run = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Lang) + " " + c.Options);
        const fs::path dest = dir / ("out" + std::to_string(++run));
        fs::create_directories(dest);
        std::string output;
        ASSERT_EQ(test::RunCommand("env -u LC_ALL -u LC_CTYPE LANG=" + std::string(c.Lang) + " " +
                                       PELMORA_HARNESS_PATH + " split " +
                                       test::ShellQuote(source.string()) + " --dest " +
                                       test::ShellQuote(dest.string()) + " --by folders " +
                                       c.Options + " 2>&1",
                                   &output),
                  0)
            << output;
        const fs::path pst = dest / "nonUnicodeCP932 Split.pst";
        ASSERT_TRUE(fs::exists(pst)) << output;

        const fs::path scratch = dir / ("export" + std::to_string(run));
        fs::create_directories(scratch);
        const auto exported = pststore::test::ReadWithPffExport(pst, scratch);
        ASSERT_EQ(exported.Status, 0);
        const fs::path top = scratch / "pffexport.export" / "Top of Personal Folders";
        EXPECT_EQ(fs::is_directory(top / searchRoot), c.Japanese);
        EXPECT_EQ(fs::is_directory(top / deletedItems), c.Japanese);
        // The mail names its own code page and keeps its subject in every session (as readpst
        // shows it: pffexport cuts the first character of a subject that is not ASCII).
        const auto read = pststore::test::ReadWithReadpst(pst, scratch);
        ASSERT_EQ(read.Status, 0);
        size_t mails = 0;
        for (const auto& [folder, items] : read.Folders) {
            for (const auto& item : items) {
                EXPECT_EQ(item.Subject, subject);
                ++mails;
            }
        }
        EXPECT_EQ(mails, 1u);
    }
    fs::remove_all(dir);
}

}  // namespace
}  // namespace pelmora
