#pragma once
// The self-update: the maker's update description names the newest build of each program file,
// its package, the package's checksum and the files to delete and programs to run around the
// copy of the new files. The source is an address or, for an update from a folder, a file path;
// everything derived from it is taken from the same kind of place.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/http.h"
#include "core/inifile.h"
#include "online/updatesignature.h"

namespace kavrin {

inline constexpr char UpdateInfoFileName[] = "SelfUpdates.inf";
inline constexpr char UpdateWorkFolderName[] = "SelfUpdate";
inline constexpr char UpdateGlobalSection[] = "GlobalOptions";
inline constexpr char UpdateNoDescriptionText[] = "< Описание обновления не доступно >";
// The most taken of each thing fetched, whatever the reply cap of other requests (MaxReplySize)
// is: the description and a version's text are small, a package holds the whole program.
inline constexpr int64_t UpdateDescriptionMaxBytes = int64_t{1} << 20;
inline constexpr int64_t UpdatePackageMaxBytes = int64_t{256} << 20;

struct TUpdateFileLists {
  std::vector<std::string> DeleteBefore, DeleteAfter, ExecBefore, ExecAfter;
};

struct TUpdateDescription {
  std::string VerId;             // the newest build, "a.b.c.d"
  std::string Description;       // what the new version is called for the user
  std::string DownloadUrl;       // the package's address or path; empty: no update
  std::string OriginalFileName;  // the name the package is run under
  std::string ChecksumCRC32;     // 8 hexadecimal digits; empty: not checked
  TUpdateFileLists Global;       // GlobalOptions: for every program file
  TUpdateFileLists Own;          // the program file's section
};

// The program file's section and GlobalOptions; VerId defaults to the running version, every
// other key to empty. Lists are names separated by ";". A VerId given that is no version
// (ValidVersion) throws KavrinError: such a description is never offered.
TUpdateDescription ReadUpdateDescription(const TIniFile& ini, const std::string& programFile,
                                         const std::string& runningVersion);
// Compares two versions part by part, all four in order; parts are separated by any of ",",
// "-", "." and "_", and a part that is missing or no number counts as 0. Negative, zero or
// positive as a is older than, equal to or newer than b.
int CompareVersions(std::string_view a, std::string_view b);
// Four parts of 1 to 9 digits separated by any of ",", "-", "." and "_": the only versions an
// offered build may have, which also makes them safe inside file names.
bool ValidVersion(std::string_view version);
// A newer version with a package to download.
bool UpdateAvailable(const std::string& runningVersion, const TUpdateDescription& description);

// A name the description gives a file of the program folder or of the working folder: relative,
// without "..", and with no folder part unless `folders`.
bool ValidUpdateFileName(std::string_view name, bool folders);
// The description of an update that is to be offered: every name it gives is valid and the
// package comes from https, or, for a description taken from a folder, from a path. Throws
// KavrinError naming the first fault, before anything has been downloaded or offered.
void CheckUpdateDescription(const TUpdateDescription& description, const std::string& source);
// Whether the signature's trusted comment names both as words of its own (separated by blanks).
// The maker signs the description with its file name and the version it offers, and the package
// with the program file's name and its version, so that neither a package nor a description
// signed for another program, file or version can be put in place of the right one.
bool SignedFor(std::string_view trustedComment, std::string_view name, std::string_view verId);
// The description's own file name: the last part of its address or path.
std::string UpdateSourceFileName(const std::string& source);

// Whether the source is an http or https address (else it is a file path).
bool IsAddressSource(std::string_view source);
// The folder of the description texts beside the source: ".../UpdDescr/".
std::string UpdateTextFolder(const std::string& source);
// The names a description text is looked for under, in order: with the language's
// abbreviation, with its id, with the version alone.
std::vector<std::string> UpdateTextNames(const std::string& languageAbbreviation, int languageId,
                                         const std::string& verId);

// Whether an address may serve the update: only https; a path is no address.
bool SecureUpdateAddress(std::string_view source);

// The bytes of the source: one GET with the program's headers and no proxy, or the file read,
// at most `maxBytes` either way (the settings' MaxReplyBytes does not apply). Throws KavrinError.
std::string UpdateFetch(const THttpSettings& http, const std::string& source, int64_t maxBytes);
// The bytes of the source after its signature (the source followed by ".minisig") was checked
// with the key; the signature's trusted comment goes to `trustedComment`. Throws KavrinError
// naming the source when the signature is missing or does not hold.
std::string UpdateFetchSigned(const THttpSettings& http, const std::string& source, int64_t maxBytes,
                              const TSignatureKey& key, std::string* trustedComment = nullptr);

// CRC-32 of IEEE 802.3 as zlib computes it.
uint32_t Crc32(std::string_view bytes);
// 8 upper-case hexadecimal digits.
std::string Crc32Text(uint32_t crc);

}  // namespace kavrin
