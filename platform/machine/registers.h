// The register set that a service call passes in and gets back, as DOS and the BIOS see it.
#pragma once

#include <cstdint>

namespace platform {

enum class Flag : uint16_t {
  Carry = 0x0001,
  Zero = 0x0040,
  Interrupt = 0x0200,
};

struct Registers {
  uint16_t ax = 0, bx = 0, cx = 0, dx = 0;
  uint16_t si = 0, di = 0, bp = 0;
  uint16_t ds = 0, es = 0;
  uint16_t flags = 0;

  uint8_t ah() const { return static_cast<uint8_t>(ax >> 8); }
  uint8_t al() const { return static_cast<uint8_t>(ax); }
  uint8_t bh() const { return static_cast<uint8_t>(bx >> 8); }
  uint8_t bl() const { return static_cast<uint8_t>(bx); }
  uint8_t ch() const { return static_cast<uint8_t>(cx >> 8); }
  uint8_t cl() const { return static_cast<uint8_t>(cx); }
  uint8_t dh() const { return static_cast<uint8_t>(dx >> 8); }
  uint8_t dl() const { return static_cast<uint8_t>(dx); }

  void set_ah(uint8_t v) { ax = static_cast<uint16_t>((ax & 0x00FF) | (v << 8)); }
  void set_al(uint8_t v) { ax = static_cast<uint16_t>((ax & 0xFF00) | v); }
  void set_bh(uint8_t v) { bx = static_cast<uint16_t>((bx & 0x00FF) | (v << 8)); }
  void set_bl(uint8_t v) { bx = static_cast<uint16_t>((bx & 0xFF00) | v); }
  void set_ch(uint8_t v) { cx = static_cast<uint16_t>((cx & 0x00FF) | (v << 8)); }
  void set_cl(uint8_t v) { cx = static_cast<uint16_t>((cx & 0xFF00) | v); }
  void set_dh(uint8_t v) { dx = static_cast<uint16_t>((dx & 0x00FF) | (v << 8)); }
  void set_dl(uint8_t v) { dx = static_cast<uint16_t>((dx & 0xFF00) | v); }

  bool Test(Flag f) const { return (flags & static_cast<uint16_t>(f)) != 0; }
  void Set(Flag f, bool on) {
    flags = on ? static_cast<uint16_t>(flags | static_cast<uint16_t>(f))
               : static_cast<uint16_t>(flags & ~static_cast<uint16_t>(f));
  }
  bool carry() const { return Test(Flag::Carry); }
  void set_carry(bool on) { Set(Flag::Carry, on); }
};

}  // namespace platform
