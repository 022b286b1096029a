#include "app/LanguageCatalogs.h"

#include <QCoreApplication>
#include <QTranslator>

namespace pelmora {

QString LanguageCode(int languageIndex) {
    static const char* const kCodes[kLanguageCount] = {"en", "fr", "de", "it", "es", "ja"};
    return (languageIndex >= 0 && languageIndex < kLanguageCount) ? kCodes[languageIndex] : "en";
}

LanguageCatalogs::LanguageCatalogs(QString folder) : folder_(std::move(folder)) {}

LanguageCatalogs::~LanguageCatalogs() {
    if (translator_) QCoreApplication::removeTranslator(translator_.get());
}

QString LanguageCatalogs::DefaultFolder() {
    return QCoreApplication::applicationDirPath() + QStringLiteral("/i18n");
}

QString LanguageCatalogs::CatalogPath(int languageIndex) const {
    return folder_ + QStringLiteral("/pelmora_") + LanguageCode(languageIndex) +
           QStringLiteral(".qm");
}

bool LanguageCatalogs::Switch(int languageIndex) {
    if (languageIndex < 0 || languageIndex >= kLanguageCount) languageIndex = 0;
    std::unique_ptr<QTranslator> next;
    if (languageIndex != 0) {
        next = std::make_unique<QTranslator>();
        // A missing or damaged catalog leaves the language in use untouched.
        if (!next->load(CatalogPath(languageIndex))) return false;
    }
    // The new catalog goes in before the old one leaves, so no widget is ever re-captioned
    // from a half-switched state; English is the program's own table and needs no catalog.
    if (next) QCoreApplication::installTranslator(next.get());
    if (translator_) QCoreApplication::removeTranslator(translator_.get());
    translator_ = std::move(next);
    current_ = languageIndex;
    return true;
}

}  // namespace pelmora
