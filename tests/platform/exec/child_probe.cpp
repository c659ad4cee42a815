// A small child program for the tests of load-and-execute on a pseudo-terminal. Its arguments
// are commands run in order: report (arguments, hand-over entry, directory and terminal to the
// file named by PROBE_REPORT), winsize, lines N, clear, echo TEXT, spawn MS (runs "resized winsize sleep
// MS" of its own as a foreground job; spawn readline ends that job with a readline instead), resized,
// sleep MS, size PATH, delete PATH, readline, exit N, mouse MODE MS (switches mouse reporting on in
// MODE sgr or x10, or leaves it off, shows "MOUSE READY" and reports the bytes it reads in raw
// mode for MS), winch MS (shows "WINCH READY" and reports whether SIGWINCH came within MS).
#include <fcntl.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>

namespace {

void Report(const std::string& line) {
  const char* file = std::getenv("PROBE_REPORT");
  if (!file) return;
  std::ofstream out(file, std::ios::app | std::ios::binary);
  out << line << "\n";
}

std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "(none)";
}

volatile sig_atomic_t g_winch = 0;

void OnWinch(int) { g_winch = 1; }

// Bytes as text: ESC as \e, other control bytes as \xNN.
std::string Escaped(const std::string& bytes) {
  std::string text;
  for (unsigned char c : bytes) {
    if (c == 0x1B) {
      text += "\\e";
    } else if (c < 0x20 || c >= 0x7F) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      text += hex;
    } else {
      text += static_cast<char>(c);
    }
  }
  return text;
}

void ReadMouse(const std::string& mode, int ms) {
  termios saved {}, raw {};
  ::tcgetattr(STDIN_FILENO, &saved);
  raw = saved;
  ::cfmakeraw(&raw);
  ::tcsetattr(STDIN_FILENO, TCSANOW, &raw);
  if (mode == "sgr") std::printf("\x1b[?1000h\x1b[?1006h");
  if (mode == "x10") std::printf("\x1b[?1000h");
  std::printf("MOUSE READY\r\n");
  std::fflush(stdout);
  std::string got;
  for (int waited = 0; waited < ms; waited += 10) {
    char buffer[256];
    ::fcntl(STDIN_FILENO, F_SETFL, ::fcntl(STDIN_FILENO, F_GETFL) | O_NONBLOCK);
    ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
    if (n > 0) got.append(buffer, static_cast<size_t>(n));
    ::usleep(10000);
  }
  std::printf("\x1b[?1000l\x1b[?1006l");
  std::fflush(stdout);
  ::tcsetattr(STDIN_FILENO, TCSANOW, &saved);
  Report("MOUSE=" + Escaped(got));
}

void WaitForWinch(int ms) {
  ::signal(SIGWINCH, OnWinch);
  std::printf("WINCH READY\n");
  std::fflush(stdout);
  for (int waited = 0; waited < ms && !g_winch; waited += 10) ::usleep(10000);
  Report(std::string("WINCH=") + (g_winch ? "1" : "0"));
}

void Spawn(const char* self, const char* last) {
  ::signal(SIGTTOU, SIG_IGN);
  pid_t pid = ::fork();
  if (pid == 0) {
    ::setpgid(0, 0);
    ::tcsetpgrp(STDIN_FILENO, ::getpid());
    if (std::strcmp(last, "readline") == 0)
      ::execl(self, self, "resized", "winsize", "readline", static_cast<char*>(nullptr));
    else
      ::execl(self, self, "resized", "winsize", "sleep", last, static_cast<char*>(nullptr));
    _exit(127);
  }
  ::setpgid(pid, pid);
  ::tcsetpgrp(STDIN_FILENO, pid);
  int status = 0;
  ::waitpid(pid, &status, 0);
  ::tcsetpgrp(STDIN_FILENO, ::getpgrp());
}

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    std::string command = argv[i];
    auto next = [&]() -> const char* { return i + 1 < argc ? argv[++i] : ""; };
    if (command == "report") {
      for (int a = 1; a < argc; ++a) Report(std::string("ARG=") + argv[a]);
      Report("TAIL=" + Env("TARN_COMMAND_TAIL"));
      char cwd[PATH_MAX] = {};
      Report(std::string("CWD=") + (::getcwd(cwd, sizeof cwd) ? cwd : "?"));
      Report("TERM=" + Env("TERM") + " LINES=" + Env("LINES") + " COLUMNS=" + Env("COLUMNS"));
    } else if (command == "resized") {
      // Waits (at most 2 s) for the terminal to change its size, as a full-screen program that
      // follows SIGWINCH would.
      struct winsize first {}, now {};
      ::ioctl(STDIN_FILENO, TIOCGWINSZ, &first);
      for (int n = 0; n < 200; ++n) {
        ::ioctl(STDIN_FILENO, TIOCGWINSZ, &now);
        if (now.ws_row != first.ws_row) break;
        ::usleep(10000);
      }
    } else if (command == "winsize") {
      struct winsize size {};
      ::ioctl(STDIN_FILENO, TIOCGWINSZ, &size);
      Report("ROWS=" + std::to_string(size.ws_row) + " COLS=" + std::to_string(size.ws_col));
    } else if (command == "lines") {
      int n = std::atoi(next());
      for (int k = 1; k <= n; ++k) std::printf("line %d\n", k);
      std::fflush(stdout);
    } else if (command == "clear") {
      std::printf("\x1b[H\x1b[2J");
      std::fflush(stdout);
    } else if (command == "echo") {
      std::printf("%s\n", next());
      std::fflush(stdout);
    } else if (command == "spawn") {
      Spawn(argv[0], next());
    } else if (command == "sleep") {
      ::usleep(static_cast<useconds_t>(std::atoi(next())) * 1000);
    } else if (command == "size") {
      struct stat st {};
      const char* path = next();
      Report("SIZE=" + std::to_string(::stat(path, &st) == 0 ? static_cast<long long>(st.st_size) : -1));
    } else if (command == "delete") {
      ::unlink(next());
    } else if (command == "readline") {
      std::string line;
      std::getline(std::cin, line);
      Report("READ=" + line);
    } else if (command == "mouse") {
      const std::string mode = next();
      ReadMouse(mode, std::atoi(next()));
    } else if (command == "winch") {
      WaitForWinch(std::atoi(next()));
    } else if (command == "exit") {
      return std::atoi(next());
    }
  }
  return 0;
}
