#include "format/PstCrc.h"

#include <zlib.h>

#include <algorithm>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace pelmora {
namespace {

// The plain register update through zlib's table code. zlib inverts the register before and
// after, so the register goes in and comes out inverted.
uint32_t UpdateByTable(uint32_t reg, const uint8_t* data, std::size_t size) {
    uLong crc = ~reg & 0xFFFFFFFFul;
    while (size > 0) {
        const auto piece = static_cast<uInt>(std::min<std::size_t>(size, 1u << 30));
        crc = crc32(crc, data, piece);
        data += piece;
        size -= piece;
    }
    return static_cast<uint32_t>(~crc);
}

#if defined(__x86_64__)

// Blocks are checked as the whole file is scanned and written, so the CRC runs over nearly
// every byte of a PST. Carry-less multiplication folds 64 bytes per step instead of the
// table's one to eight: four 128-bit lanes are each carried 512 bits forward and added to the
// next 64 bytes, then folded into one lane. The lane is congruent to all the bytes before it
// modulo the polynomial, so the table code finishes with its 16 bytes and the tail.
// The constants are x^(512±32) and x^(128±32) modulo the polynomial, bit-reflected.
constexpr long long kFold512Low = 0x154442BD4;
constexpr long long kFold512High = 0x1C6E41596;
constexpr long long kFold128Low = 0x1751997D0;
constexpr long long kFold128High = 0x0CCAA009E;
constexpr std::size_t kStride = 64;
constexpr std::size_t kLane = 16;

__attribute__((target("pclmul,sse2"))) inline __m128i Fold(__m128i lane, __m128i constants,
                                                           __m128i next) {
    const __m128i low = _mm_clmulepi64_si128(lane, constants, 0x00);
    const __m128i high = _mm_clmulepi64_si128(lane, constants, 0x11);
    return _mm_xor_si128(_mm_xor_si128(low, high), next);
}

__attribute__((target("pclmul,sse2"))) inline __m128i Load(const uint8_t* at) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
}

// Needs at least kStride bytes.
__attribute__((target("pclmul,sse2"))) uint32_t UpdateByFolding(uint32_t reg, const uint8_t* data,
                                                                std::size_t size) {
    const __m128i by512 = _mm_set_epi64x(kFold512High, kFold512Low);
    const __m128i by128 = _mm_set_epi64x(kFold128High, kFold128Low);
    // The register enters as if added to the first four bytes.
    __m128i x0 = _mm_xor_si128(Load(data), _mm_cvtsi32_si128(static_cast<int>(reg)));
    __m128i x1 = Load(data + kLane);
    __m128i x2 = Load(data + 2 * kLane);
    __m128i x3 = Load(data + 3 * kLane);
    data += kStride;
    size -= kStride;
    for (; size >= kStride; data += kStride, size -= kStride) {
        x0 = Fold(x0, by512, Load(data));
        x1 = Fold(x1, by512, Load(data + kLane));
        x2 = Fold(x2, by512, Load(data + 2 * kLane));
        x3 = Fold(x3, by512, Load(data + 3 * kLane));
    }
    __m128i lane = Fold(Fold(Fold(x0, by128, x1), by128, x2), by128, x3);
    for (; size >= kLane; data += kLane, size -= kLane) lane = Fold(lane, by128, Load(data));
    alignas(16) uint8_t bytes[kLane];
    _mm_store_si128(reinterpret_cast<__m128i*>(bytes), lane);
    return UpdateByTable(UpdateByTable(0, bytes, kLane), data, size);
}

bool CanFold() {
    static const bool supported = __builtin_cpu_supports("pclmul") != 0;
    return supported;
}

#endif

}  // namespace

uint32_t ComputePstCrc(std::span<const uint8_t> bytes) {
#if defined(__x86_64__)
    if (bytes.size() >= kStride && CanFold()) return UpdateByFolding(0, bytes.data(), bytes.size());
#endif
    return UpdateByTable(0, bytes.data(), bytes.size());
}

}  // namespace pelmora
