// Texts the engine shows: the English table behind every port, and placeholders filled once.
#include <gtest/gtest.h>

#include "state/HeadlessUiPort.h"
#include "state/StringTable.h"

namespace pelmora {
namespace {

TEST(UiText, PlaceholdersAreFilledInOnePass) {
    struct Case {
        const char* Text;
        std::initializer_list<std::string_view> Args;
        const char* Expected;
    };
    const Case cases[] = {
        // An argument's own "%2" or "%1" is part of a path, never a placeholder.
        {"Processing %1 of %2...",
         {"/in/100%2 off.pst", "3"},
         "Processing /in/100%2 off.pst of 3..."},
        {"%1 and %2", {"%2", "%1"}, "%2 and %1"},
        {"%2 before %1", {"a", "b"}, "b before a"},
        {"%1%1", {"x"}, "xx"},
        // Without its argument a placeholder stays, and so does any other '%'.
        {"%1 of %2", {"a"}, "a of %2"},
        {"100% done, %", {"x"}, "100% done, %"},
        {"%0 %a %", {}, "%0 %a %"},
    };
    for (const Case& c : cases) EXPECT_EQ(FillPlaceholders(c.Text, c.Args), c.Expected) << c.Text;
}

TEST(UiText, APortWithoutALanguageAnswersTheEnglishTable) {
    HeadlessUiPort ui;
    EXPECT_EQ(UiText(ui, sid::SplittingCompleted), "Splitting completed.");
    EXPECT_EQ(UiText(ui, sid::ScanningFile, {"/a/%1.pst"}), "Scanning file /a/%1.pst...");
    EXPECT_EQ(UiText(ui, sid::ProcessingEntry, {"2", "3"}), "Processing 2 of 3...");
    EXPECT_EQ(EnglishText(99), "");  // no such id
}

}  // namespace
}  // namespace pelmora
