// The update description (an INI file fetched from the maker) with its signature: the input as a
// hostile signature file, and as a description the maker signed, read and checked for this
// program's file as the update check does.
#include <cstdlib>

#include "core/errors.h"
#include "fuzz_support.h"
#include "online/selfupdate.h"
#include "support/update_signer.h"

using namespace kavrin;

namespace {

const test::UpdateSigner& Maker() {
  static const std::array<uint8_t, 32> seed{1, 2, 3, 4, 5, 6, 7, 8};
  static const test::UpdateSigner signer(&seed);
  return signer;
}

const TSignatureKey& MakerKey() {
  static const TSignatureKey key = ParseSignatureKey(Maker().PublicKey());
  return key;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input = fuzz::AsText(data, size);
  constexpr char Description[] = "[Kavrin_5x50]\r\nVerId=0.1.0.9\r\nDownloadUrl=https://host/p.upd\r\n";
  // A signature file from the server: at best refused, never taken for the maker's.
  try {
    VerifySignature(Description, input, MakerKey());
    std::abort();
  } catch (const KavrinError&) {
  }
  // The input as the description itself, with its first line as the signature's trusted comment.
  const std::string comment(input.substr(0, std::min(input.find_first_of("\r\n"), size_t{200})));
  const std::string signature = Maker().Sign(input, comment, size % 2 == 1);
  if (VerifySignature(input, signature, MakerKey()) != comment) std::abort();
  fuzz::Scratch scratch;
  try {
    const TIniFile ini(scratch.Write(UpdateInfoFileName, input));
    const TUpdateDescription description = ReadUpdateDescription(ini, "Kavrin_5x50", "0.1.0.1");
    if (UpdateAvailable("0.1.0.1", description)) {
      CheckUpdateDescription(description, "https://host/files/autoupdates/Vexa_AU.cfg");
      (void)UpdateTextNames("RUS", 1049, description.VerId);
      (void)SignedFor(comment, "Kavrin_5x50", description.VerId);
    }
  } catch (const KavrinError&) {
  }
  (void)CompareVersions(input, "0.1.0.1");
  (void)ValidVersion(input);
  (void)ValidUpdateFileName(input, true);
  return 0;
}
