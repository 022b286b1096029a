// The version list parser and the installed-version reader, case by case.
#include <QTest>

#include "UpdateTests.h"
#include "update/VersionList.h"

namespace pelmora::update::test {
namespace {

// A 64-character hex checksum that Lines puts in for each "H", and that versionList expects back
// unchanged in every finding.
const QByteArray kHash(64, 'a');

QByteArray Lines(std::initializer_list<const char*> lines) {
    QByteArray list;
    // Every "H" in a line is replaced, so the names in these rows contain none.
    for (const char* line : lines) list += QByteArray(line).replace("H", kHash);
    return list;
}

QString Describe(const std::optional<ListedInstaller>& listed) {
    if (!listed) return {};
    const QString size = listed->size != 0 ? QStringLiteral(" %1").arg(listed->size) : QString();
    return VersionText(listed->version) + QLatin1Char(' ') + listed->file + size;
}

}  // namespace

// Each row: the installed version text, the list's bytes, and the expected descriptions of the
// update and of the major version. An empty description means none is found.
void UpdateTests::versionList_data() {
    QTest::addColumn<QString>("installed");
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<QString>("update");
    QTest::addColumn<QString>("major");

    QTest::newRow("update") << "5.1.0.0" << Lines({"5.1.0.3 a.deb H\n"}) << "5.1.0.3 a.deb"
                            << "";
    QTest::newRow("major") << "5.1.0.0" << Lines({"6.0.0.0 b.deb H\n"}) << ""
                           << "6.0.0.0 b.deb";
    QTest::newRow("both, newest of each kind") << "5.1.0.0"
                                               << Lines({"5.1.0.3 a.deb H\n", "6.0.0.1 b.deb H\n",
                                                         "6.0.0.0 c.deb H\n", "5.1.0.2 d.deb H\n"})
                                               << "5.1.0.3 a.deb"
                                               << "6.0.0.1 b.deb";
    QTest::newRow("nothing newer")
        << "5.1.0.0" << Lines({"5.1.0.0 a.deb H\n", "5.0.9.9 b.deb H\n", "4.9.9.10 c.deb H\n"})
        << ""
        << "";
    QTest::newRow("no downgrade from 5.0.0.9 to 4.9.9.10")
        << "5.0.0.9" << Lines({"4.9.9.10 setup.exe H\n"}) << ""
        << "";
    QTest::newRow("numbers compared in order of significance")
        << "5.0.0.9" << Lines({"5.0.1.0 a.deb H\n", "5.0.0.8 b.deb H\n"}) << "5.0.1.0 a.deb"
        << "";
    QTest::newRow("CRLF lines") << "5.1.0.0" << Lines({"5.1.0.3 a.deb H\r\n", "\r\n"})
                                << "5.1.0.3 a.deb"
                                << "";
    // A line with fewer than three fields finds nothing, even with a checksum in the name's place.
    QTest::newRow("a line without a name") << "5.1.0.0" << Lines({"5.1.0.3 H\n", "5.1.0.4\n"}) << ""
                                           << "";
    QTest::newRow("a line without a checksum") << "5.1.0.0" << Lines({"5.1.0.3 a.deb\n"}) << ""
                                               << "";
    // The last line has no line end, so only the newer line is dropped, not the whole list.
    QTest::newRow("a cut last line is ignored")
        << "5.1.0.0" << Lines({"5.1.0.3 a.deb H\n", "5.1.0.9 b.deb H"}) << "5.1.0.3 a.deb"
        << "";
    // "05" counts as 5, and the blanks around the file name and after the checksum are dropped.
    // The installed "5.0" stands for 5.0.0.0.
    QTest::newRow("leading zero, blanks around the name")
        << "5.0" << Lines({"05.1.0.3  setup.exe H \n"}) << "5.1.0.3 setup.exe"
        << "";
    QTest::newRow("missing installed pieces count as 0")
        << "5.1" << Lines({"5.1.0.1 s.deb H\n"}) << "5.1.0.1 s.deb"
        << "";
    QTest::newRow("the installer's length")
        << "5.1.0.0" << Lines({"5.1.0.3 a.deb H 48213504\n", "6.0.0.0 b.deb H\n"})
        << "5.1.0.3 a.deb 48213504"
        << "6.0.0.0 b.deb";
    // The whole line is dropped, not only its length.
    QTest::newRow("a length of sixteen digits")
        << "5.1.0.0" << Lines({"5.1.0.3 a.deb H 1234567890123456\n"}) << ""
        << "";
    QTest::newRow("names that leave the folder or hide")
        << "5.1.0.0" << Lines({"5.1.0.5 ../evil H\n", "5.1.0.6 .hidden H\n", "5.1.0.7 a/b H\n"})
        << ""
        << "";
    // Each line fails for its own reason: only three numbers, a ten-digit number, and a checksum
    // that is not 64 characters.
    QTest::newRow("three numbers, ten digits, bad checksum")
        << "5.1.0.0"
        << Lines({"5.1.2 a.deb H\n", "5.1.0.1234567890 b.deb H\n", "5.1.0.4 c.deb 12ab\n"}) << ""
        << "";
}

void UpdateTests::versionList() {
    QFETCH(QString, installed);
    QFETCH(QByteArray, list);
    // The installed text must parse; otherwise the row fails before the list is read.
    const std::optional<VersionNumber> version = ParseInstalledVersion(installed);
    QVERIFY(version.has_value());
    const VersionListFindings findings = ParseVersionList(list, *version);
    QFETCH(QString, update);
    QFETCH(QString, major);
    QCOMPARE(Describe(findings.update), update);
    QCOMPARE(Describe(findings.major), major);
    // Every finding present must carry the checksum exactly as listed.
    for (const auto* listed : {&findings.update, &findings.major}) {
        if (*listed) QCOMPARE((*listed)->sha256, kHash);
    }
}

// Blanks around the text are dropped and missing pieces count as 0. Empty text, a non-digit, a
// fifth piece, an empty piece or a ten-digit piece all give no version.
void UpdateTests::installedVersion() {
    const struct {
        const char* text;
        std::optional<VersionNumber> version;
    } cases[] = {
        {"5.1.0.3", VersionNumber{5, 1, 0, 3}},
        {" 5.1 ", VersionNumber{5, 1, 0, 0}},
        {"7", VersionNumber{7, 0, 0, 0}},
        {"", std::nullopt},
        {"5.x", std::nullopt},
        {"1.2.3.4.5", std::nullopt},
        {"5..1", std::nullopt},
        {"1234567890.0", std::nullopt},
    };
    // Comparing optionals, a nullopt case passes only when parsing fails.
    for (const auto& c : cases)
        QCOMPARE(ParseInstalledVersion(QString::fromLatin1(c.text)), c.version);
}

}  // namespace pelmora::update::test
