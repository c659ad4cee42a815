// The processor and coprocessor probes over every class the model knows.
#include "util/probes/processor_probes.h"

#include <gtest/gtest.h>

#include "platform/machine/bios_data_area.h"
#include "util/lib/library.h"
#include "tests/support/headless_machine.h"

namespace util {
namespace {

using Cpu = platform::ProcessorClass;

// Nine classes, each with and without a coprocessor, make 18 machines. A new library for each one
// is needed because both probes keep their answers.
TEST(ProcessorProbes, EveryClassWithAndWithoutCoprocessor) {
  struct Case {
    Cpu processor;
    int16_t expected;
  };
  const Case cases[] = {
      {Cpu::I8086, 86},  {Cpu::I8088, 88},  {Cpu::I80186, 186},
      {Cpu::I80188, 188}, {Cpu::NecV20, 20}, {Cpu::NecV30, 30},
      {Cpu::I80286, 286}, {Cpu::I80386, 386}, {Cpu::I80486, 486},
  };
  for (const Case& c : cases) {
    for (bool coprocessor : {false, true}) {
      SCOPED_TRACE(testing::Message() << c.expected << (coprocessor ? " with" : " without") << " coprocessor");
      testing_support::TempDir dir;
      platform::MachineProfile p = testing_support::TestProfile(dir.path());
      p.processor = c.processor;
      p.coprocessor = coprocessor;
      platform::Machine machine(p);
      Library lib(machine);
      EXPECT_EQ(util::ProcessorClass(lib), c.expected);
      // The answer is also stored in the library, where later calls find it.
      EXPECT_EQ(lib.probes.processor_class, c.expected);
      // Presence is -1, with all bits set, and not 1.
      EXPECT_EQ(HasMathCoprocessor(lib), coprocessor ? -1 : 0);
      // Interrupts must be on again after the probes; left off, they would stop the timer and
      // keyboard.
      EXPECT_TRUE(machine.InterruptsEnabled());
    }
  }
}

// Counts how often the probe reads the equipment word.
class CoprocessorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The old handler is stored in chained after Hook returns. The lambda reads that member only
    // when interrupt 11h is called, so the order is right.
    platform::FarPtr bios = machine.Hook(0x11, "equipment counter", [this](platform::Registers& r) {
      ++asks;
      machine.CallInterruptHandler(chained, r);
    });
    chained = bios;
  }
  // Bit 1 of the BIOS equipment word tells of a coprocessor. The other bits are kept: 0023h
  // becomes 0021h when it is switched off, and 0023h again when switched on.
  void SetEquipmentBit(bool on) {
    uint16_t w = machine.memory().Read16(platform::bda::kEquipment);
    machine.memory().Write16(platform::bda::kEquipment, static_cast<uint16_t>(on ? w | 2 : w & ~2));
  }

  testing_support::TempDir dir;
  platform::Machine machine{testing_support::TestProfile(dir.path())};
  Library lib{machine};
  platform::FarPtr chained{};
  int asks = 0;
};

TEST_F(CoprocessorTest, AskedAgainOnlyWhileAbsent) {
  SetEquipmentBit(false);
  EXPECT_EQ(HasMathCoprocessor(lib), 0);
  EXPECT_EQ(HasMathCoprocessor(lib), 0);
  // Absence is not remembered, so both calls read the equipment word. That is why the bit set next
  // is noticed.
  EXPECT_EQ(asks, 2);
  SetEquipmentBit(true);
  EXPECT_EQ(HasMathCoprocessor(lib), -1);
  EXPECT_EQ(asks, 3);
  SetEquipmentBit(false);
  EXPECT_EQ(HasMathCoprocessor(lib), -1);  // found once: remembered
  EXPECT_EQ(asks, 3);
}

TEST(ProcessorClassKept, AnswerIsStoredForLaterCalls) {
  testing_support::TempDir dir;
  platform::Machine machine{testing_support::TestProfile(dir.path())};
  Library lib(machine);
  // Zero would mean not yet probed. Any class already stored is returned as it is, so a preset 386
  // comes straight back.
  lib.probes.processor_class = 386;
  EXPECT_EQ(util::ProcessorClass(lib), 386);
}

}  // namespace
}  // namespace util
