// The machine's construction and the paths through which every call and interrupt goes.
#include "platform/machine/machine.h"

#include <cstdio>

#include "platform/bios/rom_bios.h"
#include "platform/clock/system_timer.h"
#include "platform/dos/dos_kernel.h"
#include "platform/ems/expanded_memory_manager.h"
#include "platform/exec/child_programs.h"
#include "platform/filesystem/dos_file_system.h"
#include "platform/keyboard/keyboard_bios.h"
#include "platform/mouse/mouse_driver.h"
#include "platform/printer/printer_ports.h"
#include "platform/sound/speaker.h"
#include "platform/video/video_bios.h"
#include "platform/xms/extended_memory_driver.h"

namespace platform {

// Builds the machine and routes interrupts and far calls to native handlers. The constructor
// points the vectors at a do-nothing stub, then builds the devices one after another on the partly
// built machine. Interrupt reads a vector from machine memory and hands the address to
// CallInterruptHandler, which looks it up among the registered handlers. RaiseHardwareInterrupt,
// EnableInterrupts and Poll all end in DeliverPending, which empties the shared queue through
// Interrupt while interrupts are enabled and no delivery is already running.
Machine::Machine(MachineProfile profile)
    : profile_(std::move(profile)), cpu_(profile_.processor, profile_.coprocessor) {
  iret_stub_ = handlers_.Register(HandlerKind::Interrupt, "IRET", [](Registers&) {});
  // The IRET instruction itself, for programs that look at the byte a vector points at.
  memory_.Write8(iret_stub_.Linear(), 0xCF);
  // A null vector makes Interrupt throw, so each one starts at the stub; an interrupt nobody takes
  // over then returns with the registers unchanged.
  for (int n = 0; n < 256; ++n) SetVector(static_cast<uint8_t>(n), iret_stub_);

  // Devices in the order a BIOS and DOS come up; each installs its own vectors and ports.
  rom_bios_ = std::make_unique<RomBios>(*this);
  // The accessors dereference these pointers, so a device's constructor may only reach devices
  // built above it.
  video_ = std::make_unique<VideoBios>(*this);
  keyboard_ = std::make_unique<KeyboardBios>(*this);
  timer_ = std::make_unique<SystemTimer>(*this);
  speaker_ = std::make_unique<Speaker>(*this);
  printers_ = std::make_unique<PrinterPorts>(*this);
  mouse_ = std::make_unique<MouseDriver>(*this);
  ems_ = std::make_unique<ExpandedMemoryManager>(*this);
  xms_ = std::make_unique<ExtendedMemoryDriver>(*this);
  dos_ = std::make_unique<DosKernel>(*this);
  timer_->ProvideDosServices();
  files_ = std::make_unique<DosFileSystem>(*this);
  children_ = std::make_unique<ChildPrograms>(*this);
}

// Defined here because the header only forward-declares the device classes, and unique_ptr needs
// the complete types to delete them. The devices go in reverse order of construction.
Machine::~Machine() = default;

// A vector takes four bytes: number 21h lies at linear 84h.
FarPtr Machine::GetVector(uint8_t number) const { return memory_.ReadFarPtr(number * 4u); }

void Machine::SetVector(uint8_t number, FarPtr address) { memory_.WriteFarPtr(number * 4u, address); }

FarPtr Machine::RegisterHandler(HandlerKind kind, std::string name, NativeHandler handler) {
  return handlers_.Register(kind, std::move(name), std::move(handler));
}

FarPtr Machine::Hook(uint8_t number, std::string name, NativeHandler handler) {
  // Read before the vector changes; otherwise the caller would get its own handler back and chain
  // to itself.
  FarPtr previous = GetVector(number);
  SetVector(number, RegisterHandler(HandlerKind::Interrupt, std::move(name), std::move(handler)));
  return previous;
}

void Machine::Interrupt(uint8_t number, Registers& regs) {
  FarPtr address = GetVector(number);
  if (address.IsNull())
    throw MachineFault("interrupt " + std::to_string(number) + " has a null vector");
  CallInterruptHandler(address, regs);
}

void Machine::CallInterruptHandler(FarPtr address, Registers& regs) {
  const NativeHandler* h = handlers_.Find(address, HandlerKind::Interrupt);
  if (!h) {
    char where[16];
    std::snprintf(where, sizeof where, "%04X:%04X", address.segment, address.offset);
    throw MachineFault(std::string("interrupt call to ") + where + ", where no handler lives");
  }
  (*h)(regs);
}

void Machine::FarCall(FarPtr address, Registers& regs) {
  if (const NativeHandler* h = handlers_.Find(address, HandlerKind::FarCall)) {
    (*h)(regs);
    return;
  }
  // No code runs here: a recognised shape only costs time, and the registers stay as they were.
  if (auto counts = cpu_.CodeCostCounts(memory_, address.Linear())) {
    SpendCpuTime(*counts);
    return;
  }
  char where[16];
  std::snprintf(where, sizeof where, "%04X:%04X", address.segment, address.offset);
  throw MachineFault(std::string("far call to ") + where + ", where no handler lives");
}

void Machine::EnableInterrupts() {
  interrupts_enabled_ = true;
  DeliverPending();
}

void Machine::RaiseHardwareInterrupt(uint8_t number) {
  pending_.push_back(number);
  DeliverPending();
}

void Machine::Poll() {
  // A hook must not call AddPollHook, since growing the vector would invalidate this loop.
  for (auto& hook : poll_hooks_) hook();
  DeliverPending();
}

void Machine::AddPollHook(std::function<void()> hook) { poll_hooks_.push_back(std::move(hook)); }

void Machine::SpendCpuTime(uint32_t counts) {
  // Without a sink the time is dropped.
  if (cpu_time_sink_) cpu_time_sink_(counts);
}

void Machine::DeliverPending() {
  // A handler that polls again must not see its own interrupt delivered inside itself.
  if (!interrupts_enabled_ || delivering_) return;
  // The destructor clears the flag even when a handler throws; a flag left set would block all
  // later deliveries.
  struct Delivering {
    bool& flag;
    explicit Delivering(bool& f) : flag(f) { flag = true; }
    ~Delivering() { flag = false; }
  } delivering(delivering_);
  // The flag is tested again each round because a handler may disable interrupts; the rest then
  // stay queued in order.
  while (!pending_.empty() && interrupts_enabled_) {
    uint8_t number = pending_.front();
    // Taken off the queue before the call, so an interrupt whose handler throws is not delivered a
    // second time.
    pending_.erase(pending_.begin());
    Registers regs;
    Interrupt(number, regs);
  }
}

}  // namespace platform
