/*
 * Builds the lines a test expects the recording double to log, in the double's own text form. Each
 * value helper yields a tagged argument such as "i4:60" or "text:\"x\"", and Call joins the
 * current family, the call kind, the hex id and the arguments into one line. Named and NamedByName
 * each add two lines, an id request followed by a put by tag.
 */
#include "writers/ExpectedCalls.h"

#include <cstdio>
#include <ctime>

namespace pelmora::test {

std::string I4(int64_t value) { return "i4:" + std::to_string(value); }
std::string Str(const std::string& text) { return "text:\"" + text + "\""; }
std::string Date(const char* utc) { return std::string("utc:") + utc; }
std::string Time(const char* utc, const char* ticks) {
    return std::string("time:") + utc + "." + ticks;
}
std::string WallClockDate(int year, int month, int day, int hour) {
    // Days since 1899-12-30 of the date's own fields, as a local automation date holds them.
    std::tm fields{};
    fields.tm_year = year - 1900;
    fields.tm_mon = month - 1;
    fields.tm_mday = day;
    fields.tm_hour = hour;
    // 25569 days of 86400 seconds, so WallClockDate(1970, 1, 1) yields "date:25569.000000".
    constexpr int64_t kSecondsFrom1899To1970 = 2209161600;
    // timegm reads the fields as UTC, so the result does not depend on the machine's time zone.
    const int64_t seconds = int64_t(timegm(&fields)) + kSecondsFrom1899To1970;
    char text[48];
    std::snprintf(text, sizeof text, "date:%.6f", double(seconds) / 86400.0);
    return text;
}

ExpectedCalls& ExpectedCalls::Call(const std::string& kind, uint32_t id,
                                   const std::vector<std::string>& arguments) {
    char hex[16];
    // Uppercase hex without padding, so 0x1E, 0x3 and 0x4D appear exactly as the tests write them.
    std::snprintf(hex, sizeof hex, "0x%X", id);
    std::string line = Family + " " + kind + " " + hex + " (";
    for (size_t i = 0; i < arguments.size(); ++i) line += (i ? ", " : "") + arguments[i];
    Lines.push_back(line + ")");
    return *this;
}

ExpectedCalls& ExpectedCalls::Named(const std::string& set, uint32_t lid, uint16_t type,
                                    const std::string& value) {
    Method(0x2, {Str(set), I4(lid)});
    // For type 0x40 the tag is 0x80230040, which Tag logs as the signed i4 -2145189824.
    return Tag(0x80230000u | type, value);
}

ExpectedCalls& ExpectedCalls::NamedByName(const std::string& set, const std::string& name,
                                          uint16_t type, const std::string& value) {
    Method(0x2, {Str(set), Str(name)});
    return Tag(0x80230000u | type, value);
}

// Lines are appended exactly as given, with no family prefix added.
ExpectedCalls& ExpectedCalls::Add(const std::vector<std::string>& lines) {
    Lines.insert(Lines.end(), lines.begin(), lines.end());
    return *this;
}

}  // namespace pelmora::test
