#pragma once
// The commit journal "Kavrin_5x50.lsj": the changes of the stakes file and the rating's files that
// must reach the disk together. Written whole (atomically) before any of them is applied, it is
// the one step that makes them durable; a journal found at start-up is applied again, so after a
// kill the stakes and the rating hold both or neither.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "stakes/stakerecord.h"

namespace kavrin {

inline constexpr char StakesJournalExtension[] = ".lsj";

// A file of the data folder replaced whole in the same step as the stakes (the rating's files).
struct TCommitFile {
  std::string Name;  // a file name of the stakes file's folder, no path
  std::string Bytes;
  friend bool operator==(const TCommitFile&, const TCommitFile&) = default;
};

using TStakeBytes = std::array<uint8_t, StakeRecordSize>;

struct TStakesJournal {
  int64_t Base = 0;                          // the file's first records that stay
  std::map<int64_t, TStakeBytes> Rewritten;  // records below Base written anew
  std::string Appended;                      // whole records that follow Base
  std::vector<TCommitFile> Files;
  friend bool operator==(const TStakesJournal&, const TStakesJournal&) = default;
};

std::string EncodeStakesJournal(const TStakesJournal& journal);
// Throws KavrinError naming the journal for bytes that are no whole journal of this program: a
// wrong mark or sum, counts that do not fit, a record outside the base, a file it may not name.
TStakesJournal DecodeStakesJournal(const std::string& bytes, const std::string& path);

}  // namespace kavrin
