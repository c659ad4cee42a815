// Load-and-execute: the parameter block, the child's memory and prefix, and the backend run.
#include "platform/exec/child_programs.h"

#include "platform/dos/dos_kernel.h"
#include "platform/exec/host_child.h"
#include "platform/filesystem/dos_file_system.h"
#include "platform/machine/machine.h"

namespace platform {

namespace {

// A program that starts another keeps this much of its block, as a command interpreter keeps
// its resident part; the rest goes to the program it starts.
constexpr uint16_t kKeptParagraphs = 256;
// What a child's code and data leave in the memory it was given.
constexpr uint8_t kChildFill = 0xC9;

}  // namespace

ChildPrograms::ChildPrograms(Machine& machine)
    : machine_(machine), backend_(std::make_unique<HostChildren>(machine)) {
  machine_.dos().Provide(0x4B, [this](Registers& r) { LoadAndExecute(r); });
  machine_.dos().Provide(0x4D, [this](Registers& r) { ReturnCode(r); });
}

ChildPrograms::~ChildPrograms() = default;

void ChildPrograms::UseBackend(std::unique_ptr<ChildBackend> backend) { backend_ = std::move(backend); }

void ChildPrograms::LoadAndExecute(Registers& regs) {
  if (regs.al() != 0) {
    DosKernel::Fail(regs, DosError::InvalidFunction);
    return;
  }
  MemoryImage& m = machine_.memory();
  ChildRequest request;
  request.program = m.ReadString(FarPtr{regs.ds, regs.dx}.Linear(), 127);
  uint32_t block = FarPtr{regs.es, regs.bx}.Linear();
  uint16_t environment = m.Read16(block);
  uint32_t tail_at = m.ReadFarPtr(block + 2).Linear();
  uint32_t fcb1 = m.ReadFarPtr(block + 6).Linear();
  uint32_t fcb2 = m.ReadFarPtr(block + 10).Linear();
  uint8_t length = std::min<uint8_t>(m.Read8(tail_at), 126);
  std::vector<uint8_t> tail_record(static_cast<size_t>(length) + 2);
  m.ReadBlock(tail_at, tail_record);
  tail_record[0] = length;
  tail_record.back() = 0x0D;
  request.tail.assign(tail_record.begin() + 1, tail_record.end() - 1);
  request.depth = running();

  if (request.program.empty()) {
    DosKernel::Fail(regs, DosError::FileNotFound);
    return;
  }
  DosError error = DosError::None;
  uint16_t psp = AllocateChild(environment, tail_record, fcb1, fcb2, error);
  if (psp == 0) {
    DosKernel::Fail(regs, error);
    return;
  }
  request.psp_segment = psp;
  if (auto refusal = backend_->Check(request)) {
    FreeChild(psp);
    DosKernel::Fail(regs, *refusal);
    return;
  }
  blocks_.push_back(psp);
  struct Pop {
    ChildPrograms& self;
    ~Pop() {
      self.FreeChild(self.blocks_.back());
      self.blocks_.pop_back();
    }
  } pop{*this};
  // The child sees every byte the parent wrote, and the parent sees what the child changed.
  machine_.files().FlushAll();
  uint8_t code = backend_->Run(request);
  machine_.files().ForgetListings();
  return_code_ = code;
  DosKernel::Succeed(regs);
}

void ChildPrograms::ReturnCode(Registers& regs) {
  // AH 0: ended normally. DOS hands the code out once.
  regs.ax = return_code_;
  return_code_ = 0;
  DosKernel::Succeed(regs);
}

uint16_t ChildPrograms::AllocateChild(uint16_t environment, const std::vector<uint8_t>& tail_record,
                                      uint32_t fcb1, uint32_t fcb2, DosError& error) {
  MemoryImage& m = machine_.memory();
  if (!blocks_.empty()) {
    Registers shrink;
    shrink.set_ah(0x4A);
    shrink.es = blocks_.back();
    shrink.bx = kKeptParagraphs;
    machine_.Interrupt(0x21, shrink);
  }
  Registers ask;
  ask.set_ah(0x48);
  ask.bx = 0xFFFF;
  machine_.Interrupt(0x21, ask);
  uint16_t largest = ask.bx;
  uint16_t psp = 0;
  if (ask.carry() && largest >= 0x20) {
    Registers take;
    take.set_ah(0x48);
    take.bx = largest;
    machine_.Interrupt(0x21, take);
    if (!take.carry()) psp = take.ax;
  }
  if (psp == 0) {
    error = DosError::NotEnoughMemory;
    GiveBackToParent(0);
    return 0;
  }
  uint32_t base = uint32_t{psp} << 4;
  m.Fill(base, 0x100, 0);
  m.Fill(base + 0x100, (uint32_t{largest} << 4) - 0x100, kChildFill);
  m.Write8(base + 0x00, 0xCD);  // INT 20h
  m.Write8(base + 0x01, 0x20);
  m.Write16(base + 0x02, static_cast<uint16_t>(psp + largest));
  uint16_t parent = blocks_.empty() ? 0 : blocks_.back();
  if (parent == 0) {
    Registers who;
    who.set_ah(0x62);
    machine_.Interrupt(0x21, who);
    if (!who.carry()) parent = who.bx;
  }
  m.Write16(base + 0x16, parent);
  if (environment == 0 && parent != 0) environment = m.Read16((uint32_t{parent} << 4) + 0x2C);
  m.Write16(base + 0x2C, environment);
  m.Copy(base + 0x5C, fcb1, 16);
  m.Copy(base + 0x6C, fcb2, 16);
  m.WriteBlock(base + 0x80, tail_record);
  return psp;
}

void ChildPrograms::FreeChild(uint16_t psp) {
  Registers r;
  r.set_ah(0x49);
  r.es = psp;
  machine_.Interrupt(0x21, r);
  GiveBackToParent(psp);
}

void ChildPrograms::GiveBackToParent(uint16_t child) {
  // The running program that started the child takes back what it gave.
  uint16_t parent = 0;
  for (auto it = blocks_.rbegin(); it != blocks_.rend(); ++it) {
    if (*it != child) {
      parent = *it;
      break;
    }
  }
  if (parent == 0) return;
  Registers grow;
  grow.set_ah(0x4A);
  grow.es = parent;
  grow.bx = 0xFFFF;
  machine_.Interrupt(0x21, grow);
  if (!grow.carry()) return;
  uint16_t most = grow.bx;
  grow = Registers{};
  grow.set_ah(0x4A);
  grow.es = parent;
  grow.bx = most;
  machine_.Interrupt(0x21, grow);
}

}  // namespace platform
