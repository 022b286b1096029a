/*
 * Reads the server's version list and the installed version string into four-part version numbers.
 * Each list line must match one pattern, four dot-separated numbers, a file name, a 64-digit
 * SHA-256 and an optional size; lines that do not match are skipped. ParseVersionList keeps the
 * newest entry with a higher first number as the major offer and the newest with the same first
 * number but a higher version as the update. IsSafeFileName applies the list's file-name rule to
 * names from elsewhere.
 */
#include "update/VersionList.h"

#include <QRegularExpression>

namespace pelmora::update {
namespace {

// A name that cannot leave the list's folder or start a hidden file.
constexpr char kFileName[] = R"([A-Za-z0-9][A-Za-z0-9._+-]{0,127})";

// At most nine digits keep every number inside 32 bits.
const QRegularExpression& ListLinePattern() {
    static const QRegularExpression pattern(
        QStringLiteral(R"(^(\d{1,9})\.(\d{1,9})\.(\d{1,9})\.(\d{1,9})[ \t]+()") + kFileName +
        QStringLiteral(R"()[ \t]+([0-9A-Fa-f]{64})(?:[ \t]+(\d{1,15}))?[ \t]*$)"));
    return pattern;
}

std::optional<ListedInstaller> ParseLine(const QString& line) {
    const QRegularExpressionMatch match = ListLinePattern().match(line);
    if (!match.hasMatch()) return std::nullopt;
    ListedInstaller listed;
    for (int i = 0; i < 4; ++i) listed.version[i] = match.captured(i + 1).toUInt();
    listed.file = match.captured(5);
    // Lowercased, so a list written in upper-case hex yields the same bytes as one in lower case.
    listed.sha256 = match.captured(6).toLower().toLatin1();
    // A missing size captures an empty string, which converts to 0, the value for an unknown
    // length.
    listed.size = match.captured(7).toLongLong();
    return listed;
}

void KeepNewest(std::optional<ListedInstaller>& kept, ListedInstaller listed) {
    // On equal versions the later line wins.
    if (!kept || listed.version >= kept->version) kept = std::move(listed);
}

}  // namespace

std::optional<VersionNumber> ParseInstalledVersion(const QString& text) {
    // One to four parts are accepted and missing parts stay 0: "3.1" becomes 3.1.0.0.
    static const QRegularExpression pattern(QStringLiteral(R"(^\d{1,9}(\.\d{1,9}){0,3}$)"));
    const QString trimmed = text.trimmed();
    if (!pattern.match(trimmed).hasMatch()) return std::nullopt;
    VersionNumber version{};
    const QStringList pieces = trimmed.split(QLatin1Char('.'));
    for (qsizetype i = 0; i < pieces.size(); ++i) version[i] = pieces[i].toUInt();
    return version;
}

QString VersionText(const VersionNumber& version) {
    return QStringLiteral("%1.%2.%3.%4")
        .arg(version[0])
        .arg(version[1])
        .arg(version[2])
        .arg(version[3]);
}

VersionListFindings ParseVersionList(QByteArrayView list, const VersionNumber& installed) {
    VersionListFindings findings;
    qsizetype start = 0;
    for (qsizetype end = list.indexOf('\n'); end >= 0;
         start = end + 1, end = list.indexOf('\n', start)) {
        QByteArrayView line = list.sliced(start, end - start);
        // Lists saved with CRLF endings parse the same as those with LF.
        if (line.endsWith('\r')) line.chop(1);
        std::optional<ListedInstaller> listed = ParseLine(QString::fromLatin1(line));
        if (!listed) continue;
        if (listed->version[0] > installed[0]) {
            KeepNewest(findings.major, std::move(*listed));
        } else if (listed->version[0] == installed[0] && listed->version > installed) {
            KeepNewest(findings.update, std::move(*listed));
        }
    }
    return findings;
}

bool IsSafeFileName(const QString& name) {
    // Anchored at both ends, so the whole name must follow the rule, not just a part of it.
    static const QRegularExpression pattern(QLatin1Char('^') + QLatin1String(kFileName) +
                                            QLatin1Char('$'));
    return pattern.match(name).hasMatch();
}

}  // namespace pelmora::update
