/*
 * Reads the installer's INI settings file through registry-style key names: Open maps the
 * application key to the file's top level and one language subkey to a group matched without
 * regard to case, and ReadString then fetches a text value from that group with %NAME% environment
 * references expanded. ReadString gives nothing until an Open has succeeded, and every Open first
 * closes the key opened before.
 */
#include "app/Registry.h"

#include <QFileInfo>
#include <QProcessEnvironment>
#include <QSettings>
#include <algorithm>

#include "app/AppSettings.h"

namespace pelmora {

QString ApplicationRegistryKey() { return QStringLiteral("Software\\Quorvel\\Pelmora"); }

QString LanguageRegistryKey(int languageIndex) {
    return ApplicationRegistryKey() + QLatin1Char('\\') + LanguageGroup(languageIndex);
}

QString ExpandEnvironmentReferences(const QString& text) {
    const QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    QString out;
    qsizetype position = 0;
    while (position < text.size()) {
        const qsizetype open = text.indexOf(QLatin1Char('%'), position);
        const qsizetype close = open < 0 ? -1 : text.indexOf(QLatin1Char('%'), open + 1);
        // With no closing '%' left, the loop stops and the rest of the text is appended as it
        // stands.
        if (close < 0) break;
        const QString name = text.mid(open + 1, close - open - 1);
        out += text.mid(position, open - position);
        // Example with b unset and HOME set to /home/u: "a%b%HOME%" keeps "a%", resumes at the
        // second '%', pairs it with the last one and gives "a%b/home/u"; "%%" has an empty name
        // and keeps its first '%'.
        if (!name.isEmpty() && environment.contains(name)) {
            out += environment.value(name);
            position = close + 1;
        } else {
            // Not a variable: keep the first '%' and look again from the second.
            out += QLatin1Char('%');
            position = open + 1;
        }
    }
    return out + text.mid(position);
}

CRegistry::CRegistry(QString settingsFile) : file_(std::move(settingsFile)) {}

CRegistry::~CRegistry() { Close(); }

void CRegistry::Close() {
    settings_.reset();
    group_.clear();
    keyText_.clear();
}

bool CRegistry::Open(const QString& subkey) {
    Close();
    const QString application = ApplicationRegistryKey();
    QString group;
    // The application key itself, compared without regard to case, leaves the group empty and
    // opens the file's top level.
    if (subkey.compare(application, Qt::CaseInsensitive) != 0) {
        if (!subkey.startsWith(application + QLatin1Char('\\'), Qt::CaseInsensitive)) return false;
        group = subkey.mid(application.size() + 1);
        // Only one level below the application key is accepted; an empty subkey name or a deeper
        // path fails.
        if (group.isEmpty() || group.contains(QLatin1Char('\\'))) return false;
    }
    // A missing or unreadable file is refused here.
    if (!QFileInfo(file_).isReadable()) return false;
    auto settings = std::make_unique<QSettings>(file_, QSettings::IniFormat);
    if (settings->status() != QSettings::NoError) return false;
    if (!group.isEmpty()) {
        // Group names are matched as the registry matches key names: without regard to case.
        const QStringList groups = settings->childGroups();
        const auto found = std::find_if(groups.begin(), groups.end(), [&](const QString& g) {
            return g.compare(group, Qt::CaseInsensitive) == 0;
        });
        if (found == groups.end()) return false;
        // The file's own spelling of the group is kept, so later value lookups use its exact case.
        group = *found;
    }
    // The fields are set only after all checks; because Close ran first, any failed Open leaves no
    // key open.
    settings_ = std::move(settings);
    group_ = group;
    keyText_ = QStringLiteral("HKEY_LOCAL_MACHINE\\") + subkey;
    return true;
}

bool CRegistry::ReadString(const QString& name, QString& out) const {
    if (!settings_) return false;
    // QSettings joins a group and a key name with '/'.
    const QString key = group_.isEmpty() ? name : group_ + QLatin1Char('/') + name;
    const QVariant value = settings_->value(key);
    // A list (a value with commas, unquoted) is no single text.
    if (!value.isValid() || value.typeId() != QMetaType::QString) return false;
    out = ExpandEnvironmentReferences(value.toString());
    return true;
}

}  // namespace pelmora
