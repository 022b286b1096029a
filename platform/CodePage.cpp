#include "platform/CodePage.h"

#include <iconv.h>

#include <cerrno>
#include <vector>

namespace pelmora {

namespace {

void AppendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

constexpr uint32_t kReplacement = 0xFFFD;
constexpr size_t kMaxCachedPages = 64;

}  // namespace

std::string Utf16LeToUtf8(std::span<const uint8_t> bytes) {
    std::string out;
    out.reserve(bytes.size());
    size_t units = bytes.size() / 2;
    for (size_t i = 0; i < units; ++i) {
        uint32_t unit = bytes[2 * i] | (bytes[2 * i + 1] << 8);
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < units) {
            uint32_t low = bytes[2 * i + 2] | (bytes[2 * i + 3] << 8);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
                ++i;
                continue;
            }
        }
        AppendUtf8(out, (unit >= 0xD800 && unit <= 0xDFFF) ? kReplacement : unit);
    }
    return out;
}

std::vector<uint8_t> Utf8ToUtf16Le(std::string_view utf8) {
    std::vector<uint8_t> out;
    out.reserve(utf8.size() * 2);
    auto unit = [&](uint32_t u) {
        out.push_back(static_cast<uint8_t>(u));
        out.push_back(static_cast<uint8_t>(u >> 8));
    };
    for (size_t i = 0; i < utf8.size();) {
        const uint8_t lead = static_cast<uint8_t>(utf8[i]);
        const size_t length = lead < 0x80    ? 1
                              : lead >= 0xF0 ? 4
                              : lead >= 0xE0 ? 3
                              : lead >= 0xC0 ? 2
                                             : 0;
        uint32_t cp = length == 1   ? lead
                      : length == 2 ? lead & 0x1F
                      : length == 3 ? lead & 0x0F
                                    : lead & 0x07;
        bool valid = length != 0 && i + length <= utf8.size();
        for (size_t k = 1; valid && k < length; ++k) {
            const uint8_t next = static_cast<uint8_t>(utf8[i + k]);
            valid = (next & 0xC0) == 0x80;
            cp = (cp << 6) | (next & 0x3F);
        }
        if (!valid || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            unit(kReplacement);
            ++i;
            continue;
        }
        if (cp >= 0x10000) {
            unit(0xD800 + ((cp - 0x10000) >> 10));
            unit(0xDC00 + ((cp - 0x10000) & 0x3FF));
        } else {
            unit(cp);
        }
        i += length;
    }
    return out;
}

std::string IconvNameOfCodePage(uint32_t codePage) {
    switch (codePage) {
        case 65001:
            return "UTF-8";
        case 1200:
            return "UTF-16LE";
        case 1201:
            return "UTF-16BE";
        case 20127:
            return "ASCII";
        case 20866:
            return "KOI8-R";
        case 65000:
            return "UTF-7";
        case 50225:
            return "ISO-2022-KR";
        case 21866:
            return "KOI8-U";
        case 50220:
        case 50221:
        case 50222:
            return "ISO-2022-JP";
        case 51932:
            return "EUC-JP";
        case 51936:
            return "EUC-CN";
        case 51949:
            return "EUC-KR";
        case 52936:
            return "HZ";
        case 54936:
            return "GB18030";
        case 10000:
            return "MACINTOSH";
        default:
            break;
    }
    if (codePage >= 28591 && codePage <= 28606)
        return "ISO-8859-" + std::to_string(codePage - 28590);
    return "CP" + std::to_string(codePage);
}

struct CodePageConverter::Handle {
    iconv_t Cd = reinterpret_cast<iconv_t>(-1);
    ~Handle() {
        if (Cd != reinterpret_cast<iconv_t>(-1)) iconv_close(Cd);
    }
};

CodePageConverter::CodePageConverter() { HandleFor(kDefaultLegacyCodePage); }
CodePageConverter::~CodePageConverter() = default;

CodePageConverter::Handle* CodePageConverter::HandleFor(uint32_t codePage) {
    auto found = handles_.find(codePage);
    if (found != handles_.end()) return found->second.get();
    // A file full of made-up numbers can neither grow the cache nor make every text open a
    // converter: past the cap, pages not yet seen are read as the fallback page.
    if (handles_.size() >= kMaxCachedPages) return nullptr;
    auto handle = std::make_unique<Handle>();
    handle->Cd = iconv_open("UTF-8", IconvNameOfCodePage(codePage).c_str());
    if (handle->Cd == reinterpret_cast<iconv_t>(-1)) handle.reset();  // remembered as unknown
    return handles_.emplace(codePage, std::move(handle)).first->second.get();
}

std::string CodePageConverter::ToUtf8(std::span<const uint8_t> bytes, uint32_t codePage) {
    Handle* handle = HandleFor(codePage);
    if (!handle) handle = HandleFor(kDefaultLegacyCodePage);
    std::string out;
    if (!handle) {
        for (uint8_t b : bytes) AppendUtf8(out, b < 0x80 ? b : kReplacement);
        return out;
    }
    iconv(handle->Cd, nullptr, nullptr, nullptr, nullptr);
    std::vector<char> chunk(bytes.size() * 4 + 16);
    char* in = const_cast<char*>(reinterpret_cast<const char*>(bytes.data()));
    size_t inLeft = bytes.size();
    while (inLeft > 0) {
        char* outPtr = chunk.data();
        size_t outLeft = chunk.size();
        size_t result = iconv(handle->Cd, &in, &inLeft, &outPtr, &outLeft);
        out.append(chunk.data(), outPtr - chunk.data());
        if (result != static_cast<size_t>(-1)) break;
        if (errno == E2BIG) continue;
        // An invalid or truncated sequence: replace one byte and go on after it.
        AppendUtf8(out, kReplacement);
        ++in;
        --inLeft;
        iconv(handle->Cd, nullptr, nullptr, nullptr, nullptr);
    }
    char* outPtr = chunk.data();
    size_t outLeft = chunk.size();
    iconv(handle->Cd, nullptr, nullptr, &outPtr, &outLeft);
    out.append(chunk.data(), outPtr - chunk.data());
    return out;
}

}  // namespace pelmora
