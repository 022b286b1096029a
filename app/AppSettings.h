#pragma once
// The program's settings: two INI files with the registry's key and value names. The
// installer's file (system scope, read only) holds Path, ExePath64Bit, Edition, ExeName,
// Version, UpdateAddress and the language groups EN, FR, DE, IT, ES, JP; the user's file holds
// LanguageType, AutoUpdate, HelpType, CodePage and Settings/ApplicationLook. A missing or
// unreadable value takes its default.
#include <QString>

namespace pelmora {

struct SettingsFiles {
    QString System;  // read only
    QString User;
    // The files of this machine and user: <xdg config>/Quorvel/Pelmora.ini in each scope.
    static SettingsFiles Default();
};

struct AppSettings {
    int LanguageIndex = 0;  // 0 English .. 5 Japanese
    int HelpMode = 0;       // 0 web page, 1 help files beside the program, 2 link from settings
    bool AutoUpdate = false;
    int ApplicationLook = 32831;  // no style command chosen yet
    // The system code page the user chose in place of the locale's (SystemCodePage); 0: none.
    int CodePage = 0;
    QString Path;
    QString ExePath64Bit;
    QString Edition;
    QString ExeName;
    QString Version;
    // The update server's https address (the installer's UpdateAddress); none: no update check
    // can succeed.
    QString UpdateAddress;
};

AppSettings LoadSettings(const SettingsFiles& files);
void SaveLanguageType(const SettingsFiles& files, int languageIndex);
void SaveAutoUpdate(const SettingsFiles& files, bool on);
void SaveApplicationLook(const SettingsFiles& files, int look);

// The language group of the installer's file for a language index; any other index gives EN.
QString LanguageGroup(int languageIndex);
// A value of the installer's language group (SupLink, SupTick, KB, HelpTypeLink, SupText,
// WhatsNew); empty when missing.
QString LanguageValue(const SettingsFiles& files, int languageIndex, const QString& name);

}  // namespace pelmora
