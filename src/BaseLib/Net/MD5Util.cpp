/*
 * Hashes a text or a file through OpenSSL's digest context. Both entry points take a context from
 * NewMd5, feed it bytes and let Finish turn the result into hexadecimal; the owning pointer frees
 * the context on every return path.
 */
#include "BaseLib/Net/MD5Util.h"
#include "BaseLib/Utils/Logger.h"

#include <openssl/evp.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "engine/Platform/Log.h"

namespace BaseLib {

namespace {

void LogError(std::string_view text) { Logger::LogError(text); }

struct CtxDeleter {
    void operator()(EVP_MD_CTX* c) const { EVP_MD_CTX_free(c); }
};
using Ctx = std::unique_ptr<EVP_MD_CTX, CtxDeleter>;

Ctx NewMd5() {
    Ctx ctx(EVP_MD_CTX_new());
    // A failed set-up also yields null, so callers have one condition to test.
    if (ctx && EVP_DigestInit_ex(ctx.get(), EVP_md5(), nullptr) != 1) ctx.reset();
    return ctx;
}

std::string Finish(EVP_MD_CTX* ctx) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    if (EVP_DigestFinal_ex(ctx, digest, &n) != 1) return {};
    static const char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(n * 2);
    for (unsigned int i = 0; i < n; ++i) {
        // High half first, which keeps leading zeros: byte 0x0A becomes "0a", and 16 bytes give 32
        // characters.
        out += kHex[digest[i] >> 4];
        out += kHex[digest[i] & 0x0F];
    }
    return out;
}

}  // namespace

std::string MD5Util::MD5(std::string_view text) {
    Ctx ctx = NewMd5();
    if (!ctx || EVP_DigestUpdate(ctx.get(), text.data(), text.size()) != 1) {
        LogError("MD5Util.MD5() => digest not available");
        return {};
    }
    return Finish(ctx.get());
}

std::optional<std::string> MD5Util::MD5File(const std::string& path) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file) {
        LogError(std::string("md5file() fail, error:") + std::strerror(errno));
        return std::nullopt;
    }
    Ctx ctx = NewMd5();
    if (!ctx) {
        LogError("md5file() fail, error:digest not available");
        return std::nullopt;
    }
    char buffer[64 * 1024];
    for (;;) {
        size_t n = std::fread(buffer, 1, sizeof buffer, file.get());
        if (n > 0) EVP_DigestUpdate(ctx.get(), buffer, n);
        // A short read means end of file or an error, and only ferror tells which. A file of
        // exactly 65536 bytes fills the first read and ends on a second one of 0 bytes.
        if (n < sizeof buffer) {
            if (std::ferror(file.get())) {
                LogError(std::string("md5file() fail, error:") + std::strerror(errno));
                return std::nullopt;
            }
            break;
        }
    }
    std::string hex = Finish(ctx.get());
    // An empty file still has a 32-character digest, so empty text here can only mean that Finish
    // failed.
    if (hex.empty()) return std::nullopt;
    return hex;
}

}  // namespace BaseLib
