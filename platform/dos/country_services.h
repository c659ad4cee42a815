// Interrupt 21h function 38h: the current country's information (get), and the set request
// (DX = FFFFh) from DOS 3 on. DOS 2 gives its shorter layout and cannot set a country.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/machine/far_pointer.h"
#include "platform/machine/machine_profile.h"
#include "platform/machine/registers.h"

namespace platform {

class DosKernel;
class Machine;

class CountryServices {
 public:
  // Bytes of the information DOS 3 and later write; DOS 2 writes 32.
  static constexpr uint32_t kInfoBytes = 34;
  static constexpr uint32_t kDos2InfoBytes = 32;

  CountryServices(Machine& machine, DosKernel& kernel);

  const CountryProfile& current() const { return current_; }

 private:
  void Country(Registers& regs);
  std::optional<CountryProfile> Find(uint16_t code) const;
  void WriteInfo(uint32_t at, const CountryProfile& c) const;
  void WriteDos2Info(uint32_t at, const CountryProfile& c) const;

  Machine& machine_;
  bool dos2_;
  CountryProfile current_;
  FarPtr case_map_;
};

}  // namespace platform
