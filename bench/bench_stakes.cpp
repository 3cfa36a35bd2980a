// "Проверить ставки" over 100,000 unchecked stakes, as `kavrin-cli stakes check` runs it
// in-process without printing the table: the program's start-up steps over a fresh copy of the
// folder (outside the timing), then the check, which fills in every stake, counts it into the
// rating and commits both. Under one comment and under 1,000: the work per stake must not grow
// with the number of comments.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <sstream>

#include "app/templatemain.h"
#include "bench_data.h"
#include "cli/consolehost.h"
#include "core/archive.h"
#include "core/fileio.h"
#include "stakes/stakerecord.h"
#include "stakes/stakesfile.h"

namespace kavrin {
namespace {

namespace fs = std::filesystem;

constexpr int Stakes = 100000;
constexpr int Draws = 1000;

// The archive of the statistics benchmarks and the stakes file, in `folder`.
void WriteFolder(const fs::path& folder, int comments) {
  fs::remove_all(folder);
  fs::create_directories(folder);
  TDrawArchive archive((folder / ArchiveFileName).string());
  for (TDrawRec draw : bench::MadeUpDraws(Draws, 1000, true)) {
    draw.Date = "01.02.2020 21:00";
    archive.Append(draw);
  }
  archive.Save();
  std::mt19937 random(2026);
  std::string bytes(static_cast<size_t>(Stakes) * StakeRecordSize, '\0');
  for (int i = 0; i < Stakes; ++i) {
    TStakeData stake;
    stake.Kind = StakeScenario;
    stake.DrawNumber = 1 + i % Draws;
    stake.Numbers.Count = DrawSize;
    for (int filled = 0; filled < DrawSize;) {
      const auto n = static_cast<uint8_t>(random() % NumberMax + 1);
      bool repeated = false;
      for (int k = 0; k < filled; ++k) repeated = repeated || stake.Numbers.Numbers[k] == n;
      if (!repeated) stake.Numbers.Numbers[filled++] = n;
    }
    SortNumberSet(stake.Numbers);
    stake.Comment = "Сценарий " + std::to_string(i % comments) + " @ FULL#RAND + TSD1#NUMS:10#CMV:3#SF:1";
    EncodeStakeRecord(stake, reinterpret_cast<uint8_t*>(bytes.data()) + static_cast<size_t>(i) * StakeRecordSize);
  }
  WriteFileAtomic((folder / StakesFileName).string(), bytes);
}

void Check(benchmark::State& state, int comments) {
  const fs::path source = fs::temp_directory_path() / "kavrin-bench-stakes-source";
  const fs::path data = fs::temp_directory_path() / "kavrin-bench-stakes";
  WriteFolder(source, comments);
  std::ostringstream messages;
  for (auto _ : state) {
    state.PauseTiming();
    fs::remove_all(data);
    fs::copy(source, data);
    state.ResumeTiming();
    ConsoleHost host(messages, true, TConsoleProgress::None);
    TTemplateMain main(host, data.string());
    main.Stakes.OpenAtStart();
    main.Draws.Load();
    main.Ratings.Load();
    main.Stakes.CheckManualExecute();
    if (main.Ratings.Rows().size() != static_cast<size_t>(comments)) state.SkipWithError("rating rows");
  }
  fs::remove_all(data);
  fs::remove_all(source);
  if (!messages.str().empty()) state.SkipWithError(messages.str().c_str());
}

void BM_StakesCheck100kOneComment(benchmark::State& state) { Check(state, 1); }
void BM_StakesCheck100k1000Comments(benchmark::State& state) { Check(state, 1000); }
BENCHMARK(BM_StakesCheck100kOneComment)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StakesCheck100k1000Comments)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kavrin
