// A self-signed certificate for 127.0.0.1, made at run time with OpenSSL, for TLS tests.
#pragma once

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <string>

namespace testsupport {

// The constructor generates a P-256 key, fills in a certificate for it and signs it with that same
// key; Ok() tells whether this succeeded. The object owns both, so the pointers it hands out are
// valid only during its lifetime.
class TestCertificate {
public:
    TestCertificate() {
        m_key = EVP_EC_gen("P-256");
        m_cert = X509_new();
        // Leaves m_ok false; the destructor's free calls accept null.
        if (!m_key || !m_cert) return;
        // The field counts from zero: 2 means X.509 v3, which extensions need.
        X509_set_version(m_cert, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(m_cert), 1);
        // Valid from an hour ago, so a slightly slow clock still accepts it.
        X509_gmtime_adj(X509_getm_notBefore(m_cert), -3600);
        X509_gmtime_adj(X509_getm_notAfter(m_cert), 24 * 3600);
        X509_set_pubkey(m_cert, m_key);
        X509_NAME* name = X509_get_subject_name(m_cert);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
        X509_set_issuer_name(m_cert, name);
        X509V3_CTX ctx;
        X509V3_set_ctx_nodb(&ctx);
        X509V3_set_ctx(&ctx, m_cert, m_cert, nullptr, nullptr, 0);
        // Clients connecting by IP address match this entry.
        AddExtension(ctx, NID_subject_alt_name, "IP:127.0.0.1");
        AddExtension(ctx, NID_basic_constraints, "critical,CA:TRUE");
        // Hashes the public key, so the key must be set before.
        AddExtension(ctx, NID_subject_key_identifier, "hash");
        // Signing comes last because the signature covers every field above.
        m_ok = X509_sign(m_cert, m_key, EVP_sha256()) > 0;
    }
    ~TestCertificate() {
        X509_free(m_cert);
        EVP_PKEY_free(m_key);
    }
    TestCertificate(const TestCertificate&) = delete;
    TestCertificate& operator=(const TestCertificate&) = delete;

    bool Ok() const { return m_ok; }
    X509* Certificate() const { return m_cert; }
    EVP_PKEY* Key() const { return m_key; }
    // Writes the certificate as PEM (to trust it as a CA bundle).
    bool WritePem(const std::string& path) const {
        std::FILE* f = std::fopen(path.c_str(), "wb");
        if (!f) return false;
        bool ok = PEM_write_X509(f, m_cert) == 1;
        // Closes the file even after a failed write, and counts a failed final flush as failure.
        return std::fclose(f) == 0 && ok;
    }

private:
    void AddExtension(X509V3_CTX& ctx, int nid, const char* value) {
        X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
        if (ext) {
            X509_add_ext(m_cert, ext, -1);
            // X509_add_ext stored its own copy.
            X509_EXTENSION_free(ext);
        }
    }

    EVP_PKEY* m_key = nullptr;
    X509* m_cert = nullptr;
    bool m_ok = false;
};

}  // namespace testsupport
