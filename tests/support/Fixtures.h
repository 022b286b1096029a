#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace pelmora::test {

// The folder of public sample PST files that sits beside the repository.
std::filesystem::path FixturesDir();
std::filesystem::path Fixture(const std::string& name);
// The largest sample file, which the benchmarks measure.
std::filesystem::path LargestFixture();
// Every *.pst of the fixtures folder, sorted by name.
std::vector<std::filesystem::path> AllPstFixtures();
// A fresh empty folder under the system's temporary folder, removed by the caller.
std::filesystem::path MakeScratchDir(const std::string& prefix);
// While it lives, the user's cache folder cannot be made (XDG_CACHE_HOME names a file), so
// whatever wants a scratch file there must do without; the old value comes back, and the
// scratch is removed, however the test ends.
class UnusableCacheFolder {
  public:
    UnusableCacheFolder();
    ~UnusableCacheFolder();
    UnusableCacheFolder(const UnusableCacheFolder&) = delete;
    UnusableCacheFolder& operator=(const UnusableCacheFolder&) = delete;

  private:
    std::filesystem::path scratch_;
    std::optional<std::string> saved_;
};
// Runs a command through the shell; returns its exit status and fills output with its stdout.
int RunCommand(const std::string& command, std::string* output = nullptr);
// Quotes a path for the shell.
std::string ShellQuote(const std::string& text);

}  // namespace pelmora::test
