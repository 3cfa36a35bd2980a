#pragma once
// The most the program reads of any file that comes from outside it or that a user may have
// replaced: every reader's bound stands in this one table, and every reader goes through
// ReadBoundedFile, so that a device, a huge file or a single endless line is refused with a
// message naming the file and the bound instead of filling the memory.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <new>
#include <string>
#include <string_view>

namespace kavrin {

struct TInputBounds {
  int64_t MaxBytes = 0;
  int64_t MaxLineLength = 0;  // bytes of one line; 0 for a binary file, which has no lines
  int64_t MaxLines = 0;       // lines, blank ones included; 0 for a binary file
};

inline constexpr int64_t MiB = int64_t{1} << 20;

// Text files. A CSV line holds one draw; a scenario line seven filters and a comment; a system
// or list file at most the full set of 2,118,760 combinations, one per line.
inline constexpr TInputBounds CsvFileBounds{64 * MiB, 4096, 1'000'000};
inline constexpr TInputBounds ScenarioFileBounds{64 * MiB, 65536, 1'000'000};
inline constexpr TInputBounds SystemFileBounds{64 * MiB, 1024, 2'200'000};
inline constexpr TInputBounds ListFileBounds{128 * MiB, 1024, 4'400'000};
inline constexpr TInputBounds IniFileBounds{4 * MiB, 65536, 100'000};
inline constexpr TInputBounds MachineIdBounds{4096, 4096, 16};
// The update's install journal: one line for each file of a package.
inline constexpr TInputBounds UpdateJournalBounds{4 * MiB, 65536, 100'000};
// Binary files of fixed-size records.
inline constexpr TInputBounds ArchiveFileBounds{64 * MiB, 0, 0};   // over two million draws
inline constexpr TInputBounds RatingFileBounds{512 * MiB, 0, 0};   // over a million rows
inline constexpr TInputBounds RegularsFileBounds{64 * MiB, 0, 0};  // over 200,000 rules
inline constexpr TInputBounds FullSetFileBounds{256 * MiB, 0, 0};  // over 20 million values
// The stakes journal holds the changed stake records and the rating's two files.
inline constexpr TInputBounds StakesJournalBounds{1024 * MiB, 0, 0};

// Shown instead of "std::bad_alloc" when memory runs out all the same (a command's own work).
inline constexpr char OutOfMemoryMessage[] = "Недостаточно памяти для выполнения операции.";
// The failure's text for the user: its own, or OutOfMemoryMessage for a failed allocation.
inline const char* FailureText(const std::exception& e) {
  return dynamic_cast<const std::bad_alloc*>(&e) ? OutOfMemoryMessage : e.what();
}

// The file's bytes, no more than maxBytes + 1 of them: false when the file holds more than
// maxBytes (`bytes` then holds what was read). Throws KavrinError with the system's error text
// as ReadFileBytes (fileio.h) does, whose fault seam it shares.
bool ReadFileBytesUpTo(const std::string& path, size_t maxBytes, std::string& bytes);

// The file's bytes when they keep within the bounds; otherwise throws KavrinError, in Russian,
// naming the file and the bound it passed ("Файл \"%s\" не читается: ..."). No more than
// MaxBytes + 1 bytes are ever read. System failures throw as ReadFileBytes does.
std::string ReadBoundedFile(const std::string& path, const TInputBounds& bounds);

// The same checks for bytes already in memory (`name` stands for the file in the message).
void CheckInputBounds(std::string_view bytes, const TInputBounds& bounds, const std::string& name);

}  // namespace kavrin
