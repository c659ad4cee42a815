// Start-up, shutdown and the clean-up that runs at program end.
#include "util/lib/lib_startup.h"

#include <gtest/gtest.h>

#include "platform/dos/dos_kernel.h"
#include "platform/ems/expanded_memory_manager.h"
#include "platform/machine/program_exit.h"
#include "util/lib/display_record.h"
#include "util/lib/dos_blocks.h"
#include "util/lib/dos_version.h"
#include "util/lib/ems_handles.h"
#include "util/lib/last_error.h"
#include "util/lib/library.h"
#include "tests/support/headless_machine.h"

namespace util {
namespace {

using platform::FarPtr;
using platform::Registers;

class LibStartupTest : public ::testing::Test {
 protected:
  // Members are built in the order they are declared, not in the order of this list: dir must
  // exist before its path goes into the profile, and machine before lib refers to it.
  LibStartupTest() : machine(testing_support::TestProfile(dir.path())), lib(machine) {}

  testing_support::TempDir dir;
  platform::Machine machine;
  Library lib;
  DisplayRecord record;
};

TEST_F(LibStartupTest, FillsTheRecordAndTheKeptFacts) {
  record.Row1 = 7;  // the program's own fields stay as they are
  EXPECT_EQ(LibStartup(lib, record), 0);
  EXPECT_EQ(record.DosMajor, 6);
  EXPECT_EQ(record.DosMinor, 22);
  EXPECT_EQ(record.ConventionalKb, 640);
  EXPECT_EQ(record.XmsKb, 4096);
  // The probe counts pages of 16 KB, so 128 pages become 2048 KB.
  EXPECT_EQ(record.EmsKb, 128 * 16);
  EXPECT_EQ(record.VideoSegment, 0xB800);
  EXPECT_EQ(record.VideoMode, 3);
  EXPECT_EQ(record.ScreenRows, 25);
  EXPECT_EQ(record.ScreenColumns, 80);
  EXPECT_EQ(record.AdapterFlags, 0x90);
  EXPECT_EQ(record.EgaMemoryKb, 256);
  EXPECT_EQ(record.MouseButtons, 2);  // the profile's two-button mouse
  EXPECT_EQ(record.MouseState, 2);
  EXPECT_EQ(record.Row1, 7);
  EXPECT_EQ(lib.screen.video_segment, 0xB800);
  EXPECT_EQ(lib.screen.rows, 25);
  EXPECT_EQ(lib.conventional_kb, 640);
  EXPECT_EQ(lib.country.country_code, 1);
  EXPECT_EQ(lib.country.time_format, 0);  // from DOS: the profile's 12-hour clock
  EXPECT_EQ(LibLastError(lib), 0);
  // Major version times 100 plus minor: 6 * 100 + 22 = 622.
  EXPECT_EQ(DosVersion(lib), 622);
}

TEST_F(LibStartupTest, SecondStartupReturnsOneAndWritesEveryFieldAgain) {
  ASSERT_EQ(LibStartup(lib, record), 0);
  // A new record, so values found in it can only come from the second call.
  DisplayRecord again;
  EXPECT_EQ(LibStartup(lib, again), 1);
  EXPECT_EQ(again.VideoSegment, record.VideoSegment);
  EXPECT_EQ(again.ConventionalKb, 640);
  EXPECT_EQ(again.EmsKb, record.EmsKb);
  EXPECT_EQ(again.DosMajor, 6);
  // The second start-up must not register the clean-up again, or it would run twice at program
  // end.
  EXPECT_EQ(machine.dos().run_time().exit_routine_count(), 1u);
}

TEST_F(LibStartupTest, StartupLeavesLibErrorAtZeroWhenAProbeFails) {
  // A leftover error from before, which start-up has to clear along with those its own probes
  // cause.
  lib.LibError = 77;
  // Function 3Dh opens a file or device. The expanded-memory probe opens the manager's device this
  // way, so the fault makes it report no pages, yet start-up still succeeds.
  machine.dos().faults().InjectDeviceError(platform::DeviceFault{.function = 0x3D});
  EXPECT_EQ(LibStartup(lib, record), 0);
  EXPECT_EQ(record.EmsKb, 0);
  EXPECT_EQ(LibLastError(lib), 0);
}

TEST(LibStartupNoMouse, WithoutAMouseDriverButtonsAndStateAreZero) {
  testing_support::TempDir dir;
  platform::MachineProfile p = testing_support::TestProfile(dir.path());
  p.mouse_buttons = 0;
  platform::Machine machine(p);
  Library lib(machine);
  DisplayRecord record;
  // A stale value, to show that the field is written as zero and not just skipped when there is no
  // driver.
  record.MouseState = 9;
  EXPECT_EQ(LibStartup(lib, record), 0);
  EXPECT_EQ(record.MouseButtons, 0);
  EXPECT_EQ(record.MouseState, 0);
}

TEST(LibStartupFullList, ExitRoutineListFullGivesMinusOne) {
  testing_support::TempDir dir;
  platform::MachineProfile p = testing_support::TestProfile(dir.path());
  // With no room in the list the clean-up can't be registered. Start-up then returns -1 and leaves
  // started false, but the record has been filled all the same.
  p.exit_routine_capacity = 0;
  platform::Machine machine(p);
  Library lib(machine);
  DisplayRecord record;
  EXPECT_EQ(LibStartup(lib, record), -1);
  EXPECT_FALSE(lib.started);
  EXPECT_EQ(record.ConventionalKb, 640);
  EXPECT_EQ(LibLastError(lib), 0);
}

TEST_F(LibStartupTest, ShutdownBeforeStartupDoesNothing) {
  lib.dos_blocks[0] = 0x1234;  // would be freed by a clean-up
  lib.sound_on = false;
  // Start-up has not run, so the shutdown returns without cleaning up and both preset values
  // survive.
  LibShutdown(lib);
  EXPECT_EQ(lib.dos_blocks[0], 0x1234);
  EXPECT_FALSE(lib.sound_on);
}

TEST_F(LibStartupTest, CleanupPutsBackVectorsFreesBlocksReleasesPagesAndResetsState) {
  // Taken before start-up, as these are the values the vectors must have again after the shutdown.
  const FarPtr dos = machine.GetVector(0x21);
  const FarPtr timer = machine.GetVector(0x1C);
  ASSERT_EQ(LibStartup(lib, record), 0);
  // Both hooks are set after start-up kept the vectors, so putting the kept values back drops them
  // from the chain.
  FarPtr chained21{}, chained1c{};
  chained21 = machine.Hook(0x21, "program's hook", [&](Registers& r) { machine.CallInterruptHandler(chained21, r); });
  chained1c = machine.Hook(0x1C, "program's tick hook", [&](Registers& r) { machine.CallInterruptHandler(chained1c, r); });
  const uint16_t block = AllocDosBlock(lib, 0x20);
  ASSERT_NE(block, 0);
  uint16_t handle = 0, frame = 0;
  ASSERT_EQ(AllocEmsPages(lib, 4, handle, frame), 0);
  EXPECT_EQ(frame, 0xD000);
  EXPECT_EQ(machine.ems().free_pages(), 124);
  // Start-up didn't set these two values; they show that the clean-up also resets the probe
  // results and the result string.
  lib.probes.coprocessor = -1;
  lib.ResultString = "left over";

  LibShutdown(lib);
  EXPECT_EQ(machine.GetVector(0x21), dos);
  EXPECT_EQ(machine.GetVector(0x1C), timer);
  EXPECT_EQ(machine.ems().free_pages(), 128);
  EXPECT_EQ(lib.dos_blocks[0], 0);
  EXPECT_FALSE(lib.started);
  EXPECT_EQ(lib.dos_major, 0);
  EXPECT_EQ(lib.conventional_kb, 0);
  EXPECT_EQ(lib.probes.coprocessor, 0);
  // With no driver known, the entry holds the library's own xms_no_driver address and not zero.
  EXPECT_EQ(lib.probes.xms_entry, lib.probes.xms_no_driver);
  EXPECT_EQ(lib.probes.ems_frame_segment, 0xD000);  // the page frame stays
  EXPECT_TRUE(lib.ResultString.empty());
  EXPECT_TRUE(lib.sound_on);
  // The block went back to DOS, and the far heap took all that DOS could give.
  const auto blocks = machine.dos().arena().Blocks();
  // Two arena blocks remain, and the second one reaches beyond the segment where the freed block
  // began, so no gap was left there.
  ASSERT_EQ(blocks.size(), 2u);
  EXPECT_GT(blocks[1].segment + blocks[1].paragraphs, block);
}

TEST_F(LibStartupTest, CleanupTwiceClosesNothingByNumberAgain) {
  ASSERT_EQ(LibStartup(lib, record), 0);
  int closes = 0;
  FarPtr dos{};
  dos = machine.Hook(0x21, "close counter", [&](Registers& r) {
    if (r.ah() == 0x3E) ++closes;
    machine.CallInterruptHandler(dos, r);
  });
  // The numbers are only entered in the handle table and no file is opened. The test counts the
  // close calls, function 3Eh, whatever DOS answers to them.
  lib.handles.Enter(5);
  lib.handles.Enter(6);
  LibCleanup(lib);
  EXPECT_EQ(closes, 2);
  // The first clean-up emptied the table. Closing 5 and 6 again could hit files that were given
  // the same numbers since.
  LibCleanup(lib);
  EXPECT_EQ(closes, 2);
}

TEST_F(LibStartupTest, ProgramEndRunsTheCleanupOnceAfterShutdownRanIt) {
  ASSERT_EQ(LibStartup(lib, record), 0);
  // Start-up has already run, so this is the vector that the shutdown should put back.
  const FarPtr dos = machine.GetVector(0x21);
  FarPtr before{};
  before = machine.Hook(0x21, "hook before shutdown", [&](Registers& r) { machine.CallInterruptHandler(before, r); });
  LibShutdown(lib);
  EXPECT_EQ(machine.GetVector(0x21), dos);
  // Hooked again after the shutdown: the clean-up that the program's end runs finds nothing
  // kept and leaves it.
  FarPtr saved{};
  saved = machine.Hook(0x21, "hook after shutdown", [&](Registers& r) { machine.CallInterruptHandler(saved, r); });
  const FarPtr later = machine.GetVector(0x21);
  lib.dos_blocks[3] = 0x4321;
  // The routine registered by start-up is still in the list after the shutdown and runs here.
  // ProgramExit is the normal way out of TerminateProgram.
  EXPECT_THROW(platform::TerminateProgram(machine, 0), platform::ProgramExit);
  EXPECT_EQ(machine.GetVector(0x21), later);
  EXPECT_EQ(lib.dos_blocks[3], 0x4321);  // not a block of DOS: the free fails and the slot stays
}

TEST_F(LibStartupTest, TakeLastErrorGivesTheValueOnce) {
  SetLastError(lib, 258);
  EXPECT_EQ(LibLastError(lib), 258);
  // Reading with LibLastError leaves the value in place, while TakeLastError returns it and sets
  // it to zero.
  EXPECT_EQ(TakeLastError(lib), 258);
  EXPECT_EQ(TakeLastError(lib), 0);
  EXPECT_EQ(LibLastError(lib), 0);
}

TEST(DosVersionTest, AsksOnceAndKeepsTheAnswer) {
  testing_support::TempDir dir;
  platform::MachineProfile p = testing_support::TestProfile(dir.path());
  p.dos_major = 3;
  p.dos_minor = 30;
  platform::Machine machine(p);
  Library lib(machine);
  int asks = 0;
  FarPtr dos{};
  dos = machine.Hook(0x21, "version counter", [&](Registers& r) {
    if (r.ah() == 0x30) ++asks;
    machine.CallInterruptHandler(dos, r);
  });
  // 3 * 100 + 30 = 330. The second call is answered from the kept version, so function 30h is seen
  // once.
  EXPECT_EQ(DosVersion(lib), 330);
  EXPECT_EQ(DosVersion(lib), 330);
  EXPECT_EQ(asks, 1);
}

}  // namespace
}  // namespace util
