// The commit journal found beside the stakes file when it is opened: applied whole or refused
// whole. Refused, it leaves the stakes file as it was; applied, it leaves a stakes file that ends
// where the journal says and only the rating's files beside it.
#include <cstdlib>
#include <filesystem>

#include "core/errors.h"
#include "core/fileio.h"
#include "fuzz_support.h"
#include "stakes/rating.h"
#include "stakes/stakesfile.h"
#include "stakes/stakesjournal.h"

using namespace kavrin;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Scratch scratch;
  TStakeData stake;
  stake.Kind = StakeManual;
  stake.DrawNumber = 7;
  stake.Numbers = {5, {1, 2, 3, 4, 5}};
  std::string records(3 * StakeRecordSize, '\0');
  for (int i = 0; i < 3; ++i)
    EncodeStakeRecord(stake, reinterpret_cast<uint8_t*>(records.data()) + i * StakeRecordSize);
  const std::string path = scratch.Write(StakesFileName, records);
  const std::string journalPath = scratch.Write("Kavrin_5x50.lsj", fuzz::AsText(data, size));
  TStakesFile stakes(path);
  try {
    stakes.Open();
  } catch (const KavrinError&) {
    if (ReadFileBytes(path) != records || !FileExists(journalPath)) std::abort();
    return 0;
  }
  const TStakesJournal journal = DecodeStakesJournal(std::string(fuzz::AsText(data, size)), journalPath);
  const int64_t expected = journal.Base + static_cast<int64_t>(journal.Appended.size() / StakeRecordSize);
  if (FileExists(journalPath) || stakes.Count() != expected) std::abort();
  for (const auto& entry : std::filesystem::directory_iterator(scratch.Path())) {
    const std::string name = entry.path().filename().string();
    if (name != StakesFileName && name != RatingFileName && name != RatingSizesFileName) std::abort();
  }
  return 0;
}
