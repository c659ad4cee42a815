// Shift states and StuffKeys over the BIOS data area, so that they work whoever fills the
// buffer.
#include "util/input/keyboard_state.h"

#include "platform/machine/bios_data_area.h"
#include "platform/machine/machine.h"
#include "util/input/interrupt_hold.h"
#include "util/lib/library.h"

namespace util {

namespace {

int16_t Bits(Library& lib, uint32_t byte, uint8_t mask) {
  return (lib.machine().memory().Read8(byte) & mask) != 0 ? -1 : 0;
}

// The type-ahead buffer's words lie at 0040:001E-003D; head and tail are offsets in 0040h.
constexpr uint16_t kBufferOffset = 0x001E;
constexpr int kMaxKeys = 15;  // one word always stays free, so that a full buffer is not empty

}  // namespace

int16_t InsertState(Library& lib) { return Bits(lib, platform::bda::kShiftFlags, 0x80); }
int16_t CapsLockState(Library& lib) { return Bits(lib, platform::bda::kShiftFlags, 0x40); }
int16_t NumLockState(Library& lib) { return Bits(lib, platform::bda::kShiftFlags, 0x20); }
int16_t ScrollLockState(Library& lib) { return Bits(lib, platform::bda::kShiftFlags, 0x10); }
int16_t AltState(Library& lib) { return Bits(lib, platform::bda::kShiftFlags, 0x08); }
int16_t CtrlState(Library& lib) { return Bits(lib, platform::bda::kShiftFlags, 0x04); }
int16_t LeftShiftState(Library& lib) { return Bits(lib, platform::bda::kShiftFlags, 0x02); }
int16_t ShiftState(Library& lib) { return Bits(lib, platform::bda::kShiftFlags, 0x03); }
int16_t RightShiftState(Library& lib) { return Bits(lib, platform::bda::kShiftFlags, 0x01); }
int16_t InsertKeyDown(Library& lib) { return Bits(lib, platform::bda::kShiftFlags2, 0x80); }
int16_t CapsLockKeyDown(Library& lib) { return Bits(lib, platform::bda::kShiftFlags2, 0x40); }
int16_t NumLockKeyDown(Library& lib) { return Bits(lib, platform::bda::kShiftFlags2, 0x20); }
int16_t ScrollLockKeyDown(Library& lib) { return Bits(lib, platform::bda::kShiftFlags2, 0x10); }
int16_t SysReqKeyDown(Library& lib) { return Bits(lib, platform::bda::kShiftFlags2, 0x04); }

int16_t StuffKeys(Library& lib, std::string_view keys) {
  if (keys.empty()) return -1;
  platform::MemoryImage& m = lib.machine().memory();
  InterruptHold hold(lib.machine());
  m.Write16(platform::bda::kKeyBufferHead, kBufferOffset);
  int count = 0;
  bool fits = true;
  for (size_t i = 0; i < keys.size(); ++i) {
    uint16_t word = static_cast<uint8_t>(keys[i]);
    if (word == 0) {
      if (i + 1 == keys.size()) {
        fits = false;  // a lone 0 at the end names no key
        break;
      }
      word = static_cast<uint16_t>(static_cast<uint8_t>(keys[++i]) << 8);
    }
    if (count == kMaxKeys) {
      fits = false;
      break;
    }
    m.Write16(platform::bda::kKeyBuffer + 2u * count, word);
    ++count;
  }
  m.Write16(platform::bda::kKeyBufferTail, static_cast<uint16_t>(kBufferOffset + (fits ? 2 * count : 0)));
  return fits ? 0 : -1;
}

}  // namespace util
