/*
 * Maps string ids to their English texts and returns, for an id, its translation from a loaded
 * catalog when one exists, and the English text otherwise. EnglishTexts builds the table once.
 * FormText looks the id up there first, then asks qtTrId with the key StringKey makes of the id,
 * and tells a real translation from a missing one by comparing the answer with that key.
 */
#include "ui/FormStrings.h"

#include <QCoreApplication>
#include <unordered_map>

#include "app/AppStrings.h"

namespace pelmora {
namespace {

// The table is a function-local static: it is built on the first call, once even when several
// threads call, and every later call returns the same map by reference.
const std::unordered_map<int, const char*>& EnglishTexts() {
    // Lookup goes by id only, so one text under several ids is fine, as with the four "Apply Upto
    // File Index" headings or the two "Pelmora" entries. Texts keep Qt's button notation, where
    // "&&" shows one "&", and "%s" is left for the caller to fill.
    static const std::unordered_map<int, const char*> texts = {
        {IdStopProcess, "Stop Process"},
        {IdFileName, "File Name"},
        {IdSizeHelp,
         "Click on size and/or destination path column and change value. Same criteria can be "
         "applied by selecting the index number of files in 'Apply Upto File Index'."},
        {IdSelectValidDestination, "Select a valid destination path."},
        {IdAddingFile, "Adding file : %s."},
        {IdSelectDestinationTitle, "Select Destination:"},
        {IdDateHelp,
         "Change 'Start Date', 'End Date' and 'Destination Path' by clicking on the respective "
         "cell of the table. Same criteria can be applied by selecting the index number of files "
         "in 'Apply Upto File Index'."},
        {IdSelectSourcePst, "Select source PST."},
        {IdSelectSinglePst, "Select single PST file."},
        {IdMonthsRange, "Select number of months between 1 to 204."},
        {IdErrorOpeningFile, "Error opening file."},
        {IdWaitAnalysing, "Wait while software analyses selected file ..."},
        {IdNotValidPst, "Not a valid PST file."},
        {IdSplitSizeBelowPst, "Set split size less than the PST size."},
        {IdSelectSplitOption, "Select split option."},
        {IdSelectMailIds, "Select email ids for splitting."},
        {IdSelectFolder, "Select a folder to split PST."},
        {IdStopQuestion,
         "Do you want to stop the current process?\n\nThis process cannot be resumed from "
         "current state and has to be restarted."},
        {IdSplitSizeCaption, "Split size"},
        {IdSelectMailIdCaption, "Select Mail Id"},
        {IdSplitPstCaption, "Split PST"},
        {IdResetCaption, "Reset"},
        {IdSelectPstCaption, "Select PST"},
        {IdSelectDestinationCaption, "Select Destination"},
        {IdSelectPstToProceed, "Select a PST file to proceed."},
        {IdScanQuestion,
         "Process involves scanning of the selected file.\nDo you want to proceed with the "
         "selected file?"},
        {IdSelectMailIdsFrame, "Select Mail IDs:"},
        {IdSelectFoldersFrame, "Select Folders:"},
        {IdSize, "Size"},
        {IdModificationDate, "Modification Date"},
        {IdPath, "Path"},
        {IdInvalidOptionCaption, "Invalid option"},
        {IdStartAfterEnd, "Select start date smaller than end date."},
        {IdProductName, "Pelmora"},
        {IdNoMatch, "No items match your search."},
        {IdMailIds, "Mail IDs"},
        {IdResetQuestion,
         "This action will clear currently added PST files.\nDo you still want to proceed?"},
        {IdDateOnlyBatch, "You can split PST files 'By Date' only, using selected batch file."},
        {IdSizeOnlyBatch, "You can split PST files 'By Size' only, using selected batch file."},
        {IdSplit, "Split"},
        {IdSelectFolderTitle, "Select Folder"},
        {IdDateRange, "Date Range:"},
        {IdSpecifySize, "Specify Size:"},
        {IdJobNamePrefix, "Pelmora"},
        {IdSelectSize, "Select size to Start Split."},
        {IdStop, "Stop"},
        {IdByDate, "By Date"},
        {IdBySize, "By Size"},
        {IdByMailId, "By Mail ID"},
        {IdFind, "Find"},
        {IdSelectAndSplit, "Select && Split"},
        {IdSelectSplitSize, "Select split size :"},
        {IdMonths, "month(s)"},
        {IdBetween, "Between"},
        {IdAnd, "and"},
        {IdFilesFrame, "Select PST Files to Split :"},
        {IdInLast, "In last"},
        {IdSelectFrame, "Select :"},
        {IdCustomizeFrame, "Customize Split Options :"},
        {IdDestinationLabel, "Choose Destination :"},
        {IdBrowse, "Browse"},
        {IdOptionFrame, "Select Splitting Option :"},
        {IdSinglePstNote,
         "Splitting 'By Mail ID' and 'Select && Split' options are available for splitting of "
         "single PST only."},
        {IdSelectAll, "Select All"},
        {IdUnselectAll, "Unselect All"},
        {IdDetectWait, "Please wait while software analyses the selected file ..."},
        {IdDropHint, "Drop PST files here, or click to add them"},
        // The criteria grid and the dialog that lists set-aside files.
        {IdIndex, "Index"},
        {IdFilePath, "File Path"},
        {IdStartDate, "Start Date"},
        {IdStartDateUpto, "Apply Upto File Index"},
        {IdEndDate, "End Date"},
        {IdEndDateUpto, "Apply Upto File Index"},
        {IdDestinationPath, "Destination Path"},
        {IdDestinationUpto, "Apply Upto File Index"},
        {IdSplitSizeGb, "Split Size (GB)"},
        {IdSplitSizeUpto, "Apply Upto File Index"},
        {IdFileExistsCaption, "File Exists"},
        {IdFilesExist, "Following files already exist."},
        {IdUndersizedFiles, "Select split size less than file size for following files."},
        {IdReversedDateFiles, "Select start date smaller than end date for following files."},
        {IdFailedFiles,
         "Splitting of following PST files failed. Ensure the files are valid PST files."},
        {IdDateBefore2000, "Select date 1 Jan 2000 or above. "},
    };
    return texts;
}

}  // namespace

// Each call does two table lookups and a catalog query; nothing is cached, so a catalog loaded
// later shows on the next call.
QString FormText(int id) {
    // An id missing from the table leaves english as a null QString, so an id with neither text
    // yields an empty result.
    const auto found = EnglishTexts().find(id);
    const QString english =
        found == EnglishTexts().end() ? QString() : QString::fromUtf8(found->second);
    // Catalogs are keyed by the id; an id without a translation shows the English text.
    const QByteArray key = StringKey(id);
    // qtTrId hands back the key itself when no installed translator has a text for it; the next
    // line relies on this.
    const QString translated = qtTrId(key.constData());
    // For example, a key absent from every catalog returns the English text; a catalog text that
    // is byte for byte the key would also be taken as missing.
    return translated == QString::fromLatin1(key) ? english : translated;
}

}  // namespace pelmora
