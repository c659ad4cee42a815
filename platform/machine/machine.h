// One virtual PC per program run: the memory image, the interrupt table with native handlers,
// the ports, the processor model and the devices built from the profile. Every service call goes
// through the interrupt table, so a hook installed by a program sees it, as on DOS.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/machine/cpu_model.h"
#include "platform/machine/far_pointer.h"
#include "platform/machine/machine_profile.h"
#include "platform/machine/memory_image.h"
#include "platform/machine/native_handlers.h"
#include "platform/machine/port_bus.h"
#include "platform/machine/registers.h"

namespace platform {

class RomBios;
class VideoBios;
class KeyboardBios;
class MouseDriver;
class SystemTimer;
class Speaker;
class PrinterPorts;
class ExpandedMemoryManager;
class ExtendedMemoryDriver;
class DosKernel;
class DosFileSystem;
class ChildPrograms;

class Machine {
 public:
  explicit Machine(MachineProfile profile);
  ~Machine();
  Machine(const Machine&) = delete;
  Machine& operator=(const Machine&) = delete;

  const MachineProfile& profile() const { return profile_; }
  MemoryImage& memory() { return memory_; }
  const MemoryImage& memory() const { return memory_; }
  PortBus& ports() { return ports_; }
  CpuModel& cpu() { return cpu_; }

  // Interrupt table at 0000:0000.
  FarPtr GetVector(uint8_t number) const;
  void SetVector(uint8_t number, FarPtr address);

  FarPtr RegisterHandler(HandlerKind kind, std::string name, NativeHandler handler);
  // Installs a handler and points the vector at it; returns the vector it replaced.
  FarPtr Hook(uint8_t number, std::string name, NativeHandler handler);
  bool IsHandlerAddress(FarPtr address) const { return handlers_.IsHandler(address); }
  // The address of a bare IRET, for vectors that lead nowhere.
  FarPtr IretStub() const { return iret_stub_; }

  // INT n: calls whatever the vector points at. Throws MachineFault when that is not a handler.
  void Interrupt(uint8_t number, Registers& regs);
  // A call through a saved vector (a hook chaining to the previous handler).
  void CallInterruptHandler(FarPtr address, Registers& regs);
  // CALL FAR: a far-call entry, or code whose cost the processor model knows.
  void FarCall(FarPtr address, Registers& regs);

  // The interrupt flag holds back hardware interrupts raised at poll points.
  bool InterruptsEnabled() const { return interrupts_enabled_; }
  void DisableInterrupts() { interrupts_enabled_ = false; }
  void EnableInterrupts();

  // Hardware interrupts (timer 08h, keyboard 09h) are raised at poll points; while the
  // interrupt flag is clear they wait.
  void RaiseHardwareInterrupt(uint8_t number);
  // A poll point: devices look at the host (clock, terminal input, children) and the pending
  // hardware interrupts are delivered.
  void Poll();
  void AddPollHook(std::function<void()> hook);
  // Processor time spent by code that the model ran, in timer counts; the timer takes it.
  void SetCpuTimeSink(std::function<void(uint32_t counts)> sink) { cpu_time_sink_ = std::move(sink); }
  void SpendCpuTime(uint32_t counts);

  RomBios& rom_bios() { return *rom_bios_; }
  VideoBios& video() { return *video_; }
  KeyboardBios& keyboard() { return *keyboard_; }
  MouseDriver& mouse() { return *mouse_; }
  SystemTimer& timer() { return *timer_; }
  Speaker& speaker() { return *speaker_; }
  PrinterPorts& printers() { return *printers_; }
  ExpandedMemoryManager& ems() { return *ems_; }
  ExtendedMemoryDriver& xms() { return *xms_; }
  DosKernel& dos() { return *dos_; }
  DosFileSystem& files() { return *files_; }
  ChildPrograms& children() { return *children_; }

 private:
  void DeliverPending();

  MachineProfile profile_;
  MemoryImage memory_;
  NativeHandlers handlers_;
  PortBus ports_;
  CpuModel cpu_;
  FarPtr iret_stub_;
  bool interrupts_enabled_ = true;
  bool delivering_ = false;
  std::vector<uint8_t> pending_;
  std::vector<std::function<void()>> poll_hooks_;
  std::function<void(uint32_t)> cpu_time_sink_;

  std::unique_ptr<RomBios> rom_bios_;
  std::unique_ptr<VideoBios> video_;
  std::unique_ptr<KeyboardBios> keyboard_;
  std::unique_ptr<SystemTimer> timer_;
  std::unique_ptr<Speaker> speaker_;
  std::unique_ptr<PrinterPorts> printers_;
  std::unique_ptr<MouseDriver> mouse_;
  std::unique_ptr<ExpandedMemoryManager> ems_;
  std::unique_ptr<ExtendedMemoryDriver> xms_;
  std::unique_ptr<DosKernel> dos_;
  std::unique_ptr<DosFileSystem> files_;
  std::unique_ptr<ChildPrograms> children_;
};

}  // namespace platform
