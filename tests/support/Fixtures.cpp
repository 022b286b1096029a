#include "support/Fixtures.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <system_error>

namespace pelmora::test {
namespace {

// Whether a program of that name lies in a folder of a PATH other than the wrappers' own.
bool InstalledOnPath(const std::string& path, const std::string& program,
                     const std::string& wrappers) {
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find(':', start);
        if (end == std::string::npos) end = path.size();
        const std::string folder = path.substr(start, end - start);
        if (!folder.empty() && folder != wrappers &&
            access((folder + "/" + program).c_str(), X_OK) == 0)
            return true;
        start = end + 1;
    }
    return false;
}

// The build's wrapper of pffexport, which gathers its writes, comes first on the PATH of every
// command a test runs, however it runs it; only where pffexport is installed, so that a test
// that looks for it on a machine without it finds none. Set before main, while no thread reads
// the environment.
struct ReadersFirstOnPath {
    ReadersFirstOnPath() {
        const std::filesystem::path readers = PELMORA_READERS_DIR;
        std::error_code error;
        const char* found = std::getenv("PATH");
        const std::string path = found ? found : "";
        if (!std::filesystem::is_regular_file(readers / "pffexport", error) ||
            !InstalledOnPath(path, "pffexport", readers.string()))
            return;
        if (path.starts_with(readers.string() + ":")) return;
        setenv("PATH", (readers.string() + (path.empty() ? "" : ":" + path)).c_str(), 1);
    }
};
const ReadersFirstOnPath readersFirstOnPath;

}  // namespace

std::filesystem::path FixturesDir() {
    static const std::filesystem::path dir = [] {
        const std::filesystem::path configured = PELMORA_FIXTURES_DIR;
        std::error_code error;
        if (!std::filesystem::is_directory(configured, error)) {
            // Every fixture test would fail on its own way otherwise; one message says why.
            std::fprintf(stderr,
                         "The sample PST files are missing: no folder %s. Put the fixtures in "
                         "../shared/fixtures beside the repository, or configure with "
                         "-DPELMORA_FIXTURES_DIR=<folder>.\n",
                         configured.string().c_str());
            std::exit(2);
        }
        return configured;
    }();
    return dir;
}

std::filesystem::path Fixture(const std::string& name) { return FixturesDir() / name; }

std::filesystem::path LargestFixture() {
    return Fixture("pstreader-2003_compressable-encryption_quickbrownfox.pst");
}

std::vector<std::filesystem::path> AllPstFixtures() {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(FixturesDir())) {
        if (entry.is_regular_file() && entry.path().extension() == ".pst")
            files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::filesystem::path MakeScratchDir(const std::string& prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    char* made = mkdtemp(pattern.data());
    return made ? std::filesystem::path(made) : std::filesystem::path();
}

UnusableCacheFolder::UnusableCacheFolder() : scratch_(MakeScratchDir("pelmora-nocache")) {
    std::ofstream(scratch_ / "file") << "not a folder";
    if (const char* old = std::getenv("XDG_CACHE_HOME")) saved_ = old;
    setenv("XDG_CACHE_HOME", (scratch_ / "file").c_str(), 1);
}

UnusableCacheFolder::~UnusableCacheFolder() {
    if (saved_) {
        setenv("XDG_CACHE_HOME", saved_->c_str(), 1);
    } else {
        unsetenv("XDG_CACHE_HOME");
    }
    std::error_code ignored;
    std::filesystem::remove_all(scratch_, ignored);
}

std::string ShellQuote(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) quoted += (c == '\'') ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

int RunCommand(const std::string& command, std::string* output) {
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe) return -1;
    std::string text;
    char chunk[65536];
    size_t got;
    while ((got = fread(chunk, 1, sizeof chunk, pipe.get())) > 0) text.append(chunk, got);
    int status = pclose(pipe.release());
    if (output) *output = std::move(text);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace pelmora::test
