// Small helpers of the end-to-end tests: host files read and written whole, the DOS path of a
// host path on drive C:, and where a text stands on a pty's screen.
#pragma once

#include <optional>
#include <string>
#include <utility>

#include "tests/support/virtual_terminal.h"

namespace testing_support {

// The whole file; empty when it cannot be read.
std::string ReadHostFile(const std::string& path);
void WriteHostFile(const std::string& path, const std::string& bytes);

// The DOS path of a host path on drive C: (the host root), upper case with "\".
std::string HostToDosPath(const std::string& host);

// Every row of the screen as text, each followed by a line end (for comparisons and messages).
std::string ScreenText(const VirtualTerminal& screen);

// The first cell, at or right of min_col, where the text stands, searched row by row (rows are
// UTF-8: a column is a character).
std::optional<std::pair<int, int>> WhereOnScreen(const VirtualTerminal& screen, const std::string& text,
                                                 int min_col = 0);

}  // namespace testing_support
