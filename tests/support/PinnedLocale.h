#pragma once
// Pins the locale variables the system code page is read from (LC_ALL, LC_CTYPE, LANG) while
// it lives, and gives each its old value back, or unsets it, however the test ends.
#include <array>
#include <cstdlib>
#include <optional>
#include <string>

namespace pelmora::test {

class PinnedLocale {
  public:
    // Each variable's value; nothing unsets it.
    PinnedLocale(std::optional<std::string> lcAll, std::optional<std::string> lcCtype,
                 std::optional<std::string> lang) {
        const std::array<std::optional<std::string>, 3> values{lcAll, lcCtype, lang};
        for (size_t i = 0; i < kNames.size(); ++i) {
            if (const char* old = std::getenv(kNames[i])) previous_[i] = old;
            Set(kNames[i], values[i]);
        }
    }
    // Only LANG names the locale, as in a session started in that language.
    explicit PinnedLocale(const std::string& lang)
        : PinnedLocale(std::nullopt, std::nullopt, lang) {}
    ~PinnedLocale() {
        for (size_t i = 0; i < kNames.size(); ++i) Set(kNames[i], previous_[i]);
    }
    PinnedLocale(const PinnedLocale&) = delete;
    PinnedLocale& operator=(const PinnedLocale&) = delete;

  private:
    static constexpr std::array<const char*, 3> kNames{"LC_ALL", "LC_CTYPE", "LANG"};
    static void Set(const char* name, const std::optional<std::string>& value) {
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
    std::array<std::optional<std::string>, 3> previous_;
};

}  // namespace pelmora::test
