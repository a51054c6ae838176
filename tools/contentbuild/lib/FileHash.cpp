/*
 * Computes MD5 digests through OpenSSL, for bytes in memory or for a file read in pieces, with a
 * small class that owns the digest context.
 */
#include "tools/contentbuild/lib/FileHash.h"

#include <openssl/evp.h>

#include <fstream>
#include <vector>

#include <fmt/format.h>

namespace contentbuild {

namespace {

class Md5 {
public:
    Md5() : m_ctx(EVP_MD_CTX_new()) { EVP_DigestInit_ex(m_ctx, EVP_md5(), nullptr); }
    ~Md5() { EVP_MD_CTX_free(m_ctx); }
    Md5(const Md5&) = delete;
    Md5& operator=(const Md5&) = delete;
    void Update(const void* p, size_t n) { EVP_DigestUpdate(m_ctx, p, n); }
    // Finishes the digest, so call it once, after the last Update.
    std::string Hex() {
        unsigned char d[EVP_MAX_MD_SIZE];
        unsigned int n = 0;
        EVP_DigestFinal_ex(m_ctx, d, &n);
        std::string s;
        for (unsigned int i = 0; i < n; ++i) s += fmt::format("{:02x}", d[i]);
        return s;
    }

private:
    EVP_MD_CTX* m_ctx;
};

}  // namespace

std::string FileHash::Md5Hex(std::span<const uint8_t> bytes) {
    Md5 md5;
    md5.Update(bytes.data(), bytes.size());
    return md5.Hex();
}

std::optional<std::string> FileHash::Md5HexOfFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    Md5 md5;
    std::vector<char> buf(1 << 16);
    while (in) {
        in.read(buf.data(), static_cast<std::streamsize>(buf.size()));
        // The last read usually comes up short and sets the fail bit, yet its bytes count: 70000
        // bytes arrive as 65536 and then 4464.
        if (in.gcount() > 0) md5.Update(buf.data(), static_cast<size_t>(in.gcount()));
    }
    if (in.bad()) return std::nullopt;
    return md5.Hex();
}

}  // namespace contentbuild
