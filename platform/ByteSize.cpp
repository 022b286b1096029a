#include "platform/ByteSize.h"

#include <charconv>

namespace pelmora {

std::string FormatByteSize(int64_t n, std::string_view decimalSeparator) {
    struct Unit {
        int shift;
        const char* name;
    };
    static constexpr Unit kUnits[] = {{30, " GB"}, {20, " MB"}, {10, " KB"}};
    for (const Unit& unit : kUnits) {
        // Division truncates towards zero, so negative counts pick their unit by magnitude too.
        if (n / (int64_t{1} << unit.shift) == 0) continue;
        const float value = static_cast<float>(n) / static_cast<float>(int64_t{1} << unit.shift);
        // Written apart from the C locale, which the process's environment sets and the
        // window's language does not.
        char digits[64];
        const auto end = std::to_chars(digits, digits + sizeof digits, static_cast<double>(value),
                                       std::chars_format::fixed, 2)
                             .ptr;
        std::string text(digits, end);
        text.replace(text.size() - 3, 1, decimalSeparator);
        return text + unit.name;
    }
    return std::to_string(n) + " B";
}

}  // namespace pelmora
