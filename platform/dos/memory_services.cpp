// The memory functions only unpack registers; the arena does the work.
#include "platform/dos/memory_services.h"

#include "platform/dos/dos_kernel.h"
#include "platform/dos/dos_process.h"
#include "platform/dos/memory_arena.h"

namespace platform {

MemoryServices::MemoryServices(DosKernel& kernel, MemoryArena& arena, DosProcess& process)
    : arena_(arena), process_(process) {
  // The handlers hold this object's address, so it must outlive the kernel's use of them.
  kernel.Provide(0x48, [this](Registers& r) { Allocate(r); });
  kernel.Provide(0x49, [this](Registers& r) { Free(r); });
  kernel.Provide(0x4A, [this](Registers& r) { Resize(r); });
}

void MemoryServices::Allocate(Registers& regs) {
  // The owner is looked up at each call, since the process may be laid out after these services
  // are registered.
  MemoryArena::Outcome o = arena_.Allocate(regs.bx, process_.current_psp());
  // BX changes only when memory is short; with a destroyed arena it keeps the requested size.
  if (o.error == DosError::NotEnoughMemory) regs.bx = o.largest;
  if (o.error != DosError::None) return DosKernel::Fail(regs, o.error);
  regs.ax = o.segment;
  DosKernel::Succeed(regs);
}

void MemoryServices::Free(Registers& regs) {
  DosError e = arena_.Free(regs.es);
  if (e != DosError::None) return DosKernel::Fail(regs, e);
  DosKernel::Succeed(regs);
}

void MemoryServices::Resize(Registers& regs) {
  // The block stays at its segment, so success needs no new segment in AX.
  MemoryArena::Outcome o = arena_.Resize(regs.es, regs.bx);
  if (o.error == DosError::NotEnoughMemory) regs.bx = o.largest;
  if (o.error != DosError::None) return DosKernel::Fail(regs, o.error);
  DosKernel::Succeed(regs);
}

}  // namespace platform
