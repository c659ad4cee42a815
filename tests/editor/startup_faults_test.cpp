// Start-up failures: the library, and work directories that cannot be made.
#include <gtest/gtest.h>

#include "editor/main_form.h"
#include "platform/dos/dos_kernel.h"
#include "platform/dos/program_run_time.h"
#include "platform/machine/program_exit.h"
#include "tests/editor/editor_fixture.h"

namespace {

using testing_support::EditorFixture;

// Starts the editor under two kinds of fault and checks that it ends without touching the user's
// work. Work files are put in place first, the fault comes from a hook on the machine or from a
// file standing in the way, and the start then leaves by an exception that the test catches. The
// checks afterwards read the boxes shown and the files left behind.
TEST(StartupFaults, LibraryFailureEndsBeforeAnyQuestionOrDeletion) {
  EditorFixture ed;
  ed.Loaded({{"MAIN", "PROC\r\n"}});
  // Start could also return normally, and then no catch block runs; the flag turns that into a
  // failure.
  bool failed = false;
  try {
    ed.Start({}, [](platform::Machine& machine) {
      // A full list of exit routines: the library cannot register its clean-up.
      while (machine.dos().run_time().RegisterExitRoutine([] {})) {
      }
    });
  } catch (const editor::LibraryStartFailure& e) {
    failed = true;
    EXPECT_NE(std::string(e.what()).find("could not start"), std::string::npos);
  }
  EXPECT_TRUE(failed);
  EXPECT_TRUE(ed.driver().boxes().empty());
  for (const char* kept : {"TARNIVO.DAT", "SUBMAP.DAT", "MODLIST.DAT", "TEMP/MAIN.MOD"}) EXPECT_TRUE(ed.Has(kept)) << kept;
}

TEST(StartupFaults, AWorkDirectoryThatCannotBeMadeIsNamedAndNothingIsDeleted) {
  struct Case {
    const char* blocker;  // a file standing where the directory should be
    const char* message;
  };
  const Case cases[] = {
      {"TEMP", "The directory C:\\ED\\TEMP cannot be made; TARNIVO ends."},
      {"BLOCKS", "The directory C:\\ED\\BLOCKS cannot be made; TARNIVO ends."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.blocker);
    EditorFixture ed;
    ed.Put("SUBMAP.DAT", testing_support::ListFile({"MAIN.TPS"}));
    ed.Put(c.blocker, "a file");
    // A start that runs on leaves -1 here, which tells it apart from one that ends with code 1.
    int code = -1;
    try {
      ed.Start([&c](forms::FormsTestDriver& driver) { driver.ExpectMessage("TARNIVO", c.message, 0, forms::box::kAnswerOk); });
    } catch (const platform::ProgramExit& exit) {
      code = exit.code;
    }
    EXPECT_EQ(code, 1);
    ASSERT_EQ(ed.driver().boxes().size(), 1u);
    EXPECT_EQ(ed.driver().boxes()[0].text, c.message);
    EXPECT_EQ(ed.Get("SUBMAP.DAT"), testing_support::ListFile({"MAIN.TPS"}));
    EXPECT_EQ(ed.Get(c.blocker), "a file");
  }
}

}  // namespace
