/*
 * Tests the checks a split request must pass before it starts. CheckSplitRequest takes a plain
 * SplitCheckInput and returns one refusal, MessageOf turns a refusal into a caption, a text and a
 * box kind, and SplitSizeGbOf reads a size entry. Each table row starts from a request that passes
 * and changes a few fields. Because a row also breaks what later rows test, the expected refusal
 * proves which check runs first.
 */
#include <gtest/gtest.h>

#include "ui/FormStrings.h"
#include "ui/SplitChecks.h"

namespace pelmora {
namespace {

// The size choice is compared in binary gigabytes, so a choice of 5 is 5 × 2^30 = 5368709120
// bytes.
constexpr int64_t kGiB = int64_t{1} << 30;

// A single-file By Date request that passes every check; each row changes what it needs.
SplitCheckInput Passing() {
    // Two rows with one of them ticked make a single-file request, and the 6 GiB source is above
    // the 5 GiB choice. Equal start and end dates pass, and one month is the lowest count allowed.
    SplitCheckInput in;
    in.FileRows = 2;
    in.CheckedFiles = 1;
    in.DestinationEmpty = false;
    in.Option = SplitChoice::ByDate;
    in.SizeChoiceGb = 5;
    in.SourceSizeBytes = 6 * kGiB;
    in.InLastMonths = true;
    in.MonthCount = 1;
    in.StartDate = 1000;
    in.EndDate = 1000;
    return in;
}

// The lambdas capture nothing, so they convert to this plain function pointer.
struct Row {
    const char* Name;
    void (*Change)(SplitCheckInput&);
    SplitRefusal Expected;
};

// In the command's order: each row also breaks what later rows test, so the earlier check
// must win.
const Row kRows[] = {
    {"no rows",
     [](SplitCheckInput& in) {
         // The destination is emptied as well, so NoSourceFile must be checked before
         // NoDestination.
         in.FileRows = 0;
         in.CheckedFiles = 0;
         in.DestinationEmpty = true;
     },
     SplitRefusal::NoSourceFile},
    {"none checked",
     [](SplitCheckInput& in) {
         in.CheckedFiles = 0;
         in.DestinationEmpty = true;
     },
     SplitRefusal::NoSourceFile},
    {"no destination",
     [](SplitCheckInput& in) {
         // Two ticked files would give SeveralFiles, so the destination check has to come before
         // it.
         in.DestinationEmpty = true;
         in.CheckedFiles = 2;
     },
     SplitRefusal::NoDestination},
    {"scan needs no destination",
     [](SplitCheckInput& in) {
         // A scan for mail IDs writes nothing, so an empty destination is no refusal while
         // ScanMode is set.
         in.ScanMode = true;
         in.DestinationEmpty = true;
         in.Option = SplitChoice::ByMailId;
     },
     SplitRefusal::None},
    {"two checked in single mode",
     [](SplitCheckInput& in) {
         // With two files ticked and no option, SeveralFiles wins over NoOption.
         in.CheckedFiles = 2;
         in.Option = SplitChoice::None;
     },
     SplitRefusal::SeveralFiles},
    {"no size chosen",
     [](SplitCheckInput& in) {
         // The source size is unknown as well, so NoSplitSize is checked before SourceUnreadable.
         in.Option = SplitChoice::BySize;
         in.SizeChoiceGb = 0;
         in.SourceSizeBytes.reset();
     },
     SplitRefusal::NoSplitSize},
    {"source unreadable",
     [](SplitCheckInput& in) {
         in.Option = SplitChoice::BySize;
         in.SourceSizeBytes.reset();
     },
     SplitRefusal::SourceUnreadable},
    {"size one byte above the source",
     [](SplitCheckInput& in) {
         in.Option = SplitChoice::BySize;
         // The source is 5 GiB − 1 = 5368709119 bytes, one byte under the 5 GiB choice, so the
         // chosen size is above it.
         in.SourceSizeBytes = 5 * kGiB - 1;
     },
     SplitRefusal::SizeAboveSource},
    {"size equal to the source",
     [](SplitCheckInput& in) {
         in.Option = SplitChoice::BySize;
         // A size equal to the source passes. The zero month count shows that the month range is
         // not checked for By Size.
         in.SourceSizeBytes = 5 * kGiB;
         in.MonthCount = 0;
     },
     SplitRefusal::None},
    {"no mail ID ticked",
     [](SplitCheckInput& in) {
         // The start date is now after the end date (2000 > 1000), yet NoMailId comes first.
         in.Option = SplitChoice::ByMailId;
         in.MailIdListReady = true;
         in.StartDate = 2000;
     },
     SplitRefusal::NoMailId},
    {"mail IDs before the scan",
     [](SplitCheckInput& in) {
         in.Option = SplitChoice::ByMailId;
         // Before the scan the list is not ready, so the request passes and goes on to the scan.
         in.MailIdListReady = false;
     },
     SplitRefusal::None},
    {"root unticked",
     [](SplitCheckInput& in) {
         // The row states a root left unticked with Select & Split; the next row, partly ticked
         // with reversed dates, passes.
         in.Option = SplitChoice::SelectAndSplit;
         in.TreeHasItems = true;
         in.RootCheckState = 1;
     },
     SplitRefusal::NoFolder},
    {"root partly ticked",
     [](SplitCheckInput& in) {
         in.Option = SplitChoice::SelectAndSplit;
         in.TreeHasItems = true;
         in.RootCheckState = 3;
         in.StartDate = 2000;
     },
     SplitRefusal::None},
    {"no option",
     [](SplitCheckInput& in) {
         // The dates are reversed too, so NoOption is checked before StartAfterEnd.
         in.Option = SplitChoice::None;
         in.StartDate = 2000;
     },
     SplitRefusal::NoOption},
    {"start after end",
     [](SplitCheckInput& in) {
         // The zero month count shows that the date order is checked before the month range.
         in.StartDate = 2000;
         in.MonthCount = 0;
     },
     SplitRefusal::StartAfterEnd},
    // The dates and the month count are By Date's alone: hidden, they refuse no other option.
    {"dates and months left from By Date, by mail ID",
     [](SplitCheckInput& in) {
         // With By Mail ID, reversed dates and zero months do not refuse the request.
         in.Option = SplitChoice::ByMailId;
         in.StartDate = 2000;
         in.MonthCount = 0;
     },
     SplitRefusal::None},
    {"dates and months left from By Date, scanning for mail IDs",
     [](SplitCheckInput& in) {
         in.Option = SplitChoice::ByMailId;
         in.ScanMode = true;
         in.InLastMonths = false;
         in.StartDate = 2000;
     },
     SplitRefusal::None},
    {"0 months", [](SplitCheckInput& in) { in.MonthCount = 0; }, SplitRefusal::MonthsOutOfRange},
    {"205 months", [](SplitCheckInput& in) { in.MonthCount = 205; },
     SplitRefusal::MonthsOutOfRange},
    {"204 months", [](SplitCheckInput& in) { in.MonthCount = 204; }, SplitRefusal::None},
    {"months unread between dates",
     [](SplitCheckInput& in) {
         // Between dates the month count is not read, so zero passes; the accepted range is 1 to
         // 204.
         in.InLastMonths = false;
         in.MonthCount = 0;
     },
     SplitRefusal::None},
    {"not a PST", [](SplitCheckInput& in) { in.DetectedFormat = 0; }, SplitRefusal::NotAPst},
    {"detected Unicode", [](SplitCheckInput& in) { in.DetectedFormat = 2; }, SplitRefusal::None},
    {"several files, empty grid",
     [](SplitCheckInput& in) {
         // In several-file mode two ticked files are no refusal, and the empty grid wins over both
         // the empty destination and the undersized entry.
         in.MultiPstMode = true;
         in.CheckedFiles = 2;
         in.DestinationEmpty = true;
         in.UndersizedEntries = 1;
     },
     SplitRefusal::NoCriteriaRows},
    {"several files, one too small",
     [](SplitCheckInput& in) {
         // The undersized check runs before the check for reversed dates.
         in.MultiPstMode = true;
         in.CheckedFiles = 2;
         in.CriteriaRows = 2;
         in.UndersizedEntries = 1;
         in.ReversedDateEntries = 1;
     },
     SplitRefusal::UndersizedFiles},
    {"several files, dates reversed",
     [](SplitCheckInput& in) {
         in.MultiPstMode = true;
         in.CheckedFiles = 2;
         in.CriteriaRows = 2;
         in.ReversedDateEntries = 1;
     },
     SplitRefusal::ReversedDateFiles},
    {"several files pass",
     [](SplitCheckInput& in) {
         // Three ticked files with three criteria rows pass.
         in.MultiPstMode = true;
         in.CheckedFiles = 3;
         in.CriteriaRows = 3;
     },
     SplitRefusal::None},
};

// The base request is checked alone first, so each row's refusal can only come from that row's
// change.
TEST(SplitChecks, RefusalsInTheCommandsOrder) {
    EXPECT_EQ(CheckSplitRequest(Passing()), SplitRefusal::None);
    for (const Row& row : kRows) {
        SplitCheckInput in = Passing();
        row.Change(in);
        EXPECT_EQ(CheckSplitRequest(in), row.Expected) << row.Name;
    }
}

TEST(SplitChecks, EachRefusalHasItsMessage) {
    struct Expected {
        SplitRefusal Refusal;
        const char* Caption;
        const char* Text;
        MessageBoxKind Kind;
    };
    const Expected table[] = {
        {SplitRefusal::NoSourceFile, "Select PST", "Select source PST.",
         MessageBoxKind::Information},
        {SplitRefusal::NoDestination, "Select Destination", "Select a valid destination path.",
         MessageBoxKind::Information},
        {SplitRefusal::SeveralFiles, "Pelmora", "Select single PST file.",
         MessageBoxKind::Information},
        {SplitRefusal::NoSplitSize, "Pelmora", "Select size to Start Split.",
         MessageBoxKind::Information},
        {SplitRefusal::SourceUnreadable, "Pelmora", "Error opening file.",
         MessageBoxKind::Information},
        {SplitRefusal::SizeAboveSource, "Split size", "Set split size less than the PST size.",
         MessageBoxKind::Information},
        {SplitRefusal::NoMailId, "Select Mail Id", "Select email ids for splitting.",
         MessageBoxKind::Information},
        {SplitRefusal::NoFolder, "Split PST", "Select a folder to split PST.",
         MessageBoxKind::Information},
        {SplitRefusal::NoOption, "Pelmora", "Select split option.", MessageBoxKind::Stop},
        {SplitRefusal::StartAfterEnd, "Pelmora", "Select start date smaller than end date.",
         MessageBoxKind::Information},
        {SplitRefusal::MonthsOutOfRange, "Pelmora", "Select number of months between 1 to 204.",
         MessageBoxKind::Stop},
        {SplitRefusal::NotAPst, "Split PST", "Not a valid PST file.", MessageBoxKind::Information},
        {SplitRefusal::NoCriteriaRows, "Pelmora", "Select a PST file to proceed.",
         MessageBoxKind::Information},
    };
    // The ids are read back through FormText, so the test checks the texts the user sees, not just
    // the ids.
    for (const Expected& e : table) {
        const SplitMessage message = MessageOf(e.Refusal);
        EXPECT_EQ(FormText(message.CaptionId).toStdString(), e.Caption) << e.Text;
        EXPECT_EQ(FormText(message.TextId).toStdString(), e.Text);
        EXPECT_EQ(message.Kind, e.Kind) << e.Text;
    }
    // UndersizedFiles has no fixed message text: its id is 0.
    EXPECT_EQ(MessageOf(SplitRefusal::UndersizedFiles).TextId, 0);
}

// Only a positive leading number is read. Empty, number-less and negative entries give 0, the
// value the "no size chosen" row uses for SizeChoiceGb.
TEST(SplitChecks, SizeEntries) {
    EXPECT_EQ(SplitSizeGbOf("5 GB"), 5);
    EXPECT_EQ(SplitSizeGbOf("50 GB"), 50);
    EXPECT_EQ(SplitSizeGbOf(""), 0);
    EXPECT_EQ(SplitSizeGbOf("GB"), 0);
    EXPECT_EQ(SplitSizeGbOf("-5 GB"), 0);
}

}  // namespace
}  // namespace pelmora
