// What COMMAND.COM runs for a tail: the login shell with a start-up file that makes EXIT in any
// case end it, or one program with the words as arguments, a batch file as a shell script.
#include "platform/exec/command_interpreter.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/exec/host_paths.h"
#include "platform/filesystem/drive_map.h"
#include "tests/support/temp_dir.h"

namespace platform {
namespace {

// Drive C is a temporary directory and WORK is the current one, so bare names in a tail are found
// there. The tests inspect the InterpreterPlan and start nothing, which is why empty files will do
// as programs.
class CommandInterpreterTest : public ::testing::Test {
 protected:
  CommandInterpreterTest() : drives({{'C', dir.path()}}, host) {
    // The batch text has DOS line ends and a closing 1Ah, the DOS end-of-file mark. The batch
    // tests expect both to be gone from the script.
    dir.Write("WORK/TARNRUN.BAT", "echo run %1\r\nppe \"$1\"\r\n\x1a");
    dir.Write("WORK/PPLC.EXE", "");
    dir.Write("WORK/TOOL.COM", "");
    EXPECT_TRUE(EnterHostDirectory(drives, dir.path() + "/WORK"));
  }
  // The 7 is the descriptor the start-up text is read from, seen later as /dev/fd/7. The nullopt
  // means the user has no ENV value of their own.
  InterpreterPlan Plan(const std::string& tail, const std::string& shell = "/bin/bash") {
    return PlanInterpreter(tail, drives, shell, 7, std::nullopt);
  }

  // The constructor builds drives from dir and host, so both must be declared before it.
  testing_support::TempDir dir;
  HostFiles host;
  DriveMap drives;
};

TEST_F(CommandInterpreterTest, WithoutArgumentsTheShellGetsAStartUpFileForEveryExitSpelling) {
  // A tail of nothing but blanks counts as no tail.
  InterpreterPlan bash = Plan("  ");
  EXPECT_EQ(bash.path, "/bin/bash");
  // The shell gets its bare name as argument 0, and reads the text through the descriptor, so no
  // file name has to be cleaned up later.
  EXPECT_EQ(bash.arguments, (std::vector<std::string>{"bash", "--rcfile", "/dev/fd/7", "-i"}));
  // The text closes its own descriptor with a builtin first: no program runs for it.
  EXPECT_EQ(bash.startup_file_text.find("exec 7<&-\n"), bash.startup_file_text.find('\n') + 1);
  EXPECT_EQ(bash.startup_file_text.find("rm "), std::string::npos);
  EXPECT_NE(bash.startup_file_text.find("/.bashrc"), std::string::npos);
  // Four letters give 16 spellings, and 15 of them need a function; these four are samples.
  for (const char* name : {"EXIT", "Exit", "eXiT", "exiT"})
    EXPECT_NE(bash.startup_file_text.find(std::string(name) + "() { exit \"$@\"; }"), std::string::npos) << name;
  // The lower-case spelling must stay the builtin: a function named exit whose body calls exit
  // would call itself without end.
  EXPECT_EQ(bash.startup_file_text.find("\nexit()"), std::string::npos);
  // The user's own start-up file is read before the exit functions are defined.
  EXPECT_LT(bash.startup_file_text.find(".bashrc"), bash.startup_file_text.find("EXIT()"));

  // A plain sh has no --rcfile option but reads the file that ENV names when it is interactive.
  // ENV is therefore pointed at the descriptor, and the text has to read the user's own file and
  // put the user's ENV value back.
  InterpreterPlan sh = PlanInterpreter("", drives, "/bin/sh", 7, std::string("/home/u/.shrc"));
  EXPECT_EQ(sh.arguments, (std::vector<std::string>{"sh", "-i"}));
  EXPECT_EQ(sh.environment_changes, (std::vector<std::string>{"ENV=/dev/fd/7"}));
  EXPECT_NE(sh.startup_file_text.find(". '/home/u/.shrc'"), std::string::npos);
  EXPECT_NE(sh.startup_file_text.find("ENV='/home/u/.shrc'"), std::string::npos);

  // For zsh neither way is used: it starts as a plain interactive shell with an empty start-up
  // text.
  InterpreterPlan zsh = Plan("", "/usr/bin/zsh");
  EXPECT_EQ(zsh.arguments, (std::vector<std::string>{"zsh", "-i"}));
  EXPECT_TRUE(zsh.startup_file_text.empty());
}

// A program found on a drive is run by its full host path, which is also argument 0. A name that
// is not found there keeps its bare spelling and is marked for the host's search path.
TEST_F(CommandInterpreterTest, SlashCRunsOneProgramWithItsWordsAsArguments) {
  struct Case {
    const char* name;
    std::string tail;
    std::string path;
    std::vector<std::string> arguments;
    bool search_path;
  };
  const std::string work = dir.path() + "/WORK";
  // The expected words show what may change and what may not: C:\WORK\A.PPS becomes a host path,
  // while $HOME and *.PPS;x pass through unexpanded because no shell sees them.
  const Case cases[] = {
      {"a program by its name", "/c PPLC.EXE X.PPS /S", work + "/PPLC.EXE", {work + "/PPLC.EXE", "X.PPS", "/S"}, false},
      {"an extension is looked for", "/C tool a", work + "/TOOL.COM", {work + "/TOOL.COM", "a"}, false},
      {"DOS paths become host paths", "/c PPLC.EXE C:\\WORK\\A.PPS", work + "/PPLC.EXE",
       {work + "/PPLC.EXE", work + "/A.PPS"}, false},
      {"no shell interpretation", "/c PPLC.EXE $HOME *.PPS;x", work + "/PPLC.EXE",
       {work + "/PPLC.EXE", "$HOME", "*.PPS;x"}, false},
      {"a host program by the search path", "/c ls -l", "ls", {"ls", "-l"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    InterpreterPlan p = Plan(c.tail);
    EXPECT_EQ(p.path, c.path);
    EXPECT_EQ(p.arguments, c.arguments);
    EXPECT_EQ(p.search_path, c.search_path);
    EXPECT_TRUE(p.error.empty());
  }
}

TEST_F(CommandInterpreterTest, BatchFileRunsAsAShellScriptWithoutItsCrs) {
  // After -c, sh takes the script text, then the value of $0, then $1. That makes five arguments:
  // sh, -c, the text, the batch file's path and GAME.PPE.
  InterpreterPlan p = Plan("/c TARNRUN.BAT GAME.PPE");
  EXPECT_EQ(p.path, "/bin/sh");
  ASSERT_EQ(p.arguments.size(), 5u);
  EXPECT_EQ(p.arguments[1], "-c");
  // The DOS parameter %1 stays as plain text; "$1" is what sh replaces, here with GAME.PPE.
  EXPECT_EQ(p.arguments[2], "echo run %1\nppe \"$1\"\n");
  EXPECT_EQ(p.arguments[3], dir.path() + "/WORK/TARNRUN.BAT");
  EXPECT_EQ(p.arguments[4], "GAME.PPE");
}

// DOS looks along PATH after the current directory; a batch file found there is a script too.
TEST_F(CommandInterpreterTest, ABatchFileOnTheSearchPathRunsAsAShellScript) {
  dir.Write("BIN/lower.bat", "echo from the path\r\n");
  dir.Write("TOOLS/RUNME.BAT", "echo runme\r\n");
  dir.Write("TOOLS/OTHER.EXE", "");
  // The first directory does not exist, so the lookup has to pass over it and go on to the next.
  const std::vector<std::string> path = {dir.path() + "/NONE", dir.path() + "/BIN", dir.path() + "/TOOLS"};
  struct Case {
    const char* name;
    std::string tail;
    std::string script;  // the host path of the batch file; empty: not a batch run
    std::string text;
  };
  const Case cases[] = {
      {"the current directory comes first", "/c TARNRUN.BAT X.PPE", dir.path() + "/WORK/TARNRUN.BAT",
       "echo run %1\nppe \"$1\"\n"},
      {"found along the path in any case", "/c LOWER.BAT a", dir.path() + "/BIN/lower.bat", "echo from the path\n"},
      {"in a later directory of the path", "/c RUNME.BAT a", dir.path() + "/TOOLS/RUNME.BAT", "echo runme\n"},
      {"a name without an extension finds the batch file", "/c runme a", dir.path() + "/TOOLS/RUNME.BAT", "echo runme\n"},
      {"other programs on the path are the host's search", "/c OTHER.EXE a", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // No interactive shell is planned here, so there is no start-up descriptor to name and -1 is
    // passed.
    InterpreterPlan p = PlanInterpreter(c.tail, drives, "/bin/bash", -1, std::nullopt, path);
    EXPECT_TRUE(p.error.empty());
    // An EXE on the path is not turned into a host path by the plan: the name stays as typed and
    // search_path leaves the finding to the host.
    if (c.script.empty()) {
      EXPECT_TRUE(p.search_path);
      EXPECT_EQ(p.path, "OTHER.EXE");
      continue;
    }
    EXPECT_EQ(p.path, "/bin/sh");
    ASSERT_EQ(p.arguments.size(), 5u);
    EXPECT_EQ(p.arguments[2], c.text);
    EXPECT_EQ(p.arguments[3], c.script);
  }
  // A path in the name is never looked for along PATH.
  EXPECT_EQ(PlanInterpreter("/c SUB\\RUNME.BAT", drives, "/bin/bash", -1, std::nullopt, path).error,
            "Bad command or file name");
}

TEST_F(CommandInterpreterTest, OurOwnProgramsGetTheRestOfTheTailByteForByte) {
  // The doubled blanks are the point: splitting into arguments would lose them, so the original
  // text also travels in an environment entry.
  InterpreterPlan p = Plan("/c PPLC.EXE  /NP:X.PRJ  two");
  ASSERT_EQ(p.environment_changes.size(), 1u);
  // The entry is the program's host path, a newline, then the tail from the first byte after the
  // name, with its two leading blanks.
  EXPECT_EQ(p.environment_changes[0],
            "TARN_COMMAND_TAIL=" + dir.path() + "/WORK/PPLC.EXE\n  /NP:X.PRJ  two");
}

TEST_F(CommandInterpreterTest, TheNameIsFoundWhereverItStandsAndItsTailIsWhatFollowsIt) {
  // With "/c c  x", a search for the first "c" in the tail would hit the switch and hand over " c
  // x" in place of "  x".
  dir.Write("WORK/C.COM", "");
  dir.Write("WORK/SUB.D/PROG.COM", "");
  struct Case {
    const char* name;
    std::string tail;
    std::string program;  // under WORK
    std::string handed;   // the tail the program takes
  };
  // In SUB.D\PROG the dot belongs to the directory, so PROG still counts as a name without an
  // extension and is completed to PROG.COM.
  const Case cases[] = {
      {"a name that is also the switch's letter", "/c c  x", "C.COM", "  x"},
      {"the same in upper case", "/C C y", "C.COM", " y"},
      {"a directory with a dot and a name without one", "/c SUB.D\\PROG a", "SUB.D/PROG.COM", " a"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    InterpreterPlan p = Plan(c.tail);
    const std::string program = dir.path() + "/WORK/" + c.program;
    EXPECT_EQ(p.path, program);
    EXPECT_TRUE(p.error.empty());
    ASSERT_EQ(p.environment_changes.size(), 1u);
    EXPECT_EQ(p.environment_changes[0], "TARN_COMMAND_TAIL=" + program + "\n" + c.handed);
  }
}

TEST_F(CommandInterpreterTest, OtherTailsAreRefused) {
  // A command word without the /c switch is refused with the same message as a program that does
  // not exist.
  EXPECT_EQ(Plan("DIR").error, "Bad command or file name");
  EXPECT_EQ(Plan("/c C:\\NO\\SUCH.EXE").error, "Bad command or file name");
  // A switch with no name after it leaves the path empty, so there is nothing to run.
  EXPECT_TRUE(Plan("/c").path.empty());
}

}  // namespace
}  // namespace platform
