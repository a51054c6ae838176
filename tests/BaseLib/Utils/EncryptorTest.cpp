#include "BaseLib/Utils/Encryptor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>

#include "support/TestFiles.h"

namespace {

using BaseLib::Encryptor;
using Bytes = Encryptor::Bytes;
using engine::LogType;

Bytes Hex(std::string_view h) {
    Bytes b;
    for (size_t i = 0; i + 1 < h.size(); i += 2) b.push_back(static_cast<uint8_t>(std::stoi(std::string(h.substr(i, 2)), nullptr, 16)));
    return b;
}

Bytes Pattern(size_t n) {
    Bytes b(n);
    for (size_t i = 0; i < n; ++i) b[i] = static_cast<uint8_t>(i * 7 + 3);
    return b;
}

const Bytes kIv = Hex("000102030405060708090a0b0c0d0e0f");
const Bytes kKey128 = Hex("2b7e151628aed2a6abf7158809cf4f3c");
const Bytes kKey192 = Hex("8e73b0f7da0e6452c810f32b809079e562f8ead2522c6b7b");
const Bytes kKey256 = Hex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");

TEST(EncryptorTest, KnownAnswersForEachKeySize) {
    // First block from the published CBC example vectors; the second is the PKCS#7 padding block.
    const Bytes plain = Hex("6bc1bee22e409f96e93d7e117393172a");
    const std::pair<const Bytes*, const char*> cases[] = {
        {&kKey128, "7649abac8119b246cee98e9b12e9197d8964e0b149c10b7b682e6e39aaeb731c"},
        {&kKey192, "4f021db243bc633d7178183a9fa071e8a647f1643b94812a175a13c8fa2014b2"},
        {&kKey256, "f58c4c04d6e5f1ba779eabfb5f7bfbd6485a5c81519cf378fa36d42b8547edc0"},
    };
    for (auto& [key, cipher] : cases) {
        EXPECT_EQ(Encryptor::Encrypt(*key, kIv, plain), Hex(cipher)) << key->size();
        EXPECT_EQ(Encryptor::Decrypt(*key, kIv, Hex(cipher)), plain) << key->size();
        auto aes = Encryptor::CreateAes(*key, kIv);
        ASSERT_TRUE(aes.has_value());
        EXPECT_EQ(aes->keyBits, static_cast<int>(key->size() * 8));
    }
}

TEST(EncryptorTest, RoundTripsOfManySizes) {
    for (const Bytes* key : {&kKey128, &kKey192, &kKey256}) {
        for (size_t n : {1u, 15u, 16u, 17u, 4096u, 10000u}) {
            Bytes plain = Pattern(n);
            auto cipher = Encryptor::Encrypt(*key, kIv, plain);
            ASSERT_TRUE(cipher.has_value());
            EXPECT_EQ(cipher->size(), (n / 16 + 1) * 16);
            EXPECT_EQ(Encryptor::Decrypt(*key, kIv, *cipher), plain) << n;
        }
    }
}

TEST(EncryptorTest, EmptyInputAndRanges) {
    const Bytes data = Pattern(100);
    EXPECT_FALSE(Encryptor::Encrypt(kKey128, kIv, Bytes{}).has_value());
    EXPECT_FALSE(Encryptor::Decrypt(kKey128, kIv, Bytes{}).has_value());
    EXPECT_FALSE(Encryptor::Encrypt(kKey128, kIv, data, 10, 0).has_value());
    EXPECT_FALSE(Encryptor::Decrypt(kKey128, kIv, data, 10, 0).has_value());

    auto part = Encryptor::Encrypt(kKey128, kIv, data, 10, 50);
    ASSERT_TRUE(part.has_value());
    EXPECT_EQ(part, Encryptor::Encrypt(kKey128, kIv, std::span<const uint8_t>(data).subspan(10, 50)));
    Bytes framed(7 + part->size(), 0xEE);
    std::copy(part->begin(), part->end(), framed.begin() + 7);
    EXPECT_EQ(Encryptor::Decrypt(kKey128, kIv, framed, 7, part->size()), Bytes(data.begin() + 10, data.begin() + 60));

    testfiles::LogCapture log;
    EXPECT_FALSE(Encryptor::Encrypt(kKey128, kIv, data, 90, 11).has_value());
    EXPECT_FALSE(Encryptor::Encrypt(kKey128, kIv, data, 101, 1).has_value());
    EXPECT_FALSE(Encryptor::Decrypt(kKey128, kIv, data, SIZE_MAX, 2).has_value());
    EXPECT_EQ(log.Count(LogType::Error), 3);
}

TEST(EncryptorTest, WrongSizesAndCipherErrorsAnswerFailure) {
    const Bytes data = Pattern(40);
    auto cipher = Encryptor::Encrypt(kKey256, kIv, data);
    ASSERT_TRUE(cipher.has_value());
    testfiles::LogCapture log;
    for (size_t keySize : {0u, 8u, 15u, 17u, 33u}) {
        EXPECT_FALSE(Encryptor::CreateAes(Pattern(keySize), kIv).has_value()) << keySize;
        EXPECT_FALSE(Encryptor::Encrypt(Pattern(keySize), kIv, data).has_value()) << keySize;
    }
    EXPECT_FALSE(Encryptor::Encrypt(kKey128, Pattern(8), data).has_value());
    EXPECT_FALSE(Encryptor::Decrypt(kKey128, Pattern(32), *cipher).has_value());
    EXPECT_FALSE(Encryptor::Decrypt(kKey128, kIv, *cipher).has_value()) << "wrong key: bad padding";
    EXPECT_FALSE(Encryptor::Decrypt(kKey256, kIv, std::span<const uint8_t>(*cipher).first(20)).has_value())
        << "not whole blocks";
    EXPECT_EQ(log.Count(LogType::Error), 14);
    for (auto& line : log.Lines()) EXPECT_EQ(line.second.find("2b7e1516"), std::string::npos) << "no key material in the log";
}

TEST(EncryptorTest, StreamsInPieces) {
    const Bytes plain = Pattern(10000);
    std::string plainText(plain.begin(), plain.end());
    std::istringstream in(plainText);
    std::ostringstream out;
    int64_t written = Encryptor::Encrypt(kKey192, kIv, in, out);
    auto whole = Encryptor::Encrypt(kKey192, kIv, plain);
    ASSERT_TRUE(whole.has_value());
    EXPECT_EQ(written, static_cast<int64_t>(whole->size()));
    EXPECT_EQ(out.str(), std::string(whole->begin(), whole->end()));

    std::istringstream cin(out.str());
    std::ostringstream back;
    EXPECT_EQ(Encryptor::Decrypt(kKey192, kIv, cin, back), 10000);
    EXPECT_EQ(back.str(), plainText);

    std::istringstream empty("");
    std::ostringstream padOnly;
    EXPECT_EQ(Encryptor::Encrypt(kKey192, kIv, empty, padOnly), 16) << "an empty stream is one padding block";

    testfiles::LogCapture log;
    std::istringstream wrong(out.str());
    std::ostringstream sink;
    EXPECT_EQ(Encryptor::Decrypt(kKey128, kIv, wrong, sink), -1);
    std::istringstream any("x");
    std::ostringstream sink2;
    EXPECT_EQ(Encryptor::Encrypt(Pattern(5), kIv, any, sink2), -1);
    EXPECT_EQ(log.Count(LogType::Error), 2);
}

}  // namespace
