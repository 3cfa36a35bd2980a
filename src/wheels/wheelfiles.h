#pragma once
// Generated systems as files: the local system file that system play finds for N numbers, and
// the tables that show what a system guarantees and gives.
#include <array>
#include <string>
#include <vector>

#include "wheels/wheelodds.h"

namespace kavrin {

// The local system files for N numbers in the systems folder, in name order.
std::vector<std::string> LocalSystemFiles(const std::string& systemsFolder, int numbers);
// The name of a system made here: block 0 and id 0, which no catalog system has.
std::string GeneratedSystemFileName(int numbers);
// Stores the system as the local system for its N (Windows-1251, CR LF, last-write time now),
// creating the folder when missing; every other local system for N is first renamed to its copy
// (BackupCopyPath), so that system play finds this one. Returns the file's path. Throws KavrinError; a
// failed write leaves the renamed copies as they are.
std::string WriteLocalWheel(const std::string& systemsFolder, const TWheel& wheel);

// The rows of `systems check` and of the verification panel: "T/P", covered, all, percent.
inline constexpr std::array<const char*, 4> CoverageCaptions = {"Гарантия", "Покрыто", "Всего", "Процент"};
std::vector<std::array<std::string, 4>> CoverageRows(const std::vector<TCoverage>& coverage);

// The odds table: one row per k = 0..5 matches of the best combination, then the stakes, the
// expected prize and the expected profit; the system beside the full system of its N.
inline constexpr std::array<const char*, 3> OddsCaptions = {"Лучшая комбинация", "Система", "Полная система"};
std::vector<std::array<std::string, 3>> OddsRows(const TWheelOdds& system, const TWheelOdds& full);

}  // namespace kavrin
