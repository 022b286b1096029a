#pragma once
// Expected call lines of the recording double, written the way the writers' tables read:
// a dispid put, a put by tag, a named property (its id asked, then the put), a method.
#include <cstdint>
#include <string>
#include <vector>

namespace pelmora::test {

std::string I4(int64_t value);
std::string Str(const std::string& text);
std::string Date(const char* utc);  // "YYYY-MM-DD hh:mm:ss"
// A time put by tag as its stored bytes: the UTC fields and the 100-ns ticks of the second.
std::string Time(const char* utc, const char* ticks = "0000000");
// A task date: its wall-clock fields as a local automation date ("date:DAYS").
std::string WallClockDate(int year, int month, int day, int hour = 0);

class ExpectedCalls {
  public:
    explicit ExpectedCalls(std::string family) : Family(std::move(family)) {}

    ExpectedCalls& On(std::string family) {
        Family = std::move(family);
        return *this;
    }
    ExpectedCalls& Call(const std::string& kind, uint32_t id,
                        const std::vector<std::string>& arguments = {});
    ExpectedCalls& Put(uint32_t id, const std::string& value) { return Call("put", id, {value}); }
    ExpectedCalls& Get(uint32_t id) { return Call("get", id); }
    ExpectedCalls& Method(uint32_t id, const std::vector<std::string>& arguments = {}) {
        return Call("method", id, arguments);
    }
    ExpectedCalls& Tag(uint32_t tag, const std::string& value) {
        return Put(0x3, {I4(int32_t(tag)) + ", " + value});
    }
    // The id the double gives every named property is 0x8023.
    ExpectedCalls& Named(const std::string& set, uint32_t lid, uint16_t type,
                         const std::string& value);
    ExpectedCalls& NamedByName(const std::string& set, const std::string& name, uint16_t type,
                               const std::string& value);
    ExpectedCalls& Add(const std::vector<std::string>& lines);

    std::vector<std::string> Lines;

  private:
    std::string Family;
};

inline constexpr const char* kCommon = "{00062008-0000-0000-C000-000000000046}";
inline constexpr const char* kAppointment = "{00062002-0000-0000-C000-000000000046}";
inline constexpr const char* kMeeting = "{6ED8DA90-450B-101B-98DA-00AA003F1305}";
inline constexpr const char* kAddress = "{00062004-0000-0000-C000-000000000046}";
inline constexpr const char* kLog = "{0006200A-0000-0000-C000-000000000046}";
inline constexpr const char* kTask = "{00062003-0000-0000-C000-000000000046}";
inline constexpr const char* kPublicStrings = "{00020329-0000-0000-C000-000000000046}";

}  // namespace pelmora::test
