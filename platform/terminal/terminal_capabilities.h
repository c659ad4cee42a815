// What a terminal can show: how many colours and the strings that select them. Cursor moves,
// clears and attributes use the ECMA-48 sequences that every supported terminal (xterm, tmux,
// screen, rxvt, the Linux console) understands; only the colours come from terminfo.
#pragma once

#include <array>
#include <string>

namespace platform {

struct TerminalCapabilities {
  // 16 or more: the bright colours have strings of their own; 8: bright foregrounds are shown
  // bold and bright backgrounds with the blink attribute (which the Linux console shows bright).
  int colours = 16;
  // Indexed in the terminal's ANSI order (0 black, 1 red, 2 green, 3 yellow, 4 blue, ...).
  std::array<std::string, 16> foreground;
  std::array<std::string, 16> background;
  // The terminal reports mouse events (xterm's protocol; terminfo names a mouse key).
  bool mouse = false;

  // The fixed ANSI strings: 30-37 / 90-97 and 40-47 / 100-107.
  static TerminalCapabilities Ansi(int colours = 16);
  // From the terminfo entry of TERM (ncursesw's terminfo layer); ANSI when there is none.
  static TerminalCapabilities FromTerminfo(int fd);
};

}  // namespace platform
