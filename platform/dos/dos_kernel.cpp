// Interrupt 21h dispatch, injected device errors, the version, the interrupt-vector services and
// terminate.
#include "platform/dos/dos_kernel.h"

#include "platform/dos/console_output.h"
#include "platform/dos/country_services.h"
#include "platform/dos/memory_services.h"
#include "platform/machine/machine.h"
#include "platform/machine/program_exit.h"

namespace platform {

DosKernel::DosKernel(Machine& machine)
    : machine_(machine),
      major_(machine.profile().dos_major),
      minor_(machine.profile().dos_minor),
      arena_(machine.memory()),
      process_(machine, arena_),
      run_time_(machine) {
  Provide(0x30, [this](Registers& r) { GetVersion(r); });
  Provide(0x4C, [this](Registers& r) { Terminate(r); });
  Provide(0x51, [this](Registers& r) { process_.GetPsp(r); });
  if (major_ >= 3) Provide(0x62, [this](Registers& r) { process_.GetPsp(r); });
  memory_services_ = std::make_unique<MemoryServices>(*this, arena_, process_);
  country_ = std::make_unique<CountryServices>(machine, *this);
  Provide(0x25, [this](Registers& r) { SetVector(r); });
  Provide(0x35, [this](Registers& r) { GetVector(r); });
  ProvideConsoleOutput(machine, *this);
  machine_.Hook(0x21, "DOS", [this](Registers& r) { Dispatch(r); });
  // Nobody is asked to abort, retry or ignore on this machine: the default answer is Fail.
  machine_.Hook(0x24, "DOS critical error",
                [](Registers& r) { r.set_al(static_cast<uint8_t>(CriticalAction::Fail)); });
  process_.Start(ProcessSetup{});
}

DosKernel::~DosKernel() = default;

void DosKernel::Provide(uint8_t function, Service service) { services_[function] = std::move(service); }

void DosKernel::Dispatch(Registers& regs) {
  if (std::optional<DeviceFault> fault = faults_.TakeFor(regs.ah()))
    if (!MeetDeviceFault(*fault, regs)) return;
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

bool DosKernel::MeetDeviceFault(const DeviceFault& fault, Registers& regs) {
  CriticalAction action = RaiseCriticalError(fault.error, fault.writing, fault.drive, fault.character_device);
  if (action == CriticalAction::Abort) TerminateProgram(machine_, 0);
  if (fault.dos_reports_success) return true;
  if (action == CriticalAction::Fail) {
    Fail(regs, fault.dos_error.value_or(DosErrorForDevice(fault.error)));
    return false;
  }
  // Retry meets a fault that is gone by now; Ignore goes on as if the device had done its work.
  return true;
}

void DosKernel::Terminate(Registers& regs) {
  const uint8_t code = regs.al();
  run_time_.RunExitRoutines();
  throw ProgramExit{code};
}

void TerminateProgram(Machine& machine, uint8_t code) {
  Registers r;
  r.set_ah(0x4C);
  r.set_al(code);
  machine.Interrupt(0x21, r);
  throw ProgramExit{code};  // a hook that swallowed the call still ends the program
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
