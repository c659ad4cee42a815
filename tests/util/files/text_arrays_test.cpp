// AppendArray, SaveArray and LoadArray with string arrays and fixed-size elements.
#include "util/files/text_arrays.h"

#include "platform/machine/machine.h"
#include "tests/util/files/files_fixture.h"

namespace util {
namespace {

class TextArraysTest : public FilesFixture {
 protected:
  // Fixed-size elements lie in the machine's own memory, from linear address 50000h (segment times
  // 16). The largest array here, 80000 bytes, ends below 63880h, well within conventional memory.
  static constexpr uint16_t kArraySeg = 0x5000;
};

TEST_F(TextArraysTest, AppendingStringArraysKeepsOneEndMark) {
  std::vector<std::string> two = {"A", ""};
  ArrayArg arg = ArrayArg::Of(two);
  // The count goes in and comes out: 0 asks for the whole array, and the call sets it to the
  // number of elements written, here 2.
  int32_t count = 0;
  EXPECT_EQ(AppendArray(lib, count, arg, "C:\\L.DAT"), 0);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(dir.Read("L.DAT"), "A\r\n\r\n\x1A");
  count = 0;
  EXPECT_EQ(AppendArray(lib, count, arg, "C:\\L.DAT"), 0);
  // The second append starts where the old end mark stood; left in place, it would be a character
  // in the middle of the file.
  EXPECT_EQ(dir.Read("L.DAT"), "A\r\n\r\nA\r\n\r\n\x1A");

  std::vector<std::string> five = {"1", "2", "3", "4", "5"};
  ArrayArg five_arg = ArrayArg::Of(five);
  // A count above 0 limits the save to that many elements. The file holds just "1" afterwards
  // because SaveArray replaces the old content.
  count = 1;
  EXPECT_EQ(SaveArray(lib, count, five_arg, "C:\\L.DAT"), 0);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(dir.Read("L.DAT"), "1\r\n\x1A");
  EXPECT_EQ(SaveArray(lib, count, five_arg, ""), -1);
  EXPECT_EQ(lib.LibError, -2);
}

TEST_F(TextArraysTest, ElementHoldingCrLfIsWrittenUnchangedAndReadsBackAsLines) {
  std::vector<std::string> one = {"first\r\nsecond"};
  ArrayArg arg = ArrayArg::Of(one);
  int32_t count = 0;
  EXPECT_EQ(SaveArray(lib, count, arg, "C:\\T.DAT"), 0);
  std::vector<std::string> back(2);
  ArrayArg back_arg = ArrayArg::Of(back);
  // The count is still 1 from the save, yet two lines are loaded: the array's size sets the limit,
  // not the incoming count.
  EXPECT_EQ(LoadArray(lib, count, back_arg, "C:\\T.DAT"), 0);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(back, (std::vector<std::string>{"first", "second"}));
}

TEST_F(TextArraysTest, LoadIntoTooSmallArrayFillsItAndGivesMinus4) {
  struct Case {
    const char* label;
    const char* bytes;
    size_t elements;
    int32_t stored;
    int16_t error;
  } cases[] = {
      {"three lines into two", "a\r\nb\r\nc\r\n\x1A", 2, 2, -4},
      {"unterminated last line beyond the count", "a\r\nb\r\nc", 2, 2, -4},
      {"exact fit", "a\r\nb\r\n", 2, 2, 0},
      {"fewer lines keep the rest", "a\r\n", 3, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    dir.Write("S.DAT", c.bytes);
    std::vector<std::string> array(c.elements, "old");
    ArrayArg arg = ArrayArg::Of(array);
    // A value no case can produce, so a count left unset would be noticed.
    int32_t count = 99;
    EXPECT_EQ(LoadArray(lib, count, arg, "C:\\S.DAT"), c.error == 0 ? 0 : -1);
    EXPECT_EQ(lib.LibError, c.error);
    // With -4 the array is still filled: the count tells how many elements hold lines, even though
    // the call returns -1.
    EXPECT_EQ(count, c.stored);
    EXPECT_EQ(array[0], "a");
    if (c.elements == 3) {
      EXPECT_EQ(array[2], "old");
    }
  }
  std::vector<std::string> array(1);
  ArrayArg arg = ArrayArg::Of(array);
  int32_t count = 0;
  EXPECT_EQ(LoadArray(lib, count, arg, "C:\\MISSING.DAT"), -1);
  EXPECT_EQ(lib.LibError, 258);
  EXPECT_EQ(count, 0);
}

TEST_F(TextArraysTest, FixedSizeElementsMoveAsBytes) {
  platform::MemoryImage& m = machine.memory();
  const platform::FarPtr at{kArraySeg, 0};
  // Ten elements of 2 bytes, 20 bytes in all. The 12-byte file fills 6 of them; the 30-byte file
  // fills all 10 and leaves 10 bytes over, which gives -4.
  ArrayArg ints = ArrayArg::Fixed(at, 2, 10);
  dir.Write("I12.DAT", "abcdefghijkl");
  dir.Write("I30.DAT", std::string(30, 'z'));
  // Zeroed first, so that the zero found at byte 12 shows the load stopped at the file's end.
  m.Fill(at.Linear(), 20, 0);
  int32_t count = 0;
  EXPECT_EQ(LoadArray(lib, count, ints, "C:\\I12.DAT"), 0);
  EXPECT_EQ(count, 6);
  EXPECT_EQ(m.Read8(at.Linear() + 11), 'l');
  EXPECT_EQ(m.Read8(at.Linear() + 12), 0);
  count = 0;
  EXPECT_EQ(LoadArray(lib, count, ints, "C:\\I30.DAT"), -1);
  EXPECT_EQ(lib.LibError, -4);
  EXPECT_EQ(count, 10);
  count = 3;
  EXPECT_EQ(SaveArray(lib, count, ints, "C:\\OUT.DAT"), 0);
  EXPECT_EQ(count, 3);
  // Three elements of 2 bytes, still holding the z's of the load before.
  EXPECT_EQ(dir.Read("OUT.DAT"), "zzzzzz");  // no CR LF, no end mark
  // 4 * 20000 = 80000 bytes, more than a 64 KB segment holds. Without `huge` the save is refused
  // before the file is created.
  ArrayArg big = ArrayArg::Fixed(at, 4, 20000);
  count = 0;
  EXPECT_EQ(SaveArray(lib, count, big, "C:\\BIG.DAT"), -1);
  EXPECT_EQ(lib.LibError, -3);
  EXPECT_FALSE(HostExists("BIG.DAT"));
  big.huge = true;
  EXPECT_EQ(SaveArray(lib, count, big, "C:\\BIG.DAT"), 0);
  EXPECT_EQ(count, 20000);
  EXPECT_EQ(dir.Read("BIG.DAT").size(), 80000u);
}

TEST_F(TextArraysTest, FullDiskGivesShortWrite11AndCountsWhatReachedTheFile) {
  // Each line takes 5 bytes with its CR LF. Eight bytes hold the first line and "def" without its
  // line end, so the count is 1: only whole lines are counted.
  fs().faults(2).quota_free_bytes = 8;
  std::vector<std::string> lines = {"abc", "def", "ghi"};
  ArrayArg arg = ArrayArg::Of(lines);
  int32_t count = 0;
  EXPECT_EQ(SaveArray(lib, count, arg, "C:\\F.DAT"), -1);
  EXPECT_EQ(lib.LibError, 11);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(dir.Read("F.DAT"), "abc\r\ndef");
}

TEST_F(TextArraysTest, StringArrayThatIsNotOneDimensionalIsRefused) {
  std::vector<std::string> grid(4);
  ArrayArg arg = ArrayArg::Of(grid);
  // Two by two matches the four strings, so the refusal comes from the number of dimensions alone.
  arg.dimensions = {2, 2};
  int32_t count = 0;
  EXPECT_EQ(SaveArray(lib, count, arg, "C:\\G.DAT"), -1);
  EXPECT_EQ(lib.LibError, -3);
}

}  // namespace
}  // namespace util
