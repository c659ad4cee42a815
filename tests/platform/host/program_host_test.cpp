// The program host: MACHINE.INI, the DOS process it sets up, and the exit codes.
#include "platform/host/program_host.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <stdexcept>

#include "platform/dos/dos_kernel.h"
#include "platform/machine/machine.h"
#include "tests/support/temp_dir.h"

namespace platform {
namespace {

// Starts small program bodies through RunProgramAt and checks what they find in the machine, what
// comes back as exit code and what is written to err. A body is a lambda that takes the machine,
// so it copies what it sees into locals of the test, which are compared after the run. Settings
// come from a MACHINE.INI written beside the path in exe before the start. Tests that need a
// terminal hook call RunProgramAt directly, as Run passes default options.
class ProgramHostTest : public ::testing::Test {
 protected:
  int Run(const ProgramBody& body, std::vector<std::string> args = {}) {
    // The program name goes first, as in a C main. The pointers lead into program and args, which
    // both outlive the call.
    std::vector<char*> argv{program.data()};
    for (std::string& a : args) argv.push_back(a.data());
    return RunProgramAt(exe, static_cast<int>(argv.size()), argv.data(), body, {}, err);
  }
  // Walks the zero-ended strings of the environment block until an empty one marks the end. There
  // at stands on the closing zero; a word holding a count follows it, so the program path begins 1
  // + 2 = 3 bytes further on.
  std::string Environment(Machine& m) {
    std::string all;
    uint32_t at = uint32_t{m.dos().process().layout().environment_segment} << 4;
    while (m.memory().Read8(at) != 0) {
      std::string s = m.memory().ReadString(at);
      all += s + "\n";
      at += static_cast<uint32_t>(s.size()) + 1;
    }
    return all + "program=" + m.memory().ReadString(at + 3);
  }

  testing_support::TempDir dir;
  // Built from dir, so dir has to be declared before it.
  std::string exe = dir.path() + "/TARNIVO.EXE";
  std::string program = "TARNIVO.EXE";
  std::ostringstream err;
};

TEST_F(ProgramHostTest, MachineIniThatIsRefusedStopsTheStart) {
  struct Case {
    const char* name;
    const char* ini;
    const char* message;
  };
  for (const Case& c : {Case{"unknown key", "colour = blue\n", "unknown key \"colour\""},
                        Case{"bad value", "conventional_kb = 2000\n", "line 1"}}) {
    SCOPED_TRACE(c.name);
    dir.Write("MACHINE.INI", c.ini);
    // Drops the message of the row before, which could otherwise satisfy the checks below.
    err.str("");
    bool ran = false;
    EXPECT_EQ(Run([&](Machine&) { ran = true; }), kStartFailed);
    // A refused setting has to stop the start before the body is entered, not just be reported.
    EXPECT_FALSE(ran);
    EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str();
    EXPECT_NE(err.str().find("TARNIVO.EXE"), std::string::npos);
  }
}

TEST_F(ProgramHostTest, MachineIniChangesTheDefaultProfile) {
  dir.Write("MACHINE.INI", "dos_version = 3.30\nadapter = cga\n");
  int major = 0;
  // Starts out as a different adapter, so the check fails if the body does not run.
  Adapter adapter = Adapter::VgaColour;
  EXPECT_EQ(Run([&](Machine& m) {
              major = m.profile().dos_major;
              adapter = m.profile().adapter;
            }),
            0);
  EXPECT_EQ(major, 3);
  EXPECT_EQ(adapter, Adapter::Cga);
}

TEST_F(ProgramHostTest, EnvironmentHoldsComspecPathAndTheProgramPath) {
  ::unsetenv("COMSPEC");
  std::string env;
  Run([&](Machine& m) { env = Environment(m); });
  std::string dos_dir = dir.path();
  // Spells the host path as DOS would show it: /tmp/x becomes \TMP\X, which then stands behind C:
  // in the expected strings.
  for (char& ch : dos_dir) ch = ch == '/' ? '\\' : static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  EXPECT_NE(env.find("COMSPEC=C:" + dos_dir + "\\COMMAND.COM\n"), std::string::npos) << env;
  // The line break in front makes sure that a variable of just this name is found, not one that
  // ends in PATH.
  EXPECT_NE(env.find("\nPATH="), std::string::npos);
  EXPECT_NE(env.find("program=C:" + dos_dir + "\\TARNIVO.EXE"), std::string::npos) << env;

  ::setenv("COMSPEC", "D:\\SHELL.COM", 1);
  Run([&](Machine& m) { env = Environment(m); });
  ::unsetenv("COMSPEC");
  // A COMSPEC already set on the host is handed on as it is, in place of the derived one.
  EXPECT_NE(env.find("COMSPEC=D:\\SHELL.COM\n"), std::string::npos) << env;
}

TEST_F(ProgramHostTest, ArgumentsBecomeTheCommandTail) {
  std::string tail;
  Run(
      [&](Machine& m) {
        uint32_t psp = uint32_t{m.dos().process().layout().psp_segment} << 4;
        // The PSP holds the length of the tail at 80h and its text from 81h. The arguments are
        // joined by one blank, and the program's own name is left out.
        tail = m.memory().ReadString(psp + 0x81, m.memory().Read8(psp + 0x80));
      },
      {"/NP:", "WORD"});
  EXPECT_EQ(tail, "/NP: WORD");
}

TEST_F(ProgramHostTest, ExitCodesOfTheWaysAProgramEnds) {
  EXPECT_EQ(Run([](Machine& m) { TerminateProgram(m, 7); }), 7);
  bool exit_routine_ran = false;
  // A body that simply returns counts as exit code 0, and its registered exit routines still run.
  EXPECT_EQ(Run([&](Machine& m) {
              m.dos().run_time().RegisterExitRoutine([&] { exit_routine_ran = true; });
            }),
            0);
  EXPECT_TRUE(exit_routine_ran);
  err.str("");
  EXPECT_EQ(Run([](Machine& m) {
              // Points the vector at an address without a handler, so the interrupt below raises a
              // machine fault that names 1234:0000.
              m.SetVector(0x60, FarPtr{0x1234, 0});
              Registers r;
              m.Interrupt(0x60, r);
            }),
            kMachineFaulted);
  EXPECT_NE(err.str().find("machine fault"), std::string::npos);
  EXPECT_NE(err.str().find("1234:0000"), std::string::npos);
}

TEST_F(ProgramHostTest, TerminalSeamAttachesBeforeTheProgramAndDetachesOnEveryWayOut) {
  std::vector<std::string> events;
  ProgramHostOptions options;
  options.attach_terminal = [&](Machine&) {
    events.push_back("attach");
    // The hook returns the function that undoes it; the host keeps that and calls it when the run
    // is over.
    return std::function<void()>([&] { events.push_back("detach"); });
  };
  std::vector<char*> argv{program.data()};
  EXPECT_EQ(RunProgramAt(exe, 1, argv.data(), [&](Machine& m) {
              events.push_back("run");
              // Ends the program from inside the body; the detach must still follow.
              TerminateProgram(m, 2);
            }, options, err),
            2);
  EXPECT_EQ(events, (std::vector<std::string>{"attach", "run", "detach"}));

  options.attach_terminal = [](Machine&) -> std::function<void()> { throw std::runtime_error("no terminal"); };
  bool ran = false;
  // A hook that throws counts as a failed start: the body is not entered and the text of the
  // exception reaches err.
  EXPECT_EQ(RunProgramAt(exe, 1, argv.data(), [&](Machine&) { ran = true; }, options, err), kStartFailed);
  EXPECT_FALSE(ran);
  EXPECT_NE(err.str().find("no terminal"), std::string::npos);
}

TEST_F(ProgramHostTest, AFaultIsReportedAfterTheTerminalIsRestored) {
  // The message goes to the error output once the terminal is itself again, so it is not
  // written into the program's screen and then drawn over.
  struct Case {
    const char* name;
    ProgramBody body;
    const char* message;
  };
  const Case cases[] = {
      {"machine fault",
       [](Machine& m) {
         m.SetVector(0x60, FarPtr{0x1234, 0});
         Registers r;
         m.Interrupt(0x60, r);
       },
       "machine fault"},
      {"other failure", [](Machine&) { throw std::runtime_error("the disk went away"); }, "the disk went away"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    err.str("");
    // Stays as it is if detach is not called, so the comparison with an empty string proves both
    // that detach ran and that nothing had been written by then.
    std::string said_before_detach = "not detached";
    ProgramHostOptions options;
    options.attach_terminal = [&](Machine&) {
      return std::function<void()>([&] { said_before_detach = err.str(); });
    };
    std::vector<char*> argv{program.data()};
    EXPECT_EQ(RunProgramAt(exe, 1, argv.data(), c.body, options, err), kMachineFaulted);
    EXPECT_EQ(said_before_detach, "");
    EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str();
  }
}

}  // namespace
}  // namespace platform
