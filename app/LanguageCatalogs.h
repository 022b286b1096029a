#pragma once
// The interface language. English is the program's own string table; every other language is
// a Qt catalog keyed by the string ids ("IDS_<id>"), compiled from res/i18n and kept in the
// program's i18n folder. Installing a catalog sends every widget a LanguageChange event, so
// the ribbon and the form re-caption themselves at once. Qt's own texts (standard buttons, file
// dialogs, the wizard's buttons) come from Qt's catalogs of the same language when the system
// has them; without them those texts stay English and the program works on.
#include <QLocale>
#include <QString>
#include <memory>

class QTranslator;

namespace pelmora {

inline constexpr int kLanguageCount = 6;  // English, French, German, Italian, Spanish, Japanese

// "en", "fr", "de", "it", "es", "ja" by language index; any other index gives "en".
QString LanguageCode(int languageIndex);

// A language's name in that language ("Deutsch", "日本語"), as the language menu shows it:
// a user finds their own language whatever language the window is in.
QString LanguageNativeName(int languageIndex);

// The locale of a language, for the names and order of every date the program shows.
QLocale LanguageLocale(int languageIndex);

class LanguageCatalogs {
  public:
    // folder holds pelmora_<code>.qm, by default the i18n folder beside the program; qtFolder
    // holds Qt's qtbase_<code>.qm, by default Qt's translations folder.
    explicit LanguageCatalogs(QString folder = DefaultFolder(), QString qtFolder = QtFolder());
    ~LanguageCatalogs();
    LanguageCatalogs(const LanguageCatalogs&) = delete;
    LanguageCatalogs& operator=(const LanguageCatalogs&) = delete;

    static QString DefaultFolder();
    static QString QtFolder();
    QString CatalogPath(int languageIndex) const;

    // Makes languageIndex the interface language, its locale QLocale's default. When its
    // catalog does not load, the language in use stays, and the result is false.
    bool Switch(int languageIndex);
    int Current() const { return current_; }

  private:
    QString folder_;
    QString qtFolder_;
    std::unique_ptr<QTranslator> translator_;
    std::unique_ptr<QTranslator> qtTranslator_;
    int current_ = 0;
    // QLocale's default before the first switch, back when the catalogs go.
    QLocale localeBefore_;
};

}  // namespace pelmora
