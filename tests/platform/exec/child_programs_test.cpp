// Load-and-execute through interrupt 21h with scripted children: the parameter block and tail,
// the child's memory over what its parent gave back, the return code, nesting and refusals.
#include "platform/exec/child_programs.h"

#include <gtest/gtest.h>

#include "platform/dos/dos_kernel.h"
#include "platform/exec/scripted_children.h"
#include "platform/machine/machine.h"
#include "tests/support/headless_machine.h"

namespace platform {
namespace {

// Runs DOS programs that are really C++ functions, registered by name with a scripted backend,
// through the load-and-execute call. The fixture hands the backend to the machine, which owns it
// from then on, and keeps a plain pointer for adding scripts. Exec() plays the parent, the script
// runs before it returns, and ReturnCode() then fetches the result through function 4Dh.
class ChildProgramsTest : public ::testing::Test {
 protected:
  ChildProgramsTest() {
    auto backend = std::make_unique<ScriptedChildren>(machine);
    // Taken before the move, which leaves backend empty.
    scripts = backend.get();
    machine.children().UseBackend(std::move(backend));
  }

  // The parent's load-and-execute call, with its strings in free low memory of the parent.
  Registers Exec(const std::string& program, const std::string& tail) {
    ChildRequest self;
    self.program = "PARENT";
    self.psp_segment = machine.dos().process().current_psp();
    // The parent is a ScriptedChild that was not started by the backend. It borrows the current
    // prefix, so its Exec can make the call on the running program's behalf.
    ScriptedChild parent(machine, self);
    return parent.Exec(program, tail);
  }
  uint8_t ReturnCode() {
    Registers r;
    r.set_ah(0x4D);
    machine.Interrupt(0x21, r);
    return r.al();
  }

  testing_support::TempDir dir;
  Machine machine{testing_support::TestProfile(dir.path())};
  ScriptedChildren* scripts = nullptr;
};

TEST_F(ChildProgramsTest, ChildGetsTailByteForByteAndItsReturnCodeComesBackOnce) {
  std::string seen;
  scripts->Add("C:\\TOOLS\\CHILD.EXE", [&](ScriptedChild& c) {
    seen = c.tail();
    return uint8_t{42};
  });
  // The leading space, the double space and the tab would show trimming or splitting of the tail.
  Registers r = Exec("C:\\TOOLS\\CHILD.EXE", " /NP:C:\\X.PRJ  two\tthree");
  EXPECT_FALSE(r.carry());
  EXPECT_EQ(seen, " /NP:C:\\X.PRJ  two\tthree");
  EXPECT_EQ(ReturnCode(), 42);
  // Reading the code clears it, so a second read gives 0.
  EXPECT_EQ(ReturnCode(), 0);
}

TEST_F(ChildProgramsTest, MissingProgramIsDosErrorTwoAndNothingRuns) {
  Registers r = Exec("C:\\NOWHERE.EXE", "");
  EXPECT_TRUE(r.carry());
  EXPECT_EQ(r.ax, 2);
  // The refusal must come before the backend starts a script.
  EXPECT_TRUE(scripts->started().empty());
}

TEST_F(ChildProgramsTest, OnlyLoadAndExecuteIsOffered) {
  Registers r;
  // AH is 4Bh and AL the subfunction, here 3.
  r.ax = 0x4B03;  // load overlay
  machine.Interrupt(0x21, r);
  EXPECT_TRUE(r.carry());
  EXPECT_EQ(r.ax, 1);
}

TEST_F(ChildProgramsTest, ChildMemoryLiesInTheLargestFreeBlockAndIsFreedAfter) {
  // A copy of the last block's description, so it keeps the old values while the arena changes.
  auto free_before = machine.dos().arena().Blocks().back();
  uint16_t child_psp = 0;
  uint8_t tail_length = 0;
  // Registered by bare name but started with a full path, so the script is also found by its file
  // name.
  scripts->Add("CHILD.EXE", [&](ScriptedChild& c) {
    child_psp = c.request().psp_segment;
    // Offset 80h of the prefix holds the tail's length, 3 for "abc".
    tail_length = c.machine().memory().Read8((uint32_t{child_psp} << 4) + 0x80);
    return uint8_t{0};
  });
  ASSERT_FALSE(Exec("C:\\CHILD.EXE", "abc").carry());
  EXPECT_EQ(child_psp, free_before.segment);
  EXPECT_EQ(tail_length, 3);
  // What the child left stays in the memory it was given, and the block is free again.
  uint32_t inside = (uint32_t{child_psp} << 4) + 0x1000;
  EXPECT_EQ(machine.memory().Read8(inside), 0xC9);
  auto free_after = machine.dos().arena().Blocks().back();
  EXPECT_EQ(free_after.owner, 0);
  // An equal size shows that the child's blocks were joined back into one.
  EXPECT_EQ(free_after.paragraphs, free_before.paragraphs);
}

TEST_F(ChildProgramsTest, GrandchildRunsInsideTheChildWhichKeepsPartOfItsBlock) {
  std::vector<int> depths;
  scripts->Add("GRAND.EXE", [&](ScriptedChild& c) {
    depths.push_back(c.request().depth);
    return uint8_t{7};
  });
  uint8_t grand_code = 0;
  scripts->Add("SHELL.COM", [&](ScriptedChild& c) {
    depths.push_back(c.request().depth);
    Registers r = c.Exec("GRAND.EXE", "");
    EXPECT_FALSE(r.carry());
    // The grandchild's code is collected here, before the shell's own exit supplies the 3 that the
    // outer parent reads.
    grand_code = c.ReturnCodeOfChild();
    // The grandchild has ended by now, so only the shell counts as running.
    EXPECT_EQ(c.machine().children().running(), 1);
    return uint8_t{3};
  });
  ASSERT_FALSE(Exec("C:\\SHELL.COM", "").carry());
  // Depth counts from 0 for a child of the main program, and its own child gets 1.
  EXPECT_EQ(depths, (std::vector<int>{0, 1}));
  EXPECT_EQ(grand_code, 7);
  EXPECT_EQ(ReturnCode(), 3);
  EXPECT_EQ(machine.children().running(), 0);
}

TEST_F(ChildProgramsTest, ScriptThatTerminatesThroughDosEndsOnlyItself) {
  scripts->Add("QUIT.EXE", [](ScriptedChild& c) {
    Registers r;
    // Function 4Ch with return code 5 in AL.
    r.ax = 0x4C05;
    c.Dos(r);
    return uint8_t{0};
  });
  ASSERT_FALSE(Exec("C:\\QUIT.EXE", "").carry());
  // The 5 shows that the script ended at the DOS call and did not reach its return of 0. Getting
  // this far shows that the unwinding stopped at the child and left the parent running.
  EXPECT_EQ(ReturnCode(), 5);
}

}  // namespace
}  // namespace platform
