#pragma once
// The string ids of the home form's texts. Their English texts live in the program's one
// string table (app/AppStrings) with every other text; a loaded language catalog, keyed by the
// same ids, replaces them.
#include "app/AppStrings.h"

namespace pelmora {

// The ids the form shows; the numbers are the string table's.
enum FormStringId : int {
    IdStopProcess = 102,
    IdFileName = 104,
    IdSizeHelp = 112,
    IdSelectValidDestination = 115,
    IdDateHelp = 121,
    IdSelectSourcePst = 126,
    IdSelectSinglePst = 127,
    IdMonthsRange = 128,
    IdErrorOpeningFile = 132,
    IdWaitAnalysing = 134,
    IdNotValidPst = 142,
    IdSplitSizeBelowPst = 160,
    IdSelectSplitOption = 161,
    IdSelectMailIds = 162,
    IdSelectFolder = 164,
    IdStopQuestion = 165,
    IdSplitSizeCaption = 177,
    IdSelectMailIdCaption = 181,
    IdSplitPstCaption = 184,
    IdResetCaption = 186,
    IdSelectPstCaption = 188,
    IdSelectDestinationCaption = 192,
    IdSelectPstToProceed = 440,
    IdScanQuestion = 441,
    IdSelectMailIdsFrame = 443,
    IdSelectFoldersFrame = 444,
    IdSize = 445,
    IdModificationDate = 446,
    IdPath = 447,
    IdInvalidOptionCaption = 462,
    IdStartAfterEnd = 477,
    IdProductName = 480,
    IdNoMatch = 481,
    IdMailIds = 482,
    IdResetQuestion = 483,
    IdDateOnlyBatch = 484,
    IdSizeOnlyBatch = 485,
    IdSplit = 490,
    IdDateRange = 496,
    IdSpecifySize = 498,
    IdJobNamePrefix = 506,
    IdSelectSize = 511,
    IdStop = 522,
    IdByDate = 524,
    IdBySize = 525,
    IdByMailId = 526,
    IdFind = 549,
    IdSelectAndSplit = 556,
    IdSelectSplitSize = 557,
    IdMonths = 558,
    IdBetween = 559,
    IdAnd = 560,
    IdFilesFrame = 561,
    IdInLast = 566,
    IdSelectFrame = 568,
    IdCustomizeFrame = 569,
    IdDestinationLabel = 572,
    IdBrowse = 573,
    IdOptionFrame = 574,
    IdSinglePstNote = 575,
    IdSelectAll = 576,
    IdUnselectAll = 577,
    IdDetectWait = 580,
    IdDropHint = 581,
};

// The text of a string id in the current language.
inline QString FormText(int id) { return AppString(id); }

}  // namespace pelmora
