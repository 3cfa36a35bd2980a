#include "stakes/stakesjournal.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>

#include "core/errors.h"
#include "core/format.h"
#include "stakes/rating.h"

namespace kavrin {
namespace {

constexpr char Mark[] = "KVJ1";
constexpr size_t MarkSize = 4;

void PutLe(std::string& out, uint64_t v, int n) {
  for (int i = 0; i < n; ++i) out.push_back(static_cast<char>(v >> (8 * i)));
}

uint32_t Crc32(const char* data, size_t size) {
  uLong crc = crc32(0L, Z_NULL, 0);
  while (size > 0) {
    const uInt chunk = static_cast<uInt>(std::min<size_t>(size, 1u << 30));
    crc = crc32(crc, reinterpret_cast<const Bytef*>(data), chunk);
    data += chunk;
    size -= chunk;
  }
  return static_cast<uint32_t>(crc);
}

// Only the rating's files are ever replaced by a commit: a journal naming anything else is
// not one this program wrote.
bool MayName(const std::string& name) { return name == RatingFileName || name == RatingSizesFileName; }

class TReader {
 public:
  TReader(const std::string& bytes, const std::string& path) : bytes_(bytes), path_(path) {}
  uint64_t Le(int n) {
    Need(static_cast<size_t>(n));
    uint64_t v = 0;
    for (int i = 0; i < n; ++i) v |= static_cast<uint64_t>(static_cast<uint8_t>(bytes_[at_ + i])) << (8 * i);
    at_ += static_cast<size_t>(n);
    return v;
  }
  // A count of items of `itemSize` bytes each that must still fit in what is left.
  int64_t Count(size_t itemSize) {
    const uint64_t count = Le(8);
    if (count > (bytes_.size() - at_) / itemSize) Fail("количество записей не соответствует размеру");
    return static_cast<int64_t>(count);
  }
  std::string Take(size_t n) {
    Need(n);
    std::string part = bytes_.substr(at_, n);
    at_ += n;
    return part;
  }
  size_t Left() const { return bytes_.size() - at_; }
  [[noreturn]] void Fail(const std::string& why) const {
    throw KavrinError(Format("Журнал записи ставок %s поврежден: %s.", {path_, why}));
  }

 private:
  void Need(size_t n) const {
    if (n > bytes_.size() - at_) Fail("файл обрывается");
  }
  const std::string& bytes_;
  const std::string& path_;
  size_t at_ = 0;
};

}  // namespace

// "KVJ1", i64 base, i64 count and (i64 index, record) per rewritten record, i64 count and the
// appended records, i64 count and (u8 name length, name, i64 size, bytes) per file, then the
// CRC-32 of everything before it (u32).
std::string EncodeStakesJournal(const TStakesJournal& journal) {
  std::string out(Mark, MarkSize);
  PutLe(out, static_cast<uint64_t>(journal.Base), 8);
  PutLe(out, journal.Rewritten.size(), 8);
  for (const auto& [index, record] : journal.Rewritten) {
    PutLe(out, static_cast<uint64_t>(index), 8);
    out.append(reinterpret_cast<const char*>(record.data()), record.size());
  }
  PutLe(out, journal.Appended.size() / StakeRecordSize, 8);
  out += journal.Appended;
  PutLe(out, journal.Files.size(), 8);
  for (const TCommitFile& file : journal.Files) {
    PutLe(out, file.Name.size(), 1);
    out += file.Name;
    PutLe(out, file.Bytes.size(), 8);
    out += file.Bytes;
  }
  PutLe(out, Crc32(out.data(), out.size()), 4);
  return out;
}

TStakesJournal DecodeStakesJournal(const std::string& bytes, const std::string& path) {
  TReader in(bytes, path);
  if (bytes.size() < MarkSize + 4 || bytes.compare(0, MarkSize, Mark) != 0) in.Fail("неизвестный формат");
  const size_t body = bytes.size() - 4;
  uint32_t stored = 0;
  for (int i = 0; i < 4; ++i) stored |= static_cast<uint32_t>(static_cast<uint8_t>(bytes[body + i])) << (8 * i);
  if (stored != Crc32(bytes.data(), body)) in.Fail("контрольная сумма не совпадает");
  const std::string content = bytes.substr(0, body);
  TReader r(content, path);
  r.Take(MarkSize);
  TStakesJournal journal;
  journal.Base = static_cast<int64_t>(r.Le(8));
  if (journal.Base < 0) r.Fail("отрицательное число записей");
  const int64_t rewritten = r.Count(8 + StakeRecordSize);
  for (int64_t i = 0; i < rewritten; ++i) {
    const int64_t index = static_cast<int64_t>(r.Le(8));
    if (index < 0 || index >= journal.Base) r.Fail(Format("запись %d вне файла ставок", {index + 1}));
    const std::string record = r.Take(StakeRecordSize);
    TStakeBytes& slot = journal.Rewritten[index];
    std::memcpy(slot.data(), record.data(), StakeRecordSize);
  }
  journal.Appended = r.Take(static_cast<size_t>(r.Count(StakeRecordSize)) * StakeRecordSize);
  const int64_t files = r.Count(1 + 8);
  for (int64_t i = 0; i < files; ++i) {
    TCommitFile file;
    file.Name = r.Take(static_cast<size_t>(r.Le(1)));
    if (!MayName(file.Name)) r.Fail("недопустимое имя файла");
    file.Bytes = r.Take(static_cast<size_t>(r.Count(1)));
    journal.Files.push_back(std::move(file));
  }
  if (r.Left() != 0) r.Fail("лишние данные в конце");
  return journal;
}

}  // namespace kavrin
