// A headless machine with drive C: on a temporary directory, and int 21h calls by registers.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/dos/dos_kernel.h"
#include "platform/filesystem/dos_file_system.h"
#include "platform/machine/machine.h"
#include "tests/support/headless_machine.h"

namespace platform {

class DosFixture : public ::testing::Test {
 protected:
  static constexpr uint16_t kNameSeg = 0x2000;
  static constexpr uint16_t kName2Seg = 0x2100;
  static constexpr uint16_t kBufferSeg = 0x3000;

  using Tweak = void (*)(MachineProfile&);
  static MachineProfile Profile(const std::string& c_dir, Tweak tweak) {
    MachineProfile p = testing_support::TestProfile(c_dir);
    if (tweak) tweak(p);
    return p;
  }
  // The temporary directory is built first (it is declared first), then the machine on it.
  explicit DosFixture(Tweak tweak = nullptr) : machine(Profile(dir.path(), tweak)) {}

  testing_support::TempDir dir;
  Machine machine;

  DosFileSystem& fs() { return machine.files(); }

  Registers Call(Registers r) {
    machine.Interrupt(0x21, r);
    return r;
  }
  // Result AX when the carry is clear, else minus the DOS error code.
  int CallAx(Registers r) {
    r = Call(r);
    return r.carry() ? -static_cast<int>(r.ax) : r.ax;
  }
  void PutName(uint16_t seg, const std::string& name) { machine.memory().WriteString(seg * 16u, name); }

  int OpenDos(const std::string& name, uint8_t mode) {
    PutName(kNameSeg, name);
    Registers r;
    r.ax = static_cast<uint16_t>(0x3D00 | mode);
    r.ds = kNameSeg;
    return CallAx(r);
  }
  int CreateDos(const std::string& name, uint16_t attributes = 0) {
    PutName(kNameSeg, name);
    Registers r;
    r.set_ah(0x3C);
    r.cx = attributes;
    r.ds = kNameSeg;
    return CallAx(r);
  }
  int CloseDos(int handle) {
    Registers r;
    r.set_ah(0x3E);
    r.bx = static_cast<uint16_t>(handle);
    return CallAx(r);
  }
  int WriteDos(int handle, const std::string& bytes) {
    machine.memory().WriteString(kBufferSeg * 16u, bytes);
    Registers r;
    r.set_ah(0x40);
    r.bx = static_cast<uint16_t>(handle);
    r.cx = static_cast<uint16_t>(bytes.size());
    r.ds = kBufferSeg;
    return CallAx(r);
  }
  // The bytes read, or "error N".
  std::string ReadDos(int handle, uint16_t count) {
    Registers r;
    r.set_ah(0x3F);
    r.bx = static_cast<uint16_t>(handle);
    r.cx = count;
    r.ds = kBufferSeg;
    r = Call(r);
    if (r.carry()) return "error " + std::to_string(r.ax);
    std::string out;
    for (uint16_t i = 0; i < r.ax; ++i) out.push_back(static_cast<char>(machine.memory().Read8(kBufferSeg * 16u + i)));
    return out;
  }
  // 0 on success, else minus the DOS error code.
  int ByName(uint8_t ah, const std::string& name, uint8_t al = 0, uint16_t cx = 0) {
    PutName(kNameSeg, name);
    Registers r;
    r.set_ah(ah);
    r.set_al(al);
    r.cx = cx;
    r.ds = kNameSeg;
    r = Call(r);
    return r.carry() ? -static_cast<int>(r.ax) : 0;
  }
  // The names find first/next return for a pattern, read from a transfer area at dta_seg.
  std::vector<std::string> FindNames(const std::string& name_pattern, uint16_t mask, uint16_t dta_seg = 0x4000) {
    std::vector<std::string> out;
    fs().SetDta({dta_seg, 0});
    PutName(kNameSeg, name_pattern);
    Registers r;
    r.set_ah(0x4E);
    r.cx = mask;
    r.ds = kNameSeg;
    for (r = Call(r); !r.carry(); r = Call(r)) {
      out.push_back(machine.memory().ReadString(dta_seg * 16u + 30, 13));
      r = Registers{};
      r.set_ah(0x4F);
    }
    return out;
  }
};

}  // namespace platform
