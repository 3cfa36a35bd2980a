#include "online/updatesignature.h"

#include <openssl/evp.h>

#include <memory>
#include <optional>
#include <vector>

#include "core/errors.h"

#ifndef KAVRIN_UPDATE_PUBLIC_KEY
#error "KAVRIN_UPDATE_PUBLIC_KEY: the maker's minisign public key comes from the build"
#endif

namespace kavrin {
namespace {

constexpr char UntrustedPrefix[] = "untrusted comment: ";
constexpr char TrustedPrefix[] = "trusted comment: ";
constexpr size_t SignatureBytes = 64;

// Strict base64 of exactly `size` bytes: no whitespace, padding only where it belongs.
std::optional<std::vector<uint8_t>> DecodeBase64(std::string_view text, size_t size) {
  if (text.size() != (size + 2) / 3 * 4) return std::nullopt;
  const size_t padding = (3 - size % 3) % 3;
  std::vector<uint8_t> bytes;
  uint32_t buffer = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    int value;
    if (c >= 'A' && c <= 'Z') value = c - 'A';
    else if (c >= 'a' && c <= 'z') value = c - 'a' + 26;
    else if (c >= '0' && c <= '9') value = c - '0' + 52;
    else if (c == '+') value = 62;
    else if (c == '/') value = 63;
    else if (c == '=' && i >= text.size() - padding) value = 0;
    else return std::nullopt;
    if (c != '=' && i >= text.size() - padding) return std::nullopt;
    buffer = buffer << 6 | static_cast<uint32_t>(value);
    if (i % 4 == 3) {
      for (int shift : {16, 8, 0}) bytes.push_back(static_cast<uint8_t>(buffer >> shift));
      buffer = 0;
    }
  }
  // The bits that padding leaves over must be zero, or two texts would decode alike.
  for (size_t i = size; i < bytes.size(); ++i)
    if (bytes[i] != 0) return std::nullopt;
  bytes.resize(size);
  return bytes;
}

// The lines of a minisign file; a last line break and "\r" before each break are allowed.
std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

struct TPkeyFree {
  void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct TMdCtxFree {
  void operator()(EVP_MD_CTX* ctx) const { EVP_MD_CTX_free(ctx); }
};

bool Ed25519Verify(const TSignatureKey& key, const uint8_t* signature, std::string_view message) {
  std::unique_ptr<EVP_PKEY, TPkeyFree> pkey(
      EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, key.PublicKey.data(), key.PublicKey.size()));
  std::unique_ptr<EVP_MD_CTX, TMdCtxFree> ctx(EVP_MD_CTX_new());
  if (!pkey || !ctx) throw KavrinError("OpenSSL: Ed25519 недоступен");
  return EVP_DigestVerifyInit(ctx.get(), nullptr, nullptr, nullptr, pkey.get()) == 1 &&
         EVP_DigestVerify(ctx.get(), signature, SignatureBytes, reinterpret_cast<const uint8_t*>(message.data()),
                          message.size()) == 1;
}

std::string Blake2b512(std::string_view bytes) {
  std::string digest(EVP_MAX_MD_SIZE, '\0');
  unsigned int size = 0;
  if (EVP_Digest(bytes.data(), bytes.size(), reinterpret_cast<unsigned char*>(digest.data()), &size,
                 EVP_blake2b512(), nullptr) != 1)
    throw KavrinError("OpenSSL: BLAKE2b-512 недоступен");
  digest.resize(size);
  return digest;
}

}  // namespace

const char* MakerPublicKey() { return KAVRIN_UPDATE_PUBLIC_KEY; }

TSignatureKey ParseSignatureKey(std::string_view text) {
  const std::vector<std::string_view> lines = Lines(text);
  std::string_view line;
  if (lines.size() == 1) line = lines[0];
  else if (lines.size() == 2 && lines[0].rfind(UntrustedPrefix, 0) == 0) line = lines[1];
  const auto bytes = DecodeBase64(line, 42);
  if (!bytes || (*bytes)[0] != 'E' || (*bytes)[1] != 'd')
    throw KavrinError("Ключ проверки подписи обновлений неверен");
  TSignatureKey key;
  std::copy(bytes->begin() + 2, bytes->begin() + 10, key.Id.begin());
  std::copy(bytes->begin() + 10, bytes->end(), key.PublicKey.begin());
  return key;
}

std::string VerifySignature(std::string_view bytes, std::string_view signatureText, const TSignatureKey& key) {
  const std::vector<std::string_view> lines = Lines(signatureText);
  if (lines.size() != 4 || lines[0].rfind(UntrustedPrefix, 0) != 0 || lines[2].rfind(TrustedPrefix, 0) != 0)
    throw KavrinError(SignatureDamagedMessage);
  const auto signature = DecodeBase64(lines[1], 2 + 8 + SignatureBytes);
  const auto global = DecodeBase64(lines[3], SignatureBytes);
  if (!signature || !global) throw KavrinError(SignatureDamagedMessage);
  const std::string algorithm(signature->begin(), signature->begin() + 2);
  if (algorithm != "Ed" && algorithm != "ED") throw KavrinError(SignatureDamagedMessage);
  if (!std::equal(key.Id.begin(), key.Id.end(), signature->begin() + 2)) throw KavrinError(SignatureOtherKeyMessage);

  const uint8_t* fileSignature = signature->data() + 10;
  const std::string message = algorithm == "ED" ? Blake2b512(bytes) : std::string();
  if (!Ed25519Verify(key, fileSignature, algorithm == "ED" ? std::string_view(message) : bytes))
    throw KavrinError(SignatureWrongMessage);
  const std::string_view trusted = lines[2].substr(std::string_view(TrustedPrefix).size());
  std::string signedComment(reinterpret_cast<const char*>(fileSignature), SignatureBytes);
  signedComment += trusted;
  if (!Ed25519Verify(key, global->data(), signedComment)) throw KavrinError(SignatureWrongMessage);
  return std::string(trusted);
}

}  // namespace kavrin
