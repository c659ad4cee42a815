// The real THELP.EXE on the help files that the build ships: from CONTENTS every group page is
// reached by its link and F5 comes back to CONTENTS; the index box leads to a letter index and
// a word's page from there.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/pty_session.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

constexpr uint16_t kF4 = 0x3E00, kF5 = 0x3F00, kEsc = 0x011B;
constexpr int kRightButton = 2;

class ShippedHelpE2e : public ::testing::Test {
 protected:
  void SetUp() override {
    prog = dir.path() + "/PROG";
    fs::create_directories(prog);
    fs::copy_file(std::string(TARN_PROGRAM_DIR) + "/THELP.EXE", prog + "/THELP.EXE");
    // The files as the build wrote them, or where a run from the program directory moved them.
    for (const std::string& from : {std::string(TARN_PROGRAM_DIR), std::string(TARN_PROGRAM_DIR) + "/THELP"}) {
      if (!fs::is_directory(from)) continue;
      for (const auto& entry : fs::directory_iterator(from)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("\u00A0 \u00A0")) fs::copy_file(entry.path(), prog + "/" + name, fs::copy_options::skip_existing);
      }
    }
  }

  // The key loop waits for input once the mouse pointer (black on grey) stands on its cell.
  static bool PointerShownAt(testing_support::PtySession& pty, int row, int column) {
    return pty.WaitFor([=](const testing_support::VirtualTerminal& t) { return t.Cell(row, column).bg == 7; });
  }

  // A right click on the first character of the first place on the screen that shows the text,
  // held until the page shows expected: the viewer follows the link there, or takes an index
  // box letter to its letter index. The viewer reads the buttons as they are at each pass.
  bool Follow(testing_support::PtySession& pty, const std::string& text, const std::string& expected) {
    for (int row = 0; row < 24; ++row) {
      const std::string row_text = pty.screen().RowText(row);
      const size_t at = row_text.find(text);
      if (at == std::string::npos) continue;
      // Columns count characters; the link marks take more than one byte in UTF-8.
      int column = 0;
      for (size_t i = 0; i < at; ++i) column += (static_cast<unsigned char>(row_text[i]) & 0xC0) != 0x80;
      pty.MouseButton(row, column, kRightButton, true);
      const bool shown = pty.WaitForText(expected);
      pty.MouseButton(row, column, kRightButton, false);
      pointer_row = row;
      pointer_column = column;
      return shown && PointerShownAt(pty, row, column);
    }
    ADD_FAILURE() << "no \"" << text << "\" on the screen";
    return false;
  }

  bool Key(testing_support::PtySession& pty, uint16_t key, const std::string& expected) {
    pty.SendKey(key);
    return pty.WaitForText(expected) && PointerShownAt(pty, pointer_row, pointer_column);
  }

  int pointer_row = 0;
  int pointer_column = 0;
  testing_support::TempDir dir;
  std::string prog;
};

TEST_F(ShippedHelpE2e, EveryGroupOfTheContentsAndBackWithF5) {
  testing_support::PtySession pty({prog + "/THELP.EXE"}, {}, prog);
  ASSERT_TRUE(pty.WaitForText("TARNIVO help")) << pty.transcript();
  ASSERT_TRUE(PointerShownAt(pty, 0, 0));
  const struct {
    const char* link;
    const char* page_text;
  } groups[] = {
      {"Editor menus", "The editor's menus"},
      {"Text editor commands", "Keys of the edit box"},
      {"Working with projects", "Modules, subroutines and projects"},
      {"Help on help", "How to read this help"},
      {"Utility form", "The utility form (F2)"},
      {"PPL statements", "A statement is a command"},
      {"PPL functions", "A function gives back a value"},
      {"PPL constants", "Constants are names for fixed numbers"},
      {"PCB @-macros", "The BBS replaces these codes"},
  };
  for (const auto& group : groups) {
    SCOPED_TRACE(group.link);
    ASSERT_TRUE(Follow(pty, group.link, group.page_text)) << pty.transcript();
    ASSERT_TRUE(Key(pty, kF5, "TARNIVO help"));
  }
  pty.SendKey(kEsc);
  EXPECT_TRUE(pty.WaitForExit().has_value());
}

TEST_F(ShippedHelpE2e, IndexBoxToALetterIndexToAWordPage) {
  testing_support::PtySession pty({prog + "/THELP.EXE", "INDEX"}, {}, prog);
  ASSERT_TRUE(pty.WaitForText("Put the cursor on a letter")) << pty.transcript();
  ASSERT_TRUE(PointerShownAt(pty, 0, 0));
  ASSERT_TRUE(Follow(pty, "P Q R", "Topics that begin with the letter P"));
  ASSERT_TRUE(Follow(pty, "PRINTLN", "PRINTLN  statement, since PPL 1.00"));
  ASSERT_TRUE(Key(pty, kF4, "Put the cursor on a letter"));
  pty.SendKey(kEsc);
  EXPECT_TRUE(pty.WaitForExit().has_value());
}

}  // namespace
