// SetWritePage: page sizes from the screen variables, the 16-bit limit, pages that change
// nothing, and the direct writers following the write page.
#include <gtest/gtest.h>

#include "tests/util/screen/screen_fixture.h"
#include "util/screen/screen_output.h"

namespace screen_test {
namespace {

// These tests check the page number and byte offset that SetWritePage keeps in the library's
// screen variables, and that PrintAt adds that offset. A page takes columns * rows * 2 bytes
// rounded up to a multiple of 256, so 80 x 25 gives 4000, then 4096. A refused page leaves both
// variables as they were.
class WritePage : public ScreenFixture {};

TEST_F(WritePage, PageAndOffsetFromTheScreenSize) {
  struct Case {
    const char* name;
    int16_t columns, rows, page;
    int16_t expected_page;
    uint16_t expected_offset;
  } cases[] = {
      {"page 0 always works", 80, 25, 0, 0, 0},
      {"80 x 25 page 3 at 12288", 80, 25, 3, 3, 12288},
      {"40 x 25 page 7 at 14336", 40, 25, 7, 7, 14336},
      {"80 x 43: 6880 rounds to 6912", 80, 43, 2, 2, 13824},
      {"132 x 60 page 4 fits 16 bits", 132, 60, 4, 4, 63488},
      {"132 x 60 page 5 does not fit", 132, 60, 5, 1, 4096},
      {"page 8 changes nothing", 80, 25, 8, 1, 4096},
      {"negative page changes nothing", 80, 25, -1, 1, 4096},
      {"the widest screen's page 7 does not fit", 32767, 32767, 7, 1, 4096},
      {"negative sizes give no page", -32768, -32768, 1, 1, 4096},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    lib().screen.columns = 80;
    lib().screen.rows = 25;
    // Page 1 is selected at 80 x 25 first, so a refused call must still show 1 and 4096. The size
    // has to be restored before this, since the offset is worked out from the size at the time of
    // the call.
    util::SetWritePage(lib(), 1);
    lib().screen.columns = c.columns;
    lib().screen.rows = c.rows;
    util::SetWritePage(lib(), c.page);
    EXPECT_EQ(lib().screen.write_page, c.expected_page);
    EXPECT_EQ(lib().screen.page_offset, c.expected_offset);
  }
}

TEST_F(WritePage, ShownPageIsNotChanged) {
  util::SetWritePage(lib(), 2);
  EXPECT_EQ(machine().memory().Read8(0x462), 0);
}

TEST_F(WritePage, DirectWritersFollowTheWritePage) {
  FillScreen(' ', 0x07);
  // Page 2 begins at 2 * 4096 = 8192. Both pages are blanked so that text landing on the wrong one
  // is seen.
  FillScreen(' ', 0x07, 8192);
  util::SetWritePage(lib(), 2);
  util::PrintAt(lib(), "two", 1, 1, 0x1F);
  EXPECT_EQ(Chars(1, 1, 3, 8192), "two");
  EXPECT_EQ(Chars(1, 1, 3), "   ");
  util::SetWritePage(lib(), 0);
  util::PrintAt(lib(), "zero", 1, 1, 0x1F);
  EXPECT_EQ(Chars(1, 1, 4), "zero");
}

}  // namespace
}  // namespace screen_test
