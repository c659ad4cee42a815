// Function 38h: the information layouts of DOS 3 and DOS 2, and the set request.
#include "platform/dos/country_services.h"

#include <gtest/gtest.h>

#include "platform/dos/dos_kernel.h"
#include "tests/support/headless_machine.h"

namespace platform {
namespace {

// Drives interrupt 21h function 38h on a headless machine and reads the answer back from the
// registers and from guest memory at kBuffer. Country() issues both forms of the call: DX with a
// buffer offset asks for information, DX of 0xFFFF sets the country. Each test builds its own
// Machine, so a country set in one does not reach the next.
constexpr FarPtr kBuffer{0x2000, 0x0000};

Registers Country(Machine& machine, uint8_t al, uint16_t dx, uint16_t bx = 0) {
  Registers r;
  r.set_ah(0x38);
  r.set_al(al);
  r.bx = bx;
  r.ds = kBuffer.segment;
  r.dx = dx;
  machine.Interrupt(0x21, r);
  return r;
}

TEST(CountryServices, Dos3LayoutOfTheCurrentCountry) {
  testing_support::TempDir dir;
  Machine machine{testing_support::TestProfile(dir.path())};
  // The fill tells a byte that was left alone from one written as zero.
  machine.memory().Fill(kBuffer.Linear(), 40, 0xEE);
  Registers r = Country(machine, 0, kBuffer.offset);
  ASSERT_FALSE(r.carry());
  EXPECT_EQ(r.bx, 1);
  const MemoryImage& m = machine.memory();
  const uint32_t at = kBuffer.Linear();
  EXPECT_EQ(m.Read16(at), 0);
  EXPECT_EQ(m.ReadString(at + 2), "$");
  EXPECT_EQ(m.Read8(at + 7), ',');
  EXPECT_EQ(m.Read8(at + 9), '.');
  EXPECT_EQ(m.Read8(at + 0x0B), '-');
  EXPECT_EQ(m.Read8(at + 0x0D), ':');
  EXPECT_EQ(m.Read8(at + 0x10), 2);
  EXPECT_EQ(m.Read8(at + 0x16), ',');
  EXPECT_EQ(m.Read8(at + 0x21), 0);
  EXPECT_EQ(m.Read8(at + 0x22), 0xEE);  // 34 bytes and no more

  Registers map;
  map.set_al(0x81);
  // The layout holds a far pointer to the case-mapping routine, which takes and returns a
  // character in AL: 81h, u umlaut, becomes 9Ah, its capital.
  machine.FarCall(m.ReadFarPtr(at + 0x12), map);
  EXPECT_EQ(map.al(), 0x9A);
}

TEST(CountryServices, SetMakesAKnownCountryCurrentAndRefusesAnUnknownOne) {
  testing_support::TempDir dir;
  Machine machine{testing_support::TestProfile(dir.path())};
  EXPECT_FALSE(Country(machine, 49, 0xFFFF).carry());
  Registers r = Country(machine, 0, kBuffer.offset);
  EXPECT_EQ(r.bx, 49);
  EXPECT_EQ(machine.memory().Read16(kBuffer.Linear()), 1);
  EXPECT_EQ(machine.memory().Read8(kBuffer.Linear() + 0x0B), '.');
  // 999 does not fit in a byte, so AL is 0xFF and BX carries the code.
  Registers bad = Country(machine, 0xFF, 0xFFFF, 999);
  EXPECT_TRUE(bad.carry());
  EXPECT_EQ(bad.ax, 2);
  // The refused set must leave 49 current.
  EXPECT_EQ(Country(machine, 0, kBuffer.offset).bx, 49);
}

TEST(CountryServices, Dos2GivesTheShortLayoutAndCannotSet) {
  testing_support::TempDir dir;
  MachineProfile p = testing_support::TestProfile(dir.path());
  p.dos_major = 2;
  p.dos_minor = 11;
  p.country.date_format = 1;
  p.country.currency = "DM";
  p.country.thousands = '.';
  p.country.decimal = ',';
  Machine machine(p);
  machine.memory().Fill(kBuffer.Linear(), 40, 0xEE);
  Registers r = Country(machine, 0, kBuffer.offset);
  ASSERT_FALSE(r.carry());
  const MemoryImage& m = machine.memory();
  const uint32_t at = kBuffer.Linear();
  EXPECT_EQ(m.Read16(at), 1);
  // The DOS 2 layout has room for one currency character and its zero, so "DM" is cut to "D" and
  // the thousands separator lies at 4 instead of 7.
  EXPECT_EQ(m.Read8(at + 2), 'D');
  EXPECT_EQ(m.Read8(at + 3), 0);
  EXPECT_EQ(m.Read8(at + 4), '.');
  EXPECT_EQ(m.Read8(at + 6), ',');
  EXPECT_EQ(m.Read8(at + 0x1F), 0);
  EXPECT_EQ(m.Read8(at + 0x20), 0xEE);
  EXPECT_TRUE(Country(machine, 1, 0xFFFF).carry());
}

}  // namespace
}  // namespace platform
