#pragma once
// Pins the process's time zone while it lives, and names moments in it.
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

// A moment given as a date and time of the zone in force (the pinned one).
inline std::time_t MomentInZone(int year, int month, int day, int hour, int minute) {
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_isdst = -1;
    return std::mktime(&local);
}

}  // namespace pelmora::test
