// The terminal's last line of defence: when the process dies of a signal or leaves through
// exit() without unwinding, the terminal modes are put back and the restore bytes written.
#pragma once

#include <termios.h>

#include <string_view>

namespace platform::terminal_signals {

// From now on a fatal signal or exit() restores `saved` on fd and writes the bytes.
void Arm(int fd, const termios& saved, std::string_view restore_bytes);
// The terminal was restored in order: nothing more to do.
void Disarm();
// True once after the process was continued from a stop (the shell may have reset the modes).
bool TakeContinued();

}  // namespace platform::terminal_signals
