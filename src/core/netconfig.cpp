#include "core/netconfig.h"

#include <algorithm>

#include "core/cp1251.h"

namespace kavrin {
namespace {

std::string NonEmpty(const TIniFile& ini, const char* key, const std::string& def) {
  std::string value = Trim(ini.ReadString(NetworkSection, key, def));
  return value.empty() ? def : value;
}

// The longest name or address the maker's services keep.
constexpr size_t IdentityFieldMax = 100;

// Too long for the services, or with a line break or other control character, which the
// configuration file cannot keep on one line.
bool UnfitField(const std::string& text) {
  const auto characters = std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; });
  return static_cast<size_t>(characters) > IdentityFieldMax ||
         std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; });
}

bool PlausibleMail(const std::string& mail) {
  const size_t at = mail.find('@');
  if (at == 0 || at == std::string::npos || mail.find('@', at + 1) != std::string::npos) return false;
  if (mail.find_first_of(" \t,;<>\"()[]\\") != std::string::npos) return false;
  const std::string domain = mail.substr(at + 1);
  const size_t dot = domain.rfind('.');
  return dot != std::string::npos && dot > 0 && dot + 1 < domain.size() && domain.find("..") == std::string::npos &&
         domain.front() != '.';
}

int Positive(const TIniFile& ini, const char* key, int def) {
  const int value = ini.ReadInteger(NetworkSection, key, def);
  return value > 0 ? value : def;
}

}  // namespace

void LoadNetworkConfig(const TIniFile& ini, TNetworkConfig& config) {
  config.ArchiveSite = NonEmpty(ini, "ArchiveSite", config.ArchiveSite);
  config.ProxyListSite = NonEmpty(ini, "ProxyListSite", config.ProxyListSite);
  config.SystemsSite = NonEmpty(ini, "SystemsSite", config.SystemsSite);
  config.ScriptsSite = NonEmpty(ini, "ScriptsSite", config.ScriptsSite);
  config.UpdateSource = NonEmpty(ini, "UpdateSource", config.UpdateSource);
  config.UserName = NonEmpty(ini, "UserName", config.UserName);
  config.UserMail = NonEmpty(ini, "UserMail", config.UserMail);
  config.Http.ConnectTimeoutMs = Positive(ini, "ConnectTimeout", config.Http.ConnectTimeoutMs);
  config.Http.ReadTimeoutMs = Positive(ini, "ReadTimeout", config.Http.ReadTimeoutMs);
  config.Http.TotalTimeoutMs = Positive(ini, "RequestTimeout", config.Http.TotalTimeoutMs / 1000) * 1000;
  config.Http.MinRateBytesPerSec = Positive(ini, "MinTransferRate", config.Http.MinRateBytesPerSec);
  config.PackageTimeoutMs = Positive(ini, "PackageTimeout", config.PackageTimeoutMs / 1000) * 1000;
  config.MaxDrawsPerDownload = Positive(ini, "MaxDrawsPerDownload", config.MaxDrawsPerDownload);
  config.Http.VerifyCertificates = ini.ReadBool(NetworkSection, "VerifyCertificates", config.Http.VerifyCertificates);
  config.Http.MaxReplyBytes = int64_t{Positive(ini, "MaxReplySize", static_cast<int>(config.Http.MaxReplyBytes >> 20))}
                              << 20;
}

std::optional<TUserIdentityProblem> CheckUserIdentity(TUserIdentity& identity) {
  identity.Name = Trim(identity.Name);
  identity.Mail = Trim(identity.Mail);
  if (UnfitField(identity.Name))
    return TUserIdentityProblem{TUserIdentityField::Name, "Имя должно быть не длиннее 100 символов, в одну строку."};
  // The configuration file would hold "?" in place of what Windows-1251 has no form for.
  if (std::string refusal = Cp1251Refusal(identity.Name); !refusal.empty())
    return TUserIdentityProblem{TUserIdentityField::Name, std::move(refusal)};
  if (identity.Mail.empty()) return TUserIdentityProblem{TUserIdentityField::Mail, "Укажите адрес электронной почты."};
  if (UnfitField(identity.Mail) || !PlausibleMail(identity.Mail))
    return TUserIdentityProblem{
        TUserIdentityField::Mail,
        "Адрес электронной почты \"" + identity.Mail +
            "\" указан неверно.\r\rАдрес записывается в виде имя@домен, например ivanov@mail.ru."};
  return std::nullopt;
}

void StoreUserIdentity(TIniFile& ini, const TNetworkConfig& config) {
  ini.WriteString(NetworkSection, "UserName", config.UserName);
  ini.WriteString(NetworkSection, "UserMail", config.UserMail);
}

}  // namespace kavrin
