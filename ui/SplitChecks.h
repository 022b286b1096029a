#pragma once
// The Split command's checks of the form before a run starts, as one pure function over what
// the form shows; the form shows the refusal's message and ends the command.
#include <cstdint>
#include <optional>
#include <string>

#include "state/UiPort.h"

namespace pelmora {

enum class SplitChoice : int { None = 0, ByDate = 1, BySize = 2, ByMailId = 3, SelectAndSplit = 4 };

// What the checks read, taken from the form and the frame at the moment Split is pressed.
struct SplitCheckInput {
    bool ScanMode = false;
    bool MultiPstMode = false;
    int FileRows = 0;
    int CheckedFiles = 0;
    bool DestinationEmpty = true;

    // Single file.
    SplitChoice Option = SplitChoice::None;
    int64_t SizeChoiceGb = 0;                // 0: no split size chosen
    std::optional<int64_t> SourceSizeBytes;  // none: the source cannot be opened
    bool MailIdListReady = false;
    int CheckedMailIds = 0;
    bool TreeHasItems = false;
    int RootCheckState = 0;  // 1 clear, 2 ticked, 3 partly ticked
    bool InLastMonths = false;
    int MonthCount = 0;
    int64_t StartDate = 0;  // local midnights
    int64_t EndDate = 0;
    std::optional<int32_t> DetectedFormat;  // known once the layout detection has run

    // Several files.
    int CriteriaRows = 0;
    int UndersizedEntries = 0;
    int ReversedDateEntries = 0;
};

enum class SplitRefusal : int {
    None,
    NoSourceFile,
    NoDestination,
    SeveralFiles,
    NoSplitSize,
    SourceUnreadable,
    SizeAboveSource,
    NoMailId,
    NoFolder,
    NoOption,
    StartAfterEnd,
    MonthsOutOfRange,
    NotAPst,
    NoCriteriaRows,
    UndersizedFiles,    // shown as the list of those files, not as a message
    ReversedDateFiles,  // likewise
};

// The message of a refusal: caption and text string ids and the box kind; both ids 0 for the
// two refusals that list files instead.
struct SplitMessage {
    int CaptionId = 0;
    int TextId = 0;
    MessageBoxKind Kind = MessageBoxKind::Information;
};

// The first check that fails, in the command's order; None when the run may start.
SplitRefusal CheckSplitRequest(const SplitCheckInput& in);
SplitMessage MessageOf(SplitRefusal refusal);

// Gigabytes of a size-list entry such as "20 GB"; 0 when the text starts with no positive
// number.
int64_t SplitSizeGbOf(const std::string& entry);

}  // namespace pelmora
