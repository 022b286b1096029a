#include "platform/ByteSize.h"

#include <cstdio>

namespace pelmora {

std::string FormatByteSize(int64_t n) {
    struct Unit {
        int shift;
        const char* format;
    };
    static constexpr Unit kUnits[] = {{30, "%.2f GB"}, {20, "%.2f MB"}, {10, "%.2f KB"}};
    for (const Unit& unit : kUnits) {
        // Division truncates towards zero, so negative counts pick their unit by magnitude too.
        if (n / (int64_t{1} << unit.shift) == 0) continue;
        const float value = static_cast<float>(n) / static_cast<float>(int64_t{1} << unit.shift);
        char text[64];
        std::snprintf(text, sizeof text, unit.format, static_cast<double>(value));
        return text;
    }
    return std::to_string(n) + " B";
}

}  // namespace pelmora
