#pragma once
// The service's database: SQLite in one file, its schema brought up to date by the migrations
// of migrations.cpp when it opens. Statements are written with numbered parameters ($1, $2, …)
// and portable SQL. One connection, used by one thread at a time (the store holds the lock).
#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

struct sqlite3;

namespace kavrin::service {

using TDbValue = std::variant<std::nullptr_t, int64_t, std::string>;
using TDbRow = std::vector<TDbValue>;

// A row's value as an integer or a text; a NULL reads as 0 or "".
int64_t DbInteger(const TDbValue& value);
std::string DbText(const TDbValue& value);

class TDatabase {
 public:
  // Opens (creating when missing) the database file and applies the migrations it has not had.
  // Throws KavrinError with SQLite's text.
  explicit TDatabase(const std::string& path);
  ~TDatabase();
  TDatabase(const TDatabase&) = delete;
  TDatabase& operator=(const TDatabase&) = delete;

  // Runs one statement; each row it gives goes to `onRow`. Returns the rows changed.
  int64_t Run(const std::string& sql, const std::vector<TDbValue>& params = {},
              const std::function<void(const TDbRow&)>& onRow = {});
  // The rows of a query.
  std::vector<TDbRow> Rows(const std::string& sql, const std::vector<TDbValue>& params = {});
  // Runs `work` in one transaction: committed when it returns, rolled back when it throws.
  void Transaction(const std::function<void()>& work);
  // The schema version the migrations brought the database to.
  int SchemaVersion();

 private:
  void Migrate();
  sqlite3* db_ = nullptr;
};

// The schema, one step per version from 1; a database at version k gets steps k + 1 onwards.
const std::vector<std::string>& Migrations();

}  // namespace kavrin::service
