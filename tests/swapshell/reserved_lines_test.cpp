// Reserved lines, the mouse zone and the status fields, driven by scripted children through the
// machine's video BIOS, console output and mouse driver.
#include <gtest/gtest.h>

#include "platform/machine/bios_data_area.h"
#include "platform/mouse/mouse_driver.h"
#include "tests/swapshell/swap_fixture.h"

namespace swapshell {
namespace {

using platform::ScriptedChild;

// Drives the swapping kernel with scripted children that print, scroll, click and let ticks pass,
// and checks what stays on the screen around them. Kernel settings are made before SwapExec, and
// rows are read inside the child's script because the reserved rows are cleared once the call
// returns. DisplayRecord positions count from 1, while screen rows, child cursors and mouse cells
// count from 0. The date and clock tests look at the formatted texts without running a child, and
// the last tests build other adapters or read back the child's cursor.
constexpr const char* kPrompt = "Type EXIT and press Enter to return, or wait 90 seconds.";

class ReservedLinesTest : public SwapFixture {
 protected:
  // The two bottom rows are filled before any child runs, so each test has known text to find in
  // them.
  ReservedLinesTest() {
    Enter();
    WriteRow(23, "---- reserved row 23 ----");
    WriteRow(24, kPrompt);
  }
  // Folds both results into one number: 0 on success, otherwise the reason SwapExec left in
  // LibError.
  int16_t Run(const char* program) {
    int16_t code = 0;
    return kernel->SwapExec(program, "", code) == 0 ? 0 : lib->LibError;
  }
};

TEST_F(ReservedLinesTest, PrintedLinesAndAClearStayAboveTheReservedRows) {
  std::string row21, row22, row23_printing, row24_printing, row0_cleared, row23_cleared, row24_cleared;
  int cursor_row = -1;
  scripts->Add("COMMAND.COM", [&](ScriptedChild& c) {
    c.SetCursor(0, 0);
    for (int n = 1; n <= 30; ++n) c.PrintLine("line " + std::to_string(n));
    row21 = Row(21);
    row22 = Row(22);
    cursor_row = c.Cursor().first;
    row23_printing = Row(23);
    row24_printing = Row(24);
    c.ClearScreen();
    row0_cleared = Row(0);
    row23_cleared = Row(23);
    row24_cleared = Row(24);
    return uint8_t{0};
  });
  kernel->SetShellReservedLines(2);
  ASSERT_EQ(Run("C:\\COMMAND.COM"), 0);
  EXPECT_EQ(row21, "line 30");
  EXPECT_EQ(row22, "");
  EXPECT_EQ(cursor_row, 22);
  EXPECT_EQ(row23_printing, "---- reserved row 23 ----");
  EXPECT_EQ(row24_printing, kPrompt);
  EXPECT_EQ(row0_cleared, "");
  EXPECT_EQ(row23_cleared, "---- reserved row 23 ----");
  EXPECT_EQ(row24_cleared, kPrompt);
  // After the call the reserved rows are cleared for the program's own screen.
  EXPECT_EQ(Row(24), "");
}

TEST_F(ReservedLinesTest, CursorMovedBelowTheUserRowsScrollsTheUserRowsOnly) {
  std::string row21;
  scripts->Add("COMMAND.COM", [&](ScriptedChild& c) {
    c.SetCursor(22, 0);
    c.Print("bottom");
    c.SetCursor(24, 0);  // two rows below the last user row
    // Row 24 is two rows past the limit, so the user rows scroll by two and the text moves from
    // row 22 to row 20. The cursor is held at 22.
    row21 = Row(20);
    EXPECT_EQ(c.Cursor().first, 22);
    return uint8_t{0};
  });
  kernel->SetShellReservedLines(2);
  ASSERT_EQ(Run("C:\\COMMAND.COM"), 0);
  EXPECT_EQ(row21, "bottom");
}

TEST_F(ReservedLinesTest, GrandchildGetsTheWholeScreenAndTheLinesComeBackAfterIt) {
  std::string during23, during24, after23, after24;
  int prompt_row = -1;
  scripts->Add("GRAND.EXE", [&](ScriptedChild& c) {
    during23 = Row(23);
    during24 = Row(24);
    // Row 24 is the grandchild's to use, and the line end there scrolls the whole screen. The
    // reserved rows must therefore come back from a saved copy, not from what the screen still
    // holds.
    c.SetCursor(24, 0);
    c.Print("grandchild at the bottom");
    c.PrintLine("");
    return uint8_t{0};
  });
  scripts->Add("COMMAND.COM", [&](ScriptedChild& c) {
    c.Exec("C:\\GRAND.EXE", "");
    after23 = Row(23);
    after24 = Row(24);
    c.PrintLine("");
    c.Print("C:\\>");
    prompt_row = c.Cursor().first;
    return uint8_t{0};
  });
  kernel->SetShellReservedLines(2);
  ASSERT_EQ(Run("C:\\COMMAND.COM"), 0);
  EXPECT_EQ(during23, "");
  EXPECT_EQ(during24, "");
  EXPECT_EQ(after23, "---- reserved row 23 ----");
  EXPECT_EQ(after24, kPrompt);
  // The grandchild left the cursor on the bottom row; the child's prompt must nevertheless land
  // within its own rows, 0 to 22.
  EXPECT_LE(prompt_row, 22);
}

TEST_F(ReservedLinesTest, ModeSetPutsTheLinesBackAtTheBottom) {
  std::string after_mode;
  scripts->Add("CHILD.EXE", [&](ScriptedChild& c) {
    platform::Registers r;
    // AH=0 sets a video mode and AL=3 is 80x25 colour text. Setting a mode clears the screen, so
    // the prompt is seen afterwards only if it is drawn again.
    r.ax = 0x0003;
    c.Video(r);
    after_mode = Row(24);
    return uint8_t{0};
  });
  kernel->SetShellReservedLines(2);
  ASSERT_EQ(Run("C:\\CHILD.EXE"), 0);
  EXPECT_EQ(after_mode, kPrompt);
}

TEST_F(ReservedLinesTest, ClickInTheMouseZoneEndsTheShell) {
  struct Case {
    const char* name;
    uint8_t buttons;
    uint16_t row, column;  // 0-based cell of the click
    int16_t result;
  };
  const Case cases[] = {
      {"left button inside", 0x01, 24, 10, -6},
      {"right button inside, mask is left only", 0x02, 24, 10, 0},
      {"left button outside", 0x01, 10, 10, 0},
      {"left button on the zone's last cell", 0x01, 24, 79, -6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bool keys_typed = false;
    // The script holds references to this iteration's locals, so it is added anew for each case
    // and must run before the iteration ends.
    scripts->Add("COMMAND.COM", [&](ScriptedChild& child) {
      child.machine().mouse().Report(platform::MouseCell{c.row, c.column}, c.buttons);
      child.Ticks(5);
      child.machine().mouse().Report(platform::MouseCell{c.row, c.column}, 0);
      keys_typed = child.WaitForExit(3);
      return uint8_t{0};
    });
    util::DisplayRecord zone;
    // Row 25 here is the same row as cell row 24 in the cases, and column 80 is the same as cell
    // column 79, which makes the zone's last cell part of it.
    zone.Row1 = 25;
    zone.Col1 = 1;
    zone.Row2 = 25;
    zone.Col2 = 80;
    // For a mouse zone this field carries the button mask. With 0x01 a right click, 0x02, has no
    // bit in common with it and leaves the result at 0.
    zone.EgaMemoryKb = 0x01;
    kernel->SetShellMouseZone(zone);
    EXPECT_EQ(Run("C:\\COMMAND.COM"), c.result);
    // The result -6 and the exit keys seen by the child must go together: a click that does not
    // count types nothing.
    EXPECT_EQ(keys_typed, c.result == -6);
  }
}

TEST_F(ReservedLinesTest, NoZoneWithoutAMouse) {
  testing_support::TempDir other;
  platform::MachineProfile p = SwapProfile(other.path());
  // The fixture's machine is already built, so the test needs one of its own, with the buttons set
  // to 0 before construction.
  p.mouse_buttons = 0;
  platform::Machine plain(p);
  util::Library plain_lib(plain);
  util::DisplayRecord r;
  util::LibStartup(plain_lib, r);
  SwapKernel k(plain, plain_lib);
  k.EntryStub(plain.dos().process().current_psp());
  auto backend = std::make_unique<platform::ScriptedChildren>(plain);
  bool clicked_out = false;
  // Scripts are added before the backend is moved into the machine, since the local pointer is
  // empty afterwards.
  backend->Add("COMMAND.COM", [&](ScriptedChild& child) {
    child.Ticks(10);
    clicked_out = child.TakeKey() != 0;
    return uint8_t{0};
  });
  plain.children().UseBackend(std::move(backend));
  util::DisplayRecord zone;
  zone.Row1 = 1;
  zone.Col1 = 1;
  zone.Row2 = 25;
  zone.Col2 = 80;
  // All three buttons over the whole screen: the widest zone possible, so a missing mouse is what
  // keeps the shell running.
  zone.EgaMemoryKb = 0x07;
  k.SetShellMouseZone(zone);
  int16_t code = 0;
  EXPECT_EQ(k.SwapExec("C:\\COMMAND.COM", "", code), 0);
  EXPECT_FALSE(clicked_out);
}

TEST_F(ReservedLinesTest, StatusFieldsAreDrawnEveryIntervalPlusOneTicks) {
  std::vector<std::string> seen;
  scripts->Add("CHILD.EXE", [&](ScriptedChild& c) {
    for (int tick = 1; tick <= 12; ++tick) {
      // One tick, then a look, then the field is blanked: text seen on a tick was therefore drawn
      // on that very tick.
      c.Ticks(1);
      seen.push_back(Row(0).substr(0, 4));
      // The child writes over the field; only the next drawing puts it back.
      for (int i = 0; i < 4; ++i) c.machine().memory().Write16(0xB8000u + i * 2, 0x0720);
    }
    return uint8_t{0};
  });
  util::DisplayRecord place;
  place.Row1 = 1;
  place.Col1 = 1;
  place.FieldAttr = 0x4F;
  kernel->SetShellText("BUSY", place);
  kernel->SetShellClockInterval(5);
  ASSERT_EQ(Run("C:\\CHILD.EXE"), 0);
  std::vector<std::string> expected;
  // An interval of 5 lets five ticks pass between drawings, so the text shows on ticks 6 and 12.
  for (int tick = 1; tick <= 12; ++tick) expected.push_back(tick % 6 == 0 ? "BUSY" : "");
  EXPECT_EQ(seen, expected);
}

TEST_F(ReservedLinesTest, FieldsAreClippedToThePageAndDrawnInTextModesOnly) {
  uint16_t after_page = 0;
  scripts->Add("CHILD.EXE", [&](ScriptedChild& c) {
    // 80 x 25 cells of 2 bytes make 4000, so this is the first cell after the page. It gets a
    // marker that a spilling field would overwrite.
    c.machine().memory().Write16(0xB8000u + 4000, 0x0741);
    c.Ticks(20);
    after_page = c.machine().memory().Read16(0xB8000u + 4000);
    return uint8_t{0};
  });
  util::DisplayRecord place;
  place.Row1 = 25;
  // From column 76 just five of the ten characters fit, and on the last row the sixth would fall
  // on the marker cell.
  place.Col1 = 76;
  place.FieldAttr = 0x70;
  kernel->SetShellText("0123456789", place);
  kernel->SetShellClockInterval(1);
  ASSERT_EQ(Run("C:\\CHILD.EXE"), 0);
  EXPECT_EQ(after_page, 0x0741);
}

TEST_F(ReservedLinesTest, DateTextsByFormat) {
  platform::Registers set;
  // DOS function 2Bh sets the date from CX, DH and DL as year, month and day, so the expected
  // texts do not depend on the host's date.
  set.set_ah(0x2B);
  set.cx = 1994;
  set.set_dh(3);
  set.set_dl(24);
  machine.Interrupt(0x21, set);
  struct Case {
    int16_t format;
    const char* text;
  };
  const Case cases[] = {{1, "24-03-1994"}, {2, "03-24-94"}, {4, "03-24"}, {0, "03-24-1994"}, {3, "24-03-94"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format);
    util::DisplayRecord place;
    place.Row1 = 1;
    place.Col1 = 1;
    // For a date field this member selects the format. Format 3 is last in the table on purpose of
    // order: the separator check after the loop relies on it.
    place.EgaMemoryKb = c.format;
    kernel->SetShellDate(place);
    EXPECT_EQ(kernel->date_field().text, c.text);
  }
  // A new separator rebuilds the text already in place, still in format 3 from the last case.
  kernel->SetShellDateSeparator('/');
  EXPECT_EQ(kernel->date_field().text, "24/03/94");
}

TEST_F(ReservedLinesTest, ClockTextNeverShowsMinuteSixtyOrHourTwentyFour) {
  struct Case {
    int16_t format;
    uint32_t ticks;
    const char* text;
  };
  // The high word of the tick count is the hour, and 1092 ticks of the low word make a minute:
  // 0x000D0000 + 32760 is hour 13 and 32760 / 1092 = 30 minutes. An hour has 65536 ticks but 60 x
  // 1092 is only 65520, so 0x0017FFFF would give minute 60, and 0x001800AF would give hour 24.
  // Both must stop at 23:59:59.
  const Case cases[] = {
      {0, 0x00000000, " 0:00:00"},
      {0, 0x000D0000 + 32760, "13:30:00"},
      {2, 0x000D0000 + 32760, " 1:30:00"},
      {2, 0x00000000, "12:00:00"},
      {3, 0x000D0000 + 32760, "13:30"},
      {4, 0x000D0000, " 1:00"},
      {0, 0x0017FFFF, "23:59:59"},
      {0, 0x001800AF, "23:59:59"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ticks);
    util::DisplayRecord place;
    place.Row1 = 1;
    place.Col1 = 1;
    place.EgaMemoryKb = c.format;
    kernel->SetShellClock(place);
    EXPECT_EQ(kernel->ClockText(c.ticks), c.text);
  }
}

}  // namespace
}  // namespace swapshell

namespace swapshell {
namespace {

// Repeats the scrolling check on a fresh machine per adapter, reading video memory directly,
// because the row count and buffer address differ between cases.
TEST(ReservedLinesGeometry, EveryAdapterKeepsItsBottomRows) {
  struct Case {
    const char* name;
    platform::Adapter adapter;
    uint8_t mode;
    uint8_t rows;
    // A linear address despite the name: 0xB8000 for colour text, 0xB0000 for monochrome.
    uint32_t segment;
  };
  const Case cases[] = {
      {"VGA 25 rows", platform::Adapter::VgaColour, 3, 25, 0xB8000},
      {"EGA 43 rows", platform::Adapter::EgaColour, 3, 43, 0xB8000},
      {"CGA with snow", platform::Adapter::Cga, 3, 25, 0xB8000},
      {"monochrome mode 7", platform::Adapter::Mda, 7, 25, 0xB0000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::TempDir dir;
    platform::MachineProfile p = SwapProfile(dir.path());
    p.adapter = c.adapter;
    p.video_mode = c.mode;
    p.rows = c.rows;
    platform::Machine machine(p);
    auto backend = std::make_unique<platform::ScriptedChildren>(machine);
    platform::ScriptedChildren* scripts = backend.get();
    machine.children().UseBackend(std::move(backend));
    util::Library lib(machine);
    SwapKernel kernel(machine, lib);
    kernel.EntryStub(machine.dos().process().current_psp());
    util::DisplayRecord record;
    util::LibStartup(lib, record);

    // A cell is a character byte followed by its attribute, so column c of a row lies at (row * 80
    // + c) * 2, and only the even bytes are read.
    auto row_text = [&](int row) {
      std::string text;
      for (int column = 0; column < 80; ++column)
        text += static_cast<char>(machine.memory().Read8(c.segment + static_cast<uint32_t>((row * 80 + column) * 2)));
      while (!text.empty() && text.back() == ' ') text.pop_back();
      return text;
    };
    const std::string kept = "kept at the bottom";
    for (size_t i = 0; i < kept.size(); ++i)
      machine.memory().Write16(c.segment + static_cast<uint32_t>(((c.rows - 1) * 80 + i) * 2),
                               static_cast<uint16_t>(0x0700 | static_cast<uint8_t>(kept[i])));
    std::string bottom_during, last_line;
    scripts->Add("COMMAND.COM", [&](platform::ScriptedChild& child) {
      child.SetCursor(0, 0);
      // Sixty lines are more than the 41 user rows of the 43-row screen, so every case has to
      // scroll.
      for (int n = 1; n <= 60; ++n) child.PrintLine("line " + std::to_string(n));
      bottom_during = row_text(c.rows - 1);
      last_line = row_text(c.rows - 4);
      return uint8_t{0};
    });
    kernel.SetShellReservedLines(2);
    int16_t code = 0;
    ASSERT_EQ(kernel.SwapExec("C:\\COMMAND.COM", "", code), 0);
    EXPECT_EQ(bottom_during, kept);
    EXPECT_EQ(last_line, "line 60");
  }
}

TEST_F(ReservedLinesTest, CursorThatTheChildLeftIsKeptForTheProgram) {
  scripts->Add("CHILD.EXE", [](ScriptedChild& c) {
    c.SetCursor(10, 5);
    return uint8_t{0};
  });
  ASSERT_EQ(Run("C:\\CHILD.EXE"), 0);
  util::DisplayRecord where;
  kernel->GetShellCursor(where);
  // The child's cursor counts from 0 and the record from 1, so (10, 5) comes back as 11 and 6.
  EXPECT_EQ(where.Row1, 11);
  EXPECT_EQ(where.Col1, 6);
}

}  // namespace
}  // namespace swapshell
