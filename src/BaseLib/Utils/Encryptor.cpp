/*
 * Encrypts and decrypts byte ranges and streams with AES-CBC through OpenSSL's EVP interface. Both
 * directions share one path: Begin checks the key and vector and sets up a context, Update feeds
 * it data, and Final adds or removes the padding. Whole runs that path over memory and collects
 * the result, while Streamed runs it piece by piece and writes as it goes. The context carries the
 * cipher state between calls, so the pieces must be fed in order and Final must come once, at the
 * end.
 */
#include "BaseLib/Utils/Encryptor.h"

#include <algorithm>
#include <memory>
#include <string>

#include <fmt/format.h>
#include <openssl/err.h>
#include <openssl/evp.h>

#include "engine/Platform/Log.h"

namespace BaseLib {

namespace {

// Lets the unique_ptr free the context on each early return of the functions that hold one.
struct CtxFree {
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};
using Ctx = std::unique_ptr<EVP_CIPHER_CTX, CtxFree>;

// Takes the oldest error from OpenSSL's per-thread queue and clears the rest, so that a later
// failure does not report a leftover one. With an empty queue it falls back to a general text.
std::string OpenSslError() {
    unsigned long e = ERR_get_error();
    if (e == 0) return "cipher error";
    char buf[256];
    ERR_error_string_n(e, buf, sizeof buf);
    ERR_clear_error();
    return buf;
}

// Null for other sizes. Begin passes only what CreateAes accepted, so a 32-byte key arrives here
// as 256.
const EVP_CIPHER* CipherFor(int keyBits) {
    switch (keyBits) {
        case 128: return EVP_aes_128_cbc();
        case 192: return EVP_aes_192_cbc();
        case 256: return EVP_aes_256_cbc();
    }
    return nullptr;
}

// A cipher context set up for one direction, or null (logged).
Ctx Begin(const char* what, std::span<const uint8_t> key, std::span<const uint8_t> iv, bool encrypt) {
    // The sizes must be checked before the init call, which takes bare pointers without lengths
    // and would read past the end of a short key or vector.
    std::optional<Encryptor::Aes> aes = Encryptor::CreateAes(key, iv);
    if (!aes) return nullptr;
    Ctx ctx(EVP_CIPHER_CTX_new());
    if (!ctx || EVP_CipherInit_ex(ctx.get(), CipherFor(aes->keyBits), nullptr, aes->key.data(), aes->initVector.data(),
                                  encrypt ? 1 : 0) != 1) {
        engine::Log::Error(fmt::format("Encryptor.{}: {}", what, OpenSslError()));
        return nullptr;
    }
    // Padding lets the input have a length that is not a multiple of 16; both directions have to
    // agree on it.
    EVP_CIPHER_CTX_set_padding(ctx.get(), 1);
    return ctx;
}

// Appends the output for n more bytes to out. The cipher emits whole blocks and keeps the
// remainder in the context: encrypting 20 bytes into an empty buffer yields 16, and 4 wait for the
// next call. On failure out keeps its enlarged size, so callers discard it.
bool Update(const char* what, EVP_CIPHER_CTX* ctx, const uint8_t* in, size_t n, Encryptor::Bytes& out) {
    size_t at = out.size();
    // One call can also release a block held from the call before, so the room must exceed n; the
    // resize below trims it to what was written.
    out.resize(at + n + EVP_MAX_BLOCK_LENGTH);
    int written = 0;
    if (n > 0 && EVP_CipherUpdate(ctx, out.data() + at, &written, in, static_cast<int>(n)) != 1) {
        engine::Log::Error(fmt::format("Encryptor.{}: {}", what, OpenSslError()));
        return false;
    }
    out.resize(at + static_cast<size_t>(written));
    return true;
}

// Ends the message. Encrypting fills up the last block: after 20 bytes the 4 left over gain 12
// bytes of padding, 32 in total, and an input of exactly 16 bytes also grows to 32. Decrypting
// holds the last block back until here, where its padding is checked and removed.
bool Final(const char* what, EVP_CIPHER_CTX* ctx, Encryptor::Bytes& out) {
    size_t at = out.size();
    out.resize(at + EVP_MAX_BLOCK_LENGTH);
    int written = 0;
    if (EVP_CipherFinal_ex(ctx, out.data() + at, &written) != 1) {
        engine::Log::Error(fmt::format("Encryptor.{}: {} (wrong key, vector or data?)", what, OpenSslError()));
        return false;
    }
    out.resize(at + static_cast<size_t>(written));
    return true;
}

std::optional<Encryptor::Bytes> Whole(const char* what, std::span<const uint8_t> key, std::span<const uint8_t> iv,
                                      std::span<const uint8_t> bytes, bool encrypt) {
    Ctx ctx = Begin(what, key, iv, encrypt);
    if (!ctx) return std::nullopt;
    Encryptor::Bytes out;
    // Enough for the largest resize in Update and Final, so the buffer is not reallocated on the
    // way.
    out.reserve(bytes.size() + EVP_MAX_BLOCK_LENGTH);
    // EVP takes int lengths: feed large inputs in pieces.
    constexpr size_t kMaxPiece = size_t{1} << 30;
    // The context continues across pieces, so the result equals that of a single call. An input of
    // 2.5 GiB is fed as 1, 1 and 0.5 GiB.
    for (size_t at = 0; at < bytes.size(); at += kMaxPiece) {
        size_t n = std::min(kMaxPiece, bytes.size() - at);
        if (!Update(what, ctx.get(), bytes.data() + at, n, out)) return std::nullopt;
    }
    if (!Final(what, ctx.get(), out)) return std::nullopt;
    return out;
}

// Returns a view into the caller's bytes, not a copy.
std::optional<std::span<const uint8_t>> Range(const char* what, std::span<const uint8_t> bytes, size_t offset,
                                              size_t count) {
    // Written as a subtraction because offset + count could wrap around; the first test keeps the
    // subtraction from going below zero. Of 10 bytes, offset 4 accepts a count of 6 and refuses 7.
    if (offset > bytes.size() || count > bytes.size() - offset) {
        engine::Log::Error(fmt::format("Encryptor.{}: offset {} and count {} lie outside the {} input bytes", what,
                                       offset, count, bytes.size()));
        return std::nullopt;
    }
    return bytes.subspan(offset, count);
}

// Encrypting 10000 bytes reads 4096, 4096 and 1808, and returns 10016 with the padding. An empty
// input still encrypts to one 16-byte padding block, whereas the in-memory form answers nullopt.
int64_t Streamed(const char* what, std::span<const uint8_t> key, std::span<const uint8_t> iv, std::istream& input,
                 std::ostream& output, bool encrypt) {
    Ctx ctx = Begin(what, key, iv, encrypt);
    if (!ctx) return -1;
    int64_t total = 0;
    Encryptor::Bytes out;
    // Writes what has gathered and empties the buffer for reuse. total grows only after a
    // successful write.
    auto flush = [&]() {
        if (out.empty()) return true;
        output.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
        if (!output) {
            engine::Log::Error(fmt::format("Encryptor.{}: cannot write the output", what));
            return false;
        }
        total += static_cast<int64_t>(out.size());
        out.clear();
        return true;
    };
    char piece[Encryptor::kStreamPiece];
    for (;;) {
        input.read(piece, sizeof piece);
        std::streamsize n = input.gcount();
        // A short last read sets the fail and end flags as a matter of course, so only bad()
        // counts as an error here.
        if (input.bad()) {
            engine::Log::Error(fmt::format("Encryptor.{}: cannot read the input", what));
            return -1;
        }
        if (n > 0) {
            if (!Update(what, ctx.get(), reinterpret_cast<const uint8_t*>(piece), static_cast<size_t>(n), out))
                return -1;
            if (!flush()) return -1;
        }
        // Tested after the piece is processed, since the read that reaches the end may still have
        // delivered bytes.
        if (!input) break;
    }
    // The order keeps the output of a failed Final from being written.
    if (!Final(what, ctx.get(), out) || !flush()) return -1;
    return total;
}

}  // namespace

std::optional<Encryptor::Aes> Encryptor::CreateAes(std::span<const uint8_t> key, std::span<const uint8_t> initVector) {
    if (key.size() != 16 && key.size() != 24 && key.size() != 32) {
        engine::Log::Error(fmt::format("Encryptor: an AES key has 16, 24 or 32 bytes, not {}", key.size()));
        return std::nullopt;
    }
    if (initVector.size() != 16) {
        engine::Log::Error(fmt::format("Encryptor: an AES initialisation vector has 16 bytes, not {}", initVector.size()));
        return std::nullopt;
    }
    Aes aes;
    aes.key.assign(key.begin(), key.end());
    aes.initVector.assign(initVector.begin(), initVector.end());
    // 16, 24 and 32 bytes become 128, 192 and 256, the values CipherFor knows.
    aes.keyBits = static_cast<int>(key.size() * 8);
    return aes;
}

std::optional<Encryptor::Bytes> Encryptor::Encrypt(std::span<const uint8_t> key, std::span<const uint8_t> initVector,
                                                   std::span<const uint8_t> bytes) {
    // Refused without a log entry, unlike a wrong key size.
    if (bytes.empty()) return std::nullopt;
    return Whole("Encrypt", key, initVector, bytes, true);
}

std::optional<Encryptor::Bytes> Encryptor::Decrypt(std::span<const uint8_t> key, std::span<const uint8_t> initVector,
                                                   std::span<const uint8_t> bytes) {
    if (bytes.empty()) return std::nullopt;
    return Whole("Decrypt", key, initVector, bytes, false);
}

std::optional<Encryptor::Bytes> Encryptor::Encrypt(std::span<const uint8_t> key, std::span<const uint8_t> initVector,
                                                   std::span<const uint8_t> bytes, size_t offset, size_t count) {
    // Tested before the range, so a count of 0 is answered quietly even when the offset lies
    // outside the input.
    if (count == 0) return std::nullopt;
    std::optional<std::span<const uint8_t>> part = Range("Encrypt", bytes, offset, count);
    if (!part) return std::nullopt;
    return Whole("Encrypt", key, initVector, *part, true);
}

std::optional<Encryptor::Bytes> Encryptor::Decrypt(std::span<const uint8_t> key, std::span<const uint8_t> initVector,
                                                   std::span<const uint8_t> bytes, size_t offset, size_t count) {
    if (count == 0) return std::nullopt;
    std::optional<std::span<const uint8_t>> part = Range("Decrypt", bytes, offset, count);
    if (!part) return std::nullopt;
    return Whole("Decrypt", key, initVector, *part, false);
}

int64_t Encryptor::Encrypt(std::span<const uint8_t> key, std::span<const uint8_t> initVector, std::istream& input,
                           std::ostream& output) {
    // Reading starts at the stream's current position, not at its beginning.
    return Streamed("Encrypt", key, initVector, input, output, true);
}

int64_t Encryptor::Decrypt(std::span<const uint8_t> key, std::span<const uint8_t> initVector, std::istream& input,
                           std::ostream& output) {
    return Streamed("Decrypt", key, initVector, input, output, false);
}

}  // namespace BaseLib
