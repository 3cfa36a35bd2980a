#pragma once
// kavrin-service in-process on a free port of 127.0.0.1, its SQLite database in a temporary
// folder and its clock fixed, with two users (two data folders) whose configuration points the
// program at it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "cli/cli_run.h"
#include "core/config.h"
#include "service/server.h"
#include "support/temp_dir.h"
#include "systems/service.h"

namespace kavrin::test {

inline constexpr int64_t ServiceNow = 1718000000;  // 2024-06-10 06:13:20 UTC

class LocalService {
 public:
  LocalService(const std::string& storeFolder, const std::string& filesFolder, service::TServiceLimits limits = {})
      : db(storeFolder + "/kavrin-service.sqlite3"),
        catalog(db, limits, [this] { return Now; }),
        server(catalog, filesFolder, limits) {
    port_ = server.Bind("127.0.0.1", 0);
    thread_ = std::thread([this] { server.Listen(); });
    for (int i = 0; i < 5000 && !server.Running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~LocalService() {
    server.Stop();
    thread_.join();
  }
  std::string Address() const { return "http://127.0.0.1:" + std::to_string(port_); }

  int64_t Now = ServiceNow;
  service::TDatabase db;
  service::TCatalog catalog;
  service::TServiceServer server;

 private:
  int port_ = 0;
  std::thread thread_;
};

// The configuration of a user of the service.
inline void WriteUserConfig(const TempDir& data, const std::string& site, const std::string& name,
                            const std::string& mail) {
  WriteBytes(data.File(ConfigFileName), "[NETWORK]\r\nSystemsSite=" + site + "\r\nScriptsSite=" + site +
                                            "\r\nUserName=" + name + "\r\nUserMail=" + mail + "\r\n");
}

class ServiceTest : public ::testing::Test {
 protected:
  ServiceTest() {
    WriteUserConfig(anna, service.Address(), "Anna", "anna@example.org");
    WriteUserConfig(ivan, service.Address(), "Ivan", "Ivan@Example.org");
  }
  CliRun Anna(const std::vector<std::string>& args) { return RunCliIn(anna, args); }
  CliRun Ivan(const std::vector<std::string>& args) { return RunCliIn(ivan, args); }
  // The client of another computer, as the program would post for it.
  TMakerService OtherComputer(const std::string& mail) const {
    TMakerService maker{service.Address(), {}, {}};
    maker.Identity = {"{6A0C5E51-3B7D-4F29-9C84-5F50D1A2B7E3}", "0.1.0.1", "0BADF00D", "Somebody", mail, 1049};
    return maker;
  }

  TempDir store, files, anna, ivan;
  LocalService service{store.Path(), files.Path()};
};

}  // namespace kavrin::test
