#pragma once
// Pins the process's time zone while it lives.
#include <cstdlib>
#include <ctime>
#include <string>

namespace pelmora::test {

class PinnedZone {
  public:
    explicit PinnedZone(const char* zone) {
        if (const char* old = std::getenv("TZ")) previous_ = old;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~PinnedZone() {
        if (previous_.empty())
            unsetenv("TZ");
        else
            setenv("TZ", previous_.c_str(), 1);
        tzset();
    }
    PinnedZone(const PinnedZone&) = delete;
    PinnedZone& operator=(const PinnedZone&) = delete;

  private:
    std::string previous_;
};

}  // namespace pelmora::test
