// The schema of the service's database, one step per version. A step is never changed once
// released: a change of the schema is a new step at the end.
#include "service/database.h"

namespace kavrin::service {

const std::vector<std::string>& Migrations() {
  static const std::vector<std::string> steps = {
      // 1: owners, one id sequence for systems and scenarios (so that moderation names an item by
      // its id alone), the systems, the scenarios and their ratings. Times are UTC texts
      // "yyyy-mm-dd hh:nn:ss"; keys are the letter-case-free forms of addresses and titles.
      R"sql(
CREATE TABLE owners (
  mail_key TEXT PRIMARY KEY,
  mail TEXT NOT NULL,
  hwdid TEXT NOT NULL,
  bound TEXT NOT NULL
);
CREATE TABLE items (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  kind TEXT NOT NULL CHECK (kind IN ('system', 'scenario')),
  hidden INTEGER NOT NULL DEFAULT 0
);
CREATE TABLE systems (
  id INTEGER PRIMARY KEY REFERENCES items (id) ON DELETE CASCADE,
  owner_key TEXT NOT NULL,
  owner_mail TEXT NOT NULL,
  author TEXT NOT NULL,
  title TEXT NOT NULL,
  descr TEXT NOT NULL,
  url TEXT NOT NULL,
  nums INTEGER NOT NULL,
  block INTEGER NOT NULL,
  csize INTEGER NOT NULL,
  combs TEXT NOT NULL,
  guarantee TEXT NOT NULL,
  created TEXT NOT NULL,
  downloads INTEGER NOT NULL DEFAULT 0,
  last_download TEXT NOT NULL DEFAULT ''
);
CREATE INDEX systems_owner ON systems (owner_key);
CREATE TABLE scenarios (
  id INTEGER PRIMARY KEY REFERENCES items (id) ON DELETE CASCADE,
  owner_key TEXT NOT NULL,
  owner_mail TEXT NOT NULL,
  author TEXT NOT NULL,
  lcid INTEGER NOT NULL,
  app_guid TEXT NOT NULL,
  app_name TEXT NOT NULL,
  app_ver TEXT NOT NULL,
  universal INTEGER NOT NULL,
  public INTEGER NOT NULL,
  title TEXT NOT NULL,
  title_key TEXT NOT NULL UNIQUE,
  descr TEXT NOT NULL,
  script TEXT NOT NULL,
  created TEXT NOT NULL,
  downloads INTEGER NOT NULL DEFAULT 0,
  last_download TEXT NOT NULL DEFAULT ''
);
CREATE INDEX scenarios_owner ON scenarios (owner_key);
CREATE TABLE ratings (
  scenario_id INTEGER NOT NULL REFERENCES scenarios (id) ON DELETE CASCADE,
  rater_key TEXT NOT NULL,
  rater_name TEXT NOT NULL,
  rate INTEGER NOT NULL CHECK (rate BETWEEN -1 AND 5 AND rate <> 0),
  notes TEXT NOT NULL,
  app_name TEXT NOT NULL,
  app_ver TEXT NOT NULL,
  created TEXT NOT NULL,
  PRIMARY KEY (scenario_id, rater_key)
);
)sql",
  };
  return steps;
}

}  // namespace kavrin::service
