// The extended-memory and expanded-memory probes against the drivers of built machines.
#include "util/probes/memory_probes.h"

#include <gtest/gtest.h>

#include "platform/ems/expanded_memory_manager.h"
#include "platform/xms/extended_memory_driver.h"
#include "util/lib/library.h"
#include "tests/support/headless_machine.h"

namespace util {
namespace {

using platform::FarPtr;
using platform::Registers;

// Counts the calls of one interrupt and chains them.
class CallCounter {
 public:
  // The handler keeps a pointer to this object, so the counter must stay where it is for as long
  // as the interrupt is used.
  CallCounter(platform::Machine& machine, uint8_t vector) : machine_(machine) {
    chained_ = machine.Hook(vector, "call counter", [this](Registers& r) {
      ++calls;
      functions.push_back(r.ah());
      machine_.CallInterruptHandler(chained_, r);
    });
  }
  int calls = 0;
  std::vector<uint8_t> functions;

 private:
  platform::Machine& machine_;
  FarPtr chained_{};
};

// The profile has to be changed before the machine is built from it, hence the pointers filled in
// the constructor body. Destruction runs backwards: library, machine, then the directory.
struct ProbeMachine {
  explicit ProbeMachine(void (*change)(platform::MachineProfile&)) {
    platform::MachineProfile p = testing_support::TestProfile(dir.path());
    change(p);
    machine = std::make_unique<platform::Machine>(p);
    lib = std::make_unique<Library>(*machine);
  }
  testing_support::TempDir dir;
  std::unique_ptr<platform::Machine> machine;
  std::unique_ptr<Library> lib;
};

TEST(ProbeXms, DriverAbsentOrOldDosGiveZero) {
  struct Case {
    const char* name;
    void (*change)(platform::MachineProfile&);
    uint16_t expected;
    // One call asks whether a driver is there, and a second asks for its entry address only if one
    // answered. Under DOS 2.11 neither is made.
    int multiplex_calls;
  };
  const Case cases[] = {
      {"driver with 3 MB", [](platform::MachineProfile& p) { p.xms_free_kb = 3072; }, 3072, 2},
      {"no driver", [](platform::MachineProfile& p) { p.xms_present = false; }, 0, 1},
      {"DOS 2.11 is not asked", [](platform::MachineProfile& p) {
         p.dos_major = 2;
         p.dos_minor = 11;
       }, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProbeMachine m(c.change);
    CallCounter multiplex(*m.machine, 0x2F);
    EXPECT_EQ(ProbeXms(*m.lib), c.expected);
    EXPECT_EQ(multiplex.calls, c.multiplex_calls);
    EXPECT_EQ(m.lib->LibError, 0);
  }
}

TEST(ProbeXms, ErrorInTheEntryGivesZeroAndTheEntryIsKept) {
  ProbeMachine m([](platform::MachineProfile&) {});
  // The driver is found, but its answer about free memory is an error. The result is 0, while the
  // entry stays stored because the driver itself is there.
  m.machine->xms().InjectError(0x8E);
  EXPECT_EQ(ProbeXms(*m.lib), 0);
  EXPECT_EQ(m.lib->probes.xms_entry, m.machine->xms().entry());
}

TEST(ProbeEmsFreePages, ManagerVersionAndPresence) {
  struct Case {
    const char* name;
    void (*change)(platform::MachineProfile&);
    uint16_t expected;
    // Zero means that no frame was stored, as with a missing manager or one older than 3.2.
    uint16_t frame;
  };
  const Case cases[] = {
      {"version 4.0", [](platform::MachineProfile& p) { p.ems_free_pages = 100; }, 100, 0xD000},
      {"version 3.2", [](platform::MachineProfile& p) { p.ems_version = 0x32; }, 128, 0xD000},
      {"version 3.0 is too old", [](platform::MachineProfile& p) { p.ems_version = 0x30; }, 0, 0},
      {"no manager", [](platform::MachineProfile& p) { p.ems_version = 0; }, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProbeMachine m(c.change);
    EXPECT_EQ(ProbeEmsFreePages(*m.lib), c.expected);
    EXPECT_EQ(m.lib->probes.ems_frame_segment, c.frame);
    EXPECT_EQ(m.lib->LibError, 0);
  }
}

TEST(ProbeEmsFreePages, FrameIsKeptSoLaterCallsOnlyAskForThePageCounts) {
  ProbeMachine m([](platform::MachineProfile&) {});
  CallCounter dos(*m.machine, 0x21);
  CallCounter ems(*m.machine, 0x67);
  ASSERT_EQ(ProbeEmsFreePages(*m.lib), 128);
  // Open, device query and close: the manager is looked for by its device name, and the handle is
  // closed again.
  EXPECT_EQ(dos.functions, (std::vector<uint8_t>{0x3D, 0x44, 0x3E}));
  // Version, page frame, then page counts. The frame is stored on the way, and that lets the next
  // call go straight to 42h, for 3 + 1 = 4 calls in all.
  EXPECT_EQ(ems.functions, (std::vector<uint8_t>{0x46, 0x41, 0x42}));
  EXPECT_EQ(ProbeEmsFreePages(*m.lib), 128);
  EXPECT_EQ(dos.calls, 3);
  EXPECT_EQ(ems.functions.back(), 0x42);
  EXPECT_EQ(ems.calls, 4);
  // The frame is known by now, so the error meets the page count itself and turns the result into
  // 0.
  m.machine->ems().InjectError(platform::EmsStatus::Busy, 0x42);
  EXPECT_EQ(ProbeEmsFreePages(*m.lib), 0);
}

TEST(ProbeEmsFreePages, FrameRefusedGivesZeroAndIsAskedForAgain) {
  ProbeMachine m([](platform::MachineProfile&) {});
  // Function 41h fails once. Since no frame was stored, the next call goes through the whole
  // search again and succeeds.
  m.machine->ems().InjectError(platform::EmsStatus::HardwareFailure, 0x41);
  EXPECT_EQ(ProbeEmsFreePages(*m.lib), 0);
  EXPECT_EQ(m.lib->probes.ems_frame_segment, 0);
  EXPECT_EQ(ProbeEmsFreePages(*m.lib), 128);
}

}  // namespace
}  // namespace util
