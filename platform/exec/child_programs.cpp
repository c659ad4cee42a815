// DOS load-and-execute: child programs on a pseudo-terminal.
#include "platform/exec/child_programs.h"

#include "platform/machine/machine.h"

namespace platform {

ChildPrograms::ChildPrograms(Machine& machine) : machine_(machine) { (void)machine_; }

}  // namespace platform
