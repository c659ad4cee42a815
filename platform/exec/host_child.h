// The load-and-execute backend of a user's run: the program is a host process on a
// pseudo-terminal. While it runs, the machine keeps going: its output enters the video BIOS
// through the child screen, keys typed into the type-ahead buffer go to it, the timer ticks, and
// a program it starts in the foreground is reported to DOS as a load-and-execute of its own.
#pragma once

#include <sys/types.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/exec/child_backend.h"

namespace platform {

class Machine;
class ChildScreen;

// The command line and environment of a host child.
struct HostCommand {
  std::string path;
  std::vector<std::string> arguments;  // argv, the path first
  std::vector<std::string> environment;
  std::string directory;
};

class HostChildren : public ChildBackend {
 public:
  explicit HostChildren(Machine& machine);
  ~HostChildren() override;

  std::optional<DosError> Check(const ChildRequest& request) override;
  uint8_t Run(const ChildRequest& request) override;
  // The child's foreground programs get SIGWINCH and draw their screen again; the pty keeps
  // the size of the machine's screen.
  void TerminalResized() override;

  // How a request becomes a host command (public for tests). Every child gets the tail's words
  // as arguments, each DOS path with a drive turned into its host path, and the tail byte for
  // byte in the hand-over entry that names its host path: our own programs take the entry,
  // other programs never look at it.
  std::optional<HostCommand> Command(const ChildRequest& request, int rows, int columns) const;

 private:
  struct Session;
  uint8_t Start(const ChildRequest& request);
  // Runs the machine and the child's terminal until the session's leader ends, or, when
  // watch_group is set, until the foreground process group is the leader's again.
  void Pump(Session& session, bool until_leader_is_foreground);
  void ForwardKeys(Session& session);
  void ReadOutput(Session& session, int timeout_ms);
  void FitTerminal(Session& session);
  void ReportForegroundProgram(Session& session, pid_t group);

  Machine& machine_;
  std::unique_ptr<Session> session_;
};

}  // namespace platform
