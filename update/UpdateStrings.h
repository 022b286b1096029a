#pragma once
// The string ids of the texts the update wizard shows. Their English texts live in the
// program's one string table (state/StringTable) with every other text, and the language
// catalogs are keyed by the same ids.
#include "app/AppStrings.h"

namespace pelmora::update {

inline constexpr int kWizardCaption = 544;
inline constexpr int kProductName = 480;
// %1 is the version offered.
inline constexpr int kUpdateAvailable = 283;
inline constexpr int kUpToDate = 285;
inline constexpr int kNoConnectionText = 286;
inline constexpr int kAbortQuestion = 288;
inline constexpr int kDownloaded = 518;
inline constexpr int kClickFinish = 521;
inline constexpr int kSearching = 21100;
inline constexpr int kListUnreadableText = 21101;
inline constexpr int kSettingsIncomplete = 21102;
inline constexpr int kWhatsNew = 21103;
inline constexpr int kCheckAtStartup = 21104;
inline constexpr int kDownloading = 21105;
inline constexpr int kPleaseWait = 21106;
inline constexpr int kTimeElapsed = 21107;
inline constexpr int kInProgress = 21108;
// %1 seconds, %2 and %3 byte sizes.
inline constexpr int kElapsedOfTotal = 21109;
// %1 kilobytes, %2 seconds.
inline constexpr int kElapsedUnknownTotal = 21110;
inline constexpr int kDownloadFailedTitle = 21111;
inline constexpr int kDownloadFailed = 21112;
inline constexpr int kDownloadDamaged = 21113;
inline constexpr int kClickFinishToClose = 21114;
// %1 is the installed version.
inline constexpr int kNoUpdateAddress = 21115;

}  // namespace pelmora::update
