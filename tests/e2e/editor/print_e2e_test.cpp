// The real TARSYS.EXE and TARNIVO.EXE on a pty with MACHINE.INI sending LPT1 to a file: File >
// Print of the current module puts its text and every subroutine, piece after piece, into the
// file, byte for byte.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/e2e_steps.h"
#include "tests/support/host_files.h"
#include "tests/support/pty_session.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

TEST(PrintE2e, ModuleToLpt1GoesToTheFileOfMachineIni) {
  testing_support::TempDir dir;
  const std::string prog = dir.path() + "/PROG";
  testing_support::CopyEditorPrograms(TARN_PROGRAM_DIR, prog);
  testing_support::WriteHostFile(prog + "/MACHINE.INI", "lpt1 = yes\nlpt1_file = PRINTED.PRN\n");
  testing_support::WriteHostFile(dir.path() + "/MAIN.TPS", "; MAIN\r\n\r\nSUB One\r\n  PRINTLN 1\r\nEND SUB\r\n\r\nSUB Two\r\nEND SUB");

  testing_support::PtySession session({prog + "/TARSYS.EXE", dir.path() + "/MAIN.TPS"}, {}, prog);
  ASSERT_TRUE(session.WaitForText("One", std::chrono::seconds(30))) << session.transcript();
  session.Send("\x1b" "f");
  ASSERT_TRUE(session.WaitForText("Print..."));
  session.Send("p");
  ASSERT_TRUE(session.WaitForText("Printer Function"));
  session.Send("\x1b" "o");  // Alt+O: the Module source
  session.Send("\x1b" "p");  // Alt+P: Print
  const std::string expected = "; MAIN\r\nSUB One\r\n  PRINTLN 1\r\nEND SUB\r\nSUB Two\r\nEND SUB\r\n";
  ASSERT_TRUE(session.WaitFor([&](const auto&) { return testing_support::ReadHostFile(prog + "/PRINTED.PRN") == expected; }))
      << testing_support::ReadHostFile(prog + "/PRINTED.PRN");
  session.Send("\x1b" "d");  // Done
  session.Send("\x1b" "f");
  ASSERT_TRUE(session.WaitForText("Exit"));
  session.Send("x");
  ASSERT_TRUE(session.WaitForExit(std::chrono::seconds(30)).has_value());
  EXPECT_EQ(testing_support::ReadHostFile(prog + "/PRINTED.PRN"), expected);
  EXPECT_FALSE(fs::exists(prog + "/TMP.PRN"));
}

}  // namespace
