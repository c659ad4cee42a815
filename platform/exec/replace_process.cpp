// End-and-start-in-place over execv.
#include "platform/exec/replace_process.h"

#include <unistd.h>

#include <cstdlib>

#include "platform/exec/tail_handoff.h"

namespace platform {

// Puts the tail into the environment, which execv passes on to the new program, and removes it
// again if execv returns, which means failure.
void ReplaceProcess(const std::string& host_path, std::string_view tail) {
  ::setenv(kTailEntryName, TailEntryValue(host_path, tail).c_str(), 1);
  std::string program = host_path;
  char* argv[] = {program.data(), nullptr};
  ::execv(program.c_str(), argv);
  ::unsetenv(kTailEntryName);
}

}  // namespace platform
