// Interrupt 33h on headless machines: reset, pointer counter, position in 8 x 8 cells, limits,
// the hide region, and a machine without a driver.
#include "platform/mouse/mouse_driver.h"

#include <gtest/gtest.h>

#include "tests/support/headless_machine.h"

namespace platform {
namespace {

// Calls interrupt 33h as a program would and feeds the driver reports of cells and buttons as a
// terminal would. Reports name a row and a column, while the interrupt answers in pixels with x in
// CX and y in DX, so the checks convert between them by eight. Driver state such as the pointer
// counter, limits and press counts lasts between calls within a test, which makes the order of
// steps matter. Each test gets its own machine from the fixture or builds one.
class MouseDriverTest : public ::testing::Test {
 protected:
  // BX is not a parameter, so functions that take a button number there need their own set-up.
  Registers Call(MouseFunction f, uint16_t cx = 0, uint16_t dx = 0, uint16_t si = 0, uint16_t di = 0) {
    Registers r;
    r.ax = static_cast<uint16_t>(f);
    r.cx = cx;
    r.dx = dx;
    r.si = si;
    r.di = di;
    machine.Interrupt(0x33, r);
    return r;
  }
  MouseDriver& mouse() { return machine.mouse(); }

  testing_support::TempDir dir;
  Machine machine{testing_support::TestProfile(dir.path())};
};

TEST_F(MouseDriverTest, ResetAnswersInstalledWithTheButtonsAndHidesThePointer) {
  Call(MouseFunction::ShowPointer);
  const Registers r = Call(MouseFunction::Reset);
  EXPECT_EQ(r.ax, 0xFFFF);
  EXPECT_EQ(r.bx, 0xFFFF) << "two buttons";
  EXPECT_FALSE(mouse().pointer_shown());
  const Registers s = Call(MouseFunction::GetState);
  // Reset puts the pointer at column 40, row 12. Half of 200 lines would be 100, which is no cell
  // edge; 96 is the edge below it.
  EXPECT_EQ(s.cx, 320);
  EXPECT_EQ(s.dx, 96);
  EXPECT_EQ(Call(MouseFunction::SoftwareReset).ax, 0xFFFF);
}

TEST_F(MouseDriverTest, ShowAndHideCountAndShowNeverGoesAboveShown) {
  struct Step {
    MouseFunction f;
    bool shown;
  };
  // Counting from -1 after the reset, the steps give 0, 0, -2 by way of -1, then -1 and 0. The
  // second show adds nothing, yet two hides need two shows.
  const Step steps[] = {{MouseFunction::ShowPointer, true},  {MouseFunction::ShowPointer, true},
                        {MouseFunction::HidePointer, false}, {MouseFunction::HidePointer, false},
                        {MouseFunction::ShowPointer, false}, {MouseFunction::ShowPointer, true}};
  Call(MouseFunction::Reset);
  int i = 0;
  for (const Step& s : steps) {
    SCOPED_TRACE(i++);
    Call(s.f);
    EXPECT_EQ(mouse().pointer_shown(), s.shown);
  }
}

TEST_F(MouseDriverTest, ReportsArriveAsPixelsOfEightByEightCells) {
  // Row 3, column 10 becomes y = 3 * 8 = 24 and x = 10 * 8 = 80.
  mouse().Report({3, 10}, 0x01);
  Registers s = Call(MouseFunction::GetState);
  EXPECT_EQ(s.bx, 1);
  EXPECT_EQ(s.cx, 80);
  EXPECT_EQ(s.dx, 24);
  mouse().Report({24, 79}, 0x02 | 0x04);
  s = Call(MouseFunction::GetState);
  EXPECT_EQ(s.bx, 2) << "a two-button mouse has no middle button";
  EXPECT_EQ(s.cx, 632);
  EXPECT_EQ(s.dx, 192);
}

TEST_F(MouseDriverTest, PositionAndLimitsClampAndRoundToTheCell) {
  struct Case {
    const char* name;
    uint16_t x, y;
    uint16_t want_x, want_y;
  };
  Call(MouseFunction::SetHorizontalLimits, 600, 80);  // given the wrong way round
  Call(MouseFunction::SetVerticalLimits, 16, 100);
  // A position is clamped first and then rounded down to a multiple of 8: y = 190 becomes 100 and
  // then 96, and x = 300 is within the limits and becomes 296.
  const Case cases[] = {
      {"inside", 200, 50, 200, 48},
      {"left of the limits", 0, 50, 80, 48},
      {"below the limits", 300, 190, 296, 96},
      {"right of the limits", 700, 20, 600, 16},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Call(MouseFunction::SetPosition, c.x, c.y);
    const Registers s = Call(MouseFunction::GetState);
    EXPECT_EQ(s.cx, c.want_x);
    EXPECT_EQ(s.dx, c.want_y);
  }
  // Reports obey the limits too: cell 0, 0 lands on their upper left corner.
  mouse().Report({0, 0}, 0);
  EXPECT_EQ(mouse().x(), 80);
  EXPECT_EQ(mouse().y(), 16);
}

TEST_F(MouseDriverTest, EnteringTheHideRegionHidesUntilShownAgain) {
  Call(MouseFunction::ShowPointer);
  mouse().Report({0, 0}, 0);
  // CX and DX give the left and top edges, SI and DI the right and bottom.
  Call(MouseFunction::HideInRegion, 80, 80, 160, 120);  // columns 10-20, rows 10-15
  EXPECT_TRUE(mouse().pointer_shown());
  // Row 12, column 15 is x = 120, y = 96, inside the region.
  mouse().Report({12, 15}, 0);
  EXPECT_FALSE(mouse().pointer_shown());
  mouse().Report({1, 1}, 0);
  EXPECT_FALSE(mouse().pointer_shown()) << "leaving the region does not show it";
  Call(MouseFunction::ShowPointer);
  EXPECT_TRUE(mouse().pointer_shown());
  mouse().Report({12, 15}, 0);
  EXPECT_TRUE(mouse().pointer_shown()) << "showing cancelled the region";
}

TEST_F(MouseDriverTest, ThePointerCellIsGivenOnlyWhileShown) {
  mouse().Report({4, 7}, 0);
  EXPECT_FALSE(mouse().PointerCell());
  Call(MouseFunction::ShowPointer);
  // Stops here if there is no cell, since the next line dereferences the result.
  ASSERT_TRUE(mouse().PointerCell());
  EXPECT_EQ(*mouse().PointerCell(), (MouseCell{4, 7}));
}

TEST(MouseDriverAbsent, NoDriverLeavesTheVectorAtABareIret) {
  testing_support::TempDir dir;
  MachineProfile p = testing_support::TestProfile(dir.path());
  // Must be set before the machine is built from the profile.
  p.mouse_buttons = 0;
  Machine machine(p);
  const FarPtr v = machine.GetVector(0x33);
  EXPECT_EQ(v, machine.IretStub());
  // 0xCF is the opcode of IRET, so a call through this vector returns at once with the registers
  // unchanged.
  EXPECT_EQ(machine.memory().Read8(v.Linear()), 0xCF);
  Registers r;
  r.ax = 0;
  machine.Interrupt(0x33, r);
  EXPECT_EQ(r.ax, 0) << "nobody answers the reset";
  EXPECT_FALSE(machine.mouse().installed());
}

TEST_F(MouseDriverTest, PressAndReleaseCountsKeepAClickBetweenTwoLooks) {
  mouse().Report(MouseCell{3, 10}, 0x01);
  mouse().Report(MouseCell{3, 10}, 0x00);  // released before anyone looked
  EXPECT_EQ(Call(MouseFunction::GetState).bx, 0);
  // Passes the button in BX, which comes back holding the count; CX and DX return where the last
  // press happened.
  auto ask = [&](MouseFunction f, uint16_t button) {
    Registers r;
    r.ax = static_cast<uint16_t>(f);
    r.bx = button;
    machine.Interrupt(0x33, r);
    return r;
  };
  Registers press = ask(MouseFunction::PressInformation, 0);
  EXPECT_EQ(press.bx, 1);
  EXPECT_EQ(press.cx, 80);
  EXPECT_EQ(press.dx, 24);
  EXPECT_EQ(ask(MouseFunction::PressInformation, 0).bx, 0) << "the count is cleared by the ask";
  // Presses and releases are counted apart, so asking for the presses has left this count
  // standing.
  EXPECT_EQ(ask(MouseFunction::ReleaseInformation, 0).bx, 1);
  EXPECT_EQ(ask(MouseFunction::PressInformation, 1).bx, 0) << "the right button was not pressed";
}

TEST_F(MouseDriverTest, ARemovedDriverLeavesABareIretAndIgnoresReports) {
  // Shown first, so that the missing pointer cell below is due to the removal and not to a hidden
  // pointer.
  Call(MouseFunction::ShowPointer);
  mouse().Remove();
  EXPECT_EQ(machine.GetVector(0x33), machine.IretStub());
  EXPECT_EQ(machine.memory().Read8(machine.IretStub().Linear()), 0xCF);
  EXPECT_FALSE(mouse().installed());
  EXPECT_FALSE(mouse().PointerCell());
  mouse().Report({1, 1}, 1);
  EXPECT_EQ(mouse().buttons_down(), 0);
  // AX comes back as the function number 0 that went in, not as the driver's FFFFh.
  EXPECT_EQ(Call(MouseFunction::Reset).ax, 0);
}

}  // namespace
}  // namespace platform
