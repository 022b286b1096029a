#include "platform/CodePage.h"

#include <iconv.h>

#include <array>
#include <bit>
#include <cerrno>
#include <cstdlib>
#include <cstring>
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

// The ASCII fast path reads eight bytes as one word: its first byte must be the lowest.
static_assert(std::endian::native == std::endian::little);
constexpr uint64_t kHighBits = 0x8080808080808080ull;

// Four bytes as the low bytes of four 16-bit units.
constexpr uint64_t WidenFour(uint32_t bytes) {
    uint64_t x = bytes;
    x = (x | x << 16) & 0x0000FFFF0000FFFFull;
    return (x | x << 8) & 0x00FF00FF00FF00FFull;
}

// Of four 16-bit units, the bits that are set in none that is ASCII.
constexpr uint64_t kNotAsciiUnits = 0xFF80FF80FF80FF80ull;

// The low bytes of four 16-bit units, as four bytes (the inverse of WidenFour).
constexpr uint32_t NarrowFour(uint64_t units) {
    units &= 0x00FF00FF00FF00FFull;
    units = (units | units >> 8) & 0x0000FFFF0000FFFFull;
    return static_cast<uint32_t>(units | units >> 16);
}

// What may follow a lead byte in well-formed UTF-8: the number of continuation bytes and the
// range of the first of them, which rules out overlong forms, surrogates and code points past
// U+10FFFF. No continuations: the byte starts no sequence.
struct SequenceRule {
    uint8_t Continuations = 0;
    uint8_t SecondLow = 0x80;
    uint8_t SecondHigh = 0xBF;
};

constexpr SequenceRule RuleOfLead(uint8_t lead) {
    if (lead >= 0xC2 && lead <= 0xDF) return {1};
    if (lead == 0xE0) return {2, 0xA0};
    if (lead == 0xED) return {2, 0x80, 0x9F};
    if (lead >= 0xE1 && lead <= 0xEF) return {2};
    if (lead == 0xF0) return {3, 0x90};
    if (lead == 0xF4) return {3, 0x80, 0x8F};
    if (lead >= 0xF1 && lead <= 0xF3) return {3};
    return {};
}

// The rules of the bytes 0x80 to 0xFF, looked up rather than worked out for every sequence.
constexpr std::array<SequenceRule, 128> kRulesOfHighBytes = [] {
    std::array<SequenceRule, 128> rules{};
    for (size_t i = 0; i < rules.size(); ++i) rules[i] = RuleOfLead(static_cast<uint8_t>(0x80 + i));
    return rules;
}();

// The code pages of locales, by language ("ja") or by language and territory ("zh_TW"); the
// code page a Windows system of that language uses for 8-bit texts.
struct LocaleCodePage {
    std::string_view Locale;
    uint32_t CodePage;
};
constexpr LocaleCodePage kLocaleCodePages[] = {
    {"ja", 932},  {"zh_CN", 936}, {"zh_SG", 936}, {"zh_TW", 950}, {"zh_HK", 950}, {"ko", 949},
    {"th", 874},  {"cs", 1250},   {"pl", 1250},   {"hu", 1250},   {"sk", 1250},   {"sl", 1250},
    {"hr", 1250}, {"ro", 1250},   {"sq", 1250},   {"ru", 1251},   {"uk", 1251},   {"bg", 1251},
    {"be", 1251}, {"sr", 1251},   {"mk", 1251},   {"el", 1253},   {"tr", 1254},   {"az", 1254},
    {"he", 1255}, {"ar", 1256},   {"fa", 1256},   {"ur", 1256},   {"et", 1257},   {"lv", 1257},
    {"lt", 1257}, {"vi", 1258},
};

std::optional<uint32_t> CodePageOfLocaleName(std::string_view name) {
    for (const LocaleCodePage& entry : kLocaleCodePages) {
        if (entry.Locale == name) return entry.CodePage;
    }
    return std::nullopt;
}

// UTF-16 and UTF-32 hold no 8-bit texts, whatever iconv makes of them.
bool IsEightBitCodePage(uint32_t codePage) {
    if (codePage == 1200 || codePage == 1201 || codePage == 12000 || codePage == 12001)
        return false;
    const iconv_t cd = iconv_open("UTF-8", IconvNameOfCodePage(codePage).c_str());
    if (cd == reinterpret_cast<iconv_t>(-1)) return false;
    iconv_close(cd);
    return true;
}

}  // namespace

uint32_t CodePageOfLocale(std::string_view locale) {
    // language[_territory][.codeset][@modifier]
    const std::string_view name = locale.substr(0, locale.find_first_of(".@"));
    if (const auto page = CodePageOfLocaleName(name)) return *page;
    if (const auto page = CodePageOfLocaleName(name.substr(0, name.find('_')))) return *page;
    return kDefaultLegacyCodePage;
}

uint32_t SystemCodePage(uint32_t configured) {
    if (configured != 0 && IsEightBitCodePage(configured)) return configured;
    for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0') return CodePageOfLocale(value);
    }
    return kDefaultLegacyCodePage;
}

std::string Utf16LeToUtf8(std::span<const uint8_t> bytes) {
    std::string out;
    out.reserve(bytes.size());
    const size_t units = bytes.size() / 2;
    for (size_t i = 0; i < units; ++i) {
        // Mail texts are mostly ASCII: a run of such units is narrowed in one step, four units
        // at a time, rather than appended unit by unit.
        size_t run = i;
        while (units - run >= 4) {
            uint64_t four;
            std::memcpy(&four, bytes.data() + 2 * run, 8);
            if ((four & kNotAsciiUnits) != 0) break;
            run += 4;
        }
        while (run < units && bytes[2 * run + 1] == 0 && bytes[2 * run] < 0x80) ++run;
        if (run != i) {
            const size_t start = out.size();
            out.resize(start + (run - i));
            char* to = out.data() + start;
            for (; i + 4 <= run; i += 4, to += 4) {
                uint64_t four;
                std::memcpy(&four, bytes.data() + 2 * i, 8);
                const uint32_t narrow = NarrowFour(four);
                std::memcpy(to, &narrow, 4);
            }
            for (; i < run; ++i) *to++ = char(bytes[2 * i]);
            if (i == units) break;
        }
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
    const auto* in = reinterpret_cast<const uint8_t*>(utf8.data());
    const size_t size = utf8.size();
    // No sequence gives more than two bytes of UTF-16 per byte of UTF-8: a four-byte sequence
    // gives a surrogate pair, and every U+FFFD stands for at least one byte.
    std::vector<uint8_t> out(size * 2);
    uint8_t* to = out.data();
    auto unit = [&to](uint32_t u) {
        to[0] = static_cast<uint8_t>(u);
        to[1] = static_cast<uint8_t>(u >> 8);
        to += 2;
    };
    size_t i = 0;
    while (i < size) {
        if (in[i] < 0x80) {
            // Mail texts are mostly ASCII: widen eight such bytes at a time, and a word's ASCII
            // bytes before its first other byte one at a time.
            if (size - i < 8) {
                unit(in[i++]);
                continue;
            }
            uint64_t word;
            std::memcpy(&word, in + i, 8);
            const uint64_t high = word & kHighBits;
            if (high == 0) {
                const uint64_t wide[2] = {WidenFour(static_cast<uint32_t>(word)),
                                          WidenFour(static_cast<uint32_t>(word >> 32))};
                std::memcpy(to, wide, 16);
                to += 16;
                i += 8;
            } else {
                for (int k = std::countr_zero(high) / 8; k > 0; --k) unit(in[i++]);
            }
            continue;
        }
        const uint8_t lead = in[i];
        const SequenceRule rule = kRulesOfHighBytes[lead - 0x80];
        auto secondFits = [&] {
            return in[i + 1] >= rule.SecondLow && in[i + 1] <= rule.SecondHigh;
        };
        auto follows = [&](size_t k) { return (in[i + k] & 0xC0) == 0x80; };
        auto bits = [&](size_t k) { return uint32_t(in[i + k] & 0x3F); };
        const size_t left = size - i;
        // Whole well-formed sequences, the usual case, by their length.
        if (rule.Continuations == 1 && left >= 2 && secondFits()) {
            unit((lead & 0x1F) << 6 | bits(1));
            i += 2;
            continue;
        }
        if (rule.Continuations == 2 && left >= 3 && secondFits() && follows(2)) {
            unit((lead & 0x0F) << 12 | bits(1) << 6 | bits(2));
            i += 3;
            continue;
        }
        if (rule.Continuations == 3 && left >= 4 && secondFits() && follows(2) && follows(3)) {
            const uint32_t cp = (lead & 0x07) << 18 | bits(1) << 12 | bits(2) << 6 | bits(3);
            unit(0xD800 + ((cp - 0x10000) >> 10));
            unit(0xDC00 + ((cp - 0x10000) & 0x3FF));
            i += 4;
            continue;
        }
        // Anything else is malformed: one U+FFFD for the longest start of a well-formed
        // sequence found here (a byte that starts none, the lead alone, or the lead and the
        // continuations before the text ends or a byte that cannot continue it).
        size_t length = 1;
        if (rule.Continuations > 0 && left > 1 && secondFits()) {
            length = 2;
            while (length < left && length <= rule.Continuations && follows(length)) ++length;
        }
        unit(kReplacement);
        i += length;
    }
    out.resize(static_cast<size_t>(to - out.data()));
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

namespace {

// The cached converter between a code page and UTF-8, opened on first use. A file full of
// made-up numbers can neither grow the cache nor make every text open a converter: past the
// cap, pages not yet seen get none.
template <typename Handle>
Handle* CachedHandle(std::map<uint32_t, std::unique_ptr<Handle>>& handles, uint32_t codePage,
                     bool toUtf8) {
    auto found = handles.find(codePage);
    if (found != handles.end()) return found->second.get();
    if (handles.size() >= kMaxCachedPages) return nullptr;
    auto handle = std::make_unique<Handle>();
    const std::string name = IconvNameOfCodePage(codePage);
    handle->Cd = toUtf8 ? iconv_open("UTF-8", name.c_str()) : iconv_open(name.c_str(), "UTF-8");
    if (handle->Cd == reinterpret_cast<iconv_t>(-1)) handle.reset();  // remembered as unknown
    return handles.emplace(codePage, std::move(handle)).first->second.get();
}

}  // namespace

CodePageConverter::Handle* CodePageConverter::HandleFor(uint32_t codePage) {
    return CachedHandle(handles_, codePage, true);
}

CodePageConverter::Handle* CodePageConverter::EncoderFor(uint32_t codePage) {
    return CachedHandle(encoders_, codePage, false);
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

std::optional<std::vector<uint8_t>> CodePageConverter::FromUtf8(std::string_view utf8,
                                                                uint32_t codePage) {
    Handle* handle = EncoderFor(codePage);
    if (!handle) return std::nullopt;
    iconv(handle->Cd, nullptr, nullptr, nullptr, nullptr);
    // No code page takes more than four bytes for a character that UTF-8 writes in one; the
    // shift sequences of the stateful pages fit in the slack.
    std::vector<uint8_t> out(utf8.size() * 4 + 16);
    char* in = const_cast<char*>(utf8.data());
    size_t inLeft = utf8.size();
    char* to = reinterpret_cast<char*>(out.data());
    size_t outLeft = out.size();
    if (iconv(handle->Cd, &in, &inLeft, &to, &outLeft) == static_cast<size_t>(-1) ||
        iconv(handle->Cd, nullptr, nullptr, &to, &outLeft) == static_cast<size_t>(-1))
        return std::nullopt;
    out.resize(out.size() - outLeft);
    return out;
}

}  // namespace pelmora
