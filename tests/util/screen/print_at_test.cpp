// PrintAt on the direct path: attribute 0 writes characters only, control characters are
// characters, the run-on into the next rows, the snow guard's retrace waits, and the bound at
// the ends of the adapter's memory.
#include <gtest/gtest.h>

#include "tests/util/screen/screen_fixture.h"
#include "util/screen/screen_output.h"

namespace screen_test {
namespace {

class PrintAtDirect : public ScreenFixture {};

TEST_F(PrintAtDirect, AttributeDecidesWhetherColoursChange) {
  struct Case {
    const char* name;
    int16_t attribute;
    uint8_t expected_attr;
  } cases[] = {
      {"attribute 0 keeps the colours", 0, 0x4E},
      {"attribute written with the text", 0x1F, 0x1F},
      {"only the low byte counts", 0x0317, 0x17},
      {"a high byte alone is attribute 0", 0x0100, 0x4E},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FillScreen('.', 0x4E);
    util::PrintAt(lib(), "Hello", 3, 10, c.attribute);
    EXPECT_EQ(Chars(3, 10, 5), "Hello");
    for (int col = 10; col < 15; ++col) EXPECT_EQ(Attr(3, col), c.expected_attr);
    EXPECT_EQ(Char(3, 9), '.');
    EXPECT_EQ(Char(3, 15), '.');
    EXPECT_EQ(Attr(3, 15), 0x4E);
  }
}

TEST_F(PrintAtDirect, ControlCharactersAppearAsCharacters) {
  FillScreen(' ', 0x07);
  util::PrintAt(lib(), std::string("a\r\nb\a", 5), 1, 1, 0);
  EXPECT_EQ(Chars(1, 1, 5), std::string("a\r\nb\a", 5));
}

TEST_F(PrintAtDirect, EmptyTextChangesNothing) {
  FillScreen('.', 0x4E);
  util::PrintAt(lib(), "", 1, 1, 0x07);
  EXPECT_EQ(Char(1, 1), '.');
  EXPECT_EQ(Attr(1, 1), 0x4E);
}

TEST_F(PrintAtDirect, TextRunsOnIntoTheNextRow) {
  FillScreen(' ', 0x07);
  util::PrintAt(lib(), "ABCDE", 2, 78, 0x70);
  EXPECT_EQ(Chars(2, 78, 3), "ABC");
  EXPECT_EQ(Chars(3, 1, 2), "DE");
  EXPECT_EQ(Attr(3, 2), 0x70);
}

TEST_F(PrintAtDirect, CursorDoesNotMove) {
  const uint16_t before = machine().memory().Read16(0x450);
  util::PrintAt(lib(), "xyz", 10, 10, 0x07);
  EXPECT_EQ(machine().memory().Read16(0x450), before);
}

TEST_F(PrintAtDirect, WritesOnTheWritePage) {
  FillScreen(' ', 0x07);
  lib().screen.page_offset = 4096;
  util::PrintAt(lib(), "P1", 1, 1, 0x07);
  EXPECT_EQ(Chars(1, 1, 2, 4096), "P1");
  EXPECT_EQ(Chars(1, 1, 2), "  ");
}

// A status port that counts its reads and is in a retrace on every other read, and that notes
// whether interrupts were disabled while a cell was written.
class SnowGuarded : public ScreenFixture {
 protected:
  void SetUp() override {
    Build(platform::Adapter::Cga);
    lib().screen.snow_guard = -1;
    machine().ports().Claim(0x3DA, 0x3DA, [this](uint16_t) {
      ++status_reads_;
      return static_cast<uint8_t>(status_reads_ & 1);
    }, nullptr);
  }
  int status_reads_ = 0;
};

TEST_F(SnowGuarded, WaitsForARetracePerCellAndGivesTheSameCells) {
  FillScreen('.', 0x4E);
  util::PrintAt(lib(), "Snow", 5, 1, 0x1E);
  EXPECT_EQ(Chars(5, 1, 4), "Snow");
  EXPECT_EQ(Attr(5, 4), 0x1E);
  // Each cell needs at least one read that sees the retrace start.
  EXPECT_GE(status_reads_, 4);
  EXPECT_TRUE(machine().InterruptsEnabled());

  const int before = status_reads_;
  util::PrintAt(lib(), "ab", 6, 1, 0);
  EXPECT_EQ(Chars(6, 1, 2), "ab");
  EXPECT_EQ(Attr(6, 1), 0x4E);
  EXPECT_GE(status_reads_ - before, 2);
}

TEST_F(SnowGuarded, StatusPortThatNeverTogglesDoesNotHang) {
  machine().ports().Claim(0x3DA, 0x3DA, [](uint16_t) { return uint8_t{0}; }, nullptr);
  util::PrintAt(lib(), "ok", 1, 1, 0x07);
  EXPECT_EQ(Chars(1, 1, 2), "ok");
}

TEST_F(PrintAtDirect, WithoutSnowGuardTheStatusPortIsNotRead) {
  int reads = 0;
  machine().ports().Claim(0x3DA, 0x3DA, [&](uint16_t) { return static_cast<uint8_t>(++reads & 1); }, nullptr);
  util::PrintAt(lib(), "fast", 1, 1, 0x07);
  EXPECT_EQ(reads, 0);
}

// Every write stays inside the adapter's memory; the cells that do fit are written.
class WriteBound : public ScreenFixture {};

TEST_F(WriteBound, StopsAtTheEndOfVideoMemory) {
  struct Case {
    const char* name;
    platform::Adapter adapter;
    uint32_t memory_end;  // linear end of the memory that answers at the segment
  } cases[] = {
      {"VGA colour: 32 KB at B800h", platform::Adapter::VgaColour, 0xC0000},
      {"CGA: 16 KB at B800h", platform::Adapter::Cga, 0xBC000},
      {"MDA: 4 KB at B000h", platform::Adapter::Mda, 0xB1000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Build(c.adapter);
    const uint32_t base = uint32_t{lib().screen.video_segment} << 4;
    // The first cell of the text is the last cell of video memory.
    const int32_t last_cell = static_cast<int32_t>((c.memory_end - base) / 2 - 1);
    const int16_t row = static_cast<int16_t>(last_cell / 80 + 1);
    const int16_t col = static_cast<int16_t>(last_cell % 80 + 1);
    machine().memory().Write16(c.memory_end, 0xA5A5);
    machine().memory().Write16(c.memory_end + 0x10, 0xA5A5);
    util::PrintAt(lib(), std::string(20, 'Z'), row, col, 0x07);
    EXPECT_EQ(machine().memory().Read8(c.memory_end - 2), 'Z');
    EXPECT_EQ(machine().memory().Read8(c.memory_end - 1), 0x07);
    // Beyond the end: what answers there (ROM, or nothing) is not written.
    if (machine().memory().Answers(c.memory_end)) {
      EXPECT_EQ(machine().memory().Read16(c.memory_end), 0xA5A5);
      EXPECT_EQ(machine().memory().Read16(c.memory_end + 0x10), 0xA5A5);
    }
  }
}

TEST_F(WriteBound, ColourTextWindowEndsBeforeTheRomArea) {
  // VGA: C000:0000 follows the colour text window and answers like memory.
  const uint32_t rom = 0xC0000;
  machine().memory().Write8(rom, 0x55);
  lib().screen.page_offset = 0x7FFE;
  util::PrintAt(lib(), "AB", 1, 1, 0x07);
  EXPECT_EQ(machine().memory().Read8(0xBFFFE), 'A');
  EXPECT_EQ(machine().memory().Read8(rom), 0x55);
}

TEST_F(WriteBound, NothingIsWrittenBeforeVideoMemory) {
  // Monochrome VGA: the graphics window that ends at B000:0000 answers like memory. Row 0 lies
  // before the segment: its cells are refused, the rest of the text is written.
  Build(platform::Adapter::VgaMono);
  FillScreen('.', 0x07);
  const uint32_t first = 0xB0000 - 160, last = 0xB0000 - 2;
  machine().memory().Write16(first, 0x1234);
  machine().memory().Write16(last, 0x1234);
  util::PrintAt(lib(), std::string(81, 'Q'), 0, 1, 0x70);
  EXPECT_EQ(machine().memory().Read16(first), 0x1234);
  EXPECT_EQ(machine().memory().Read16(last), 0x1234);
  EXPECT_EQ(Char(1, 1), 'Q');
  EXPECT_EQ(Attr(1, 1), 0x70);
  EXPECT_EQ(Char(1, 2), '.');
}

TEST_F(WriteBound, SegmentOutsideVideoMemoryGetsNothing) {
  lib().screen.video_segment = 0x3000;
  machine().memory().Write16(0x30000, 0x4242);
  util::PrintAt(lib(), "X", 1, 1, 0x07);
  EXPECT_EQ(machine().memory().Read16(0x30000), 0x4242);
}

TEST_F(WriteBound, ExtremeRowsColumnsAndWidthsWriteNothing) {
  // Every 16-bit row and column is taken; the offsets that the farthest ones give lie far
  // outside video memory and are worked out without overflowing.
  struct Case {
    const char* name;
    int16_t columns, row, column;
  } cases[] = {
      {"far before the screen", 32767, -32768, -32768},
      {"far after the screen", -32768, -32768, 32767},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FillScreen('.', 0x07);
    lib().screen.columns = c.columns;
    util::PrintAt(lib(), "X", c.row, c.column, 0x70);
    lib().screen.columns = 80;
    for (int row = 1; row <= 25; ++row) EXPECT_EQ(Chars(row, 1, 80), std::string(80, '.'));
  }
}

}  // namespace
}  // namespace screen_test
