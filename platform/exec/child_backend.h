// What a load-and-execute backend is asked: find a program and run it to its end. The host
// backend runs processes on a pseudo-terminal; the scripted one runs test scripts in the machine.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/dos/dos_error.h"

namespace platform {

struct ChildRequest {
  std::string program;  // the DOS path as the caller gave it
  std::string tail;     // the command tail's bytes, without its length byte and CR
  uint16_t psp_segment = 0;
  int depth = 0;  // 0 for a child of the running program, 1 for a program that child started, ...
};

class ChildBackend {
 public:
  virtual ~ChildBackend() = default;
  // DOS's refusal when the program cannot be started (2 when it is missing), nullopt when it can.
  virtual std::optional<DosError> Check(const ChildRequest& request) = 0;
  // Runs the program to its end and returns its exit code.
  virtual uint8_t Run(const ChildRequest& request) = 0;
  // The real terminal changed its size while a child runs.
  virtual void TerminalResized() {}
};

}  // namespace platform
