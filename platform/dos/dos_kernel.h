// The DOS kernel behind interrupt 21h. The interrupt handler only unpacks the function number
// and calls the service that provides it; services register themselves by function number, so
// file services, memory services and process services live in their own files.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/dos/dos_error.h"
#include "platform/dos/dos_process.h"
#include "platform/dos/fault_injector.h"
#include "platform/dos/memory_arena.h"
#include "platform/dos/program_run_time.h"
#include "platform/machine/registers.h"

namespace platform {

class Machine;
class MemoryServices;
class CountryServices;

class DosKernel {
 public:
  using Service = std::function<void(Registers&)>;

  explicit DosKernel(Machine& machine);
  ~DosKernel();

  // Claims a function number (AH) of interrupt 21h.
  void Provide(uint8_t function, Service service);

  // DOS's answers: carry clear, or carry set with the error code in AX.
  static void Succeed(Registers& regs) { regs.set_carry(false); }
  static void Fail(Registers& regs, DosError error) {
    regs.ax = static_cast<uint16_t>(error);
    regs.set_carry(true);
  }

  // Calls the critical-error interrupt as DOS does when a device fails: AH holds the kind of
  // operation (bit 0 set for a write, bit 7 set for a character device), AL the drive, DI the
  // device error code. Returns the handler's answer.
  CriticalAction RaiseCriticalError(DeviceError error, bool writing, uint8_t drive,
                                    bool character_device = false);

  uint8_t major_version() const { return major_; }
  uint8_t minor_version() const { return minor_; }

  FaultInjector& faults() { return faults_; }
  MemoryArena& arena() { return arena_; }
  DosProcess& process() { return process_; }
  ProgramRunTime& run_time() { return run_time_; }
  CountryServices& country() { return *country_; }

 private:
  void Dispatch(Registers& regs);
  // Meets an injected device error: true when the service is to run after it.
  bool MeetDeviceFault(const DeviceFault& fault, Registers& regs);
  void Terminate(Registers& regs);
  void GetVersion(Registers& regs);
  void SetVector(Registers& regs);
  void GetVector(Registers& regs);

  Machine& machine_;
  uint8_t major_;
  uint8_t minor_;
  std::array<Service, 256> services_{};
  FaultInjector faults_;
  MemoryArena arena_;
  DosProcess process_;
  ProgramRunTime run_time_;
  std::unique_ptr<MemoryServices> memory_services_;
  std::unique_ptr<CountryServices> country_;
};

// Ends the program as its run time does at its end: interrupt 21h function 4Ch with the code,
// which runs the exit routines and unwinds with ProgramExit.
[[noreturn]] void TerminateProgram(Machine& machine, uint8_t code);

}  // namespace platform
