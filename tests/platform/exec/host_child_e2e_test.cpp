// Load-and-execute of a real host program on a pseudo-terminal: its arguments, hand-over entry,
// directory and terminal, its exit code, keys from the type-ahead buffer, and a program that it
// starts in the foreground seen as a load-and-execute of its own; the terminal's mouse and its
// resizes reaching the child.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>

#include "platform/dos/dos_kernel.h"
#include "platform/exec/child_programs.h"
#include "platform/exec/scripted_children.h"
#include "platform/filesystem/dos_file_system.h"
#include "platform/machine/bios_data_area.h"
#include "platform/mouse/mouse_driver.h"
#include "platform/machine/machine.h"
#include "tests/support/headless_machine.h"
#include "tests/support/host_files.h"

namespace platform {
namespace {

// PROBE_PATH is set by the build and must contain a slash; without one the whole string would come
// back as the directory.
std::string ProbeDirectory() {
  std::string p = PROBE_PATH;
  return p.substr(0, p.find_last_of('/'));
}

// The probe's own directory becomes drive D, so a DOS program can name it as D:\CHILD_PROBE, while
// drive C stays the test's temporary directory.
MachineProfile ProbeProfile(const std::string& dir) {
  MachineProfile p = testing_support::TestProfile(dir);
  p.drives['D'] = ProbeDirectory();
  return p;
}

// Each test runs the real probe program through the machine's load-and-execute. The probe writes
// what it saw to a report file, and the test reads that file after the call has returned.
class HostChildTest : public ::testing::Test {
 protected:
  // The probe learns the report's path from the environment it inherits, so the variable must be
  // set before the first Exec. It belongs to the whole test process, hence the removal in the
  // destructor.
  HostChildTest() {
    report = dir.path() + "/report.txt";
    ::setenv("PROBE_REPORT", report.c_str(), 1);
  }
  ~HostChildTest() override { ::unsetenv("PROBE_REPORT"); }

  // A ScriptedChild plays the DOS program that makes the call, under the current PSP. The returned
  // registers carry the DOS answer: carry set and an error in AX if the start failed.
  Registers Exec(const std::string& tail) {
    ChildRequest self;
    self.program = "PARENT";
    self.psp_segment = machine.dos().process().current_psp();
    ScriptedChild parent(machine, self);
    return parent.Exec("D:\\CHILD_PROBE", tail);
  }
  // Function 4Dh gives the exit code of the last child in AL.
  uint8_t ReturnCode() {
    Registers r;
    r.set_ah(0x4D);
    machine.Interrupt(0x21, r);
    return r.al();
  }
  std::string Report() { return testing_support::ReadHostFile(report); }

  testing_support::TempDir dir;
  Machine machine{ProbeProfile(dir.path())};
  std::string report;
};

TEST_F(HostChildTest, WordsBecomeArgumentsAndTheTailIsHandedOverByteForByte) {
  ASSERT_EQ(::mkdir((dir.path() + "/SUB").c_str(), 0755), 0);
  ASSERT_EQ(::mkdir((dir.path() + "/WORK").c_str(), 0755), 0);
  // The DOS current directory is changed, not that of the host process; the report must still show
  // it as the child's working directory.
  ASSERT_EQ(machine.files().ChangeDirectory("C:\\WORK"), DosError::None);
  // The two blanks before "two" vanish between the arguments but must survive in the tail, and the
  // DOS path is converted in the argument alone.
  ASSERT_FALSE(Exec(" report C:\\SUB\\F.TXT  two").carry());
  std::string r = Report();
  EXPECT_NE(r.find("ARG=report\nARG=" + dir.path() + "/SUB/F.TXT\nARG=two\n"), std::string::npos) << r;
  EXPECT_NE(r.find("TAIL=" + std::string(PROBE_PATH) + "\n report C:\\SUB\\F.TXT  two\n"), std::string::npos) << r;
  EXPECT_NE(r.find("CWD=" + dir.path() + "/WORK\n"), std::string::npos) << r;
  EXPECT_NE(r.find("TERM=xterm LINES=25 COLUMNS=80"), std::string::npos) << r;
}

TEST_F(HostChildTest, ExitCodeIsTheChildsAndAMissingProgramIsErrorTwo) {
  // A program that ends with 7 has still been started, so carry is clear and the code has to be
  // asked for separately.
  ASSERT_FALSE(Exec(" exit 7").carry());
  EXPECT_EQ(ReturnCode(), 7);
  ChildRequest self;
  self.psp_segment = machine.dos().process().current_psp();
  ScriptedChild parent(machine, self);
  Registers r = parent.Exec("D:\\NO_SUCH_PROBE", "");
  EXPECT_TRUE(r.carry());
  EXPECT_EQ(r.ax, 2);
}

TEST_F(HostChildTest, UserRowsAreTheTerminalsHeightWhileTheChildItselfRuns) {
  machine.children().SetUserRows(23);
  ASSERT_FALSE(Exec(" report").carry());
  EXPECT_NE(Report().find("LINES=23 COLUMNS=80"), std::string::npos) << Report();
}

TEST_F(HostChildTest, KeysInTheTypeAheadBufferReachTheChild) {
  MemoryImage& m = machine.memory();
  uint16_t head = m.Read16(bda::kKeyBufferHead);
  // The buffer's offsets count from 400h. If the BIOS fields are still zero, the usual start 1Eh
  // is used.
  uint16_t start = m.Read16(bda::kKeyBufferStart) ? m.Read16(bda::kKeyBufferStart) : 0x1E;
  if (head == 0) head = start;
  // The high byte is the scan code and the low byte the character: 2368h is scan code 23h with
  // "h".
  const uint16_t keys[] = {0x2368, 0x1769, 0x1C0D};  // h i Enter
  uint16_t at = head;
  for (uint16_t k : keys) {
    m.Write16(0x400u + at, k);
    at = static_cast<uint16_t>(at + 2);
  }
  m.Write16(bda::kKeyBufferHead, head);
  m.Write16(bda::kKeyBufferTail, at);
  ASSERT_FALSE(Exec(" readline report").carry());
  EXPECT_NE(Report().find("READ=hi\n"), std::string::npos) << Report();
  // Equal head and tail mean an empty buffer: the keys were taken out, not just copied.
  EXPECT_EQ(m.Read16(bda::kKeyBufferHead), m.Read16(bda::kKeyBufferTail));
}

TEST_F(HostChildTest, ForegroundProgramOfTheChildIsALoadAndExecuteOfItsOwn) {
  struct Seen {
    int calls = 0;
    int deepest = 0;
    std::string last;
  } seen;
  FarPtr dos = machine.GetVector(0x21);
  // The hook counts load-and-execute calls and passes every call on to the old handler, or DOS
  // itself would stop working.
  machine.Hook(0x21, "watch", [&](Registers& r) {
    if (r.ax == 0x4B00) {
      ++seen.calls;
      // The depth is read before the call is passed on: none runs at the test's own Exec, one at
      // the probe's spawn, so the deepest value is 1 for two calls.
      seen.deepest = std::max(seen.deepest, machine.children().running());
      seen.last = machine.memory().ReadString(FarPtr{r.ds, r.dx}.Linear());
    }
    machine.CallInterruptHandler(dos, r);
  });
  machine.children().SetUserRows(23);
  ASSERT_FALSE(Exec(" spawn 100 report").carry());
  // The hook refers to a local variable, so the old vector is put back.
  machine.SetVector(0x21, dos);
  EXPECT_EQ(seen.calls, 2);
  EXPECT_EQ(seen.deepest, 1);
  EXPECT_NE(seen.last.find("CHILD_PROBE"), std::string::npos) << seen.last;
  EXPECT_NE(Report().find("ARG=spawn"), std::string::npos);
  // The child's own program has the whole screen.
  EXPECT_NE(Report().find("ROWS=25 COLS=80"), std::string::npos) << Report();
}

// The text of the machine's screen, rows joined by newlines.
std::string ScreenText(Machine& machine) {
  std::string text;
  for (uint32_t row = 0; row < 25; ++row) {
    for (uint32_t col = 0; col < 80; ++col)
      text += static_cast<char>(machine.memory().Read8(0xB8000 + row * 160 + col * 2));
    // The newline keeps a search from matching text that runs over from one row into the next.
    text += '\n';
  }
  return text;
}

TEST_F(HostChildTest, AChildThatAskedForTheMouseGetsTheTerminalsClicksInItsEncoding) {
  struct Case {
    std::string label;
    std::string mode;
    std::string received;
  };
  // X10 adds 32 to each value: column 11 becomes 43, "+", and row 4 becomes 36, "$". A release is
  // button 3, so 35, "#". SGR writes plain numbers and tells press from release by M and m.
  const std::vector<Case> cases = {
      {"SGR", "sgr", "MOUSE=\\e[<0;11;4M\\e[<0;11;4m\\e[<2;11;4M\\e[<2;11;4m\n"},
      {"X10", "x10", "MOUSE=\\e[M +$\\e[M#+$\\e[M\"+$\\e[M#+$\n"},
      {"reporting off", "off", "MOUSE=\n"},
  };
  bool clicked = true;
  // The hook waits for the probe's ready text, since clicks sent before it has asked for the mouse
  // would not be reported. The flag limits it to one round per case.
  machine.AddPollHook([this, &clicked] {
    if (clicked || ScreenText(machine).find("MOUSE READY") == std::string::npos) return;
    // The values are button masks: left down, up, right down, up. MouseCell counts from 0, so {3,
    // 10} is row 4, column 11 in the child's encoding.
    clicked = true;
    // A left click, then a right click, on row 4, column 11 of the real terminal.
    for (uint8_t buttons : {1, 0, 2, 0}) machine.mouse().Report(MouseCell{3, 10}, buttons);
  });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ::unlink(report.c_str());
    // The ready text of the case before would set off the clicks too early, so the screen is
    // blanked first.
    for (uint32_t cell = 0; cell < 80 * 25; ++cell) machine.memory().Write16(0xB8000 + cell * 2, 0x0720);
    clicked = false;
    ASSERT_FALSE(Exec(" mouse " + c.mode + " 700").carry());
    EXPECT_TRUE(clicked);
    EXPECT_EQ(Report(), c.received);
  }
  clicked = true;
}

TEST_F(HostChildTest, AResizeOfTheRealTerminalReachesTheChild) {
  bool told = false;
  // The resize has to wait until the probe says it is listening, and is sent once, so the report
  // must count exactly one.
  machine.AddPollHook([this, &told] {
    if (told || ScreenText(machine).find("WINCH READY") == std::string::npos) return;
    told = true;
    machine.children().TerminalResized();
  });
  ASSERT_FALSE(Exec(" winch 3000").carry());
  EXPECT_TRUE(told);
  EXPECT_EQ(Report(), "WINCH=1\n");
}

}  // namespace
}  // namespace platform
