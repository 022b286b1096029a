#include "app/LanguageCatalogs.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace pelmora {

QString LanguageCode(int languageIndex) {
    static const char* const kCodes[kLanguageCount] = {"en", "fr", "de", "it", "es", "ja"};
    return (languageIndex >= 0 && languageIndex < kLanguageCount) ? kCodes[languageIndex] : "en";
}

QString LanguageNativeName(int languageIndex) {
    static const char* const kNames[kLanguageCount] = {"English",  "Français", "Deutsch",
                                                       "Italiano", "Español",  "日本語"};
    return QString::fromUtf8(
        kNames[(languageIndex >= 0 && languageIndex < kLanguageCount) ? languageIndex : 0]);
}

LanguageCatalogs::LanguageCatalogs(QString folder, QString qtFolder)
    : folder_(std::move(folder)), qtFolder_(std::move(qtFolder)) {}

LanguageCatalogs::~LanguageCatalogs() {
    if (translator_) QCoreApplication::removeTranslator(translator_.get());
    if (qtTranslator_) QCoreApplication::removeTranslator(qtTranslator_.get());
    QLocale::setDefault(localeBefore_);
}

QString LanguageCatalogs::DefaultFolder() {
    return QCoreApplication::applicationDirPath() + QStringLiteral("/i18n");
}

QString LanguageCatalogs::QtFolder() { return QLibraryInfo::path(QLibraryInfo::TranslationsPath); }

QString LanguageCatalogs::CatalogPath(int languageIndex) const {
    return folder_ + QStringLiteral("/pelmora_") + LanguageCode(languageIndex) +
           QStringLiteral(".qm");
}

QLocale LanguageLocale(int languageIndex) { return QLocale(LanguageCode(languageIndex)); }

bool LanguageCatalogs::Switch(int languageIndex) {
    if (languageIndex < 0 || languageIndex >= kLanguageCount) languageIndex = 0;
    std::unique_ptr<QTranslator> next;
    std::unique_ptr<QTranslator> nextQt;
    if (languageIndex != 0) {
        next = std::make_unique<QTranslator>();
        // A missing or damaged catalog leaves the language in use untouched.
        if (!next->load(CatalogPath(languageIndex))) return false;
        // Qt's texts are a nicety: without their catalog the switch goes on.
        nextQt = std::make_unique<QTranslator>();
        if (!nextQt->load(QStringLiteral("qtbase_") + LanguageCode(languageIndex), qtFolder_))
            nextQt.reset();
    }
    // The new catalogs go in before the old ones leave, so no widget is ever re-captioned
    // from a half-switched state; English is the program's own table and needs no catalog.
    if (nextQt) QCoreApplication::installTranslator(nextQt.get());
    if (next) QCoreApplication::installTranslator(next.get());
    if (qtTranslator_) QCoreApplication::removeTranslator(qtTranslator_.get());
    if (translator_) QCoreApplication::removeTranslator(translator_.get());
    QLocale::setDefault(LanguageLocale(languageIndex));
    translator_ = std::move(next);
    qtTranslator_ = std::move(nextQt);
    current_ = languageIndex;
    return true;
}

}  // namespace pelmora
