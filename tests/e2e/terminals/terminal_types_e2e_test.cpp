// The same start in tmux under several terminal types: the bundled example project is loaded and
// the editor driven by the bytes that each terminal sends for its keys (the Linux console's own
// function keys, Esc typed before a key where the console sends no Ctrl with it, a vt220 without
// mouse reports). Menus open by Alt and are walked with the cursor keys, the lists move by keys
// and by a click, function keys open the help viewer and a panel, and the editor quits cleanly.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <system_error>

#include "tests/support/host_files.h"
#include "tests/support/temp_dir.h"
#include "tests/support/tmux_session.h"

namespace {

namespace fs = std::filesystem;

// What a terminal sends for the keys the test types.
struct TerminalType {
  const char* term;
  bool mouse;          // its terminfo entry names a mouse key, so the program asks for reports
  bool sgr_mouse;      // reports in SGR form, else X10 form
  const char* f1;
  const char* f3;
  const char* f4;
  const char* home;
  const char* end;
  const char* down;
  const char* back_tab;
};

const TerminalType kTypes[] = {
    {"xterm-256color", true, true, "\x1bOP", "\x1bOR", "\x1bOS", "\x1b[H", "\x1b[F", "\x1b[B", "\x1b[Z"},
    {"screen-256color", true, true, "\x1bOP", "\x1bOR", "\x1bOS", "\x1b[1~", "\x1b[4~", "\x1b[B", "\x1b[Z"},
    // The Linux console: its own F1 to F5, and a mouse (through gpm) that reports in X10 form.
    {"linux", true, false, "\x1b[[A", "\x1b[[C", "\x1b[[D", "\x1b[1~", "\x1b[4~", "\x1b[B", "\x1b\t"},
    // A vt220: PF1 to PF4 for F1 to F4, Find and Select for Home and End, no mouse.
    {"vt220", false, false, "\x1bOP", "\x1bOR", "\x1bOS", "\x1b[1~", "\x1b[4~", "\x1b[B", "\x1b[Z"},
};

constexpr char kEsc[] = "\x1b";

std::string Alt(char letter) { return std::string(kEsc) + letter; }
// Esc typed before a key: Ctrl with that key on every terminal, the stand-in where a terminal
// sends no Ctrl with the function keys, Home and End.
std::string EscBefore(const char* key) { return std::string(kEsc) + key; }

// A click of the left button on a cell (0-based), as the terminal reports it.
std::string Click(const TerminalType& t, int row, int column) {
  if (t.sgr_mouse) {
    const std::string at = std::to_string(column + 1) + ";" + std::to_string(row + 1);
    return "\x1b[<0;" + at + "M" + "\x1b[<0;" + at + "m";
  }
  const std::string at = {static_cast<char>(33 + column), static_cast<char>(33 + row)};
  return "\x1b[M" + std::string(1, ' ') + at + "\x1b[M" + std::string(1, '#') + at;
}

// A copy of the program directory (the executables linked where the file system allows) and of
// the example project beside it, as the project's relative module paths expect.
void LayOut(const std::string& root) {
  const fs::path prog = fs::path(root) / "build" / "progdir";
  fs::create_directories(prog);
  for (const auto& entry : fs::directory_iterator(TARN_PROGRAM_DIR)) {
    if (!entry.is_regular_file()) continue;
    const fs::path to = prog / entry.path().filename();
    // Only the programs are linked: the data files are the run's own to change.
    const std::string ext = entry.path().extension().string();
    std::error_code linked;
    if (ext == ".EXE" || ext == ".COM") fs::create_hard_link(entry.path(), to, linked);
    if (linked || (ext != ".EXE" && ext != ".COM")) fs::copy_file(entry.path(), to);
  }
  fs::copy(fs::path(TARN_SOURCE_DIR) / "examples", fs::path(root) / "examples");
}

// The viewer empties the keyboard buffer before it waits for each key, so a key that arrives
// while it still draws is dropped, as on DOS: a key whose effect does not show is typed again.
bool TypeUntil(testing_support::TmuxSession& tmux, const std::string& key, const std::string& text, bool gone = false) {
  for (int attempt = 0; attempt < 10; ++attempt) {
    tmux.Send(key);
    const bool shown = gone ? tmux.WaitForTextGone(text, std::chrono::milliseconds(1500))
                            : tmux.WaitForText(text, std::chrono::milliseconds(1500));
    if (shown) return true;
  }
  return false;
}

// The module list takes the focus by stuffing keys of its own that choose its first entry: a key
// typed before the caret has reached the list would be read before them, and undone by them.
bool WaitForCaretRightOf(testing_support::TmuxSession& tmux, int column) {
  return tmux.WaitUntil([&] {
    const std::string x = tmux.PaneFormat("#{cursor_x}");
    return !x.empty() && std::stoi(x) > column;
  });
}

void PrintTo(const TerminalType& t, std::ostream* os) { *os << t.term; }

class TerminalTypesE2e : public ::testing::TestWithParam<TerminalType> {};

TEST_P(TerminalTypesE2e, MenusListsAndKeysWork) {
  const TerminalType& t = GetParam();
  testing_support::TempDir dir;
  LayOut(dir.path());
  const std::string prog = dir.path() + "/build/progdir";
  const std::string menu_tps = dir.path() + "/examples/MENU.TPS";
  const std::string menu_bytes = testing_support::ReadHostFile(menu_tps);

  testing_support::TmuxSession tmux({prog + "/TARSYS.EXE", dir.path() + "/examples/DEMO.PRJ"}, t.term, prog);
  ASSERT_TRUE(tmux.started()) << "tmux could not start a session";
  ASSERT_TRUE(tmux.WaitForText("Active Modules", std::chrono::seconds(30))) << tmux.ScreenText();
  ASSERT_TRUE(tmux.WaitForText("ShowMenu")) << tmux.ScreenText();
  EXPECT_EQ(tmux.PaneFormat("#{mouse_any_flag}"), t.mouse ? "1" : "0");

  // The lists: Tab into the module list, Down chooses the next module and shows its subroutines.
  tmux.Send("\t");
  ASSERT_TRUE(WaitForCaretRightOf(tmux, 52)) << tmux.ScreenText();
  tmux.Send(t.down);
  ASSERT_TRUE(tmux.WaitForText("AskNum")) << tmux.ScreenText();
  // Back to the first module, by a click where there is a mouse, else by the key.
  if (t.mouse) {
    tmux.Send(Click(t, 5, 56));
  } else {
    tmux.Send(t.home);
  }
  ASSERT_TRUE(tmux.WaitForText("ShowNews")) << tmux.ScreenText();
  // Shift+Tab (the Linux console's back-tab) goes back to the edit box, where typing shows.
  tmux.Send(t.back_tab);
  tmux.Send("Q");
  ASSERT_TRUE(tmux.WaitForText("Q; MENU.TPS")) << tmux.ScreenText();

  // Ctrl+F1 as Esc F1: the first line-draw character at the caret.
  tmux.Send(EscBefore(t.f1));
  ASSERT_TRUE(tmux.WaitForText("Q\u250c; MENU.TPS")) << tmux.ScreenText();

  // A menu by Alt and its access key, walked with Down, chosen with Enter: Tools > Show
  // Clipboard; Alt with the panel's access key closes it again.
  tmux.Send(Alt('t'));
  ASSERT_TRUE(tmux.WaitForText("PPL Command List")) << tmux.ScreenText();
  for (int i = 0; i < 3; ++i) tmux.Send(t.down);
  tmux.Send("\r");
  ASSERT_TRUE(tmux.WaitForText("Clipboard Contents")) << tmux.ScreenText();
  tmux.Send(Alt('w'));
  ASSERT_TRUE(tmux.WaitForTextGone("Clipboard Contents")) << tmux.ScreenText();

  // A function key and a list: F4 shows the PPL command list; its third item goes into the
  // edit box at the caret by Alt and the access key of Paste Item, and Done closes the panel.
  tmux.Send(t.f4);
  ASSERT_TRUE(tmux.WaitForText("PPL Commands")) << tmux.ScreenText();
  tmux.Send(t.down);
  tmux.Send(t.down);
  tmux.Send(Alt('p'));
  ASSERT_TRUE(tmux.WaitForText("Q\u250cACCOUNT; MENU.TPS")) << tmux.ScreenText();
  tmux.Send(Alt('d'));
  ASSERT_TRUE(tmux.WaitForTextGone("PPL Commands")) << tmux.ScreenText();

  // F1 runs the help viewer; there F3 shows the contents, Esc End (Ctrl+End) its last screen,
  // Esc Home (Ctrl+Home) its first again, and Esc ends the viewer.
  tmux.Send(t.f1);
  ASSERT_TRUE(tmux.WaitForText("\u25c4Contents\u25ba")) << tmux.ScreenText();
  ASSERT_TRUE(TypeUntil(tmux, t.f3, "\u25c4CONTENTS\u25ba")) << tmux.ScreenText();
  ASSERT_TRUE(TypeUntil(tmux, EscBefore(t.end), "\u25c4CONTENTS\u25ba", true)) << tmux.ScreenText();
  ASSERT_TRUE(TypeUntil(tmux, EscBefore(t.home), "\u25c4CONTENTS\u25ba")) << tmux.ScreenText();
  ASSERT_TRUE(TypeUntil(tmux, kEsc, "Goto Block")) << tmux.ScreenText();

  // File > Exit, and No at the save question: the module is as it was.
  tmux.Send(Alt('f'));
  ASSERT_TRUE(tmux.WaitForText("Exit")) << tmux.ScreenText();
  tmux.Send("x");
  ASSERT_TRUE(tmux.WaitForText("Save, before Quitting?")) << tmux.ScreenText();
  tmux.Send("n");
  const auto status = tmux.WaitForExit(std::chrono::seconds(30));
  ASSERT_TRUE(status.has_value()) << tmux.ScreenText();
  EXPECT_EQ(*status, 0);
  EXPECT_EQ(testing_support::ReadHostFile(menu_tps), menu_bytes);
  EXPECT_FALSE(fs::exists(prog + "/TARNIVO.DAT"));
}

INSTANTIATE_TEST_SUITE_P(Terminals, TerminalTypesE2e, ::testing::ValuesIn(kTypes),
                         [](const ::testing::TestParamInfo<TerminalType>& info) {
                           std::string name = info.param.term;
                           for (char& c : name)
                             if (c == '-') c = '_';
                           return name;
                         });

}  // namespace
