#include "pststore/StoredSubject.h"

#include <cstdint>

namespace pelmora::pststore {
namespace {

constexpr char kMarker = '\x01';
// The most letters a derived prefix has before its colon.
constexpr size_t kMostPrefixLetters = 3;

// The code point at text[at] and its length in bytes; a broken sequence reads as one byte.
std::pair<char32_t, size_t> CodePointAt(std::string_view text, size_t at) {
    const auto lead = static_cast<uint8_t>(text[at]);
    const size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    if (lead < 0xC0 || at + length > text.size()) return {lead, 1};
    char32_t point = lead & (0x7F >> length);
    for (size_t i = 1; i < length; ++i) {
        const auto next = static_cast<uint8_t>(text[at + i]);
        if ((next & 0xC0) != 0x80) return {lead, 1};
        point = (point << 6) | (next & 0x3F);
    }
    return {point, length};
}

// Digits, blanks, punctuation and symbols are no prefix letters; other scripts' letters are.
bool IsPrefixLetter(char32_t c) {
    if (c < 0x80) return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    const bool punctuationOrSpace = (c >= 0xA0 && c <= 0xBF) || c == 0xD7 || c == 0xF7 ||
                                    (c >= 0x2000 && c <= 0x2BFF) || (c >= 0x3000 && c <= 0x303F) ||
                                    (c >= 0xFF00 && c <= 0xFF20) || (c >= 0xFF3B && c <= 0xFF40) ||
                                    (c >= 0xFF5B && c <= 0xFF65);
    return !punctuationOrSpace;
}

}  // namespace

size_t SubjectPrefixLength(std::string_view text) {
    size_t letters = 0;
    for (size_t at = 0; at < text.size() && letters <= kMostPrefixLetters;) {
        const auto [point, bytes] = CodePointAt(text, at);
        if (point == ':') {
            const bool prefix = letters > 0 && text.substr(at + 1, 1) == " ";
            return prefix ? letters + 2 : 0;
        }
        if (!IsPrefixLetter(point)) return 0;
        ++letters;
        at += bytes;
    }
    return 0;
}

std::string MarkedSubject(std::string_view text, std::string_view prefix) {
    if (text.empty() || text.front() == kMarker) return std::string(text);
    size_t length = SubjectPrefixLength(text);
    if (!prefix.empty() && text.starts_with(prefix)) {
        length = 0;
        for (size_t at = 0; at < prefix.size(); at += CodePointAt(prefix, at).second) ++length;
    }
    // The length travels in one character; a longer prefix is no prefix a reader could use.
    if (length > 0x7E) length = 0;
    std::string marked{kMarker, static_cast<char>(length + 1)};
    return marked.append(text);
}

std::string UnmarkedSubject(std::string_view stored) {
    if (stored.size() < 2 || stored.front() != kMarker) return std::string(stored);
    return std::string(stored.substr(1 + CodePointAt(stored, 1).second));
}

}  // namespace pelmora::pststore
