// Interrupt 21h dispatch, the version and the interrupt-vector services.
#include "platform/dos/dos_kernel.h"

#include "platform/machine/machine.h"

namespace platform {

DosKernel::DosKernel(Machine& machine)
    : machine_(machine), major_(machine.profile().dos_major), minor_(machine.profile().dos_minor) {
  Provide(0x30, [this](Registers& r) { GetVersion(r); });
  Provide(0x25, [this](Registers& r) { SetVector(r); });
  Provide(0x35, [this](Registers& r) { GetVector(r); });
  machine_.Hook(0x21, "DOS", [this](Registers& r) { Dispatch(r); });
  // Nobody is asked to abort, retry or ignore on this machine: the default answer is Fail.
  machine_.Hook(0x24, "DOS critical error",
                [](Registers& r) { r.set_al(static_cast<uint8_t>(CriticalAction::Fail)); });
}

void DosKernel::Provide(uint8_t function, Service service) { services_[function] = std::move(service); }

void DosKernel::Dispatch(Registers& regs) {
  if (const Service& s = services_[regs.ah()]) {
    s(regs);
    return;
  }
  // Functions DOS does not know answer AL = 0 (the DOS 1 convention) with the carry set.
  regs.set_al(0);
  Fail(regs, DosError::InvalidFunction);
}

CriticalAction DosKernel::RaiseCriticalError(DeviceError error, bool writing, uint8_t drive,
                                             bool character_device) {
  Registers r;
  uint8_t kind = static_cast<uint8_t>((writing ? 0x01 : 0x00) | 0x38 | (character_device ? 0x80 : 0));
  r.set_ah(kind);
  r.set_al(drive);
  r.di = static_cast<uint16_t>(error);
  machine_.Interrupt(0x24, r);
  return static_cast<CriticalAction>(r.al());
}

void DosKernel::GetVersion(Registers& regs) {
  regs.set_al(major_);
  regs.set_ah(minor_);
  regs.bx = 0;
  regs.cx = 0;
}

void DosKernel::SetVector(Registers& regs) { machine_.SetVector(regs.al(), FarPtr{regs.ds, regs.dx}); }

void DosKernel::GetVector(Registers& regs) {
  FarPtr v = machine_.GetVector(regs.al());
  regs.es = v.segment;
  regs.bx = v.offset;
}

}  // namespace platform
