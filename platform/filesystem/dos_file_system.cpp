// DOS file, directory and device services over the Linux file system.
#include "platform/filesystem/dos_file_system.h"

#include "platform/machine/machine.h"

namespace platform {

DosFileSystem::DosFileSystem(Machine& machine) : machine_(machine) { (void)machine_; }

}  // namespace platform
