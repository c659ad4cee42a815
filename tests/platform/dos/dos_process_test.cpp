// The environment block, the program prefix, and terminate with the run time's exit routines.
#include "platform/dos/dos_process.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/dos/dos_kernel.h"
#include "platform/machine/program_exit.h"
#include "tests/support/headless_machine.h"

namespace platform {
namespace {

// Starts a program with a given path, environment and command tail, then follows the prefix in
// guest memory to see that each part is where DOS programs look for it. Psp() turns the layout's
// prefix segment into a linear address. The termination tests use the run time's exit routines,
// which function 4Ch runs before it unwinds with ProgramExit.
class DosProcessTest : public ::testing::Test {
 protected:
  uint32_t Psp() { return uint32_t{machine.dos().process().layout().psp_segment} << 4; }

  testing_support::TempDir dir;
  Machine machine{testing_support::TestProfile(dir.path())};
};

TEST_F(DosProcessTest, EnvironmentHoldsTheStringsThenTheProgramPath) {
  machine.dos().process().Start(ProcessSetup{"C:\\TARN\\TARNIVO.EXE",
                                             {"COMSPEC=C:\\TARN\\COMMAND.COM", "PATH=C:\\BIN"},
                                             " /NP:X.PRJ"});
  const MemoryImage& m = machine.memory();
  uint32_t env = uint32_t{m.Read16(Psp() + 0x2C)} << 4;
  EXPECT_EQ(env >> 4, machine.dos().process().layout().environment_segment);
  std::vector<std::string> strings;
  // Each string ends in a zero and an empty string ends the list. "PATH=C:\BIN" has 11 characters,
  // so env moves on by 12 and finally rests on the closing zero.
  while (m.Read8(env) != 0) {
    strings.push_back(m.ReadString(env));
    env += static_cast<uint32_t>(strings.back().size()) + 1;
  }
  EXPECT_EQ(strings, (std::vector<std::string>{"COMSPEC=C:\\TARN\\COMMAND.COM", "PATH=C:\\BIN"}));
  // A word with the count of strings that follow comes after the closing zero, and the program
  // path after that.
  EXPECT_EQ(m.Read16(env + 1), 1);
  EXPECT_EQ(m.ReadString(env + 3), "C:\\TARN\\TARNIVO.EXE");
}

TEST_F(DosProcessTest, PrefixHoldsTheCommandTailAndLeadsToItsParts) {
  machine.dos().process().Start(ProcessSetup{"C:\\THELP.EXE", {}, " CONTENTS"});
  const MemoryImage& m = machine.memory();
  // The bytes CD 20, an INT 20h instruction, read as a little-endian word.
  EXPECT_EQ(m.Read16(Psp()), 0x20CD);
  // The length counts the leading space but not the carriage return: 9 characters from 81h put the
  // return at 8Ah.
  EXPECT_EQ(m.Read8(Psp() + 0x80), 9);
  EXPECT_EQ(m.ReadString(Psp() + 0x81, 9), " CONTENTS");
  EXPECT_EQ(m.Read8(Psp() + 0x8A), 0x0D);
  const ProgramLayout& l = machine.dos().process().layout();
  EXPECT_EQ(m.Read16(Psp() + 0x02), l.psp_segment + machine.dos().process().program_block_paragraphs());
  EXPECT_EQ(l.image_segment, l.psp_segment + 0x10);
  EXPECT_GE(l.data_segment, l.image_segment);
  // 64 KB at 64 paragraphs to the KB separates the image from the far heap.
  EXPECT_EQ(l.far_heap_segment, l.image_segment + 64 * 64);
  // The block's header is the paragraph just below the prefix, and its last 8 bytes hold the
  // program name without extension.
  EXPECT_EQ(m.ReadString(((uint32_t{l.psp_segment} - 1) << 4) + 8, 8), "THELP");

  Registers r;
  r.set_ah(0x62);
  machine.Interrupt(0x21, r);
  EXPECT_EQ(r.bx, l.psp_segment);
}

TEST_F(DosProcessTest, TerminateRunsTheExitRoutinesLastFirstAndUnwindsWithTheCode) {
  std::vector<int> ran;
  ProgramRunTime& rt = machine.dos().run_time();
  ASSERT_TRUE(rt.RegisterExitRoutine([&] { ran.push_back(1); }));
  ASSERT_TRUE(rt.RegisterExitRoutine([&] { ran.push_back(2); }));
  Registers r;
  r.set_ah(0x4C);
  r.set_al(7);
  try {
    machine.Interrupt(0x21, r);
    // Reached only if the interrupt returns instead of throwing.
    FAIL() << "terminate returned";
  } catch (const ProgramExit& e) {
    EXPECT_EQ(e.code, 7);
  }
  EXPECT_EQ(ran, (std::vector<int>{2, 1}));
  // Termination also empties the list.
  EXPECT_EQ(rt.exit_routine_count(), 0u);
}

TEST(DosProcessCapacity, ExitRoutineListHoldsWhatTheProfileSays) {
  testing_support::TempDir dir;
  MachineProfile p = testing_support::TestProfile(dir.path());
  p.exit_routine_capacity = 2;
  Machine machine(p);
  ProgramRunTime& rt = machine.dos().run_time();
  EXPECT_TRUE(rt.RegisterExitRoutine([] {}));
  EXPECT_TRUE(rt.RegisterExitRoutine([] {}));
  EXPECT_FALSE(rt.RegisterExitRoutine([] {}));
}

}  // namespace
}  // namespace platform
