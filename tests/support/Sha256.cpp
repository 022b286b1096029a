/*
 * Computes lower-case hex SHA-256 digests through OpenSSL's EVP interface. The input can be a byte
 * span, a file read in 64 KiB chunks, or a sized source read 1 MiB at a time through a callback. A
 * small Digest class owns one context, feeds it through Update and finalises it in Hex.
 */
#include "support/Sha256.h"

#include <openssl/evp.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <vector>

namespace pelmora::test {

namespace {
class Digest {
  public:
    // The deleter frees the EVP context when the Digest goes out of scope.
    Digest() : ctx_(EVP_MD_CTX_new(), EVP_MD_CTX_free) {
        EVP_DigestInit_ex(ctx_.get(), EVP_sha256(), nullptr);
    }
    void Update(const void* data, size_t size) { EVP_DigestUpdate(ctx_.get(), data, size); }
    // Finalises the context, so each Digest yields one result. Each byte becomes two digits, high
    // nibble first: 0x3f gives "3f", and 32 bytes give 64 characters.
    std::string Hex() {
        unsigned char out[EVP_MAX_MD_SIZE];
        unsigned int length = 0;
        EVP_DigestFinal_ex(ctx_.get(), out, &length);
        static const char* digits = "0123456789abcdef";
        std::string text;
        for (unsigned i = 0; i < length; ++i) {
            text += digits[out[i] >> 4];
            text += digits[out[i] & 15];
        }
        return text;
    }

  private:
    std::unique_ptr<EVP_MD_CTX, void (*)(EVP_MD_CTX*)> ctx_;
};
}  // namespace

std::string Sha256Hex(std::span<const uint8_t> bytes) {
    Digest digest;
    digest.Update(bytes.data(), bytes.size());
    return digest.Hex();
}

std::string Sha256OfFile(const std::filesystem::path& path) {
    Digest digest;
    std::ifstream in(path, std::ios::binary);
    std::vector<char> chunk(1 << 16);
    // A short last read fails the stream but leaves gcount above zero, so the tail is still
    // hashed; the next pass reads nothing and the loop ends.
    while (in.read(chunk.data(), chunk.size()) || in.gcount() > 0)
        digest.Update(chunk.data(), in.gcount());
    return digest.Hex();
}

std::string Sha256OfPieces(uint64_t size,
                           const std::function<bool(uint64_t, std::span<uint8_t>)>& read) {
    Digest digest;
    std::vector<uint8_t> piece(1 << 20);
    // Each piece is the buffer's 1 MiB or what remains, whichever is smaller: 2.5 MiB is read as
    // 1, 1 and 0.5 MiB at offsets 0, 1 MiB and 2 MiB. A size of zero hashes no bytes.
    for (uint64_t at = 0; at < size;) {
        const std::span<uint8_t> next(piece.data(),
                                      size_t(std::min<uint64_t>(piece.size(), size - at)));
        // A failed read discards the partial digest, and the empty string signals the failure.
        if (!read(at, next)) return {};
        digest.Update(next.data(), next.size());
        at += next.size();
    }
    return digest.Hex();
}

}  // namespace pelmora::test
