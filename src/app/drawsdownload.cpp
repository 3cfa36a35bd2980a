// The draw download command: batches of 50 draws from the operator's archive, retried through
// automatically found proxies or on the user's word, and the proxy settings' dialog.
#include "app/templatemain.h"
#include "core/errors.h"

namespace kavrin {
namespace {

constexpr int BatchSize = 50;
constexpr char WaitTitle[] = "Загрузка архива тиражей...";

}  // namespace

// Downloads the archive in batches of 50, beginning at Archive.NextDrawNumber(0), which is read
// again on each pass so every range follows what the last batch appended. downloadAttempt_ starts
// at 1 and grows with each failure; HttpGetText shows it as "Попытка %d" beside the proxy in use.
TTemplateMain::TDownloadOutcome TTemplateMain::DrawsDownload() {
  TDownloadOutcome outcome;
  TOperation busy(*this);
  host_.SetWaitText(WaitTitle);
  SetOperationText(WaitTitle);
  downloadAttempt_ = 1;
  int questions = 0;
  for (;;) {
    const int first = Archive.NextDrawNumber(0);
    int appended = 0;
    try {
      appended = DownloadRange(first, first + BatchSize - 1);
    } catch (const std::exception& e) {
      ++downloadAttempt_;
      // In automatic proxy mode a failure moves on to the next found proxy without asking, and
      // such retries do not count toward DownloadRetryLimit.
      if (DropFailedProxy()) continue;
      // With a positive limit the user is asked at most that many times: with 3, questions runs 0,
      // 1, 2 while asking, and the fourth unrecovered failure ends the download unasked. A limit
      // of 0 or less asks after every failure.
      const bool retry =
          (DownloadRetryLimit <= 0 || questions++ < DownloadRetryLimit) &&
          host_.Ask(Format("Ошибка загрузки архива тиражей с сайта: \"%s\"\r\rПовторить попытку?", {e.what()}),
                    "Ошибка", true);
      if (retry) continue;
      outcome.Failed = true;
      outcome.Error = e.what();
      break;
    }
    // The batch came through without an exception, so a proxy not yet stored (one chosen
    // automatically or just edited) is saved here.
    if (!ProxyStored) SaveProxyConfig(false);
    // No new draws means the archive is complete, and nothing more is saved or redrawn.
    if (appended <= 0) break;
    outcome.Appended += appended;
    // Going on would pile up draws that only the memory holds; the failure was shown.
    if (!SaveArchive()) {
      outcome.Failed = true;
      break;
    }
    RefreshViews(false);
    // A short batch, such as 37 of 50, means the site has no further draws. A full batch loops to
    // ask for the next 50.
    if (appended < BatchSize) break;
  }
  // Dropping the found list makes the next download search for proxies afresh.
  foundProxies_.reset();
  // Whatever the outcome, the stakes meet the draws that did arrive.
  Stakes.CheckAndCommit();
  Stakes.RefreshView(true, true);
  host_.SetWaitText("");
  SetOperationText("");
  return outcome;
}

int TTemplateMain::DownloadRange(int, int) { return 0; }

std::string TTemplateMain::HttpGetText(const std::string& address, bool decode) {
  // Proxy.Mode values other than automatic or manual are treated as 0, meaning a direct
  // connection.
  const int mode = Proxy.Mode == ProxyChoiceAutomatic || Proxy.Mode == ProxyChoiceManual ? Proxy.Mode : 0;
  // In automatic mode with no server set, ChooseFoundProxy must supply one; otherwise no request
  // is made and the empty string is returned. This call runs before the wait text is built, so a
  // newly chosen proxy already shows in it.
  const bool send = mode != ProxyChoiceAutomatic || !Proxy.Server.empty() || ChooseFoundProxy();
  ShowDownloadWait(mode != 0 && !Proxy.Server.empty()
                       ? Format("Попытка %d, proxy %s : %d", {downloadAttempt_, Proxy.Server, Proxy.Port})
                       : std::string());
  if (!send) return {};
  http_.Settings = Network.Http;
  // The proxy is cleared on every call so that a direct request never keeps the previous call's
  // proxy.
  http_.Proxy = THttpProxy{};
  if (mode != 0) {
    http_.Proxy.Server = Proxy.Server;
    http_.Proxy.Port = Proxy.Port;
  }
  // Only a manually entered proxy carries credentials; a found proxy always has them cleared.
  if (mode == ProxyChoiceManual) {
    http_.Proxy.Username = Proxy.Username;
    http_.Proxy.Password = Proxy.Password;
  }
  const std::string body = http_.Get(address);
  return decode ? DecodeUtf8Body(body) : body;
}

void TTemplateMain::ShowDownloadWait(const std::string& detail) {
  host_.SetWaitText(detail.empty() ? std::string(WaitTitle) : Format("%s\r\r%s", {WaitTitle, detail}));
}

// The search runs only when no list exists yet or the last one was used up. The front entry is the
// one taken; DropFailedProxy removes it after a failure, so successive attempts walk down the
// list. ProxyStored is set false so that a success gets it saved.
bool TTemplateMain::ChooseFoundProxy() {
  bool chosen = false;
  Guarded("Ошибка автоматического выбора proxy сервера!", [&] {
    if (!foundProxies_ || foundProxies_->empty()) foundProxies_ = SearchProxies();
    // A failed search has shown its own message.
    if (foundProxies_->empty()) return;
    auto [server, port] = SplitProxyEntry(foundProxies_->front());
    Proxy.Server = server;
    Proxy.Port = port;
    Proxy.Username.clear();
    Proxy.Password.clear();
    ProxyStored = false;
    chosen = true;
  });
  return chosen;
}

std::vector<std::string> TTemplateMain::SearchProxies() {
  ShowDownloadWait("Поиск proxy-серверов");
  std::vector<std::string> found;
  Guarded("Ошибка получения списка proxy-серверов!", [&] {
    TProxyQuery query;
    // An https archive site limits the search to https proxies; otherwise both kinds are accepted.
    query.Protocols = HasUrlScheme(Network.ArchiveSite, "https") ? std::vector<std::string>{"https"}
                                                                  : std::vector<std::string>{"http", "https"};
    query.MinUptime = 75;
    // The search has its own client: no proxy, and none of the archive site's cookies.
    THttpClient client;
    client.Settings = Network.Http;
    found = FindProxies(client, Network.ProxyListSite, query);
  });
  return found;
}

// Returns true only while another candidate remains. With three found, the first two failures
// return true and the third returns false, which sends the decision to the user. The emptied list
// then triggers a new search on the next request.
bool TTemplateMain::DropFailedProxy() {
  if (Proxy.Mode != ProxyChoiceAutomatic) return false;
  Proxy.Server.clear();
  Proxy.Username.clear();
  Proxy.Password.clear();
  Proxy.Port = 0;
  ProxyStored = false;
  if (foundProxies_ && !foundProxies_->empty()) foundProxies_->erase(foundProxies_->begin());
  return foundProxies_ && !foundProxies_->empty();
}

bool TTemplateMain::EditProxyApply(const TProxyDialogFields& fields) {
  std::string error;
  std::optional<TProxy> proxy = ProxyFromDialog(fields, error);
  // An invalid entry leaves the current Proxy untouched and reports the error.
  if (!proxy) {
    host_.ShowError(error);
    return false;
  }
  Proxy = *proxy;
  ProxyStored = false;
  return SaveProxyConfig();
}

}  // namespace kavrin
