/*
 * Decides whether a split request may start and which message box refuses it. CheckSplitRequest
 * first runs the shared checks: a file row and a checked file, then a destination outside
 * multi-PST and scan mode. It then hands off to the single-file or the multi-PST checks. Each
 * check returns the first refusal it meets, so their order decides which message the user sees.
 * MessageOf turns a refusal into caption id, text id and box kind, and SplitSizeGbOf reads a typed
 * split size.
 */
#include "ui/SplitChecks.h"

#include <charconv>

#include "ui/FormStrings.h"

namespace pelmora {
namespace {

// Inclusive bounds for the "last months" count.
constexpr int kMinMonths = 1;
constexpr int kMaxMonths = 204;

SplitRefusal CheckSingle(const SplitCheckInput& in) {
    // The file count comes before the option's own checks, so choosing no option with two checked
    // files refuses with SeveralFiles.
    if (in.CheckedFiles == 0) return SplitRefusal::NoSourceFile;
    if (in.CheckedFiles > 1) return SplitRefusal::SeveralFiles;
    switch (in.Option) {
        case SplitChoice::ByDate:
            break;
        case SplitChoice::BySize:
            if (in.SizeChoiceGb <= 0) return SplitRefusal::NoSplitSize;
            // A source that cannot be opened has no size to compare with: refuse rather than
            // split with the size of an earlier file.
            if (!in.SourceSizeBytes) return SplitRefusal::SourceUnreadable;
            // Gigabytes become bytes by a shift of 30: 2 GB is 2 << 30 = 2147483648 bytes. A size
            // equal to the source passes; only a larger one refuses.
            if ((in.SizeChoiceGb << 30) > *in.SourceSizeBytes) return SplitRefusal::SizeAboveSource;
            break;
        case SplitChoice::ByMailId:
            // Until the mail id list is ready, no checked ids is no refusal.
            if (in.MailIdListReady && in.CheckedMailIds == 0) return SplitRefusal::NoMailId;
            break;
        case SplitChoice::SelectAndSplit:
            // Root check states 2 and 3 pass; any other state refuses only outside scan mode and
            // only when the tree has items.
            if (!in.ScanMode && in.TreeHasItems && in.RootCheckState != 2 &&
                in.RootCheckState != 3) {
                return SplitRefusal::NoFolder;
            }
            break;
        case SplitChoice::None:
            return SplitRefusal::NoOption;
    }
    // Only the criteria of the option run are checked: the dates of By Date, hidden under the
    // other options, refuse none of them.
    if (in.Option == SplitChoice::ByDate) {
        if (in.StartDate > in.EndDate) return SplitRefusal::StartAfterEnd;
        if (in.InLastMonths && (in.MonthCount < kMinMonths || in.MonthCount > kMaxMonths)) {
            return SplitRefusal::MonthsOutOfRange;
        }
    }
    // This runs after the option checks; an unset format skips it, and only a detected value of 0
    // refuses.
    if (in.DetectedFormat && *in.DetectedFormat == 0) return SplitRefusal::NotAPst;
    return SplitRefusal::None;
}

SplitRefusal CheckMultiple(const SplitCheckInput& in) {
    if (in.CriteriaRows == 0) return SplitRefusal::NoCriteriaRows;
    // Undersized files are checked before reversed dates, so with both present the undersized
    // refusal wins.
    if (in.UndersizedEntries > 0) return SplitRefusal::UndersizedFiles;
    if (in.ReversedDateEntries > 0) return SplitRefusal::ReversedDateFiles;
    return SplitRefusal::None;
}

}  // namespace

SplitRefusal CheckSplitRequest(const SplitCheckInput& in) {
    if (in.FileRows == 0 || in.CheckedFiles == 0) return SplitRefusal::NoSourceFile;
    if (!in.MultiPstMode && !in.ScanMode && in.DestinationEmpty) {
        return SplitRefusal::NoDestination;
    }
    return in.MultiPstMode ? CheckMultiple(in) : CheckSingle(in);
}

SplitMessage MessageOf(SplitRefusal refusal) {
    using K = MessageBoxKind;
    switch (refusal) {
        case SplitRefusal::None:
        case SplitRefusal::UndersizedFiles:
        case SplitRefusal::ReversedDateFiles:
            // These give an empty SplitMessage: no text or caption id for them here.
            return {};
        case SplitRefusal::NoSourceFile:
            return {IdSelectPstCaption, IdSelectSourcePst, K::Information};
        case SplitRefusal::NoDestination:
            return {IdSelectDestinationCaption, IdSelectValidDestination, K::Information};
        case SplitRefusal::SeveralFiles:
            return {IdProductName, IdSelectSinglePst, K::Information};
        case SplitRefusal::NoSplitSize:
            return {IdProductName, IdSelectSize, K::Information};
        case SplitRefusal::SourceUnreadable:
            return {IdProductName, IdErrorOpeningFile, K::Information};
        case SplitRefusal::SizeAboveSource:
            return {IdSplitSizeCaption, IdSplitSizeBelowPst, K::Information};
        case SplitRefusal::NoMailId:
            return {IdSelectMailIdCaption, IdSelectMailIds, K::Information};
        case SplitRefusal::NoFolder:
            return {IdSplitPstCaption, IdSelectFolder, K::Information};
        case SplitRefusal::NoOption:
            return {IdProductName, IdSelectSplitOption, K::Stop};
        case SplitRefusal::StartAfterEnd:
            return {IdProductName, IdStartAfterEnd, K::Information};
        case SplitRefusal::MonthsOutOfRange:
            return {IdProductName, IdMonthsRange, K::Stop};
        case SplitRefusal::NotAPst:
            return {IdSplitPstCaption, IdNotValidPst, K::Information};
        case SplitRefusal::NoCriteriaRows:
            return {IdProductName, IdSelectPstToProceed, K::Information};
    }
    // Reached only by a value outside the enumerators.
    return {};
}

int64_t SplitSizeGbOf(const std::string& entry) {
    int64_t gb = 0;
    const auto [end, error] = std::from_chars(entry.data(), entry.data() + entry.size(), gb);
    (void)end;
    // from_chars reads a leading number and stops at what follows, so "12GB" gives 12; empty,
    // non-numeric, space- or plus-led, zero, negative or overflowing text gives 0.
    return error == std::errc() && gb > 0 ? gb : 0;
}

}  // namespace pelmora
