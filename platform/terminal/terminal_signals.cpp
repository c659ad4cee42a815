// Signal handlers reach no object, so what they restore is kept in this file's one static
// record, written before the handlers are armed. The handlers only call async-signal-safe
// functions: tcsetattr, write, sigaction and raise.
#include "platform/terminal/terminal_signals.h"

#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace platform::terminal_signals {

namespace {

constexpr int kFatalSignals[] = {SIGHUP, SIGINT, SIGQUIT, SIGILL, SIGABRT, SIGFPE,
                                 SIGSEGV, SIGBUS, SIGTERM, SIGPIPE, SIGXCPU, SIGXFSZ};

struct RestoreRecord {
  volatile sig_atomic_t armed = 0;
  volatile sig_atomic_t continued = 0;
  int fd = -1;
  termios saved{};
  char bytes[256] = {};
  size_t length = 0;
  bool installed = false;
};

RestoreRecord record;

void RestoreNow() {
  if (!record.armed) return;
  record.armed = 0;
  tcsetattr(record.fd, TCSANOW, &record.saved);
  size_t done = 0;
  while (done < record.length) {
    const ssize_t n = write(record.fd, record.bytes + done, record.length - done);
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  tcflush(record.fd, TCIFLUSH);  // unread input would reach the shell
}

void OnFatalSignal(int signal_number) {
  RestoreNow();
  struct sigaction fallback {};
  fallback.sa_handler = SIG_DFL;
  sigemptyset(&fallback.sa_mask);
  sigaction(signal_number, &fallback, nullptr);
  raise(signal_number);
}

void OnContinue(int) { record.continued = 1; }

void AtExit() { RestoreNow(); }

void Install() {
  if (record.installed) return;
  record.installed = true;
  std::atexit(AtExit);
  struct sigaction fatal {};
  fatal.sa_handler = OnFatalSignal;
  sigemptyset(&fatal.sa_mask);
  for (int s : kFatalSignals) {
    struct sigaction previous {};
    sigaction(s, nullptr, &previous);
    // A signal that the parent set to be ignored stays ignored.
    if (previous.sa_handler == SIG_IGN) continue;
    sigaction(s, &fatal, nullptr);
  }
  struct sigaction cont {};
  cont.sa_handler = OnContinue;
  sigemptyset(&cont.sa_mask);
  cont.sa_flags = SA_RESTART;
  sigaction(SIGCONT, &cont, nullptr);
}

}  // namespace

void Arm(int fd, const termios& saved, std::string_view restore_bytes) {
  record.armed = 0;
  record.fd = fd;
  record.saved = saved;
  record.length = restore_bytes.size() < sizeof record.bytes ? restore_bytes.size() : sizeof record.bytes;
  std::memcpy(record.bytes, restore_bytes.data(), record.length);
  Install();
  record.armed = 1;
}

void Disarm() { record.armed = 0; }

bool TakeContinued() {
  if (!record.continued) return false;
  record.continued = 0;
  return true;
}

}  // namespace platform::terminal_signals
