#pragma once
// The string ids of the texts the update wizard shows. Their English texts live in the
// program's one string table (state/StringTable) with every other text, and the language
// catalogs are keyed by the same ids.
#include "app/AppStrings.h"

namespace pelmora::update {

inline constexpr int kWizardCaption = sid::WizardCaption;
inline constexpr int kProductName = sid::ProductName;
// %1 is the version offered.
inline constexpr int kUpdateAvailable = sid::UpdateAvailable;
inline constexpr int kUpToDate = sid::UpToDate;
inline constexpr int kNoConnectionText = sid::NoConnectionText;
inline constexpr int kAbortQuestion = sid::AbortQuestion;
inline constexpr int kDownloaded = sid::Downloaded;
inline constexpr int kClickFinish = sid::ClickFinish;
inline constexpr int kSearching = sid::Searching;
inline constexpr int kListUnreadableText = sid::ListUnreadableText;
inline constexpr int kSettingsIncomplete = sid::SettingsIncomplete;
inline constexpr int kWhatsNew = sid::WhatsNew;
inline constexpr int kCheckAtStartup = sid::CheckAtStartup;
inline constexpr int kDownloading = sid::Downloading;
inline constexpr int kPleaseWait = sid::PleaseWait;
inline constexpr int kTimeElapsed = sid::TimeElapsed;
inline constexpr int kInProgress = sid::InProgress;
// %1 seconds, %2 and %3 byte sizes.
inline constexpr int kElapsedOfTotal = sid::ElapsedOfTotal;
// %1 kilobytes, %2 seconds.
inline constexpr int kElapsedUnknownTotal = sid::ElapsedUnknownTotal;
inline constexpr int kDownloadFailedTitle = sid::DownloadFailedTitle;
inline constexpr int kDownloadFailed = sid::DownloadFailed;
inline constexpr int kDownloadDamaged = sid::DownloadDamaged;
inline constexpr int kClickFinishToClose = sid::ClickFinishToClose;
inline constexpr int kClose = sid::Close;
// %1 is the installed version.
inline constexpr int kNoUpdateAddress = sid::NoUpdateAddress;

}  // namespace pelmora::update
