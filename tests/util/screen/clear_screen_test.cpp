// ClearScreen on the direct path: the write page's cells blanked in the attribute, nothing of
// the other pages touched, the cursor of the write page homed; ShowVideoPage leaves the write
// page alone.
#include <gtest/gtest.h>

#include "platform/machine/bios_data_area.h"
#include "tests/util/screen/screen_fixture.h"
#include "util/screen/cursor.h"
#include "util/screen/screen_output.h"

namespace screen_test {
namespace {

class ClearScreenDirect : public ScreenFixture {};

TEST_F(ClearScreenDirect, BlanksTheWritePageOnly) {
  struct Case {
    const char* name;
    bool snow_guard;
    int16_t page;
    uint16_t offset;
  } cases[] = {
      {"page 0", false, 0, 0},
      {"page 1", false, 1, 4096},
      {"page 0 with the snow guard", true, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Build(c.snow_guard ? platform::Adapter::Cga : platform::Adapter::VgaColour);
    lib().screen.snow_guard = c.snow_guard ? -1 : 0;
    FillScreen('.', 0x4E, 0);
    FillScreen('.', 0x4E, 4096);
    util::SetWritePage(lib(), c.page);
    util::SetCursorPos(lib(), 10, 10);
    util::ClearScreen(lib(), 0x1F);
    for (int r : {1, 25})
      for (int col : {1, 80}) {
        EXPECT_EQ(Char(r, col, c.offset), ' ');
        EXPECT_EQ(Attr(r, col, c.offset), 0x1F);
      }
    const uint16_t other = c.offset == 0 ? 4096 : 0;
    EXPECT_EQ(Char(1, 1, other), '.');
    int16_t row = 0, col = 0;
    util::GetCursorPos(lib(), row, col);
    EXPECT_EQ(row, 1);
    EXPECT_EQ(col, 1);
  }
}

TEST_F(ClearScreenDirect, ShowVideoPageChangesOnlyTheDisplayedPage) {
  util::SetWritePage(lib(), 1);
  util::ShowVideoPage(lib(), 2);
  EXPECT_EQ(machine().memory().Read8(platform::bda::kActivePage), 2);
  EXPECT_EQ(lib().screen.write_page, 1);
  EXPECT_EQ(lib().screen.page_offset, 4096);
}

}  // namespace
}  // namespace screen_test
