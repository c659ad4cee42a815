// The real TARSYS.EXE and TARNIVO.EXE on a pty: Change without Verify across all modules of a
// project of three, then Save Project: every module file equals what sed makes of the original
// with the same fixed-string replacement.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>

#include "tests/support/e2e_steps.h"
#include "tests/support/host_files.h"
#include "tests/support/pty_session.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// Modules already in the form a save writes: a separator line before each subroutine.
const std::string kSeparator(76, ' ');
const char* const kModules[] = {"MAIN", "SECOND", "THIRD"};

std::string ModuleText(const std::string& name) {
  return "; " + name + " SAYS HELLO\r\nCALL Greet" + name + "\r\n" + kSeparator + "\r\nSUB Greet" + name +
         "\r\n  PRINTLN \"HELLO, HELLO\"\r\nEND SUB\r\n" + kSeparator + "\r\nSUB Quiet" + name +
         "\r\n  PRINTLN \"NOTHING\"\r\nEND SUB\r\n";
}

class FindChangeE2e : public ::testing::Test {
 protected:
  void SetUp() override {
    prog = dir.path() + "/PROG";
    testing_support::CopyEditorPrograms(TARN_PROGRAM_DIR, prog);
    src = dir.path() + "/SRC";
    fs::create_directories(src);
    std::string project;
    const std::string dos_src = testing_support::HostToDosPath(fs::canonical(src).string());
    for (const char* name : kModules) {
      testing_support::WriteHostFile(src + "/" + name + ".TPS", ModuleText(name));
      project += dos_src + "\\" + name + ".TPS\r\n";
    }
    testing_support::WriteHostFile(src + "/THREE.PRJ", project);
    fs::create_directories(dir.path() + "/SED");
    for (const char* name : kModules) {
      const std::string copy = dir.path() + "/SED/" + std::string(name) + ".TPS";
      fs::copy_file(src + "/" + name + ".TPS", copy);
      ASSERT_EQ(std::system(("sed -i -e 's/HELLO/GOODBYE/g' '" + copy + "'").c_str()), 0);
    }
  }

  void ClickOn(const std::string& text, int min_col = 0) {
    ASSERT_TRUE(testing_support::ClickOnText(*session, text, min_col)) << text << "\n" << Screen();
  }

  std::string Screen() const { return testing_support::ScreenText(session->screen()); }

  testing_support::TempDir dir;
  std::string prog, src;
  std::unique_ptr<testing_support::PtySession> session;
};

TEST_F(FindChangeE2e, ChangeAcrossAllModulesThenSaveProjectMatchesSed) {
  session = std::make_unique<testing_support::PtySession>(
      std::vector<std::string>{prog + "/TARSYS.EXE", src + "/THREE.PRJ"}, std::vector<std::string>{}, prog);
  ASSERT_TRUE(session->WaitForText("THIRD.TPS", std::chrono::seconds(30))) << session->transcript();

  session->Send("\x1b" "s");
  ASSERT_TRUE(session->WaitForText("Change...")) << Screen();
  session->Send("c");
  ASSERT_TRUE(session->WaitForText("Change Text Function")) << Screen();
  session->Send("HELLO\r");
  session->Send("GOODBYE");
  ASSERT_TRUE(session->WaitForText("GOODBYE")) << Screen();
  ClickOn("Global");
  ASSERT_TRUE(session->WaitForText("(\xE2\x80\xA2) Global")) << Screen();
  ClickOn("Change", 8 + 46);  // the action button, right of the scope groups
  ASSERT_TRUE(session->WaitForText("ROW: ")) << Screen();
  // The search ends with the first module's text shown again.
  ASSERT_TRUE(session->WaitForText("; MAIN SAYS GOODBYE", std::chrono::seconds(30))) << Screen();

  session->Send("\x1bOQ");  // F2: Save Project
  ASSERT_TRUE(session->WaitFor([&](const auto&) {
    for (const char* name : kModules) {
      if (testing_support::ReadHostFile(src + "/" + name + ".TPS") != testing_support::ReadHostFile(dir.path() + "/SED/" + name + ".TPS")) return false;
    }
    return true;
  })) << testing_support::ReadHostFile(src + "/MAIN.TPS") << testing_support::ReadHostFile(src + "/SECOND.TPS") << testing_support::ReadHostFile(src + "/THIRD.TPS") << "\n" << Screen();

  session->Send("\x1b" "f");
  ASSERT_TRUE(session->WaitForText("Exit"));
  session->Send("x");
  const auto status = session->WaitForExit(std::chrono::seconds(30));
  ASSERT_TRUE(status.has_value()) << Screen();
}

}  // namespace
