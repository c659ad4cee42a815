// The interrupt table, hooks that chain, faults, the interrupt flag and code costs.
#include "platform/machine/machine.h"

#include <gtest/gtest.h>

#include "platform/dos/dos_kernel.h"
#include "platform/machine/bios_data_area.h"
#include "tests/support/headless_machine.h"

namespace platform {
namespace {

// Drives a headless Machine through its vectors, interrupts, far calls and ports, with a Registers
// value carrying arguments in and results out. Hooked handlers count or record what reaches them,
// which shows whether a call took the expected path. The fixture declares its temporary directory
// before the machine, because the machine's profile needs the path and members are destroyed in
// reverse order. The equipment test builds its own machine, since it changes the profile before
// construction.
class MachineTest : public ::testing::Test {
 protected:
  testing_support::TempDir dir;
  Machine machine{testing_support::TestProfile(dir.path())};
};

TEST_F(MachineTest, HooksChainThroughTheSavedVectorAndRestoreRemovesThem) {
  int seen = 0;
  FarPtr previous{};
  // The lambda captures previous by reference because Hook returns the old vector only after the
  // handler has been handed over. A capture by value would chain to 0:0.
  previous = machine.Hook(0x21, "counter", [&](Registers& r) {
    ++seen;
    machine.CallInterruptHandler(previous, r);
  });
  Registers r;
  r.set_ah(0x30);
  machine.Interrupt(0x21, r);
  EXPECT_EQ(seen, 1);
  // DOS version 6.22, major in AL and minor in AH, shows that the call went on through the saved
  // vector to DOS.
  EXPECT_EQ(r.al(), 6);
  EXPECT_EQ(r.ah(), 22);

  machine.SetVector(0x21, previous);
  machine.Interrupt(0x21, r);
  EXPECT_EQ(seen, 1);
}

TEST_F(MachineTest, VectorsAreRealAddressesInTheTable) {
  FarPtr dos = machine.GetVector(0x21);
  EXPECT_EQ(dos.segment, 0xF000);
  // A vector takes four bytes, offset word first, so 21h has its offset at 84h and its segment at
  // 86h.
  EXPECT_EQ(machine.memory().Read16(0x21 * 4), dos.offset);
  EXPECT_EQ(machine.memory().Read16(0x21 * 4 + 2), dos.segment);
}

TEST_F(MachineTest, CallToAnAddressWithoutAHandlerIsAFault) {
  machine.SetVector(0x60, FarPtr{0x1234, 0x0010});
  Registers r;
  EXPECT_THROW(machine.Interrupt(0x60, r), MachineFault);
  machine.SetVector(0x60, FarPtr{});
  EXPECT_THROW(machine.Interrupt(0x60, r), MachineFault);
  // DOS does have a handler at this address, but one entered by interrupt; reaching it by a far
  // call is a fault as well.
  EXPECT_THROW(machine.FarCall(machine.GetVector(0x21), r), MachineFault);
}

TEST_F(MachineTest, UnknownDosFunctionFailsWithInvalidFunction) {
  Registers r;
  r.set_ah(0xEE);
  machine.Interrupt(0x21, r);
  EXPECT_TRUE(r.carry());
  EXPECT_EQ(r.ax, 1);
}

TEST_F(MachineTest, CriticalErrorGoesThroughTheVectorAndDefaultsToFail) {
  // Nothing has hooked 24h yet, so this is the default answer.
  EXPECT_EQ(machine.dos().RaiseCriticalError(DeviceError::DriveNotReady, false, 2), CriticalAction::Fail);
  int code = -1;
  machine.Hook(0x24, "test handler", [&](Registers& r) {
    // The low byte of DI carries the DOS error code; a write fault is 10.
    code = r.di & 0xFF;
    r.set_al(static_cast<uint8_t>(CriticalAction::Ignore));
  });
  EXPECT_EQ(machine.dos().RaiseCriticalError(DeviceError::WriteFault, true, 2), CriticalAction::Ignore);
  EXPECT_EQ(code, 10);
}

TEST_F(MachineTest, InterruptFlagHoldsBackHardwareInterrupts) {
  int ticks = 0;
  machine.Hook(0x08, "tick", [&](Registers&) { ++ticks; });
  machine.DisableInterrupts();
  machine.RaiseHardwareInterrupt(0x08);
  machine.Poll();
  EXPECT_EQ(ticks, 0);
  // Held interrupts are delivered inside this call, so the count can be checked without another
  // poll.
  machine.EnableInterrupts();
  // The raised one, and the one the stepped clock gave at the poll.
  EXPECT_EQ(ticks, 2);
}

TEST_F(MachineTest, KnownCodeShapesCostTimeAndLongerRunsCostMore) {
  uint32_t spent = 0;
  machine.SetCpuTimeSink([&](uint32_t counts) { spent += counts; });
  const uint32_t block = 0x20000;
  // 0xCB is a far return. Linear 0x20000 is 2000:0000, so the first call runs nothing but the
  // return and gives the base cost.
  machine.memory().Write8(block, 0xCB);
  Registers r;
  machine.FarCall(FarPtr{0x2000, 0}, r);
  uint32_t call_only = spent;
  // 2047 two-byte AAM instructions fill offsets 0 to 4093, overwriting the first return; the new
  // one goes at 4094.
  for (uint32_t i = 0; i < 2047; ++i) {
    machine.memory().Write8(block + 2 * i, 0xD4);
    machine.memory().Write8(block + 2 * i + 1, 0x0A);
  }
  machine.memory().Write8(block + 2 * 2047, 0xCB);
  spent = 0;
  machine.FarCall(FarPtr{0x2000, 0}, r);
  EXPECT_GT(spent, call_only * 10);
}

TEST(MachineEquipment, EquipmentAndMemorySizeFollowTheProfile) {
  testing_support::TempDir dir;
  MachineProfile p = testing_support::TestProfile(dir.path());
  p.adapter = Adapter::Mda;
  p.coprocessor = false;
  p.conventional_kb = 512;
  p.printers[0].present = true;
  p.printers[1].present = true;
  Machine m(p);
  Registers r;
  m.Interrupt(0x11, r);
  // Bits 4 and 5 both set mean a monochrome display, bit 1 a coprocessor, and bits 14 and 15 count
  // the printers.
  EXPECT_EQ(r.ax & 0x0030, 0x0030);
  EXPECT_EQ(r.ax & 0x0002, 0);
  EXPECT_EQ(r.ax >> 14, 2);
  m.Interrupt(0x12, r);
  EXPECT_EQ(r.ax, 512);
  EXPECT_EQ(m.memory().Read8(bda::kModelByte), 0xFC);
}

}  // namespace
}  // namespace platform
