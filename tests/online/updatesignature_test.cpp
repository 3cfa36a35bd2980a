// The maker's signatures: minisign's own files are taken, anything changed or malformed is not.
#include <gtest/gtest.h>

#include "core/errors.h"
#include "online/updatesignature.h"
#include "support/update_signer.h"

namespace kavrin {
namespace {

// Written by minisign 0.11 ("minisign -G -W", "minisign -Sm desc.cfg -t ...", "minisign -S -l -m
// legacy.cfg") for a key whose secret half was thrown away.
constexpr char MinisignKey[] =
    "untrusted comment: minisign public key D01D67D0ABAD4AE5\n"
    "RWTlSq2r0Gcd0B3Tmn2O0/U0KzMjlxX5yuFdRNFD4guW+YJrOcNkUx1P\n";
constexpr char SignedBytes[] = "[GlobalOptions]\r\n[Kavrin_5x50]\r\nVerId=0.1.0.9\r\n";
constexpr char PrehashedSignature[] =
    "untrusted comment: signature from minisign secret key\n"
    "RUTlSq2r0Gcd0JZCpKpMn6CAUZADafE+BSZ7XDjt91yURf5HHrbn1JeSRArMM1LUXJ3HGN/woezlrfABhoZAfBBocN2apnQd1wQ=\n"
    "trusted comment: Kavrin_5x50 0.1.0.9\n"
    "Zx1bljVretSycaIXUprQFY4kmhXROUPpXChSmy+DOlqjqv4FDxhCL8Za7QZjl06DrhI+WlghhvxMFp8kb+y9Bw==\n";
constexpr char LegacySignature[] =
    "untrusted comment: signature from minisign secret key\n"
    "RWTlSq2r0Gcd0AMccnbuvMsd0/fRwZtGF0SSBvg5hNSbvWvhlfD3YKw/AGsNHrR3a0CMrxhBWzZfVsH6WFDgbmbXVTN4nW2YGwE=\n"
    "trusted comment: timestamp:1797186726\tfile:legacy.cfg\n"
    "QXjBbfMAtpKckriWaMuPOdaBbHDUdFAjbxhUP4ZY7DVVXSXVOaXB5YmiKpEm0uxX0g9khGqXSC5UaXVT3fcnBw==\n";

std::string Refusal(std::string_view bytes, std::string_view signature, const TSignatureKey& key) {
  try {
    VerifySignature(bytes, signature, key);
    return "";
  } catch (const KavrinError& e) {
    return e.what();
  }
}

std::string ReplacedAll(std::string text, const std::string& from, const std::string& to) {
  for (size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size()) text.replace(at, from.size(), to);
  return text;
}

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  return text.replace(at, from.size(), to);
}

TEST(UpdateSignature, MinisignsOwnFilesAreTakenAndEveryChangeRefused) {
  const TSignatureKey key = ParseSignatureKey(MinisignKey);
  EXPECT_EQ(VerifySignature(SignedBytes, PrehashedSignature, key), "Kavrin_5x50 0.1.0.9");
  EXPECT_EQ(VerifySignature(SignedBytes, LegacySignature, key), "timestamp:1797186726\tfile:legacy.cfg");
  EXPECT_EQ(VerifySignature(SignedBytes, ReplacedAll(PrehashedSignature, "\n", "\r\n"), key), "Kavrin_5x50 0.1.0.9")
      << "a signature file with Windows line breaks";

  const std::string changedFile = Replaced(SignedBytes, "0.1.0.9", "0.1.0.99");
  for (const char* signature : {PrehashedSignature, LegacySignature})
    EXPECT_EQ(Refusal(changedFile, signature, key), SignatureWrongMessage);
  EXPECT_EQ(Refusal(SignedBytes, Replaced(PrehashedSignature, "0.1.0.9\n", "0.1.0.10\n"), key), SignatureWrongMessage)
      << "the trusted comment is signed too";
  // The prehashed signature presented as one of the file itself.
  EXPECT_EQ(Refusal(SignedBytes, Replaced(PrehashedSignature, "RUTl", "RWTl"), key), SignatureWrongMessage);
  test::UpdateSigner other;
  EXPECT_EQ(Refusal(SignedBytes, PrehashedSignature, ParseSignatureKey(other.PublicKey())), SignatureOtherKeyMessage);
}

TEST(UpdateSignature, MalformedSignatureFilesAreDamaged) {
  const TSignatureKey key = ParseSignatureKey(MinisignKey);
  const std::string good = PrehashedSignature;
  const std::string cases[] = {
      "",
      good.substr(0, good.find("trusted comment:", 20)),
      good + "one line too many\n",
      Replaced(good, "untrusted comment: ", "comment: "),
      Replaced(good, "trusted comment: Kavrin", "trusted: Kavrin"),
      Replaced(good, "RUTlSq2r", "RUTlSq2"),                     // one character short
      Replaced(good, "RUTlSq2r", "RUTl Sq2"),                    // a blank inside
      Replaced(good, "RUTlSq2r", "RUTlSq2*"),                    // no base64
      Replaced(good, "1wQ=\n", "1wR=\n"),                        // padding bits set
      Replaced(good, "Bw==\n", "Bw=A\n"),                        // padding out of place
      Replaced(good, "RUTlSq2r", "RXTlSq2r"),                    // algorithm "E\x54" unknown
  };
  for (const std::string& signature : cases) EXPECT_EQ(Refusal(SignedBytes, signature, key), SignatureDamagedMessage) << signature;
}

TEST(UpdateSignature, PublicKeysAreMinisignsText) {
  const TSignatureKey key = ParseSignatureKey("RWTlSq2r0Gcd0B3Tmn2O0/U0KzMjlxX5yuFdRNFD4guW+YJrOcNkUx1P");
  EXPECT_EQ(key.Id[0], 0xE5) << "the id as minisign stores it, shown backwards in the comment";
  EXPECT_EQ(key.PublicKey[31], ParseSignatureKey(MinisignKey).PublicKey[31]);
  for (const char* bad : {"", "RWTlSq2r0Gcd0B3Tmn2O0/U0KzMjlxX5yuFdRNFD4guW+YJrOcNkUx1", "untrusted comment: x\n",
                          "RUTlSq2r0Gcd0B3Tmn2O0/U0KzMjlxX5yuFdRNFD4guW+YJrOcNkUx1P",
                          "comment\nRWTlSq2r0Gcd0B3Tmn2O0/U0KzMjlxX5yuFdRNFD4guW+YJrOcNkUx1P"})
    EXPECT_THROW(ParseSignatureKey(bad), KavrinError) << bad;
  EXPECT_NO_THROW(ParseSignatureKey(MakerPublicKey())) << "the key the program is built with";
}

TEST(UpdateSignature, TheTestsSignerWritesWhatMinisignWrites) {
  test::UpdateSigner signer;
  const TSignatureKey key = ParseSignatureKey(signer.PublicKey());
  for (const bool legacy : {false, true}) {
    const std::string signature = signer.Sign(SignedBytes, "Kavrin_5x50 0.1.0.9", legacy);
    EXPECT_EQ(signature.substr(54, 2), legacy ? "RW" : "RU");
    EXPECT_EQ(VerifySignature(SignedBytes, signature, key), "Kavrin_5x50 0.1.0.9");
    EXPECT_EQ(Refusal(std::string(SignedBytes) + " ", signature, key), SignatureWrongMessage);
  }
}

}  // namespace
}  // namespace kavrin
