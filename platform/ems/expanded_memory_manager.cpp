// The expanded-memory manager: device EMMXXXX0 and interrupt 67h.
#include "platform/ems/expanded_memory_manager.h"

#include "platform/machine/machine.h"

namespace platform {

ExpandedMemoryManager::ExpandedMemoryManager(Machine& machine) : machine_(machine) { (void)machine_; }

}  // namespace platform
