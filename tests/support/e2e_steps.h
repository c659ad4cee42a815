// Keys as a terminal sends them and the small steps that end-to-end tests of the three programs
// share: a fresh program directory, a click on a text, paging by a key until a line shows, a
// file waited for until it holds its bytes.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/pty_session.h"
#include "tests/support/virtual_terminal.h"

namespace testing_support {

namespace term_keys {
inline const std::string kF1 = "\x1bOP", kF2 = "\x1bOQ", kF7 = "\x1b[18~", kF9 = "\x1b[20~", kF10 = "\x1b[21~",
                         kF11 = "\x1b[23~", kF12 = "\x1b[24~";
inline const std::string kPgUp = "\x1b[5~", kPgDn = "\x1b[6~", kCtrlHome = "\x1b[1;5H", kCtrlEnd = "\x1b[1;5F";
inline std::string Alt(char letter) { return std::string("\x1b") + letter; }
inline std::string Ctrl(char letter) { return std::string(1, static_cast<char>(letter & 0x1F)); }
}  // namespace term_keys

// The files of a program directory as the build makes it: the three programs, the command
// interpreter, the word lists and the help files.
void CopyProgramDirectory(const std::string& from, const std::string& to);
// Only the programs that load and edit a project: the loader, the editor and the command
// interpreter; `to` is made when it does not exist.
void CopyEditorPrograms(const std::string& from, const std::string& to);

// Waits for the text at or right of min_col and clicks its first character; false when the
// text never shows.
bool ClickOnText(PtySession& session, const std::string& text, int min_col = 0);

// Waits until the text is on the screen with the caret on its row, and gives where the text
// stands (nothing on time-out). A form's frame may reach the terminal in parts, the caret's
// place last: keys typed before it shows may land elsewhere.
std::optional<std::pair<int, int>> WaitForCaretOnRowOf(PtySession& session, const std::string& text);

// The caret row that the editor's status line shows ("ROW: n"), or -1.
int CaretRow(const VirtualTerminal& screen);

// Sends the key until the text is on the screen, each press waiting for the caret row to move;
// false when the row stops moving first.
bool PageUntil(PtySession& session, const std::string& key, const std::string& text, int most_presses = 1000);

// Waits until the file holds exactly the bytes (a file replaced by a rename is read whole).
bool WaitForFile(PtySession& session, const std::string& path, const std::string& bytes);

}  // namespace testing_support
