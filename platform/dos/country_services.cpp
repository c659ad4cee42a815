// Country information. The machine knows its profile's country and a few others that a set
// request may choose; an unknown code fails with DOS error 2, as DOS answers.
#include "platform/dos/country_services.h"

#include <array>

#include "platform/dos/dos_kernel.h"
#include "platform/machine/machine.h"

namespace platform {

namespace {

CountryProfile Known(uint16_t code, uint16_t date_format, const char* currency, char thousands,
                     char decimal, char date_sep, char time_sep, uint8_t currency_format,
                     uint8_t time_format, char list) {
  CountryProfile c;
  c.code = code;
  c.date_format = date_format;
  c.currency = currency;
  c.thousands = thousands;
  c.decimal = decimal;
  c.date_separator = date_sep;
  c.time_separator = time_sep;
  c.currency_format = currency_format;
  c.time_format = time_format;
  c.list_separator = list;
  return c;
}

const std::array<CountryProfile, 4>& BuiltIn() {
  static const std::array<CountryProfile, 4> countries = {
      Known(1, 0, "$", ',', '.', '-', ':', 0, 0, ','),
      Known(33, 1, "F", ' ', ',', '/', ':', 3, 1, ';'),
      Known(44, 1, "\x9C", ',', '.', '/', ':', 0, 1, ','),
      Known(49, 1, "DM", '.', ',', '.', '.', 2, 1, ';'),
  };
  return countries;
}

// Code page 437's lower-case letters above 7Fh and their capitals.
uint8_t UpperCase437(uint8_t c) {
  switch (c) {
    case 0x81: return 0x9A;
    case 0x82: return 0x90;
    case 0x84: return 0x8E;
    case 0x86: return 0x8F;
    case 0x87: return 0x80;
    case 0x91: return 0x92;
    case 0x94: return 0x99;
    case 0xA4: return 0xA5;
    default: return c;
  }
}

}  // namespace

CountryServices::CountryServices(Machine& machine, DosKernel& kernel)
    : machine_(machine), dos2_(machine.profile().dos_major < 3), current_(machine.profile().country) {
  case_map_ = machine_.RegisterHandler(HandlerKind::FarCall, "DOS case map", [](Registers& r) {
    if (r.al() >= 0x80) r.set_al(UpperCase437(r.al()));
  });
  kernel.Provide(0x38, [this](Registers& r) { Country(r); });
}

std::optional<CountryProfile> CountryServices::Find(uint16_t code) const {
  if (code == machine_.profile().country.code) return machine_.profile().country;
  for (const CountryProfile& c : BuiltIn())
    if (c.code == code) return c;
  return std::nullopt;
}

void CountryServices::Country(Registers& regs) {
  const uint16_t asked = regs.al() == 0xFF ? regs.bx : regs.al();
  if (dos2_) {
    // DOS 2 knows only its own country and cannot change it.
    if (regs.al() != 0 || regs.dx == 0xFFFF) return DosKernel::Fail(regs, DosError::InvalidFunction);
    WriteDos2Info(FarPtr{regs.ds, regs.dx}.Linear(), current_);
    regs.bx = current_.code;
    return DosKernel::Succeed(regs);
  }
  std::optional<CountryProfile> c = asked == 0 ? std::optional(current_) : Find(asked);
  if (!c) return DosKernel::Fail(regs, DosError::FileNotFound);
  if (regs.dx == 0xFFFF) {
    current_ = *c;
    return DosKernel::Succeed(regs);
  }
  WriteInfo(FarPtr{regs.ds, regs.dx}.Linear(), *c);
  regs.bx = c->code;
  regs.ax = c->code;
  DosKernel::Succeed(regs);
}

void CountryServices::WriteInfo(uint32_t at, const CountryProfile& c) const {
  // 0 date format, 2 currency (5 bytes, NUL-terminated), 7 thousands, 9 decimal, 0Bh date and
  // 0Dh time separators (each with its NUL), 0Fh currency format, 10h currency digits, 11h time
  // format, 12h far address of the case map, 16h list separator, 18h reserved.
  MemoryImage& m = machine_.memory();
  m.Fill(at, kInfoBytes, 0);
  m.Write16(at + 0x00, c.date_format);
  for (size_t i = 0; i < c.currency.size() && i < 4; ++i)
    m.Write8(at + 0x02 + static_cast<uint32_t>(i), static_cast<uint8_t>(c.currency[i]));
  m.Write8(at + 0x07, static_cast<uint8_t>(c.thousands));
  m.Write8(at + 0x09, static_cast<uint8_t>(c.decimal));
  m.Write8(at + 0x0B, static_cast<uint8_t>(c.date_separator));
  m.Write8(at + 0x0D, static_cast<uint8_t>(c.time_separator));
  m.Write8(at + 0x0F, c.currency_format);
  m.Write8(at + 0x10, c.currency_digits);
  m.Write8(at + 0x11, c.time_format);
  m.WriteFarPtr(at + 0x12, case_map_);
  m.Write8(at + 0x16, static_cast<uint8_t>(c.list_separator));
}

void CountryServices::WriteDos2Info(uint32_t at, const CountryProfile& c) const {
  // 0 date format, 2 currency symbol, 4 thousands and 6 decimal separator, each byte followed by
  // a NUL; 24 bytes reserved.
  MemoryImage& m = machine_.memory();
  m.Fill(at, kDos2InfoBytes, 0);
  m.Write16(at + 0x00, c.date_format);
  m.Write8(at + 0x02, c.currency.empty() ? 0 : static_cast<uint8_t>(c.currency[0]));
  m.Write8(at + 0x04, static_cast<uint8_t>(c.thousands));
  m.Write8(at + 0x06, static_cast<uint8_t>(c.decimal));
}

}  // namespace platform
