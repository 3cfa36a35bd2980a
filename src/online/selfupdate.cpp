#include "online/selfupdate.h"

#include <zlib.h>

#include <array>
#include <filesystem>
#include <fstream>

#include "core/errors.h"
#include "core/fileio.h"
#include "core/format.h"

namespace kavrin {
namespace {

constexpr char UnsafeAddressMessage[] = "Недопустимый адрес обновления \"%s\": обновления загружаются только по https.";

std::vector<std::string> FileList(const TIniFile& ini, const std::string& section, const char* key) {
  std::vector<std::string> names;
  std::string name;
  for (char c : ini.ReadString(section, key, "") + ";") {
    if (c != ';') {
      name += c;
      continue;
    }
    if (!Trim(name).empty()) names.push_back(Trim(name));
    name.clear();
  }
  return names;
}

TUpdateFileLists FileLists(const TIniFile& ini, const std::string& section) {
  return {FileList(ini, section, "DeleteBefore"), FileList(ini, section, "DeleteAfter"),
          FileList(ini, section, "ExecBefore"), FileList(ini, section, "ExecAfter")};
}

}  // namespace

TUpdateDescription ReadUpdateDescription(const TIniFile& ini, const std::string& programFile,
                                         const std::string& runningVersion) {
  TUpdateDescription d;
  d.VerId = Trim(ini.ReadString(programFile, "VerId", runningVersion));
  if (ini.ValueExists(programFile, "VerId") && !ValidVersion(d.VerId))
    throw KavrinError(Format("Недопустимый номер версии \"%s\" в описании обновления!", {d.VerId}));
  d.Description = ini.ReadString(programFile, "Description", "");
  d.DownloadUrl = Trim(ini.ReadString(programFile, "DownloadUrl", ""));
  d.OriginalFileName = Trim(ini.ReadString(programFile, "OriginalFileName", ""));
  d.ChecksumCRC32 = Trim(ini.ReadString(programFile, "ChecksumCRC32", ""));
  d.Global = FileLists(ini, UpdateGlobalSection);
  d.Own = FileLists(ini, programFile);
  return d;
}

namespace {

// The four parts of a version; a missing or unreadable part is 0.
std::array<int32_t, 4> VersionParts(std::string_view version) {
  std::array<std::string, 4> texts;
  size_t part = 0;
  for (char c : version) {
    if (c == ',' || c == '-' || c == '.' || c == '_')
      ++part;
    else if (part < texts.size())
      texts[part] += c;
  }
  std::array<int32_t, 4> parts{};
  for (size_t i = 0; i < parts.size(); ++i)
    if (!TextToInt(texts[i], parts[i])) parts[i] = 0;
  return parts;
}

}  // namespace

int CompareVersions(std::string_view a, std::string_view b) {
  const auto left = VersionParts(a), right = VersionParts(b);
  return left < right ? -1 : left == right ? 0 : 1;
}

bool ValidVersion(std::string_view version) {
  int parts = 1, digits = 0;
  for (char c : version) {
    if (c == ',' || c == '-' || c == '.' || c == '_') {
      if (digits == 0) return false;
      ++parts;
      digits = 0;
    } else if (c >= '0' && c <= '9' && digits < 9) {
      ++digits;
    } else {
      return false;
    }
  }
  return parts == 4 && digits > 0;
}

bool UpdateAvailable(const std::string& runningVersion, const TUpdateDescription& description) {
  return CompareVersions(runningVersion, description.VerId) < 0 && !description.DownloadUrl.empty();
}

bool ValidUpdateFileName(std::string_view name, bool folders) {
  if (name.empty() || name.front() == '/') return false;
  for (char c : name)
    if (static_cast<unsigned char>(c) < ' ' || c == '\\' || (c == '/' && !folders)) return false;
  for (const std::filesystem::path& part : std::filesystem::path(name))
    if (part == ".." || part == ".") return false;
  return true;
}

void CheckUpdateDescription(const TUpdateDescription& d, const std::string& source) {
  if (IsAddressSource(d.DownloadUrl) ? !SecureUpdateAddress(d.DownloadUrl) : IsAddressSource(source))
    throw KavrinError(Format(UnsafeAddressMessage, {d.DownloadUrl}));
  auto check = [](const std::string& name, bool folders) {
    if (!ValidUpdateFileName(name, folders))
      throw KavrinError(Format("Недопустимое имя файла \"%s\" в описании обновления!", {name}));
  };
  check(d.OriginalFileName, false);
  for (const TUpdateFileLists* lists : {&d.Global, &d.Own}) {
    for (const auto* deleted : {&lists->DeleteBefore, &lists->DeleteAfter})
      for (const std::string& name : *deleted) check(name, true);
    for (const auto* run : {&lists->ExecBefore, &lists->ExecAfter})
      for (const std::string& name : *run) check(name, true);
  }
}

bool SignedFor(std::string_view trustedComment, std::string_view name, std::string_view verId) {
  bool named = false, versioned = false;
  size_t start = 0;
  while (start <= trustedComment.size()) {
    const size_t end = std::min(trustedComment.find_first_of(" \t", start), trustedComment.size());
    const std::string_view word = trustedComment.substr(start, end - start);
    named = named || word == name;
    versioned = versioned || word == verId;
    start = end + 1;
  }
  return named && versioned;
}

std::string UpdateSourceFileName(const std::string& source) {
  const size_t slash = source.rfind('/');
  return slash == std::string::npos ? source : source.substr(slash + 1);
}

bool IsAddressSource(std::string_view source) { return HasUrlScheme(source, "http") || HasUrlScheme(source, "https"); }

bool SecureUpdateAddress(std::string_view source) { return HasUrlScheme(source, "https"); }

std::string UpdateTextFolder(const std::string& source) {
  if (IsAddressSource(source)) return source.substr(0, source.rfind('/') + 1) + "UpdDescr/";
  const std::string folder = std::filesystem::path(source).parent_path().string();
  return folder.empty() ? "UpdDescr/" : folder + "/UpdDescr/";
}

std::vector<std::string> UpdateTextNames(const std::string& languageAbbreviation, int languageId,
                                         const std::string& verId) {
  return {Format("UpdDescr_%s_%s.txt", {languageAbbreviation, verId}),
          Format("UpdDescr_%d_%s.txt", {languageId, verId}), Format("UpdDescr_%s.txt", {verId})};
}

std::string UpdateFetch(const THttpSettings& http, const std::string& source, int64_t maxBytes) {
  if (IsAddressSource(source)) {
    if (!SecureUpdateAddress(source)) throw KavrinError(Format(UnsafeAddressMessage, {source}));
    // A client of its own: no proxy, and nothing of other requests carried over. Each thing
    // fetched has its own bound, in place of the reply cap of the services' requests: a package
    // holds the whole program.
    THttpClient client;
    client.Settings = http;
    client.Settings.MaxReplyBytes = maxBytes;
    return client.Get(source);
  }
  std::ifstream in(source, std::ios::binary);
  if (!in) throw KavrinError(Format("Файл \"%s\" не найден!", {source}));
  std::string bytes;
  std::vector<char> buffer(1 << 16);
  while (in.read(buffer.data(), static_cast<std::streamsize>(buffer.size())) || in.gcount() > 0) {
    bytes.append(buffer.data(), static_cast<size_t>(in.gcount()));
    if (static_cast<int64_t>(bytes.size()) > maxBytes)
      throw KavrinError(Format("Файл \"%s\" больше %d байт!", {source, static_cast<long long>(maxBytes)}));
  }
  if (in.bad()) throw KavrinError(Format("Ошибка чтения файла \"%s\"!", {source}));
  return bytes;
}

std::string UpdateFetchSigned(const THttpSettings& http, const std::string& source, int64_t maxBytes,
                              const TSignatureKey& key, std::string* trustedComment) {
  const std::string bytes = UpdateFetch(http, source, maxBytes);
  const std::string signatureSource = source + SignatureFileSuffix;
  std::string signature;
  try {
    signature = UpdateFetch(http, signatureSource, SignatureMaxBytes);
  } catch (const std::exception& e) {
    throw KavrinError(Format("%s: %s (%s)", {SignatureMissingMessage, signatureSource, e.what()}));
  }
  try {
    const std::string comment = VerifySignature(bytes, signature, key);
    if (trustedComment) *trustedComment = comment;
  } catch (const KavrinError& e) {
    throw KavrinError(Format("%s: %s", {e.what(), source}));
  }
  return bytes;
}

uint32_t Crc32(std::string_view bytes) {
  uLong crc = crc32(0L, Z_NULL, 0);
  // zlib takes at most 4 GiB a call.
  for (size_t done = 0; done < bytes.size();) {
    const size_t chunk = std::min<size_t>(bytes.size() - done, 1u << 30);
    crc = crc32(crc, reinterpret_cast<const Bytef*>(bytes.data() + done), static_cast<uInt>(chunk));
    done += chunk;
  }
  return static_cast<uint32_t>(crc);
}

std::string Crc32Text(uint32_t crc) { return Format("%.8X", {static_cast<long long>(crc)}); }

}  // namespace kavrin
