#include "platform/MadeFiles.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace pelmora {
namespace {

// Paths are kept NUL-separated: a path holds any byte but NUL, a line break included.
constexpr char kSeparator = '\0';

// Writes the record whole under another name first, so that a run killed while writing it
// leaves the old record or the new one, never a part.
void WriteRecord(const std::string& record, const std::vector<std::string>& paths) {
    const std::string next = record + ".next";
    {
        std::ofstream out(next, std::ios::binary | std::ios::trunc);
        for (const std::string& path : paths) out << path << kSeparator;
        out.flush();
        if (!out) return;
    }
    std::rename(next.c_str(), record.c_str());
}

// Kept absolute: the cleanup runs in another process, from another working folder.
std::string AbsolutePath(const std::string& path) {
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    return error ? path : absolute.string();
}

}  // namespace

std::vector<std::string> RecordedMadeFiles(const std::string& record) {
    std::vector<std::string> paths;
    if (record.empty()) return paths;
    std::ifstream in(record, std::ios::binary);
    for (std::string path; std::getline(in, path, kSeparator);) {
        if (!path.empty()) paths.push_back(path);
    }
    return paths;
}

void RecordMadeFile(const std::string& record, const std::string& path) {
    if (record.empty()) return;
    std::vector<std::string> paths = RecordedMadeFiles(record);
    paths.push_back(AbsolutePath(path));
    WriteRecord(record, paths);
}

void ForgetMadeFile(const std::string& record, const std::string& path) {
    if (record.empty()) return;
    std::vector<std::string> paths = RecordedMadeFiles(record);
    const auto kept = std::remove(paths.begin(), paths.end(), AbsolutePath(path));
    if (kept == paths.end()) return;
    paths.erase(kept, paths.end());
    WriteRecord(record, paths);
}

}  // namespace pelmora
