#pragma once
// The update server's version list: one line per installer, "A.B.C.D name sha256 [bytes]",
// e.g. "5.1.0.3 setup-5.1.0.3.deb 9f86d0... 48213504"; the installer's length in bytes may be
// left out. Parsed in memory; nothing of it is written to disk.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>

namespace pelmora::update {

// Four numbers, compared in order of significance.
using VersionNumber = std::array<uint32_t, 4>;

// The installed version as the settings hold it: one to four dot-separated numbers, the missing
// ones 0 ("5.1" is 5.1.0.0). Anything else is no version.
std::optional<VersionNumber> ParseInstalledVersion(const QString& text);

QString VersionText(const VersionNumber& version);

struct ListedInstaller {
    VersionNumber version{};
    QString file;       // a plain file name, safe to append to the list's folder
    QByteArray sha256;  // 64 lower-case hex digits
    qint64 size = 0;    // the installer's length in bytes; 0 when the line gives none
};

struct VersionListFindings {
    std::optional<ListedInstaller> update;  // newer, same first number
    std::optional<ListedInstaller> major;   // a greater first number
};

// The newest update and the newest major upgrade of the list against the installed version.
// A line that does not match the pattern exactly, and a last line without its line end (a cut
// transfer), are passed over; older and equal versions are never offered.
VersionListFindings ParseVersionList(QByteArrayView list, const VersionNumber& installed);

// A listed file name: letters, digits, '.', '_', '+', '-', not starting with '.', at most 128.
bool IsSafeFileName(const QString& name);

}  // namespace pelmora::update
