// COMMAND.COM: takes its tail (handed over by its parent, or from the Linux command line) and
// replaces itself with what the tail asks for, so that the program it runs leads the terminal's
// process group and its exit code is the interpreter's.
#include <pwd.h>
#include <sys/mman.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/exec/command_interpreter.h"
#include "platform/exec/host_paths.h"
#include "platform/exec/tail_handoff.h"
#include "platform/filesystem/drive_map.h"
#include "platform/machine/machine_profile.h"

namespace {

std::string OwnPath() {
  char buffer[PATH_MAX] = {};
  ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  return n > 0 ? std::string(buffer, static_cast<size_t>(n)) : std::string();
}

std::string LoginShell() {
  if (const char* shell = std::getenv("SHELL"); shell && *shell) return shell;
  if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_shell && *pw->pw_shell) return pw->pw_shell;
  return "/bin/sh";
}

// A file without a name for the shell's start-up text: nothing is left behind whatever becomes
// of the shell, and nothing has to be run to delete it. The shell inherits it open.
int StartupDescriptor() { return ::memfd_create("tarn-shell-start-up", 0); }

bool WriteAll(int fd, const std::string& text) {
  for (size_t done = 0; done < text.size();) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

// The directories of the host's PATH, in order.
std::vector<std::string> SearchDirectories() {
  std::vector<std::string> directories;
  const char* path = std::getenv("PATH");
  std::string rest = path ? path : "";
  for (size_t start = 0; start <= rest.size();) {
    const size_t end = std::min(rest.find(':', start), rest.size());
    if (end > start) directories.push_back(rest.substr(start, end - start));
    start = end + 1;
  }
  return directories;
}

}  // namespace

int main(int argc, char** argv) {
  platform::HostFiles host;
  platform::DriveMap drives(platform::DefaultProfile().drives, host);
  std::string tail;
  if (auto handed = platform::TakeHandedTail(OwnPath()))
    tail = *handed;
  else
    tail = platform::TailFromArguments(drives, argc, argv);

  char cwd[PATH_MAX] = {};
  if (::getcwd(cwd, sizeof cwd)) platform::EnterHostDirectory(drives, cwd);
  std::optional<std::string> user_env;
  if (const char* env = std::getenv("ENV")) user_env = env;
  const int startup = tail.find_first_not_of(" \t") == std::string::npos ? StartupDescriptor() : -1;

  platform::InterpreterPlan plan =
      platform::PlanInterpreter(tail, drives, LoginShell(), startup, user_env, SearchDirectories());
  if (!plan.error.empty()) {
    std::fprintf(stderr, "%s\n", plan.error.c_str());
    return 1;
  }
  if (plan.path.empty()) return 0;
  if (startup >= 0 && plan.startup_file_text.empty()) {
    ::close(startup);
  } else if (startup >= 0 && !WriteAll(startup, plan.startup_file_text)) {
    std::fprintf(stderr, "COMMAND.COM could not write the shell's start-up text\n");
    return 1;
  }
  for (auto& change : plan.environment_changes) {
    size_t eq = change.find('=');
    if (eq == std::string::npos)
      ::unsetenv(change.c_str());
    else
      ::setenv(change.substr(0, eq).c_str(), change.substr(eq + 1).c_str(), 1);
  }
  std::vector<char*> args;
  for (auto& a : plan.arguments) args.push_back(a.data());
  args.push_back(nullptr);
  if (plan.search_path)
    ::execvp(plan.path.c_str(), args.data());
  else
    ::execv(plan.path.c_str(), args.data());
  std::fprintf(stderr, "Bad command or file name\n");
  return 1;
}
