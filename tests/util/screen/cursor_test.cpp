// Cursor routines: position on the write page, on and off with the kept shape, and the shape
// and visibility as the BIOS reports them.
#include <gtest/gtest.h>

#include "platform/machine/bios_data_area.h"
#include "tests/util/screen/screen_fixture.h"
#include "util/screen/cursor.h"
#include "util/screen/screen_output.h"

namespace screen_test {
namespace {

class Cursor : public ScreenFixture {
 protected:
  uint16_t BiosShape() { return machine().memory().Read16(platform::bda::kCursorShape); }
};

TEST_F(Cursor, PositionRoundTripsOnTheWritePage) {
  util::SetCursorPos(lib(), 5, 10);
  int16_t row = 0, col = 0;
  util::GetCursorPos(lib(), row, col);
  EXPECT_EQ(row, 5);
  EXPECT_EQ(col, 10);
  util::SetWritePage(lib(), 2);
  util::SetCursorPos(lib(), 20, 70);
  util::GetCursorPos(lib(), row, col);
  EXPECT_EQ(row, 20);
  EXPECT_EQ(col, 70);
  util::SetWritePage(lib(), 0);
  util::GetCursorPos(lib(), row, col);
  EXPECT_EQ(row, 5);
  EXPECT_EQ(col, 10);
}

TEST_F(Cursor, OffHidesAndOnShowsTheKeptShape) {
  util::CursorOff(lib());
  EXPECT_EQ(util::CursorVisible(lib()), 0);
  int16_t start = 0, end = 0;
  EXPECT_EQ(util::GetCursorShape(lib(), start, end), 0);
  EXPECT_EQ(start, 0);  // 32 AND 31
  EXPECT_EQ(end, 31);

  // A new shape while the cursor is off changes nothing on screen.
  util::SetCursorShape(lib(), 2, 12);
  EXPECT_EQ(util::CursorVisible(lib()), 0);
  EXPECT_EQ(BiosShape(), 0x201F);

  util::CursorOn(lib());
  EXPECT_EQ(util::CursorVisible(lib()), -1);
  EXPECT_EQ(util::GetCursorShape(lib(), start, end), -1);
  EXPECT_EQ(start, 2);
  EXPECT_EQ(end, 12);
}

TEST_F(Cursor, ShapeShownAtOnceWhileOn) {
  util::CursorOn(lib());
  EXPECT_EQ(BiosShape(), 0x0607);
  util::SetCursorShape(lib(), 0, 7);
  EXPECT_EQ(BiosShape(), 0x0007);
}

}  // namespace
}  // namespace screen_test
