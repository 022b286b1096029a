#pragma once
// Conversion of stored 8-bit and UTF-16LE texts into UTF-8. 8-bit texts are decoded with a
// Windows code page through iconv; bytes that the code page cannot decode become U+FFFD.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pelmora {

// The code page of 8-bit texts where nothing names another: a locale without a page of its
// own, and the stand-in for a page iconv does not know.
inline constexpr uint32_t kDefaultLegacyCodePage = 1252;

// The Windows code page a locale name ("ja_JP.UTF-8", "pl_PL", "C") implies for 8-bit texts:
// the page of its language, or for Chinese of its territory; 1252 for any other.
uint32_t CodePageOfLocale(std::string_view locale);

// The system code page, which 8-bit texts that name no code page are read in: configured (the
// user's setting; 0 for none) when it is a page of 8-bit texts that iconv decodes, else the
// page of the locale of character types (LC_ALL, then LC_CTYPE, then LANG: the first that is
// set and not empty).
uint32_t SystemCodePage(uint32_t configured = 0);

// UTF-16LE bytes (an odd last byte is ignored) to UTF-8; unpaired surrogates become U+FFFD.
std::string Utf16LeToUtf8(std::span<const uint8_t> bytes);

// UTF-8 to UTF-16LE bytes, without a terminator. Only well-formed sequences are decoded:
// overlong forms, encoded surrogates, code points past U+10FFFF, stray continuation bytes and
// sequences cut short become U+FFFD, one for each longest start of a well-formed sequence (or
// single byte) that goes no further, as the Unicode standard recommends.
std::vector<uint8_t> Utf8ToUtf16Le(std::string_view utf8);

// The iconv name of a Windows code page number.
std::string IconvNameOfCodePage(uint32_t codePage);

class CodePageConverter {
  public:
    CodePageConverter();
    ~CodePageConverter();
    CodePageConverter(const CodePageConverter&) = delete;
    CodePageConverter& operator=(const CodePageConverter&) = delete;

    // Decodes 8-bit text stored in the given code page. A code page iconv does not know is
    // replaced by Windows-1252.
    std::string ToUtf8(std::span<const uint8_t> bytes, uint32_t codePage);

    // Encodes UTF-8 text in the given code page; nothing when iconv does not know the page, the
    // text is not well-formed or one of its characters has no form there: no character is ever
    // replaced or dropped.
    std::optional<std::vector<uint8_t>> FromUtf8(std::string_view utf8, uint32_t codePage);

  private:
    struct Handle;
    using Handles = std::map<uint32_t, std::unique_ptr<Handle>>;
    Handles handles_;   // from each code page to UTF-8
    Handles encoders_;  // from UTF-8 to each code page
    Handle* HandleFor(uint32_t codePage);
    Handle* EncoderFor(uint32_t codePage);
};

}  // namespace pelmora
