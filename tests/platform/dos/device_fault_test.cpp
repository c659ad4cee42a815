// Injected device errors: DOS calls interrupt 24h through its vector, and the handler's answer
// decides the call's outcome.
#include "platform/dos/fault_injector.h"

#include <gtest/gtest.h>

#include "platform/dos/dos_kernel.h"
#include "platform/machine/program_exit.h"
#include "tests/support/headless_machine.h"

namespace platform {
namespace {

// Arms a device fault, makes a DOS call that meets it and compares the call's result with what the
// interrupt 24h handler saw. SetUp hooks that handler, which records AH, AL and DI and returns the
// current value of answer. Because answer is read when the handler runs, a test can change it up
// to the moment of the call.
class DeviceFaultTest : public ::testing::Test {
 protected:
  void SetUp() override {
    machine.Hook(0x24, "test critical handler", [this](Registers& r) {
      ++calls;
      seen_ah = r.ah();
      seen_al = r.al();
      seen_di = r.di;
      r.set_al(static_cast<uint8_t>(answer));
    });
  }
  // A one-paragraph allocation succeeds on its own, so a carry here comes from the fault.
  Registers Allocate(uint16_t paragraphs) {
    Registers r;
    r.set_ah(0x48);
    r.bx = paragraphs;
    machine.Interrupt(0x21, r);
    return r;
  }

  testing_support::TempDir dir;
  Machine machine{testing_support::TestProfile(dir.path())};
  CriticalAction answer = CriticalAction::Fail;
  int calls = 0;
  uint8_t seen_ah = 0, seen_al = 0;
  uint16_t seen_di = 0;
};

TEST_F(DeviceFaultTest, FailAnswerMakesTheCallFailWithTheDeviceCodesDosError) {
  struct Case {
    const char* name;
    DeviceError error;
    uint16_t dos_error;
  };
  // The DOS error is the device code plus 19: drive not ready, code 2, gives 21.
  for (const Case& c : {Case{"write protect", DeviceError::WriteProtect, 19},
                        Case{"not ready", DeviceError::DriveNotReady, 21},
                        Case{"general failure", DeviceError::GeneralFailure, 31},
                        Case{"disk change", DeviceError::InvalidDiskChange, 34}}) {
    SCOPED_TRACE(c.name);
    machine.dos().faults().InjectDeviceError(DeviceFault{.error = c.error, .writing = true, .drive = 2});
    Registers r = Allocate(1);
    EXPECT_TRUE(r.carry());
    EXPECT_EQ(r.ax, c.dos_error);
    EXPECT_EQ(seen_di, static_cast<uint16_t>(c.error));
    EXPECT_EQ(seen_al, 2);
    // Bit 0 of AH is set for a write, as the injected fault asks.
    EXPECT_EQ(seen_ah & 1, 1);
    EXPECT_FALSE(machine.dos().faults().armed());
  }
  EXPECT_EQ(calls, 4);
  EXPECT_FALSE(Allocate(1).carry());  // the fault was met once
}

TEST_F(DeviceFaultTest, DosCanReportSuccessDespiteTheDeviceError) {
  // The handler still runs and answers Fail, yet the caller sees no carry.
  machine.dos().faults().InjectDeviceError(DeviceFault{.error = DeviceError::WriteFault, .dos_reports_success = true});
  EXPECT_FALSE(Allocate(1).carry());
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(seen_di, 10);
}

TEST_F(DeviceFaultTest, FaultWaitsForItsFunctionAndIgnoreLetsTheCallRun) {
  // The fault is bound to function 49h, so the allocations through 48h pass it by and leave it
  // armed.
  machine.dos().faults().InjectDeviceError(DeviceFault{.error = DeviceError::SeekError, .function = 0x49});
  EXPECT_FALSE(Allocate(1).carry());
  EXPECT_EQ(calls, 0);
  answer = CriticalAction::Ignore;
  Registers r;
  r.es = Allocate(1).ax;
  r.set_ah(0x49);
  machine.Interrupt(0x21, r);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(r.carry());
}

TEST_F(DeviceFaultTest, DefaultHandlerAnswersFail) {
  testing_support::TempDir other;
  // This machine lacks the hook from SetUp, so its vector still leads to the default handler.
  Machine plain{testing_support::TestProfile(other.path())};
  plain.dos().faults().InjectDeviceError(DeviceFault{.error = DeviceError::DriveNotReady});
  Registers r;
  r.set_ah(0x30);
  plain.Interrupt(0x21, r);
  EXPECT_TRUE(r.carry());
  EXPECT_EQ(r.ax, 21);
}

TEST_F(DeviceFaultTest, AbortEndsTheProgram) {
  answer = CriticalAction::Abort;
  machine.dos().faults().InjectDeviceError(DeviceFault{});
  // Abort unwinds out of the interrupt as a C++ exception, so Allocate does not return.
  EXPECT_THROW(Allocate(1), ProgramExit);
}

}  // namespace
}  // namespace platform
