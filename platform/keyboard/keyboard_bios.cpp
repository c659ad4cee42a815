// The keyboard BIOS: interrupt 09h fills the type-ahead buffer, interrupt 16h reads it.
#include "platform/keyboard/keyboard_bios.h"

#include "platform/clock/system_timer.h"
#include "platform/machine/bios_data_area.h"
#include "platform/machine/machine.h"

namespace platform {

namespace {

constexpr uint16_t kDefaultStart = 0x1E;
constexpr uint16_t kDefaultEnd = 0x3E;
constexpr uint32_t kBiosSegmentBase = 0x400;

constexpr uint8_t Bit(ShiftFlag f) { return static_cast<uint8_t>(f); }
constexpr uint8_t Bit(HeldFlag f) { return static_cast<uint8_t>(f); }

uint8_t ScanOf(uint16_t key_word) { return static_cast<uint8_t>(key_word >> 8); }
uint8_t CharOf(uint16_t key_word) { return static_cast<uint8_t>(key_word); }

}  // namespace

KeyboardBios::KeyboardBios(Machine& machine) : machine_(machine) {
  MemoryImage& m = machine_.memory();
  m.Write16(bda::kKeyBufferStart, kDefaultStart);
  m.Write16(bda::kKeyBufferEnd, kDefaultEnd);
  m.Write16(bda::kKeyBufferHead, kDefaultStart);
  m.Write16(bda::kKeyBufferTail, kDefaultStart);
  m.Write8(bda::kShiftFlags, 0);
  m.Write8(bda::kShiftFlags2, 0);
  // Bit 4 of 0040:0096 marks a 101-key keyboard.
  const uint8_t flags3 = m.Read8(bda::kKeyboardFlags3);
  m.Write8(bda::kKeyboardFlags3,
           static_cast<uint8_t>(machine_.profile().enhanced_keyboard ? flags3 | 0x10 : flags3 & ~0x10));
  machine_.Hook(0x09, "BIOS keyboard interrupt", [this](Registers&) { HardwareInterrupt(); });
  machine_.Hook(0x16, "BIOS keyboard", [this](Registers& r) { Service(r); });
  machine_.AddPollHook([this] { OnPoll(); });
}

void KeyboardBios::Press(KeyStroke stroke) {
  release_due_ = false;
  controller_.push_back(stroke);
  machine_.RaiseHardwareInterrupt(0x09);
}

void KeyboardBios::OnPoll() {
  if (!release_due_ || !controller_.empty()) return;
  release_due_ = false;
  const MemoryImage& m = machine_.memory();
  const uint8_t held_keys = Bit(HeldFlag::LeftCtrl) | Bit(HeldFlag::LeftAlt) | Bit(HeldFlag::Insert) |
                            Bit(HeldFlag::CapsLock) | Bit(HeldFlag::NumLock) | Bit(HeldFlag::ScrollLock);
  // Only a key that was held with something needs its release.
  if ((m.Read8(bda::kShiftFlags) & kHeldModifierMask) || (m.Read8(bda::kShiftFlags2) & held_keys))
    Press(KeyStroke{});
}

KeyboardBios::Bounds KeyboardBios::ReadBounds() const {
  const MemoryImage& m = machine_.memory();
  Bounds b{m.Read16(bda::kKeyBufferStart), m.Read16(bda::kKeyBufferEnd), m.Read16(bda::kKeyBufferHead),
           m.Read16(bda::kKeyBufferTail)};
  // A buffer that a program moved is honoured as long as it makes sense; else the BIOS's own.
  if (b.start >= b.end || (b.start & 1) || (b.end & 1) || b.end - b.start < 4 || b.end > 0x100) {
    b.start = kDefaultStart;
    b.end = kDefaultEnd;
  }
  return b;
}

uint16_t KeyboardBios::Next(const Bounds& b, uint16_t offset) const {
  offset = static_cast<uint16_t>(offset + 2);
  return offset >= b.end ? b.start : offset;
}

bool KeyboardBios::BufferEmpty() const {
  const Bounds b = ReadBounds();
  return b.head == b.tail;
}

std::optional<uint16_t> KeyboardBios::PeekBuffer() const {
  const Bounds b = ReadBounds();
  if (b.head == b.tail) return std::nullopt;
  return machine_.memory().Read16(kBiosSegmentBase + b.head);
}

std::optional<uint16_t> KeyboardBios::TakeFromBuffer() {
  const Bounds b = ReadBounds();
  if (b.head == b.tail) return std::nullopt;
  const uint16_t key = machine_.memory().Read16(kBiosSegmentBase + b.head);
  // The slot's record goes with its key, so a word stuffed there later gets no stale modifiers.
  if (b.head / 2u < stored_.size()) stored_[b.head / 2u] = KeyStroke{};
  uint16_t head = b.head;
  // A head outside the buffer (poked by a program) starts again at the buffer's first word.
  head = (head < b.start || head >= b.end) ? b.start : Next(b, head);
  machine_.memory().Write16(bda::kKeyBufferHead, head);
  return key;
}

bool KeyboardBios::HasRoomForKey() const {
  if (!controller_.empty()) return false;
  const Bounds b = ReadBounds();
  if (b.tail < b.start || b.tail >= b.end || (b.tail & 1)) return true;
  return Next(b, b.tail) != b.head;
}

bool KeyboardBios::PutInBuffer(uint16_t key_word) { return Store(key_word).has_value(); }

std::optional<uint16_t> KeyboardBios::Store(uint16_t key_word) {
  Bounds b = ReadBounds();
  if (b.tail < b.start || b.tail >= b.end || (b.tail & 1)) {
    b.tail = b.head = b.start;
    machine_.memory().Write16(bda::kKeyBufferHead, b.head);
  }
  const uint16_t next = Next(b, b.tail);
  if (next == b.head) return std::nullopt;
  machine_.memory().Write16(kBiosSegmentBase + b.tail, key_word);
  machine_.memory().Write16(bda::kKeyBufferTail, next);
  return b.tail;
}

std::optional<KeyStroke> KeyboardBios::StrokeAtHead() const {
  const std::optional<uint16_t> key = PeekBuffer();
  if (!key) return std::nullopt;
  // The last key that came owns the shift byte (a program may also have set it); a key with
  // others behind it has its own record.
  KeyStroke stroke{*key, static_cast<uint8_t>(machine_.memory().Read8(bda::kShiftFlags) & kHeldModifierMask)};
  const Bounds b = ReadBounds();
  const size_t index = b.head / 2u;
  const bool others_behind = b.head >= b.start && b.head < b.end && Next(b, b.head) != b.tail;
  if (others_behind)
    stroke.modifiers = index < stored_.size() && stored_[index].key_word == *key ? stored_[index].modifiers : uint8_t{0};
  return stroke;
}

std::optional<KeyStroke> KeyboardBios::TakeStrokeFromBuffer() {
  const std::optional<KeyStroke> stroke = StrokeAtHead();
  if (stroke) TakeFromBuffer();
  return stroke;
}

void KeyboardBios::HardwareInterrupt() {
  MemoryImage& m = machine_.memory();
  KeyStroke k;
  if (!controller_.empty()) {
    k = controller_.front();
    controller_.pop_front();
  }
  uint8_t shift = static_cast<uint8_t>((m.Read8(bda::kShiftFlags) & ~kHeldModifierMask) |
                                       (k.modifiers & kHeldModifierMask));
  uint8_t held = static_cast<uint8_t>(m.Read8(bda::kShiftFlags2) &
                                      ~(Bit(HeldFlag::LeftCtrl) | Bit(HeldFlag::LeftAlt) | Bit(HeldFlag::Insert) |
                                        Bit(HeldFlag::CapsLock) | Bit(HeldFlag::NumLock) |
                                        Bit(HeldFlag::ScrollLock)));
  if (k.modifiers & Bit(ShiftFlag::Ctrl)) held |= Bit(HeldFlag::LeftCtrl);
  if (k.modifiers & Bit(ShiftFlag::Alt)) held |= Bit(HeldFlag::LeftAlt);

  bool store = k.key_word != 0;
  switch (static_cast<ScanCode>(ScanOf(k.key_word))) {
    case ScanCode::Insert:
      // Insert toggles the insert state and is still a key; Alt+Insert and Ctrl+Insert have
      // words of their own.
      if (CharOf(k.key_word) == 0 || CharOf(k.key_word) == 0xE0) {
        shift ^= Bit(ShiftFlag::Insert);
        held |= Bit(HeldFlag::Insert);
      }
      break;
    case ScanCode::CapsLock:
      shift ^= Bit(ShiftFlag::CapsLock);
      held |= Bit(HeldFlag::CapsLock);
      store = false;
      break;
    case ScanCode::NumLock:
      shift ^= Bit(ShiftFlag::NumLock);
      held |= Bit(HeldFlag::NumLock);
      store = false;
      break;
    case ScanCode::ScrollLock:
      shift ^= Bit(ShiftFlag::ScrollLock);
      held |= Bit(HeldFlag::ScrollLock);
      store = false;
      break;
    default: break;
  }
  m.Write8(bda::kShiftFlags, shift);
  m.Write8(bda::kShiftFlags2, held);
  if (!store) return;
  if (const std::optional<uint16_t> slot = Store(k.key_word); slot && *slot / 2u < stored_.size())
    stored_[*slot / 2u] = KeyStroke{k.key_word, static_cast<uint8_t>(k.modifiers & kHeldModifierMask)};
}

std::optional<uint16_t> KeyboardBios::StandardForm(uint16_t key_word) const {
  const uint8_t scan = ScanOf(key_word);
  const uint8_t ch = CharOf(key_word);
  // Scan codes above 84h (F11, F12, the Ctrl and Alt forms of the grey keys) are 101-key only.
  if (scan > 0x84) return std::nullopt;
  if (scan != 0 && (ch == 0xE0 || ch == 0xF0)) return static_cast<uint16_t>(scan << 8);
  return key_word;
}

std::optional<uint16_t> KeyboardBios::PeekKey(bool enhanced) {
  if (input_pump_ && BufferEmpty()) input_pump_();
  while (auto key = PeekBuffer()) {
    if (enhanced) return key;
    if (auto standard = StandardForm(*key)) return standard;
    TakeFromBuffer();  // the standard peek discards what it cannot report
  }
  return std::nullopt;
}

uint16_t KeyboardBios::WaitForKey(bool enhanced) {
  // The BIOS enables interrupts while it waits, so the keyboard interrupt can come.
  const bool was_enabled = machine_.InterruptsEnabled();
  if (!was_enabled) machine_.EnableInterrupts();
  uint16_t key = 0;
  for (;;) {
    if (auto k = TakeFromBuffer()) {
      if (enhanced) {
        key = *k;
        break;
      }
      if (auto standard = StandardForm(*k)) {
        key = *standard;
        break;
      }
      continue;
    }
    machine_.timer().IdleUntilNextTick();
  }
  if (!was_enabled) machine_.DisableInterrupts();
  release_due_ = true;
  return key;
}

void KeyboardBios::Service(Registers& regs) {
  const bool enhanced_keyboard = machine_.profile().enhanced_keyboard;
  const MemoryImage& m = machine_.memory();
  switch (static_cast<KeyboardFunction>(regs.ah())) {
    case KeyboardFunction::Read: regs.ax = WaitForKey(false); break;
    case KeyboardFunction::ReadEnhanced:
      if (enhanced_keyboard) regs.ax = WaitForKey(true);
      break;
    case KeyboardFunction::Peek:
    case KeyboardFunction::PeekEnhanced: {
      const bool enhanced = regs.ah() == 0x11;
      if (enhanced && !enhanced_keyboard) break;
      const auto key = PeekKey(enhanced);
      regs.Set(Flag::Zero, !key);
      if (key) regs.ax = *key;
      break;
    }
    case KeyboardFunction::ShiftFlags: regs.set_al(m.Read8(bda::kShiftFlags)); break;
    case KeyboardFunction::ShiftFlagsEnhanced: {
      if (!enhanced_keyboard) break;
      const uint8_t held = m.Read8(bda::kShiftFlags2);
      const uint8_t flags3 = m.Read8(bda::kKeyboardFlags3);
      // AH: left Ctrl, left Alt, right Ctrl, right Alt, Scroll, Num, Caps and SysReq held.
      const uint8_t ah = static_cast<uint8_t>((held & 0x03) | (flags3 & 0x0C) | (held & 0x70) | ((held & 0x04) << 5));
      regs.set_al(m.Read8(bda::kShiftFlags));
      regs.set_ah(ah);
      break;
    }
    default: break;
  }
}

}  // namespace platform
