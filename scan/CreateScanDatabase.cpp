#include "scan/CreateScanDatabase.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "platform/CacheFolders.h"
#include "platform/WallClock.h"
#include "scan/ScanIndexDb.h"
#include "state/MainFrame.h"

namespace pelmora {
namespace {

// Longest source base name kept in an index name, in bytes, so that the name fits a file
// system's 255-byte limit with the time, a counter and ".DAT".
constexpr std::size_t kMaxBaseNameBytes = 200;
constexpr int kMaxNameAttempts = 10000;

std::string TimeText(std::time_t now) {
    std::tm local{};
    localtime_r(&now, &local);
    char text[64];
    std::size_t length = std::strftime(text, sizeof text, "%Y-%m-%d_%H_%M_%S", &local);
    return std::string(text, length);
}

// Cuts a UTF-8 text to at most maxBytes without splitting a character; '/' cannot occur in
// a base name but is replaced all the same.
std::string SafeBaseName(const std::string& name) {
    std::string safe = name;
    if (safe.size() > kMaxBaseNameBytes) {
        std::size_t cut = kMaxBaseNameBytes;
        while (cut > 0 && (static_cast<unsigned char>(safe[cut]) & 0xC0) == 0x80) --cut;
        safe.resize(cut);
    }
    for (char& c : safe) {
        if (c == '/') c = '_';
    }
    return safe;
}

}  // namespace

bool CreateScanDatabase(CMainFrame& frame) { return CreateScanDatabase(frame, WallClockNow()); }

bool CreateScanDatabase(CMainFrame& frame, std::time_t now) {
    if (frame.IndexTempFolder.empty()) {
        auto folder = EnsureIndexCacheFolder();
        if (!folder) return false;
        frame.IndexTempFolder = folder->string();
    }
    const std::filesystem::path folder = frame.IndexTempFolder;
    const std::string stem = SafeBaseName(frame.Job.SourceBaseName) + "_" + TimeText(now);

    for (int attempt = 0; attempt < kMaxNameAttempts; ++attempt) {
        std::string name = attempt == 0 ? stem : stem + "_" + std::to_string(attempt + 1);
        std::string path = (folder / name).string();
        int fd = ::open(ScanIndexDb::DiskPathOf(path).c_str(),
                        O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            return false;
        }
        ::close(fd);
        frame.Scan.IndexFileName = name;
        frame.Scan.IndexPath = path;
        ScanIndexOf(frame).Close();
        ScanIndexOf(frame).Path = path;
        if (!ScanIndexOf(frame).CreateSchema()) return false;
        ScanIndexOf(frame).ApplyPragmas();
        return true;
    }
    return false;
}

}  // namespace pelmora
