// Terminal capabilities: fixed ANSI strings, or the colour strings of the terminfo entry.
#include "platform/terminal/terminal_capabilities.h"

#include <curses.h>
#include <term.h>

namespace platform {

TerminalCapabilities TerminalCapabilities::Ansi(int colours) {
  TerminalCapabilities caps;
  caps.colours = colours;
  // Below 16 colours entries 8-15 stay empty, so callers must mask the index as AppendStyle does.
  const int n = colours >= 16 ? 16 : 8;
  for (int i = 0; i < n; ++i) {
    // Entry 1 gives 31 and entry 9 gives 91; the backgrounds are ten higher.
    caps.foreground[i] = "\x1b[" + std::to_string(i < 8 ? 30 + i : 90 + i - 8) + "m";
    caps.background[i] = "\x1b[" + std::to_string(i < 8 ? 40 + i : 100 + i - 8) + "m";
  }
  return caps;
}

TerminalCapabilities TerminalCapabilities::FromTerminfo(int fd) {
  // Passing an error pointer makes setupterm return on failure; with a null one it would end the
  // process.
  int error = 0;
  // Loading the entry only reads it: nothing is sent to the terminal.
  if (setupterm(nullptr, fd, &error) != OK) return Ansi(8);
  TerminalCapabilities caps;
  const char* kmous = tigetstr(const_cast<char*>("kmous"));
  // tigetstr returns null for an absent capability and -1 for a name that is not a string
  // capability.
  const bool mouse = kmous && kmous != reinterpret_cast<char*>(-1) && *kmous;
  const int colours = tigetnum(const_cast<char*>("colors"));
  const char* setaf = tigetstr(const_cast<char*>("setaf"));
  const char* setab = tigetstr(const_cast<char*>("setab"));
  const bool usable = setaf && setab && setaf != reinterpret_cast<char*>(-1) && setab != reinterpret_cast<char*>(-1);
  // An absent colour count is negative, so it also lands here.
  if (!usable || colours < 8) {
    TerminalCapabilities ansi = Ansi(8);
    ansi.mouse = mouse;
    del_curterm(cur_term);
    return ansi;
  }
  caps.colours = colours;
  caps.mouse = mouse;
  const int n = colours >= 16 ? 16 : 8;
  for (int i = 0; i < n; ++i) {
    caps.foreground[i] = tiparm(setaf, i);
    caps.background[i] = tiparm(setab, i);
  }
  // Freed only after tiparm has expanded setaf and setab, which point into this entry.
  del_curterm(cur_term);
  return caps;
}

}  // namespace platform
