// `BuildLineIndex` and `FindInFile` over files on a temporary drive.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "loader/find_in_file.h"
#include "loader/line_index.h"
#include "tests/support/headless_machine.h"
#include "util/lib/library.h"

namespace {

class FileScanTest : public ::testing::Test {
 protected:
  // Each call replaces the same file, so a test has one file at a time; the DOS path is returned
  // for direct use as an argument.
  std::string Put(const std::string& bytes) {
    dir.Write("F.TXT", bytes);
    return "C:\\F.TXT";
  }

  // Declaration order matters: the machine's profile needs the directory's path, and the library
  // needs the machine.
  testing_support::TempDir dir;
  platform::Machine machine{testing_support::TestProfile(dir.path())};
  util::Library lib{machine};
};

TEST_F(FileScanTest, LineIndexRecordsEachLineStart) {
  struct Case {
    const char* name;
    std::string bytes;
    int16_t result;
    std::vector<int32_t> starts;
  } cases[] = {
      {"three CR LF lines", "ab\r\ncde\r\nf\r\n", 3, {1, 5, 10}},
      {"lone CR and lone LF end lines", "a\rb\nc\r\n", 3, {1, 3, 5}},
      {"unterminated last line is a line", "a\r\nbc", 2, {1, 4}},
      {"final Ctrl-Z is the end mark", "a\r\nb\r\n\x1A", 2, {1, 4}},
      {"empty lines", "\r\n\r\n", 2, {1, 3}},
      {"Ctrl-Z inside is a character", "a\x1A\r\nb", 2, {1, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::array<int32_t, 10> index{};
    const int16_t got = loader::BuildLineIndex(lib, index, Put(c.bytes));
    EXPECT_EQ(got, c.result);
    EXPECT_EQ(lib.LibError, 0);
    // The array has ten entries, so only as many as the case lists are compared.
    EXPECT_EQ(std::vector<int32_t>(index.begin(), index.begin() + c.starts.size()), c.starts);
  }
}

TEST_F(FileScanTest, LineIndexAcrossBufferEdges) {
  // Lines of 9 bytes + CR LF over far more than one 16 KB fallback and the 64 KB buffer.
  std::string bytes;
  const int lines = 20000;
  // Lines of 11 bytes do not divide 16 KB or 64 KB evenly, so buffer edges fall inside lines and a
  // position lost at an edge would shift every later start.
  for (int i = 0; i < lines; ++i) bytes += "ABCDEFGHI\r\n";
  std::vector<int32_t> index(lines + 1);
  EXPECT_EQ(loader::BuildLineIndex(lib, index, Put(bytes)), lines);
  // ASSERT stops at the first wrong entry instead of reporting thousands that follow from it.
  for (int i = 0; i < lines; ++i) ASSERT_EQ(index[i], 1 + 11 * i) << i;
}

TEST_F(FileScanTest, LineIndexFailures) {
  std::array<int32_t, 2> small{};
  // The array is one entry too small for three lines. The call fails, but the starts that fitted,
  // 1 and 4, stay filled in.
  EXPECT_EQ(loader::BuildLineIndex(lib, small, Put("a\r\nb\r\nc\r\n")), -1);
  EXPECT_EQ(lib.LibError, -3);
  EXPECT_EQ(small[0], 1);
  EXPECT_EQ(small[1], 4);
  EXPECT_EQ(loader::BuildLineIndex(lib, small, ""), -1);
  EXPECT_EQ(lib.LibError, -2);
  EXPECT_EQ(loader::BuildLineIndex(lib, small, Put("")), -1);
  EXPECT_EQ(lib.LibError, -1);
  EXPECT_EQ(loader::BuildLineIndex(lib, small, "C:\\MISSING.TXT"), -1);
  // All these failures return -1, and LibError tells them apart. A DOS error is reported as 256
  // plus its code, here 2 for file not found.
  EXPECT_EQ(lib.LibError, 256 + 2);
}

TEST_F(FileScanTest, FindInFileCases) {
  struct Case {
    const char* name;
    std::string bytes;
    int16_t exact;
    int32_t start;
    const char* text;
    int32_t result;
    int16_t error;
  } cases[] = {
      {"first match", "SUB A\r\nEND SUB\r\nEND SUB", 1, 1, "END SUB", 8, 0},
      {"start 0 counts as 1", "END SUB", 1, 0, "END SUB", 1, 0},
      {"from a later start", "END SUB END SUB", 1, 2, "END SUB", 9, 0},
      {"exact case misses", "end sub", 1, 1, "END SUB", -1, -1},
      {"letters without case", "xEnd Sub", 0, 1, "END SUB", 2, 0},
      {"file shorter than the text", "END", 1, 1, "END SUB", -1, -1},
      {"empty text", "END", 1, 1, "", -1, -2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int32_t start = c.start;
    EXPECT_EQ(loader::FindInFile(lib, c.exact, start, c.text, Put(c.bytes)), c.result);
    EXPECT_EQ(lib.LibError, c.error);
  }
  int32_t start = 1;
  // An empty file name has its own error, -3, distinct from the -2 of an empty search text.
  EXPECT_EQ(loader::FindInFile(lib, 1, start, "X", ""), -1);
  EXPECT_EQ(lib.LibError, -3);
}

TEST_F(FileScanTest, FindInFileAcrossBufferEdge) {
  // The match straddles the end of the first 65520-byte read.
  std::string bytes(65520 - 3, 'x');
  bytes += "END SUB";
  int32_t start = 1;
  EXPECT_EQ(loader::FindInFile(lib, 1, start, "END SUB", Put(bytes)), 65520 - 3 + 1);
}

}  // namespace
