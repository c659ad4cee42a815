// Interrupt 67h. Handle 0 belongs to the operating system and holds no pages, as with a real
// manager; programs get handles from 1.
#include "platform/ems/expanded_memory_manager.h"

#include "platform/machine/machine.h"

namespace platform {

ExpandedMemoryManager::ExpandedMemoryManager(Machine& machine)
    : machine_(machine),
      version_(machine.profile().ems_version),
      frame_segment_(machine.profile().ems_frame_segment),
      total_pages_(machine.profile().ems_total_pages),
      free_pages_at_start_(machine.profile().ems_free_pages > machine.profile().ems_total_pages
                               ? machine.profile().ems_total_pages
                               : machine.profile().ems_free_pages) {
  // With version 0 the interrupt stays unhooked and handles_ stays empty.
  if (!present()) return;
  // Slot 0 is open with an empty page list, so Allocate never hands it out and mapping any page
  // number through it is out of range.
  handles_.resize(1);
  handles_[0].open = true;
  machine_.memory().SetAnswering(uint32_t{frame_segment_} << 4, kPhysicalPages * kPageBytes, true);
  // The hook captures this, so the manager must stay at its address for as long as the hook can be
  // called.
  machine_.Hook(0x67, "expanded-memory manager", [this](Registers& r) { Dispatch(r); });
}

// Counted afresh from the page lists, so Allocate and Release have no separate counter to keep in
// step.
uint16_t ExpandedMemoryManager::free_pages() const {
  size_t used = 0;
  for (const Handle& h : handles_) used += h.pages.size();
  return used >= free_pages_at_start_ ? 0 : static_cast<uint16_t>(free_pages_at_start_ - used);
}

// Stays armed until a matching call uses it up; a second injection before then replaces the first.
void ExpandedMemoryManager::InjectError(EmsStatus code, std::optional<uint8_t> function) {
  injected_ = code;
  injected_function_ = function;
}

// With the frame at segment E000h, physical page 2 starts at E0000h + 8000h = E8000h.
uint32_t ExpandedMemoryManager::FrameLinear(int physical) const {
  return (uint32_t{frame_segment_} << 4) + static_cast<uint32_t>(physical) * kPageBytes;
}

void ExpandedMemoryManager::Dispatch(Registers& regs) {
  const uint8_t function = regs.ah();
  EmsStatus status = EmsStatus::Ok;
  // An injected failure returns before the switch, so it changes no handle or mapping and, of the
  // registers, only AH.
  if (injected_ && (!injected_function_ || *injected_function_ == function)) {
    status = *injected_;
    injected_.reset();
    injected_function_.reset();
    regs.set_ah(static_cast<uint8_t>(status));
    return;
  }
  switch (function) {
    case 0x40: break;
    case 0x41: regs.bx = frame_segment_; break;
    case 0x42:
      regs.bx = free_pages();
      regs.dx = total_pages_;
      break;
    case 0x43: status = Allocate(regs); break;
    case 0x44: status = Map(regs); break;
    case 0x45: status = Release(regs); break;
    case 0x46: regs.set_al(version_); break;
    default: status = EmsStatus::UndefinedFunction; break;
  }
  regs.set_ah(static_cast<uint8_t>(status));
}

EmsStatus ExpandedMemoryManager::Allocate(Registers& regs) {
  const uint16_t count = regs.bx;
  if (count == 0) return EmsStatus::ZeroPages;
  // The order picks the code: with 64 pages in total and 10 free, asking for 65 gives 87h and
  // asking for 11 gives 88h.
  if (count > total_pages_) return EmsStatus::MorePagesThanTotal;
  if (count > free_pages()) return EmsStatus::MorePagesThanFree;
  // The lowest closed slot is taken first, so a released handle number can come back for a later
  // allocation.
  size_t slot = 1;
  while (slot < handles_.size() && handles_[slot].open) ++slot;
  // Slots run from 0 to 254, which leaves programs at most 254 open handles.
  if (slot >= kMaxHandles) return EmsStatus::NoMoreHandles;
  if (slot == handles_.size()) handles_.emplace_back();
  handles_[slot].open = true;
  handles_[slot].pages.assign(count, std::array<uint8_t, kPageBytes>{});
  regs.dx = static_cast<uint16_t>(slot);
  return EmsStatus::Ok;
}

// Saves the window's bytes to its page and forgets the mapping; the bytes in the frame stay as
// they are. The indexing relies on Release dropping mappings before it clears pages.
void ExpandedMemoryManager::Unmap(int physical) {
  Mapping& m = mappings_[physical];
  if (!m.mapped) return;
  auto& page = handles_[m.handle].pages[m.page];
  machine_.memory().ReadBlock(FrameLinear(physical), page);
  m.mapped = false;
}

EmsStatus ExpandedMemoryManager::Map(Registers& regs) {
  const int physical = regs.al();
  const uint16_t handle = regs.dx;
  const uint16_t logical = regs.bx;
  if (handle >= handles_.size() || !handles_[handle].open) return EmsStatus::InvalidHandle;
  if (physical >= kPhysicalPages) return EmsStatus::PhysicalPageOutOfRange;
  // Version 4.0 unmaps a physical page with logical page FFFFh.
  if (logical == 0xFFFF && version_ >= 0x40) {
    Unmap(physical);
    return EmsStatus::Ok;
  }
  if (logical >= handles_[handle].pages.size()) return EmsStatus::LogicalPageOutOfRange;
  // Must precede the copy into the frame: even when the window already shows this page, the
  // program's latest writes exist only in the frame and would be overwritten by older bytes.
  Unmap(physical);
  // A page that shows in another window too is brought up to date from there first; the two
  // windows are copies, not aliases, until one of them is mapped again.
  for (int other = 0; other < kPhysicalPages; ++other) {
    // The target window's own entry is already unmapped here, so only the other windows can match.
    const Mapping& m = mappings_[other];
    if (m.mapped && m.handle == handle && m.page == logical)
      machine_.memory().ReadBlock(FrameLinear(other), handles_[handle].pages[logical]);
  }
  machine_.memory().WriteBlock(FrameLinear(physical), handles_[handle].pages[logical]);
  mappings_[physical] = Mapping{handle, logical, true};
  return EmsStatus::Ok;
}

EmsStatus ExpandedMemoryManager::Release(Registers& regs) {
  const uint16_t handle = regs.dx;
  // Handle 0 is open, so it needs its own test to be refused.
  if (handle == 0 || handle >= handles_.size() || !handles_[handle].open) return EmsStatus::InvalidHandle;
  // Nothing is copied back, as the pages are about to go. A mapping left behind would make a later
  // Unmap index an empty page list.
  for (Mapping& m : mappings_)
    if (m.mapped && m.handle == handle) m.mapped = false;
  // The slot itself stays in the vector, so the other handles keep their numbers.
  handles_[handle].open = false;
  handles_[handle].pages.clear();
  return EmsStatus::Ok;
}

}  // namespace platform
