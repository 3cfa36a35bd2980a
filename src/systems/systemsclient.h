#pragma once
// The client of the maker's systems service: the catalog of published systems, a system's
// combination list, and publishing, replacing or deleting the user's own systems.
#include <cstdint>
#include <functional>
#include <string>

#include "core/game.h"
#include "core/http.h"
#include "systems/replycheck.h"
#include "systems/service.h"

namespace kavrin {

inline constexpr char SystemsListPath[] = "/scripts/sys_getlist.php";
inline constexpr char SystemDataPath[] = "/scripts/sys_getdata.php";
inline constexpr char SystemPutPath[] = "/scripts/sys_putdata.php";

// One catalog row. Times are local; 0 means none.
struct TSystemInfo {
  int32_t Id = 0;  // the service's id; <= 0 for the placeholder row
  int Nums = 0;    // N, the numbers the system covers
  int Block = 0;
  int32_t Combinations = 0;
  std::string Title;
  std::string Author;
  std::string Owner;  // the owner's e-mail address
  std::string Description;
  TDateTime Created = 0;  // creation time of the current version
  int32_t Downloads = 0;
  TDateTime LastDownload = 0;
  std::string Url;
  friend bool operator==(const TSystemInfo&, const TSystemInfo&) = default;
};

// What a system may be: N numbers 6..50, a block 0..4, and at least one and at most C(N, 5)
// combinations (every combination of the N numbers once).
inline constexpr int SystemNumsMin = 6;
inline constexpr int SystemBlockMax = 4;
int32_t SystemCombinationsMax(int nums);

struct TSystemData {
  TSystemInfo Info;
  std::string Combs;  // the combination list, one combination a line
};

// The request forms, field by field.
THttpForm SystemsListForm(const TServiceIdentity& identity);
THttpForm SystemCombsForm(int32_t id);
// The author and owner of the system stand in the identity's name and address fields.
THttpForm SystemPutForm(const TSystemData& data, bool deletion, const TServiceIdentity& identity);

// A catalog row of the list reply, every field checked: a positive id, N, block and count as a
// system may have them, texts bounded and free of control characters (the description may
// have line breaks), valid times, a download count not below 0 (0 when no integer). Throws
// KavrinError naming the field at fault.
TSystemInfo ReadSystemRow(const std::string& row);

// Each catalog row in reply order goes to `onRow`; false when the reply has no result (the
// caller shows the placeholder). A row that ReadSystemRow refuses, or whose id repeats, is left
// out and noted in `skipped`. A refusal or a broken reply ends the walk; the rows before it were
// handed over.
bool SystemsGetList(const TMakerService& service, const std::function<void(const TSystemInfo&)>& onRow,
                    TSkippedRows& skipped);
// The combination list text of the first row that has one; empty when none does.
std::string SystemGetCombs(const TMakerService& service, int32_t id);
// Publishes (id 0), replaces or deletes a system; the id the service gives (>= 0), or -1 when
// no row gives one.
int32_t SystemPut(const TMakerService& service, const TSystemData& data, bool deletion);

// The reply readers behind the three operations; the list's reading ends with `until`'s
// operation (ForEachReplyRow).
bool ReadSystemsList(const std::string& body, const std::function<void(const TSystemInfo&)>& onRow,
                     TSkippedRows& skipped, const THttpSettings* until = nullptr);
std::string ReadSystemCombs(const std::string& body);
int32_t ReadSystemPutReply(const std::string& body);

}  // namespace kavrin
