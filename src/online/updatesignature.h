#pragma once
// The maker's signature of what the self-update takes: minisign's detached Ed25519 signatures,
// so that the maker signs with the standard tool ("minisign -Sm FILE" writes FILE.minisig).
// A signature file is four lines: an untrusted comment, base64 of the algorithm (2 bytes), the
// key id (8) and the signature (64), a trusted comment, and base64 of the global signature over
// the signature and the trusted comment's text. "Ed" signs the file itself, "ED" (minisign's
// default) its BLAKE2b-512 hash.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace kavrin {

inline constexpr char SignatureFileSuffix[] = ".minisig";
// The largest signature file taken: four short lines and a trusted comment.
inline constexpr int64_t SignatureMaxBytes = 4096;

inline constexpr char SignatureMissingMessage[] = "Подпись обновления не найдена";
inline constexpr char SignatureDamagedMessage[] = "Подпись обновления повреждена";
inline constexpr char SignatureOtherKeyMessage[] = "Подпись обновления сделана другим ключом";
inline constexpr char SignatureWrongMessage[] = "Подпись обновления неверна";

struct TSignatureKey {
  std::array<uint8_t, 8> Id{};
  std::array<uint8_t, 32> PublicKey{};
};

// The key the program was built with: minisign's public key text ("RW…"), the CMake cache
// option KAVRIN_UPDATE_PUBLIC_KEY.
const char* MakerPublicKey();

// minisign's public key text: base64 of "Ed", the key id and the key, alone or as the second
// line of a .pub file. Throws KavrinError "Ключ проверки подписи обновлений неверен".
TSignatureKey ParseSignatureKey(std::string_view text);

// Checks the signature file's text against the bytes and the key, and gives the trusted comment.
// Throws KavrinError with SignatureDamagedMessage (not minisign's form), SignatureOtherKeyMessage
// (another key id) or SignatureWrongMessage (the file or the trusted comment was changed).
std::string VerifySignature(std::string_view bytes, std::string_view signatureText, const TSignatureKey& key);

}  // namespace kavrin
