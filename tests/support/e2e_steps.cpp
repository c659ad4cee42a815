// The shared steps of the end-to-end tests.
#include "tests/support/e2e_steps.h"

#include <cstdlib>
#include <filesystem>

#include "tests/support/host_files.h"

namespace testing_support {

// Builds program directories and drives a PtySession by waiting for what the screen shows instead
// of sleeping for fixed times. The waiting steps hand a condition to WaitFor, which reads program
// output between checks and returns as soon as the condition holds. WhereOnScreen gives positions
// as zero-based row and column, the form Click takes, whereas CaretRow gives the number the
// program itself prints. Both copy helpers throw when a target file already exists, because
// copy_file gets no overwrite option.
void CopyProgramDirectory(const std::string& from, const std::string& to) {
  namespace fs = std::filesystem;
  fs::create_directories(to);
  for (const fs::directory_entry& entry : fs::directory_iterator(from)) {
    if (!entry.is_regular_file()) continue;
    const std::string name = entry.path().filename().string();
    const bool program = name == "TARSYS.EXE" || name == "TARNIVO.EXE" || name == "THELP.EXE" || name == "COMMAND.COM";
    const bool data = name == "PPLCMDS.DAT" || name == "PCBCMDS.DAT";
    const bool help = name.ends_with("THELP.HLP") || name.find("HAUX.00") != std::string::npos;
    if (program || data || help) fs::copy_file(entry.path(), fs::path(to) / name);
  }
}

void CopyEditorPrograms(const std::string& from, const std::string& to) {
  std::filesystem::create_directories(to);
  for (const char* program : {"TARSYS.EXE", "TARNIVO.EXE", "COMMAND.COM"})
    std::filesystem::copy_file(from + "/" + program, to + "/" + program);
}

bool ClickOnText(PtySession& session, const std::string& text, int min_col) {
  if (!session.WaitFor([&](const VirtualTerminal& s) { return WhereOnScreen(s, text, min_col).has_value(); }))
    return false;
  // WaitFor reads nothing more once its condition holds, so this search sees the same screen and
  // must find the text again.
  const auto at = WhereOnScreen(session.screen(), text, min_col);
  session.Click(at->first, at->second);
  return true;
}

std::optional<std::pair<int, int>> WaitForCaretOnRowOf(PtySession& session, const std::string& text) {
  std::optional<std::pair<int, int>> at;
  const bool shown = session.WaitFor([&](const VirtualTerminal& s) {
    at = WhereOnScreen(s, text);
    return at && s.cursor_row() == at->first;
  });
  // The callback may have stored a position while the caret was on another row, so a failed wait
  // must not return it.
  return shown ? at : std::nullopt;
}

int CaretRow(const VirtualTerminal& screen) {
  for (int row = 0; row < screen.rows(); ++row) {
    const std::string text = screen.RowText(row);
    const size_t at = text.find("ROW: ");
    // The label is five characters long, so for "ROW: 12" the number is read from the "1" up to
    // the first non-digit.
    if (at != std::string::npos) return std::atoi(text.c_str() + at + 5);
  }
  return -1;
}

bool PageUntil(PtySession& session, const std::string& key, const std::string& text, int most_presses) {
  for (int presses = 0; presses < most_presses; ++presses) {
    if (session.screen().Contains(text)) return true;
    const int before = CaretRow(session.screen());
    session.Send(key);
    // Waiting for the row to change keeps presses from piling up ahead of the display.
    if (!session.WaitFor([&](const VirtualTerminal& s) { return CaretRow(s) != before; })) return false;
  }
  return session.screen().Contains(text);
}

bool WaitForFile(PtySession& session, const std::string& path, const std::string& bytes) {
  return session.WaitFor([&](const VirtualTerminal&) { return ReadHostFile(path) == bytes; });
}

}  // namespace testing_support
