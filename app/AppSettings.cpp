/*
 * Reads and writes the program's settings in two INI files through QSettings. The system-scope
 * file is only read; the user file is both read and written. LoadSettings reads every value at
 * once into an AppSettings, keeping each of the user's integers within its range. Each Save
 * function opens the user file afresh and writes one value. LanguageValue reads one key from a
 * language group of the system file.
 */
#include "app/AppSettings.h"

#include <QSettings>

namespace pelmora {
namespace {

// An integer value within [low, high], else the fallback: a text, a missing value or a number
// out of range never becomes a setting.
int ReadInt(const QSettings& settings, const QString& name, int low, int high, int fallback) {
    // toInt leaves ok false for text or a missing value, so ReadInt falls back in those cases.
    bool ok = false;
    const int value = settings.value(name).toInt(&ok);
    return (ok && value >= low && value <= high) ? value : fallback;
}

}  // namespace

SettingsFiles SettingsFiles::Default() {
    // Only the file names are used. The two QSettings objects exist to work out the platform's INI
    // locations for each scope and are then dropped.
    const QSettings system(QSettings::IniFormat, QSettings::SystemScope, "Quorvel", "Pelmora");
    const QSettings user(QSettings::IniFormat, QSettings::UserScope, "Quorvel", "Pelmora");
    return {system.fileName(), user.fileName()};
}

AppSettings LoadSettings(const SettingsFiles& files) {
    AppSettings out;
    const QSettings system(files.System, QSettings::IniFormat);
    const QSettings user(files.User, QSettings::IniFormat);
    // An out-of-range number falls back to its default: LanguageType 7 becomes 0, and HelpType 3
    // becomes 0.
    out.LanguageIndex = ReadInt(user, "LanguageType", 0, 5, 0);
    out.HelpMode = ReadInt(user, "HelpType", 0, 2, 0);
    // Only a stored 1 turns updates on. A 0, text, or an out-of-range number reads as off.
    out.AutoUpdate = ReadInt(user, "AutoUpdate", 0, 1, 0) == 1;
    out.ApplicationLook = ReadInt(user, "Settings/ApplicationLook", 0, 0xFFFF, 32831);
    out.CodePage = ReadInt(user, "CodePage", 0, 0xFFFF, 0);
    // The installer's values are read as strings without checking; a missing key gives an empty
    // string.
    out.Path = system.value("Path").toString();
    out.ExePath64Bit = system.value("ExePath64Bit").toString();
    out.Edition = system.value("Edition").toString();
    out.ExeName = system.value("ExeName").toString();
    out.Version = system.value("Version").toString();
    out.UpdateAddress = system.value("UpdateAddress").toString();
    return out;
}

void SaveLanguageType(const SettingsFiles& files, int languageIndex) {
    // The temporary QSettings writes when it is destroyed at the end of the statement. No range
    // check is made here; LoadSettings applies the ranges when it reads.
    QSettings(files.User, QSettings::IniFormat).setValue("LanguageType", languageIndex);
}

void SaveAutoUpdate(const SettingsFiles& files, bool on) {
    QSettings(files.User, QSettings::IniFormat).setValue("AutoUpdate", on ? 1 : 0);
}

void SaveApplicationLook(const SettingsFiles& files, int look) {
    QSettings(files.User, QSettings::IniFormat).setValue("Settings/ApplicationLook", look);
}

QString LanguageGroup(int languageIndex) {
    static const char* const kGroups[] = {"EN", "FR", "DE", "IT", "ES", "JP"};
    // Indexes 0 to 5 map in table order, so 3 gives "IT". Both -1 and 6 give "EN".
    return (languageIndex >= 0 && languageIndex <= 5) ? kGroups[languageIndex] : "EN";
}

QString LanguageValue(const SettingsFiles& files, int languageIndex, const QString& name) {
    const QSettings system(files.System, QSettings::IniFormat);
    // The key is the group, a slash and the name. For example, index 1 and "SupLink" read
    // "FR/SupLink".
    return system.value(LanguageGroup(languageIndex) + "/" + name).toString();
}

}  // namespace pelmora
