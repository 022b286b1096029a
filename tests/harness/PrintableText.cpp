// Texts for the harness's JSON lines: a JSON string holds only UTF-8, and a file name on Linux
// may be any bytes.
#include <cstdio>

#include "harness/HarnessCommands.h"
#include "platform/CodePage.h"

namespace pelmora::harness {

std::string PrintableText(const std::string& text) {
    const std::vector<uint8_t> wide = Utf8ToUtf16Le(text);
    if (Utf16LeToUtf8(wide) == text) return text;
    // Not UTF-8: every byte past ASCII is shown as \xNN and a backslash as \\, so that the
    // bytes can be told back from the text.
    std::string shown;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte == '\\') {
            shown += "\\\\";
        } else if (byte < 0x80) {
            shown += c;
        } else {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            shown += escaped;
        }
    }
    return shown;
}

}  // namespace pelmora::harness
