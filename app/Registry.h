#pragma once
// CRegistry: a small reader of the installer's settings file, which keeps the registry's key
// and value names. The application key "Software\Quorvel\Pelmora" is the file itself; its
// language subkeys ("...\EN", "...\FR" ...) are the file's groups of those names.
#include <QString>
#include <memory>

class QSettings;

namespace pelmora {

class CRegistry {
  public:
    explicit CRegistry(QString settingsFile);
    virtual ~CRegistry();
    CRegistry(const CRegistry&) = delete;
    CRegistry& operator=(const CRegistry&) = delete;

    // Opens the application key or one of its language subkeys; false (and no key open) when
    // the file cannot be read or has no such subkey.
    bool Open(const QString& subkey);
    // A text value of the open key, with %NAME% references to environment variables replaced
    // by their values (an unknown name stays as written). False, and out unchanged, when no
    // key is open or the value is missing or not a single text.
    bool ReadString(const QString& name, QString& out) const;
    // "HKEY_LOCAL_MACHINE\" and the open subkey; empty when none is open.
    const QString& KeyText() const { return keyText_; }
    void Close();

  private:
    QString file_;
    std::unique_ptr<QSettings> settings_;
    QString group_;
    QString keyText_;
};

// The application key and the language subkey of a language index (EN for any other index).
QString ApplicationRegistryKey();
QString LanguageRegistryKey(int languageIndex);

// Replaces %NAME% references by the values of the environment variables of those names.
QString ExpandEnvironmentReferences(const QString& text);

}  // namespace pelmora
