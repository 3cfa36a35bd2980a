#include "core/inputbounds.h"

#include <gtest/gtest.h>

#include "core/errors.h"
#include "core/fileio.h"
#include "support/temp_dir.h"

namespace kavrin {
namespace {

std::string Refusal(const std::string& path, const TInputBounds& bounds) {
  try {
    ReadBoundedFile(path, bounds);
  } catch (const KavrinError& e) {
    return e.what();
  }
  return "";
}

// Each bound refuses the file with its name and the bound; a file at the bound is read whole.
TEST(InputBounds, EachBoundRefusesWithTheFileAndTheBound) {
  test::TempDir dir;
  const std::string path = dir.File("in.txt");
  const TInputBounds small{20, 4, 3};
  const struct {
    std::string bytes;
    std::string refusal;  // after "Файл \"<path>\" не читается: "
  } cases[] = {
      {"", ""},
      {"1234\r\n1234\r\n1234", ""},
      {"1234\n1234\n1234\n123456", "он больше 20 байт"},  // 21 bytes: the size before the lines
      {"12\n12345\n", "строка 2 длиннее 4 знаков"},
      {"1\n2\n3\n4", "в нем больше 3 строк"},
      {"\n\n\n\n", "в нем больше 3 строк"},  // blank lines count too
  };
  for (const auto& c : cases) {
    test::WriteBytes(path, c.bytes);
    EXPECT_EQ(Refusal(path, small), c.refusal.empty() ? "" : "Файл \"" + path + "\" не читается: " + c.refusal + ".")
        << c.bytes;
    if (c.refusal.empty()) {
      EXPECT_EQ(ReadBoundedFile(path, small), c.bytes);
    }
  }
  // A binary file has no lines to count.
  test::WriteBytes(path, std::string(20, '\n'));
  EXPECT_EQ(ReadBoundedFile(path, TInputBounds{20, 0, 0}).size(), 20u);
}

// A device that never ends is refused after the bound plus one byte, never read on.
TEST(InputBounds, ADeviceIsRefusedAtItsBound) {
  EXPECT_EQ(Refusal("/dev/zero", CsvFileBounds), "Файл \"/dev/zero\" не читается: он больше 64 МБ.");
  EXPECT_EQ(Refusal("/dev/zero", TInputBounds{1000, 0, 0}), "Файл \"/dev/zero\" не читается: он больше 1000 байт.");
  std::string bytes;
  EXPECT_FALSE(ReadFileBytesUpTo("/dev/zero", 1000, bytes));
  EXPECT_EQ(bytes.size(), 1001u);
  EXPECT_THROW(ReadBoundedFile("/nonexistent/file", CsvFileBounds), KavrinError);
}

}  // namespace
}  // namespace kavrin
