// The log report's texts of a split, character for character.
#include <gtest/gtest.h>

#include "split/PstSplitEngine.h"
#include "split/SplitReport.h"
#include "state/HeadlessUiPort.h"

namespace pelmora {
namespace {

const std::string kStars(110, '*');

// Builds the opening every complete summary shares. The total is followed by two spaces and a
// blank line. Any bracket of contacts and lists follows the split count directly, with no
// separator.
std::string Head(const std::string& total, const std::string& split) {
    return "\r\n Source File: \r\n C:/in/a.pst \r\n Total Items:\t\t" + total +
           "  \r\n\r\n Splitted File: \r\n C:/out/a Split.pst \r\n Splitted Items:\t\t" + split;
}

TEST(SplitReport, SummaryFollowsTheCountsExactly) {
    struct Case {
        const char* Name;
        // Seven counts by kind, in this order: mails, calendar items, contacts, distribution
        // lists, notes, tasks, journals. The expected texts below show this order.
        std::array<int32_t, 7> Source;
        std::array<uint32_t, 7> Written;
        std::string Expected;
    };
    // Total Items sums every source count, while Splitted Items leaves out contacts and lists. In
    // the case where both brackets show, the source counts 1+4+2 give a total of 7, and the
    // bracket names the nonzero contact and list counts. When nothing was written, the text ends
    // with a single line break.
    const Case cases[] = {
        {"nothing found", {}, {}, Head("0", "0") + "\r\n"},
        {"contacts only bracket",
         {0, 0, 3, 0, 0, 0, 0},
         {0, 0, 3, 0, 0, 0, 0},
         Head("3", "0") + "(Total Contacts:3)\r\n\r\n Total Contacts:\t\t3"},
        {"lists only bracket",
         {0, 0, 0, 2, 0, 0, 0},
         {},
         Head("2", "0") + "(Total Distribution List:2)\r\n"},
        {"both brackets",
         {1, 0, 4, 2, 0, 0, 0},
         {1, 0, 0, 0, 0, 0, 0},
         Head("7", "1") +
             "(Total Contacts:4, Total Distribution List:2)\r\n\r\n Total Mails:\t\t1"},
        {"mails and tasks",
         {10, 0, 0, 0, 0, 2, 0},
         {10, 0, 0, 0, 0, 2, 0},
         Head("12", "12") + "\r\n\r\n Total Mails:\t\t10\r\n Total Tasks:\t\t2"},
        {"one tab for calendar and lists",
         {0, 5, 0, 1, 0, 0, 0},
         {0, 5, 0, 1, 0, 0, 0},
         Head("6", "5") + "(Total Distribution List:1)\r\n\r\n Total Calendar Items:\t5"
                          "\r\n Total Distribution Lists:\t1"},
        {"notes and journals",
         {0, 0, 0, 0, 4, 0, 1},
         {0, 0, 0, 0, 4, 0, 1},
         Head("5", "5") + "\r\n\r\n Total Notes:\t\t4\r\n Total Journals:\t\t1"},
    };
    // HeadlessUiPort supplies the labels in the plain language that these expected texts spell
    // out.
    HeadlessUiPort ui;
    for (const Case& c : cases) {
        // Streaming the case name makes a failure name the case that broke.
        EXPECT_EQ(
            SplitSummaryText(ui, "C:/in/a.pst", "C:/out/a Split.pst", c.Source, c.Written, true),
            c.Expected)
            << c.Name;
    }
}

// A stopped split met only part of its source: its entry says so and gives no total, so that
// what it wrote cannot be read as the whole file.
TEST(SplitReport, AStoppedSplitGivesNoTotalAndSaysItWasAborted) {
    HeadlessUiPort ui;
    // With false, the summary drops both the Total Items line and the bracket, even though
    // contacts are counted. The final true on NotWrittenLines adds the abort line.
    const std::string text = SplitSummaryText(ui, "C:/in/a.pst", "C:/out/a Split.pst",
                                              {7, 0, 2, 0, 0, 0, 0}, {7, 0, 0, 0, 0, 0, 0}, false) +
                             NotWrittenLines(ui, SplitTally{}, "", true);
    EXPECT_EQ(text,
              "\r\n Source File: \r\n C:/in/a.pst \r\n\r\n Splitted File: \r\n C:/out/a Split.pst "
              "\r\n Splitted Items:\t\t7\r\n\r\n Total Mails:\t\t7\r\n Process aborted by user.");
}

TEST(SplitReport, SizeSplitHeadingOutputLinesAndSeparator) {
    HeadlessUiPort ui;
    // The heading ends at the Splitted File label, and each OutputLine starts its path on a new
    // line. The separator is a blank line followed by kStars.
    const std::string log = SizeSplitHeading(ui, "/in/a.pst") + OutputLine("/o/a Split.pst") +
                            OutputLine("/o/a Split1.pst") + OutputLine("/o/a Split2.pst") +
                            ReportSeparator();
    EXPECT_EQ(log,
              "\r\n Source File: \r\n /in/a.pst \r\n\r\n Splitted File: \r\n /o/a Split.pst"
              "\r\n /o/a Split1.pst\r\n /o/a Split2.pst\r\n\r\n" +
                  kStars);
}

TEST(SplitReport, LossesAndAnIncompleteEndAreNamed) {
    HeadlessUiPort ui;
    // An empty tally with no reason and no abort yields nothing at all.
    EXPECT_EQ(NotWrittenLines(ui, SplitTally{}, "", false), "");
    SplitTally tally;
    tally.UnreadableRows = 2;
    tally.ItemsWithoutDestination = 5;
    // Like the calendar line, the destination-folder line uses a single tab.
    EXPECT_EQ(NotWrittenLines(ui, tally, "the next output file could not be created", false),
              "\r\n Unreadable Items:\t\t2\r\n Items Without Destination Folder:\t5"
              "\r\n Split incomplete: the next output file could not be created");
}

// A port in another language: each label the report shows comes from it.
class BracketPort : public HeadlessUiPort {
  public:
    // Each label renders as its text id in brackets, so the expected strings show which id every
    // label is looked up by.
    std::string Text(int id) override { return "[" + std::to_string(id) + "]"; }
};

TEST(SplitReport, LabelsComeFromThePortsLanguage) {
    BracketPort ui;
    SplitTally tally;
    tally.UnreadableRows = 1;
    // The total of 4 is 2+1+1, and the split count is 2, from the mails alone. The colons and tabs
    // stay outside the looked-up texts.
    EXPECT_EQ(SplitSummaryText(ui, "/a.pst", "/b.pst", {2, 0, 1, 1, 0, 0, 0}, {2, 0, 0, 0, 0, 0, 0},
                               true),
              "\r\n [144]: \r\n /a.pst \r\n [150]:\t\t4  \r\n\r\n [145]: \r\n /b.pst \r\n "
              "[151]:\t\t2([152]:1, [153]:1)\r\n\r\n [154]:\t\t2");
    EXPECT_EQ(SizeSplitHeading(ui, "/a.pst"), "\r\n [144]: \r\n /a.pst \r\n\r\n [145]: ");
    // The abort line is one whole text, period included, so it shows as just its bracketed id.
    EXPECT_EQ(NotWrittenLines(ui, tally, "why", true),
              "\r\n [21209]:\t\t1\r\n [21208]: why\r\n [476]");
}

}  // namespace
}  // namespace pelmora
