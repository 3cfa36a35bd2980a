#pragma once
// The NETWORK section of the configuration file: where the program's web sources are, how it
// talks to them and who the user is to the maker's services. Read at start-up only; the user
// edits the file to point the program elsewhere (a mirror, a local stand-in).
#include <optional>
#include <string>

#include "core/http.h"
#include "core/inifile.h"

namespace kavrin {

inline constexpr char NetworkSection[] = "NETWORK";
inline constexpr char DefaultArchiveSite[] = "https://lottery.kavrin5x50.example";
inline constexpr char DefaultProxyListSite[] = "https://proxylist.kavrin5x50.example/proxies";
inline constexpr char DefaultMakerSite[] = "https://kavrin5x50.example";
inline constexpr char DefaultUpdateSource[] = "https://kavrin5x50.example/files/autoupdates/Vexa_AU.cfg";

struct TNetworkConfig {
  std::string ArchiveSite = DefaultArchiveSite;      // ArchiveSite: the operator's archive site
  std::string ProxyListSite = DefaultProxyListSite;  // ProxyListSite: the proxy-list page
  std::string SystemsSite = DefaultMakerSite;        // SystemsSite: the maker's systems service
  std::string ScriptsSite = DefaultMakerSite;        // ScriptsSite: the maker's scenario catalog
  // UpdateSource: the update description, an address or a local file path.
  std::string UpdateSource = DefaultUpdateSource;
  // UserName, UserMail: who the user is to the maker's services. The e-mail address makes the
  // user the owner of what they publish; empty until the user gives one.
  std::string UserName;
  std::string UserMail;
  // ConnectTimeout, ReadTimeout (ms), RequestTimeout (s, default 60), MinTransferRate (bytes a
  // second, default 256), VerifyCertificates (1/0), MaxReplySize (MiB, default 64; not for update
  // packages, which have their own bound of UpdatePackageMaxBytes)
  THttpSettings Http;
  // PackageTimeout (s, default 600): the time of an update package's whole download, retries
  // included, which may be large.
  int PackageTimeoutMs = 600000;
  // MaxDrawsPerDownload (default 5000): no further page of draws is asked for once one download
  // has appended this many, so that a source that never runs out cannot keep it going; the next
  // download goes on from there.
  int MaxDrawsPerDownload = 5000;
};

// Takes what the file has; missing, empty or non-positive values keep the defaults.
void LoadNetworkConfig(const TIniFile& ini, TNetworkConfig& config);

// Who the user is to the maker's services, as the dialog that asks for it before a first
// publication edits it: the author's name (may be empty) and the e-mail address.
struct TUserIdentity {
  std::string Name;
  std::string Mail;
};
enum class TUserIdentityField { Name, Mail };
struct TUserIdentityProblem {
  TUserIdentityField Field;
  std::string Text;
};
// The fields trimmed; a refusal names the field and why: an address that is not of the form
// name@domain.zone, or a field with line breaks or longer than the services keep.
std::optional<TUserIdentityProblem> CheckUserIdentity(TUserIdentity& identity);
// Writes UserName and UserMail; the file's other keys stay as they are.
void StoreUserIdentity(TIniFile& ini, const TNetworkConfig& config);

}  // namespace kavrin
