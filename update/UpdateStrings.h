#pragma once
// Every text the update wizard shows, by string id. The language catalogs are keyed by these
// ids; a text missing from the loaded catalog shows in English.
#include <QString>

namespace pelmora::update {

struct UiString {
    const char* id;
    const char* english;
};

inline constexpr UiString kWizardCaption{"IDS_544", "Update Wizard"};
inline constexpr UiString kProductName{"IDS_480", "Pelmora"};
inline constexpr UiString kSearching{
    "IDS_UPDATE_SEARCHING",
    "Quorvel Update Wizard is searching for latest updates available online."};
// %1 is the version offered.
inline constexpr UiString kUpdateAvailable{
    "IDS_283", "A new update %1 is available. Click Next to proceed further."};
inline constexpr UiString kUpToDate{"IDS_285", "This application is updated."};
inline constexpr UiString kNoConnectionText{
    "IDS_286", "Connection to server could not be established. Please try later."};
inline constexpr UiString kListUnreadableText{
    "IDS_UPDATE_LIST_UNREADABLE",
    "The list of updates could not be read from the server. Please try later."};
inline constexpr UiString kSettingsIncomplete{
    "IDS_UPDATE_SETTINGS_INCOMPLETE",
    "The installed version or the update address is not known, so updates cannot be looked "
    "for. Please reinstall the application."};
inline constexpr UiString kAbortQuestion{
    "IDS_288",
    "This process can not be resumed from the current stage.\n\nDo you want to abort the "
    "current process?"};
inline constexpr UiString kWhatsNew{"IDS_UPDATE_WHATS_NEW", "What's New?"};
inline constexpr UiString kCheckAtStartup{"IDS_UPDATE_CHECK_AT_STARTUP",
                                          "Check updates at startup"};
inline constexpr UiString kDownloading{"IDS_UPDATE_DOWNLOADING", "Downloading files..."};
inline constexpr UiString kPleaseWait{"IDS_UPDATE_PLEASE_WAIT",
                                      "Please wait process will take few seconds or minutes"};
inline constexpr UiString kTimeElapsed{"IDS_UPDATE_TIME_ELAPSED", "Time elapsed:"};
inline constexpr UiString kInProgress{"IDS_UPDATE_IN_PROGRESS", "Downloading under progress..."};
// %1 seconds, %2 and %3 byte sizes.
inline constexpr UiString kElapsedOfTotal{"IDS_UPDATE_ELAPSED_OF_TOTAL",
                                          "%1 sec (%2 of %3 copied)"};
// %1 kilobytes, %2 seconds.
inline constexpr UiString kElapsedUnknownTotal{"IDS_UPDATE_ELAPSED_UNKNOWN_TOTAL",
                                               "%1 KB in %2 sec"};
inline constexpr UiString kDownloaded{"IDS_518", "Updates downloaded successfully"};
inline constexpr UiString kClickFinish{"IDS_521",
                                       "Click Finish button to install the downloaded updates"};
inline constexpr UiString kDownloadFailedTitle{"IDS_UPDATE_DOWNLOAD_FAILED_TITLE",
                                               "Download failed"};
inline constexpr UiString kDownloadFailed{
    "IDS_UPDATE_DOWNLOAD_FAILED",
    "The update could not be downloaded. Nothing was installed. Please try later."};
inline constexpr UiString kDownloadDamaged{
    "IDS_UPDATE_DOWNLOAD_DAMAGED",
    "The downloaded file did not match the published checksum and was deleted. Nothing was "
    "installed."};
inline constexpr UiString kClickFinishToClose{"IDS_UPDATE_FINISH_TO_CLOSE",
                                              "Click Finish to close the wizard."};

// The text in the current language.
QString Text(const UiString& text);

}  // namespace pelmora::update
