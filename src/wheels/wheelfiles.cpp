#include "wheels/wheelfiles.h"

#include <filesystem>

#include "core/backupcopy.h"
#include "core/errors.h"
#include "core/fileio.h"
#include "core/filemask.h"
#include "core/format.h"
#include "stakes/systemplay.h"

namespace kavrin {

std::vector<std::string> LocalSystemFiles(const std::string& systemsFolder, int numbers) {
  return FindFiles(systemsFolder, Format("%d-%.2d-*_*.dat", {DrawSize, numbers}));
}

std::string GeneratedSystemFileName(int numbers) { return SystemFileName(numbers, 0, 0); }

std::string WriteLocalWheel(const std::string& systemsFolder, const TWheel& wheel) {
  std::error_code error;
  std::filesystem::create_directories(systemsFolder, error);
  if (error) throw KavrinError(error.message() + " (" + systemsFolder + ")");
  for (const std::string& name : LocalSystemFiles(systemsFolder, wheel.Numbers)) {
    const std::string from = JoinPath(systemsFolder, name), to = BackupCopyPath(from);
    std::filesystem::rename(from, to, error);
    if (error) throw KavrinError(error.message() + " (" + from + ")");
  }
  std::string bytes;
  for (const std::string& line : WheelLines(wheel)) bytes += line + "\r\n";
  const std::string path = JoinPath(systemsFolder, GeneratedSystemFileName(wheel.Numbers));
  WriteFileAtomic(path, bytes);
  return path;
}

std::vector<std::array<std::string, 4>> CoverageRows(const std::vector<TCoverage>& coverage) {
  std::vector<std::array<std::string, 4>> rows;
  for (const TCoverage& row : coverage)
    rows.push_back({GuaranteeText(row.Kind), std::to_string(row.Covered), std::to_string(row.Total),
                    Format("%.3f", {row.Percent()})});
  return rows;
}

std::vector<std::array<std::string, 3>> OddsRows(const TWheelOdds& system, const TWheelOdds& full) {
  std::vector<std::array<std::string, 3>> rows;
  // Percentages with enough digits to show the one draw in 2,118,760 of five matches.
  const auto percent = [](long double p) { return Format("%.6f %%", {static_cast<double>(100 * p)}); };
  for (int k = 0; k <= wheels::BlockSize; ++k)
    rows.push_back({Format("%d совп.", {k}), percent(system.Best[k]), percent(full.Best[k])});
  const auto money = [](long double amount) { return Format("%.2f", {static_cast<double>(amount)}); };
  rows.push_back({"Ставок", std::to_string(system.Stakes), std::to_string(full.Stakes)});
  rows.push_back({"Стоимость", money(system.Price), money(full.Price)});
  rows.push_back({"Ожидаемый выигрыш", money(system.Prize), money(full.Prize)});
  rows.push_back({"Ожидаемая прибыль", money(system.Profit()), money(full.Profit())});
  return rows;
}

}  // namespace kavrin
