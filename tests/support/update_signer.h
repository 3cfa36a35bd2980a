#pragma once
// A maker's key pair made for one test, and the signature files minisign would write with it:
// the tests sign update descriptions and packages as the maker does, and hand the program the
// public half.
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace kavrin::test {

class UpdateSigner {
 public:
  // A fresh key; the same seed always gives the same key.
  explicit UpdateSigner(const std::array<uint8_t, 32>* seed = nullptr) {
    std::array<uint8_t, 32> bytes{};
    if (seed) bytes = *seed;
    else RAND_bytes(bytes.data(), static_cast<int>(bytes.size()));
    key_ = EVP_PKEY_new_raw_private_key(EVP_PKEY_ED25519, nullptr, bytes.data(), bytes.size());
    if (!key_) throw std::runtime_error("no Ed25519 key");
    for (size_t i = 0; i < id_.size(); ++i) id_[i] = static_cast<char>(bytes[i] ^ 0x5A);
  }
  ~UpdateSigner() { EVP_PKEY_free(key_); }
  UpdateSigner(const UpdateSigner&) = delete;
  UpdateSigner& operator=(const UpdateSigner&) = delete;

  // minisign's public key text: "RW" and 54 more characters.
  std::string PublicKey() const {
    std::string raw(32, '\0');
    size_t size = raw.size();
    EVP_PKEY_get_raw_public_key(key_, reinterpret_cast<unsigned char*>(raw.data()), &size);
    return Base64("Ed" + std::string(id_.data(), id_.size()) + raw);
  }

  // The text of the signature file minisign writes for the bytes: of their BLAKE2b-512 hash
  // ("ED", minisign's default) or, `legacy`, of the bytes themselves ("Ed").
  std::string Sign(std::string_view bytes, const std::string& trustedComment = "timestamp:0",
                   bool legacy = false) const {
    std::string message(bytes);
    if (!legacy) {
      message.assign(64, '\0');
      unsigned int size = 0;
      EVP_Digest(bytes.data(), bytes.size(), reinterpret_cast<unsigned char*>(message.data()), &size,
                 EVP_blake2b512(), nullptr);
    }
    const std::string signature = Raw(message);
    return "untrusted comment: signature from minisign secret key\n" +
           Base64((legacy ? "Ed" : "ED") + std::string(id_.data(), id_.size()) + signature) +
           "\ntrusted comment: " + trustedComment + "\n" + Base64(Raw(signature + trustedComment)) + "\n";
  }

 private:
  std::string Raw(std::string_view message) const {
    std::string signature(64, '\0');
    size_t size = signature.size();
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    EVP_DigestSignInit(ctx, nullptr, nullptr, nullptr, key_);
    EVP_DigestSign(ctx, reinterpret_cast<unsigned char*>(signature.data()), &size,
                   reinterpret_cast<const unsigned char*>(message.data()), message.size());
    EVP_MD_CTX_free(ctx);
    return signature;
  }
  static std::string Base64(std::string_view bytes) {
    std::string text((bytes.size() + 2) / 3 * 4 + 1, '\0');
    const int size = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()),
                                     reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    text.resize(static_cast<size_t>(size));
    return text;
  }

  EVP_PKEY* key_ = nullptr;
  std::array<char, 8> id_{};
};

}  // namespace kavrin::test
