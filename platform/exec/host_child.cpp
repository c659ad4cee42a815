// Host processes on a pseudo-terminal, pumped by the machine while they run.
#include "platform/exec/host_child.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <fstream>

#include "platform/exec/child_programs.h"
#include "platform/exec/child_screen.h"
#include "platform/exec/host_paths.h"
#include "platform/exec/tail_handoff.h"
#include "platform/filesystem/dos_file_system.h"
#include "platform/keyboard/keyboard_bios.h"
#include "platform/terminal/terminal_key_map.h"
#include "platform/machine/bios_data_area.h"
#include "platform/machine/machine.h"
#include "platform/mouse/mouse_driver.h"

// Turns a DOS load-and-execute request into a host process on a pseudo-terminal and keeps the
// machine going until that process ends. Start forks the child, stores the one Session and enters
// Pump, which carries output to the child screen and keys to the terminal. When Pump sees another
// program in the child's foreground, it raises interrupt 21h, through which DOS can come back into
// Check and Run while the first Pump is still on the stack. The session's observing flag tells
// such a nested call from a request to start something new.
extern char** environ;

namespace platform {

namespace {

// The "=" after the name makes the match exact: TERM matches "TERM=xterm" but not "TERMINFO=x".
// The comparison runs first, so entry[n] is read only when the entry has at least n characters.
bool StartsWithName(const char* entry, const char* name) {
  size_t n = std::strlen(name);
  return std::strncmp(entry, name, n) == 0 && entry[n] == '=';
}

}  // namespace

struct HostChildren::Session {
  pid_t pid = -1;
  int master = -1;
  std::unique_ptr<ChildScreen> screen;
  bool exited = false;
  // The raw wait status from waitpid; Start takes it apart after the pump ends.
  int status = 0;
  // True only from just before the interrupt in ReportForegroundProgram until Run takes the call
  // up or the interrupt returns.
  bool observing = false;
  pid_t refused_group = 0;  // a foreground program that DOS could not take in
  int rows = 0, columns = 0;
  uint16_t psp = 0;
};

HostChildren::HostChildren(Machine& machine) : machine_(machine) {}

HostChildren::~HostChildren() {
  if (session_ && session_->master >= 0) ::close(session_->master);
}

std::optional<HostCommand> HostChildren::Command(const ChildRequest& request, int rows, int columns) const {
  DriveMap& drives = machine_.files().drives();
  auto path = drives.DosToHostPath(request.program);
  if (!path) return std::nullopt;
  HostCommand command;
  command.path = *path;
  command.directory = CurrentHostDirectory(drives);
  command.arguments.push_back(*path);
  for (auto& word : TailWords(request.tail)) {
    if (IsDrivePath(word)) {
      // A drive path that has no host path is passed on as it was typed.
      if (auto host = drives.DosToHostPath(word)) {
        command.arguments.push_back(*host);
        continue;
      }
    }
    command.arguments.push_back(word);
  }
  // These entries are left out because new ones are appended below. With both in the list, a
  // lookup such as getenv would find the inherited value first.
  for (char** e = environ; *e; ++e) {
    if (StartsWithName(*e, "TERM") || StartsWithName(*e, "LINES") || StartsWithName(*e, "COLUMNS") ||
        StartsWithName(*e, kTailEntryName))
      continue;
    command.environment.emplace_back(*e);
  }
  command.environment.push_back("TERM=xterm");
  command.environment.push_back("LINES=" + std::to_string(rows));
  command.environment.push_back("COLUMNS=" + std::to_string(columns));
  command.environment.push_back(std::string(kTailEntryName) + "=" + TailEntryValue(*path, request.tail));
  return command;
}

std::optional<DosError> HostChildren::Check(const ChildRequest& request) {
  // The program reported is already running, so there is no file left to test.
  if (session_ && session_->observing) return std::nullopt;
  HostPath resolved;
  if (DosError e = machine_.files().drives().Resolve(request.program, resolved); e != DosError::None) return e;
  if (!resolved.exists) return DosError::FileNotFound;
  struct stat st {};
  // Directories are turned away before the access test, because on a directory X_OK means search
  // permission and could succeed.
  if (::stat(resolved.host.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return DosError::AccessDenied;
  if (::access(resolved.host.c_str(), X_OK) != 0) return DosError::BadFormat;
  return std::nullopt;
}

uint8_t HostChildren::Run(const ChildRequest& request) {
  if (session_ && session_->observing) {
    // A program that the child started in the foreground: it runs until the child is the
    // foreground again.
    session_->observing = false;
    Pump(*session_, true);
    // The program was started by the child, not by this process, so waitpid cannot give its exit
    // code and DOS gets 0.
    return 0;
  }
  if (session_) return 0xFF;  // one terminal child at a time
  return Start(request);
}

uint8_t HostChildren::Start(const ChildRequest& request) {
  MemoryImage& m = machine_.memory();
  int columns = std::max<int>(m.Read16(bda::kScreenColumns), 1);
  int all_rows = m.Read8(bda::kRowsMinusOne) + 1;
  // The BIOS byte holds the last row's number: 24 gives 25 rows, while 0 would give a single row
  // and is taken as 25.
  if (all_rows < 2) all_rows = 25;
  int user_rows = machine_.children().user_rows();
  int rows = user_rows > 0 && user_rows <= all_rows ? user_rows : all_rows;
  auto command = Command(request, rows, columns);
  if (!command) return 0xFF;

  // The pointers lead into command's strings, so command must stay unchanged until the exec.
  // Building the lists before the fork leaves the child only chdir and execve to do.
  std::vector<char*> argv, envp;
  for (auto& a : command->arguments) argv.push_back(a.data());
  argv.push_back(nullptr);
  for (auto& e : command->environment) envp.push_back(e.data());
  envp.push_back(nullptr);

  auto session = std::make_unique<Session>();
  session->rows = rows;
  session->columns = columns;
  session->psp = request.psp_segment;
  struct winsize size {};
  size.ws_row = static_cast<unsigned short>(rows);
  size.ws_col = static_cast<unsigned short>(columns);
  int master = -1;
  // forkpty makes the child a session leader, so its pid is also its process group's id. Pump
  // compares it with the terminal's foreground group on that ground.
  pid_t pid = ::forkpty(&master, nullptr, nullptr, &size);
  if (pid < 0) return 0xFF;
  if (pid == 0) {
    // _exit ends the forked copy without running the parent's exit handlers or flushing its
    // buffered output a second time.
    if (::chdir(command->directory.c_str()) != 0) _exit(126);
    ::execve(command->path.c_str(), argv.data(), envp.data());
    _exit(127);
  }
  ::fcntl(master, F_SETFL, ::fcntl(master, F_GETFL) | O_NONBLOCK);
  session->pid = pid;
  session->master = master;
  session->screen = std::make_unique<ChildScreen>(machine_, rows, columns, [master](const char* s, size_t n) {
    while (n > 0) {
      ssize_t w = ::write(master, s, n);
      if (w <= 0) break;
      s += w;
      n -= static_cast<size_t>(w);
    }
  });
  // The raw pointer stays good when the session is moved into session_, since only the owning
  // pointer moves, not the screen.
  ChildScreen* screen = session->screen.get();
  machine_.mouse().SetReportListener(
      [screen](MouseCell cell, uint8_t buttons) { screen->ForwardMouse(cell.row, cell.column, buttons); });
  session_ = std::move(session);
  // Whatever way the pump is left, the terminal is closed and the child is not left behind.
  struct Ending {
    Machine& machine;
    std::unique_ptr<Session>& session;
    ~Ending() {
      // The listener holds a pointer to the screen, so it goes before the reset that destroys the
      // screen.
      machine.mouse().SetReportListener(nullptr);
      Session& s = *session;
      ::close(s.master);
      // Once waitpid has collected the child, its pid may belong to another process, so only a
      // child still uncollected is killed.
      if (!s.exited) {
        ::kill(s.pid, SIGKILL);
        ::waitpid(s.pid, &s.status, 0);
      }
      session.reset();
    }
  };
  int status = 0;
  {
    Ending ending{machine_, session_};
    Pump(*session_, false);
    // The status is copied out here because Ending destroys the session at the closing brace.
    status = session_->status;
  }
  if (WIFEXITED(status)) return static_cast<uint8_t>(WEXITSTATUS(status));
  // Follows the shells' custom: a child killed by SIGKILL, signal 9, gives 128 + 9 = 137.
  if (WIFSIGNALED(status)) return static_cast<uint8_t>(128 + WTERMSIG(status));
  return 0xFF;
}

void HostChildren::TerminalResized() {
  if (!session_ || session_->exited) return;
  pid_t group = ::tcgetpgrp(session_->master);
  // If the terminal names no foreground group, the child's own group is signalled; the minus sign
  // below addresses a whole group rather than one process.
  if (group <= 0) group = session_->pid;
  ::kill(-group, SIGWINCH);
}

void HostChildren::Pump(Session& s, bool until_leader_is_foreground) {
  for (;;) {
    FitTerminal(s);
    // The wait of up to 10 ms for output also paces the loop, so an idle child does not keep the
    // processor busy.
    ReadOutput(s, 10);
    machine_.Poll();
    ForwardKeys(s);
    // A nested Pump may have collected the leader already. The exited test keeps the outer one
    // from waiting for the same pid again, and it then drains the output and returns too.
    if (!s.exited && ::waitpid(s.pid, &s.status, WNOHANG) == s.pid) s.exited = true;
    if (s.exited) {
      // What the child wrote before it ended is still in the terminal.
      for (int i = 0; i < 64; ++i) ReadOutput(s, 0);
      return;
    }
    pid_t foreground = ::tcgetpgrp(s.master);
    if (until_leader_is_foreground) {
      // A failed tcgetpgrp also ends the wait, so the nested call cannot hang on a terminal
      // without a foreground group.
      if (foreground == s.pid || foreground <= 0) return;
    } else if (foreground > 0 && foreground != s.pid && foreground != s.refused_group) {
      ReportForegroundProgram(s, foreground);
    }
  }
}

void HostChildren::ReadOutput(Session& s, int timeout_ms) {
  struct pollfd p {s.master, POLLIN, 0};
  if (::poll(&p, 1, timeout_ms) <= 0 || !(p.revents & POLLIN)) return;
  char buffer[4096];
  ssize_t n = ::read(s.master, buffer, sizeof buffer);
  if (n <= 0) return;
  s.screen->Feed(buffer, static_cast<size_t>(n));
  s.screen->FollowBiosCursor();
}

void HostChildren::ForwardKeys(Session& s) {
  std::string bytes;
  // Each key with the modifiers it was typed with: Shift with End selects in a child too.
  while (auto key = machine_.keyboard().TakeStrokeFromBuffer()) bytes += TerminalBytesForKey(key->key_word, key->modifiers);
  if (!bytes.empty()) s.screen->ReplyBytes(bytes.data(), bytes.size());
}

void HostChildren::FitTerminal(Session& s) {
  MemoryImage& m = machine_.memory();
  int columns = std::max<int>(m.Read16(bda::kScreenColumns), 1);
  int all_rows = m.Read8(bda::kRowsMinusOne) + 1;
  if (all_rows < 2) all_rows = 25;
  int user_rows = machine_.children().user_rows();
  bool child_itself = machine_.children().running() <= 1;
  // With 25 screen rows and 20 user rows, the child itself gets 20; while a program reported from
  // it is running, the terminal has all 25, and it shrinks again afterwards.
  int rows = child_itself && user_rows > 0 && user_rows <= all_rows ? user_rows : all_rows;
  // Pump comes here every round, so an unchanged size must not reach the ioctl or the screen.
  if (rows == s.rows && columns == s.columns) return;
  s.rows = rows;
  s.columns = columns;
  struct winsize size {};
  size.ws_row = static_cast<unsigned short>(rows);
  size.ws_col = static_cast<unsigned short>(columns);
  ::ioctl(s.master, TIOCSWINSZ, &size);
  s.screen->Resize(rows, columns);
  s.screen->FollowBiosCursor();
}

void HostChildren::ReportForegroundProgram(Session& s, pid_t group) {
  // The child started a program in the foreground: DOS is told of it as a load-and-execute of
  // the child's, so that whoever watches DOS sees one program more.
  char exe[PATH_MAX] = {};
  std::string link = "/proc/" + std::to_string(group) + "/exe";
  ssize_t n = ::readlink(link.c_str(), exe, sizeof exe - 1);
  std::string host = n > 0 ? std::string(exe, static_cast<size_t>(n)) : "PROGRAM";
  std::string name = host.substr(host.find_last_of('/') + 1);
  // A program without a DOS path, or with one of 120 characters or more, is reported by its bare
  // file name.
  if (auto dos = machine_.files().HostToDosPath(host); dos && dos->size() < 120) name = *dos;
  for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));

  MemoryImage& m = machine_.memory();
  uint32_t base = uint32_t{s.psp} << 4;
  // For PSP segment 0x1234 the base is 0x12340, the path 0x12440, the tail 0x124C0 and the
  // parameter block 0x12540. The path has 128 bytes before the tail begins, which is why it is cut
  // at 120.
  uint32_t path = base + 0x100, tail = base + 0x180, block = base + 0x200;
  m.WriteString(path, name.substr(0, 120));
  m.Write8(tail, 0);
  m.Write8(tail + 1, 0x0D);
  // A zero environment segment in the block means that the program inherits its parent's
  // environment.
  m.Fill(block, 14, 0);
  m.WriteFarPtr(block + 2, FarPtr{static_cast<uint16_t>(tail >> 4), static_cast<uint16_t>(tail & 0xF)});
  Registers r;
  r.ax = 0x4B00;
  r.ds = static_cast<uint16_t>(path >> 4);
  r.dx = static_cast<uint16_t>(path & 0xF);
  r.es = static_cast<uint16_t>(block >> 4);
  r.bx = static_cast<uint16_t>(block & 0xF);
  s.observing = true;
  machine_.Interrupt(0x21, r);
  s.observing = false;
  // Remembering a refused group keeps Pump from reporting the same program again every round; a
  // successful call clears the mark.
  s.refused_group = r.carry() ? group : 0;
  s.screen->FollowBiosCursor();
}

}  // namespace platform
