#pragma once
// The two block encodings of PST data blocks: the byte permutation ("compressible") and the
// cyclic coding ("high"). Both work in place and cannot fail.
// MS-PST 5.1 Permutative Encoding and 5.2 Cyclic Encoding.
#include <array>
#include <cstdint>
#include <span>

namespace pelmora {

// The three 256-byte substitution tables of the PST format: R and I are inverse permutations,
// S is its own inverse.
extern const std::array<uint8_t, 256> mpbbR;
extern const std::array<uint8_t, 256> mpbbS;
extern const std::array<uint8_t, 256> mpbbI;

// Block encodings as the file header's bCryptMethod names them.
enum : uint8_t { CryptNone = 0, CryptPermute = 1, CryptCyclic = 2 };

// Decodes bytes in place with the given method; the key is the block id, of which only the
// low 32 bits take part. An unknown method leaves the bytes as they are.
void DecodePstBlock(std::span<uint8_t> bytes, uint8_t method, uint64_t key);

// Encodes bytes in place, the inverse of DecodePstBlock; used by the store library.
void EncodePstBlock(std::span<uint8_t> bytes, uint8_t method, uint64_t key);
// Encodes while copying into to, which holds at least from.size() bytes and does not overlap.
void EncodePstBlockCopy(std::span<const uint8_t> from, uint8_t* to, uint8_t method, uint64_t key);

// The cyclic decoding step alone; the cyclic coding is its own inverse.
void DecodePstBlockCyclic(std::span<uint8_t> bytes, uint32_t key);

}  // namespace pelmora
