#include "ui/JobFolder.h"

#include <cctype>
#include <filesystem>

#include "app/state/MainFrame.h"

namespace pelmora {
namespace {

constexpr std::size_t kMaxNameBytes = 248;

bool IsForbidden(unsigned char c) {
    switch (c) {
        case '\\':
        case '/':
        case ':':
        case '?':
        case '*':
        case '"':
        case '<':
        case '>':
        case '|':
            return true;
        default:
            return c < 0x20 || c == 0x7F;
    }
}

}  // namespace

std::time_t MonthsBackDate(int months, std::time_t now) {
    std::tm utc{};
    gmtime_r(&now, &utc);
    const int total = (utc.tm_year + 1900) * 12 + utc.tm_mon - months;
    return LocalMidnight(total / 12, total % 12 + 1, utc.tm_mday);
}

std::optional<std::string> SanitizeFolderName(const std::string& name) {
    std::string out = name;
    if (out.size() > kMaxNameBytes) {
        std::size_t cut = kMaxNameBytes;
        // Back up over continuation bytes so no character is cut in half.
        while (cut > 0 && (static_cast<unsigned char>(out[cut]) & 0xC0) == 0x80) --cut;
        out.resize(cut);
    }
    for (std::size_t i = 0; i < out.size(); ++i) {
        if (IsForbidden(static_cast<unsigned char>(out[i]))) out[i] = '_';
        if (out[i] == '.' && i + 1 < out.size() && out[i + 1] == '.') out[i] = '_';
    }
    if (out == ".") out = "_";
    if (out.empty()) return std::nullopt;
    return out;
}

std::string DefaultJobName(const std::string& prefix, std::time_t now) {
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%d-%m-%Y %H-%M-%S", &local);
    return prefix + "_" + stamp;
}

bool HasPstExtension(const std::string& path) {
    const std::string name = std::filesystem::path(path).filename().string();
    if (name.size() <= 4) return false;
    std::string ext = name.substr(name.size() - 4);
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext == ".pst";
}

std::string OutputPathFor(const std::string& destination, const std::string& sourcePath) {
    std::string base = std::filesystem::path(sourcePath).filename().string();
    if (HasPstExtension(base)) base.resize(base.size() - 4);
    std::string folder = destination;
    if (folder.empty() || folder.back() != '/') folder += '/';
    return folder + base + " Split.pst";
}

}  // namespace pelmora
