#pragma once
// The program's string table: every caption, tooltip and message text the window shows, keyed
// by its string id. Catalogs of other languages are keyed by the same ids ("IDS_<id>", Qt's
// id-based translation); a text a catalog lacks comes out in English.
#include <QString>

namespace pelmora {

struct StringEntry {
    int Id;
    const char* English;
};

// The whole table, ordered by id.
const StringEntry* StringTableBegin();
const StringEntry* StringTableEnd();

// The catalog key of a string id: "IDS_" followed by the id.
QByteArray StringKey(int id);
// The text of a string id in the current language; an unknown id gives an empty text.
QString AppString(int id);
// "prompt\ntip" strings: the part after the line break (the tooltip), and the part before it.
QString TooltipOf(int id);
QString DescriptionOf(int id);

// String ids the frame uses by name.
namespace sid {
inline constexpr int OleInitFailed = 100;
inline constexpr int StopProcessCaption = 102;
inline constexpr int ExitQuestion = 119;
inline constexpr int SelectDestination = 120;
inline constexpr int AnotherInstance = 124;
inline constexpr int LogSavedCaption = 130;
inline constexpr int OutlookOpen = 131;
inline constexpr int ErrorOpeningFile = 132;
inline constexpr int ExitCaption = 133;
inline constexpr int RestartNeeded = 136;
inline constexpr int InstallOutlook = 139;
inline constexpr int SourceFile = 144;
inline constexpr int SplittingCompleted = 163;
inline constexpr int StopQuestion = 165;
inline constexpr int NoLogToSave = 167;
inline constexpr int SplitCompleteCaption = 179;
inline constexpr int SplitPstCaption = 184;
inline constexpr int ResetCaption = 186;
inline constexpr int AbortedByUser = 476;
inline constexpr int LogSavedText = 479;
inline constexpr int ProductName = 480;
inline constexpr int NoItemsMatch = 481;
inline constexpr int FailedFilesText = 487;
inline constexpr int SplitCaption = 490;
inline constexpr int LogFilePrefix = 509;
inline constexpr int ResetQuestion = 514;
inline constexpr int LanguageCaption = 551;
inline constexpr int LanguageTooltip = 552;
inline constexpr int StyleCaption = 553;
inline constexpr int StyleTooltip = 554;
inline constexpr int StyleDescription = 555;
inline constexpr int LogReportTitle = 238;
inline constexpr int LogLocationTitle = 240;
}  // namespace sid

}  // namespace pelmora
