// The image in expanded memory: the region back after the child, the pages given back, a busy
// manager asked again, a refusal while copying out, and the fatal path when it cannot come back.
#include <gtest/gtest.h>

#include "platform/ems/expanded_memory_manager.h"
#include "platform/machine/program_exit.h"
#include "tests/swapshell/swap_fixture.h"

namespace swapshell {
namespace {

using platform::EmsStatus;
using platform::ScriptedChild;

// Runs SwapExec with scripted children and follows the free page count, the saved memory and the
// error results around the call. What holds only during the child is captured inside its script
// and compared after the return. Errors are injected into function 44h, which maps a page, and the
// moment of injection decides whether copying out or copying back meets them.
class EmsSwapTest : public SwapFixture {
 protected:
  EmsSwapTest() { Enter(); }
};

TEST_F(EmsSwapTest, ImageGoesToExpandedMemoryAndComesBack) {
  FillProgram();
  // Paragraphs are 16 bytes, so the shift by 4 turns the first paragraph past the resident part
  // into a linear address.
  uint32_t from = (uint32_t{psp()} + kResidentParagraphs) << 4;
  std::vector<uint8_t> before = Bytes(from, from + 0x10000);
  uint16_t free_before = machine.ems().free_pages();
  uint16_t free_during = 0;
  // Shows that the region was really reused during the child; without it the final comparison
  // would also pass on memory nobody had touched.
  bool overwritten = false;
  scripts->Add("CHILD.EXE", [&](ScriptedChild& c) {
    free_during = c.machine().ems().free_pages();
    overwritten = c.machine().memory().Read8(from + 0x300) == 0xC9;
    return uint8_t{0};
  });
  EXPECT_EQ(kernel->SwapCanUseEms(), 0);
  // SwapExec must still return 0, so a busy answer has to lead to another attempt and not to a
  // failure.
  machine.ems().InjectError(EmsStatus::Busy, 0x44);
  int16_t code = 0;
  ASSERT_EQ(kernel->SwapExec("C:\\CHILD.EXE", "", code), 0);
  EXPECT_TRUE(overwritten);
  EXPECT_EQ(free_during, free_before - kernel->blocks());
  EXPECT_EQ(machine.ems().free_pages(), free_before);
  EXPECT_EQ(Bytes(from, from + 0x10000), before);
}

TEST_F(EmsSwapTest, RefusalWhileCopyingOutGivesMinusTwoAndReleasesThePages) {
  uint16_t free_before = machine.ems().free_pages();
  scripts->Add("CHILD.EXE", [](ScriptedChild&) { return uint8_t{0}; });
  machine.ems().InjectError(EmsStatus::HardwareFailure, 0x44);
  int16_t code = 0;
  EXPECT_EQ(kernel->SwapExec("C:\\CHILD.EXE", "", code), -1);
  EXPECT_EQ(lib->LibError, -2);
  // The refusal comes before the child is started, so the image in memory is still whole and the
  // call can simply return.
  EXPECT_TRUE(scripts->started().empty());
  EXPECT_EQ(machine.ems().free_pages(), free_before);
}

TEST_F(EmsSwapTest, DisabledExpandedMemoryKeepsTheImageInMemory) {
  uint16_t free_before = machine.ems().free_pages();
  uint16_t free_during = 0;
  scripts->Add("CHILD.EXE", [&](ScriptedChild& c) {
    free_during = c.machine().ems().free_pages();
    return uint8_t{0};
  });
  kernel->DisableEmsSwap();
  int16_t code = 0;
  ASSERT_EQ(kernel->SwapExec("C:\\CHILD.EXE", "", code), 0);
  EXPECT_EQ(free_during, free_before);
}

TEST_F(EmsSwapTest, ImageThatCannotComeBackEndsTheProgramWithTheMessage) {
  scripts->Add("CHILD.EXE", [](ScriptedChild& c) {
    // Injected from inside the child, when copying out has already succeeded, so the error hits
    // the way back. The caller's image is then lost, and the program ends through ProgramExit
    // instead of returning.
    c.machine().ems().InjectError(EmsStatus::SoftwareFailure, 0x44);
    return uint8_t{0};
  });
  platform::FarPtr timer_before = machine.GetVector(0x08);
  int16_t code = 0;
  int exit_code = -1;
  try {
    kernel->SwapExec("C:\\CHILD.EXE", "", code);
  } catch (const platform::ProgramExit& exit) {
    exit_code = exit.code;
  }
  EXPECT_EQ(exit_code, 2);
  // The timer vector must be back at its old handler even on this fatal path.
  EXPECT_EQ(machine.GetVector(0x08), timer_before);
  bool shown = false;
  for (int row = 0; row < 25; ++row) shown = shown || Row(row).find("EMS memory problem") != std::string::npos;
  EXPECT_TRUE(shown);
}

}  // namespace
}  // namespace swapshell
