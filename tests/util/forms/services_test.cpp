// The screen-wide look, the clipboard and the printer object.
#include <gtest/gtest.h>

#include "tests/util/forms/forms_fixture.h"
#include "platform/printer/printer_ports.h"
#include "util/forms/label.h"

namespace forms_testing {
namespace {

using namespace forms;

// Exercises three services of the runtime that belong to no single form: the table of colours and
// switches, the clipboard and the printer. SetLook writes one table entry by its index, and the
// test reads the effect back from screen cells. The printer test looks at the characters the port
// took.
class Services : public FormsFixture {};

TEST_F(Services, TheLookPaintsTheDesktopAndAChangeRepaints) {
  const int editor[18] = {15, 0, 1, 0, 0, 0, 0, 255, 8, 7, 0, 1, 11, 1, 11, -1, 1, 11};
  for (int i = 0; i < 18; ++i) ui.SetLook(i, editor[i]);
  ui.Describe("Small", [](Form& f) {
    f.Move(10, 5, 20, 8);
    f.AddMenu("zenuFile", "&File");
  });
  ui.Show("Small");
  driver.Run();
  // The form covers columns 10 to 29 from row 5 down, so (0, 0) shows the desktop.
  EXPECT_EQ(driver.At(0, 0), (Cell{255, Attr(0, 0)})) << "the desktop: fill character 255";
  ui.SetLook(static_cast<int>(LookIndex::DesktopFill), 178);
  ui.SetLook(static_cast<int>(LookIndex::DesktopBack), 1);
  // No Run comes between, so SetLook itself has to repaint.
  EXPECT_EQ(driver.At(0, 0), (Cell{178, Attr(0, 1)})) << "a change repaints at once";
  // The menu bar in colours 0 and 1, its access key in colour 2 while switch 15 is on.
  EXPECT_EQ(driver.At(6, 13), (Cell{'F', Attr(1, 0)}));
  EXPECT_EQ(driver.At(6, 14), (Cell{'i', Attr(15, 0)}));
  ui.SetLook(static_cast<int>(LookIndex::AccessKeys), 0);
  EXPECT_EQ(driver.At(6, 13), (Cell{'F', Attr(15, 0)}));
  // The table's indexes run from 0 to 17.
  ui.SetLook(18, 5);  // outside the table: ignored
  EXPECT_EQ(ui.look().Get(18), 0);
}

TEST_F(Services, TheClipboardIsOneTextForTheRun) {
  EXPECT_EQ(ui.clipboard().GetText(), "");
  ui.clipboard().SetText("first");
  ui.clipboard().SetText("second");
  EXPECT_EQ(ui.clipboard().GetText(), "second");
  ui.clipboard().Clear();
  EXPECT_EQ(ui.clipboard().GetText(), "");
}

TEST(PrinterObject, ThePageIsEjectedOnceOnLpt1) {
  // This test builds its own machine, because the fixture makes its one straight from the test
  // profile, with no step in which to turn a printer on.
  testing_support::TempDir dir;
  platform::MachineProfile profile = testing_support::TestProfile(dir.path());
  profile.printers[0].present = true;  // no host sink: the port keeps what it took
  platform::Machine machine(profile);
  util::Library lib(machine, platform::FarPtr{0x2000, 0});
  forms::Runtime ui(lib);
  ui.printer().NewPage();
  ui.printer().EndDoc();
  EXPECT_EQ(machine.printers().printed(0), "\f") << "new page then end of document: one form feed";
  ui.printer().EndDoc();
  EXPECT_EQ(machine.printers().printed(0), "\f\f") << "end of document alone ejects its page";
}

}  // namespace
}  // namespace forms_testing
