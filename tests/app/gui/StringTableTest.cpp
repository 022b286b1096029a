// The string table and the language catalogs: every string id the code names has an English
// text, and every catalog translates exactly the table's ids, keeping placeholders and the
// description/tooltip parts. A text added to the code without its six languages fails here.
#include <QCoreApplication>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>
#include <QXmlStreamReader>
#include <map>
#include <set>
#include <thread>

#include "app/AppStrings.h"
#include "app/Commands.h"
#include "app/GuiUiPort.h"
#include "app/LanguageCatalogs.h"

namespace pelmora::test {
namespace {

std::set<int> TableIds() {
    std::set<int> ids;
    for (const StringEntry* e = StringTableBegin(); e != StringTableEnd(); ++e) ids.insert(e->Id);
    return ids;
}

// The placeholders of a text (%1, %2 ...) in order: a translation must keep them all.
QStringList Placeholders(const QString& text) {
    QStringList found;
    auto matches = QRegularExpression("%[0-9]+|%[sd]").globalMatch(text);
    while (matches.hasNext()) found << matches.next().captured();
    found.sort();
    return found;
}

struct CatalogMessage {
    QString Translation;
    QString State;  // the translation's type attribute: empty when finished
};

// The messages of a .ts catalog by id; an id that is not "IDS_<number>" is kept as -1.
std::multimap<int, CatalogMessage> ReadCatalogSource(const QString& path) {
    std::multimap<int, CatalogMessage> messages;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return messages;
    QXmlStreamReader xml(&file);
    int id = -1;
    while (xml.readNextStartElement() || !xml.atEnd()) {
        if (!xml.isStartElement()) continue;
        if (xml.name() == QLatin1String("message")) {
            const QString key = xml.attributes().value("id").toString();
            bool number = false;
            id = key.startsWith("IDS_") ? key.mid(4).toInt(&number) : -1;
            if (!number) id = -1;
        } else if (xml.name() == QLatin1String("translation")) {
            CatalogMessage message;
            message.State = xml.attributes().value("type").toString();
            message.Translation = xml.readElementText();
            messages.emplace(id, message);
        }
    }
    return messages;
}

// The folders whose code names string ids: the window's and the engine's.
constexpr const char* kCodeFolders[] = {"state", "scan", "split",  "writers",
                                        "app",   "ui",   "update", "program"};
constexpr const char* kEngineFolders[] = {"state", "scan", "split", "writers"};

// The C++ files of a folder and its subfolders.
QStringList SourceFiles(const char* folder) {
    QStringList paths;
    QDirIterator files(QStringLiteral(PELMORA_SOURCE_DIR "/") + folder, {"*.cpp", "*.h"},
                       QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) paths << files.next();
    return paths;
}

// The string ids the code names: numbers handed straight to the text functions (the window's
// and the engine's UiText and port Text), kIds... constants, and the named ids of the
// *Strings.h headers.
std::map<int, QString> IdsNamedInCode() {
    const QRegularExpression call(
        R"(\b(?:AppString|FormText|TooltipOf|DescriptionOf|Text)\(\s*(\d+)\s*\))");
    const QRegularExpression engineCall(R"(\bUiText\([^,()]+,\s*(\d+)\s*[,)])");
    const QRegularExpression constant(R"(\bkIds\w*\s*=\s*(\d+)\b)");
    const QRegularExpression named(R"(\b\w+\s*=\s*(\d+)\s*[,;])");
    std::map<int, QString> ids;
    for (const char* folder : kCodeFolders) {
        for (const QString& path : SourceFiles(folder)) {
            if (path.endsWith("state/StringTable.cpp")) continue;
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly)) continue;
            const QString text = QString::fromUtf8(file.readAll());
            std::vector<const QRegularExpression*> patterns = {&call, &engineCall, &constant};
            if (path.endsWith("Strings.h")) patterns.push_back(&named);
            for (const QRegularExpression* pattern : patterns) {
                auto matches = pattern->globalMatch(text);
                while (matches.hasNext()) {
                    const auto match = matches.next();
                    ids.emplace(match.captured(1).toInt(),
                                path.section('/', -2) + ": " + match.captured(0));
                }
            }
        }
    }
    return ids;
}

// Wordings a language's texts never use: another word for splitting than the window's
// ("Teilung", "découpage", "divisione"), and, where the English says a thing could not be
// read, the Italian that says it was not read.
struct TranslationSlip {
    const char* Language;
    const char* WhereEnglishSays;  // empty: in every text
    const char* Wording;           // a pattern, case aside
};
constexpr TranslationSlip kTranslationSlips[] = {
    {"fr", "", "fraction"},
    {"de", "", "aufteilung"},
    {"it", "", "suddivi"},
    {"it", "could not be read", "non (è|sono) stat[aeio] lett"},
};

// A catalog that lacks string 163, holds an empty 168 and translates everything else.
class PartialCatalog : public QTranslator {
  public:
    QString translate(const char*, const char* key, const char*, int) const override {
        if (qstrcmp(key, "IDS_163") == 0) return {};
        if (qstrcmp(key, "IDS_168") == 0) return QString("");
        return QStringLiteral("translated");
    }
    bool isEmpty() const override { return false; }
};

}  // namespace

class StringTableTest : public QObject {
    Q_OBJECT
  private slots:
    void EveryIdTheCodeNamesHasAnEnglishText() {
        const std::set<int> table = TableIds();
        const std::map<int, QString> named = IdsNamedInCode();
        // The scan sees the named ids of the window, the form and the wizard.
        QSet<QString> files;
        for (const auto& [id, where] : named) files.insert(where.section(':', 0, 0));
        QVERIFY(files.contains("state/NamedStrings.h"));
        for (const auto& [id, where] : named)
            QVERIFY2(table.contains(id), qPrintable(QString::number(id) + " named in " + where));
        // The ribbon's captions, tooltips and menu texts come from tables of ids.
        for (int id : RibbonCategories()) QVERIFY(table.contains(id));
        for (const RibbonButtonSpec& spec : RibbonButtons()) {
            QVERIFY2(table.contains(spec.CaptionStringId),
                     qPrintable(QString::number(spec.Command)));
            QVERIFY2(!TooltipOf(spec.Command).isEmpty(), qPrintable(QString::number(spec.Command)));
        }
        for (const auto* menu : {&LanguageMenu(), &StyleMenu()})
            for (const MenuItemSpec& item : *menu) QVERIFY(table.contains(item.CaptionStringId));
        for (const StringEntry* e = StringTableBegin(); e != StringTableEnd(); ++e) {
            QVERIFY2(e->English[0] != '\0', qPrintable(QString::number(e->Id)));
            // A text that goes on ends with one ellipsis, straight after its last word.
            const QString english = QString::fromUtf8(e->English);
            QVERIFY2(!english.endsWith("....") && !english.endsWith(" ..."),
                     qPrintable(QString::number(e->Id) + ": " + english));
        }
    }

    // Every string id has one name, in state/NamedStrings.h: no two names there share a number,
    // and no other file gives an id a number of its own.
    void EveryIdHasOneName() {
        const QRegularExpression definition(R"(\b(\w+)\s*=\s*(\d+)\s*[,;])");
        QFile names(QStringLiteral(PELMORA_SOURCE_DIR "/state/NamedStrings.h"));
        QVERIFY(names.open(QIODevice::ReadOnly));
        std::map<int, QString> nameOf;
        auto matches = definition.globalMatch(QString::fromUtf8(names.readAll()));
        while (matches.hasNext()) {
            const auto match = matches.next();
            const auto [named, added] =
                nameOf.emplace(match.captured(2).toInt(), match.captured(1));
            QVERIFY2(added, qPrintable(match.captured(1) + " and " + named->second));
        }
        const QRegularExpression constant(R"(\bkIds\w*\s*=\s*\d+)");
        for (const char* folder : kCodeFolders) {
            for (const QString& path : SourceFiles(folder)) {
                if (path.endsWith("state/NamedStrings.h")) continue;
                QFile file(path);
                QVERIFY(file.open(QIODevice::ReadOnly));
                const auto match = (path.endsWith("Strings.h") ? definition : constant)
                                       .match(QString::fromUtf8(file.readAll()));
                QVERIFY2(!match.hasMatch(), qPrintable(path + ": " + match.captured(0)));
            }
        }
    }

    // The engine hands the user only texts of the table: no English literal goes to a status
    // line, a message box or the log report, nor to what the writers say the store refused or
    // the index says it failed at.
    void TheEngineShowsNoLiteralText() {
        const QRegularExpression shown(
            "\\b(?:SetControlText|ShowMessageDialog|AskUser|AppendLogText|LogText\\s*\\+=|"
            "Check\\(|Failed\\(|Abandon\\(|Refused\\(|LastError\\s*=)[^;]*?\"[A-Za-z]");
        for (const char* folder : kEngineFolders) {
            for (const QString& path : SourceFiles(folder)) {
                if (path.endsWith("HeadlessUiPort.cpp")) continue;  // records, shows nothing
                QFile file(path);
                QVERIFY(file.open(QIODevice::ReadOnly));
                const auto match = shown.match(QString::fromUtf8(file.readAll()));
                QVERIFY2(!match.hasMatch(), qPrintable(path + ": " + match.captured()));
            }
        }
        // The store library's reasons, and the kept files' reasons inside them, reach the log as
        // codes that the engine says in the user's language, never as texts of their own.
        const QRegularExpression reason(
            "\\b(?:StoreError|Status::Fail)\\s*[({][^;]*?\"|\\*why\\s*=\\s*\"|strerror\\(");
        for (const char* folder : {"pststore", "platform"}) {
            for (const QString& path : SourceFiles(folder)) {
                QFile file(path);
                QVERIFY(file.open(QIODevice::ReadOnly));
                const auto match = reason.match(QString::fromUtf8(file.readAll()));
                QVERIFY2(!match.hasMatch(), qPrintable(path + ": " + match.captured()));
            }
        }
    }

    void EveryCatalogTranslatesExactlyTheTable() {
        const std::set<int> table = TableIds();
        for (int language = 1; language < kLanguageCount; ++language) {
            const QString code = LanguageCode(language);
            const auto messages = ReadCatalogSource(QStringLiteral(PELMORA_SOURCE_DIR) +
                                                    "/res/i18n/pelmora_" + code + ".ts");
            std::set<int> ids;
            for (const auto& [id, message] : messages) {
                const QString where = code + " " + QString::number(id);
                QVERIFY2(id >= 0, qPrintable(code + ": an id that is not IDS_<number>"));
                QVERIFY2(ids.insert(id).second, qPrintable(where + " twice"));
                QVERIFY2(table.contains(id), qPrintable(where + " is in no string table"));
                QVERIFY2(message.State.isEmpty(), qPrintable(where + " " + message.State));
            }
            for (int id : table)
                QVERIFY2(ids.contains(id), qPrintable(code + " lacks " + QString::number(id)));

            // What the program loads: the compiled catalog.
            QTranslator catalog;
            QVERIFY2(catalog.load(LanguageCatalogs(PELMORA_CATALOG_DIR).CatalogPath(language)),
                     qPrintable(code));
            for (const StringEntry* e = StringTableBegin(); e != StringTableEnd(); ++e) {
                const QString where = code + " " + QString::number(e->Id);
                const QString english = QString::fromUtf8(e->English);
                const QString text = catalog.translate(nullptr, StringKey(e->Id).constData());
                QVERIFY2(!text.trimmed().isEmpty(), qPrintable(where + " is empty"));
                QVERIFY2(Placeholders(text) == Placeholders(english), qPrintable(where));
                QVERIFY2(text.endsWith("...") == english.endsWith("..."),
                         qPrintable(where + ": " + text));
                // One word for splitting in each language, the one the window uses; and what
                // could not be read is not said to be what was not read.
                for (const TranslationSlip& slip : kTranslationSlips) {
                    if (code != slip.Language || (slip.WhereEnglishSays[0] != '\0' &&
                                                  !english.contains(slip.WhereEnglishSays)))
                        continue;
                    QVERIFY2(!text.contains(
                                 QRegularExpression(QString::fromUtf8(slip.Wording),
                                                    QRegularExpression::CaseInsensitiveOption)),
                             qPrintable(where + ": " + text));
                }
                // A "description\ntooltip" text keeps both parts, so neither comes out empty.
                if (english.contains('\n') && e->Id >= 32768) {
                    QVERIFY2(text.contains('\n'), qPrintable(where + " lost its tooltip"));
                    QVERIFY2(
                        DescriptionOfText(text).isEmpty() == DescriptionOfText(english).isEmpty(),
                        qPrintable(where));
                }
            }
        }
    }

    // What the engine shows comes through the program's port in the chosen language, asked for
    // from a worker thread, its placeholders filled once.
    void EngineTextsFollowTheLanguage() {
        GuiUiPort port;
        const auto onWorker = [&port](int id, std::string_view arg) {
            std::string text;
            std::thread([&] { text = UiText(port, id, {arg}); }).join();
            return QString::fromStdString(text);
        };
        LanguageCatalogs catalogs(PELMORA_CATALOG_DIR);
        QVERIFY(catalogs.Switch(1));
        QCOMPARE(onWorker(sid::ScanningFile, "/a/%1 50%.pst"),
                 QString::fromUtf8("Analyse du fichier /a/%1 50%.pst..."));
        QVERIFY(catalogs.Switch(5));
        QCOMPARE(onWorker(sid::SplitDidNotComplete, "x"),
                 QString::fromUtf8("分割を完了できませんでした: x。"));
        QVERIFY(catalogs.Switch(0));
        QCOMPARE(onWorker(sid::SplitDidNotComplete, "x"),
                 QString("The split did not complete: x."));
    }

    // A catalog without a text, or with an empty one, shows the English text, never the key.
    void AMissingTranslationShowsEnglish() {
        PartialCatalog catalog;
        QCoreApplication::installTranslator(&catalog);
        GuiUiPort port;
        const std::string missing = port.Text(sid::SplittingCompleted);
        const std::string empty = port.Text(sid::CollectingMailboxObjects);
        const std::string present = port.Text(sid::GettingFolderList);
        QCoreApplication::removeTranslator(&catalog);
        QCOMPARE(missing, std::string("Splitting completed."));
        QCOMPARE(empty, std::string("Collecting Mailbox Objects..."));
        QCOMPARE(present, std::string("translated"));
    }

    void QtOwnTextsFollowTheLanguageWhenTheSystemHasThem() {
        const auto cancel = [] { return QCoreApplication::translate("QPlatformTheme", "Cancel"); };
        {
            QTemporaryDir noQtCatalogs;
            LanguageCatalogs catalogs(PELMORA_CATALOG_DIR, noQtCatalogs.path());
            QVERIFY(catalogs.Switch(5));  // without Qt's catalogs the switch still happens
            QCOMPARE(AppString(sid::RibbonHome), QString::fromUtf8("ホーム"));
            QCOMPARE(cancel(), QStringLiteral("Cancel"));
        }
        QVERIFY2(QFile::exists(LanguageCatalogs::QtFolder() + "/qtbase_ja.qm"),
                 "Qt's translations are missing (qt6-translations-l10n): run "
                 "scripts/install-deps.sh");
        LanguageCatalogs catalogs(PELMORA_CATALOG_DIR);
        QVERIFY(catalogs.Switch(5));
        QCOMPARE(cancel(), QString::fromUtf8("キャンセル"));
        QVERIFY(catalogs.Switch(2));
        QCOMPARE(cancel(), QStringLiteral("Abbrechen"));
        QVERIFY(catalogs.Switch(0));
        QCOMPARE(cancel(), QStringLiteral("Cancel"));
        QCOMPARE(AppString(sid::RibbonHome), QStringLiteral("Home"));
    }

  private:
    static QString DescriptionOfText(const QString& text) { return text.section('\n', 0, 0); }
};

int RunStringTableTest(int argc, char** argv) {
    StringTableTest test;
    return QTest::qExec(&test, argc, argv);
}

}  // namespace pelmora::test

#include "StringTableTest.moc"
