// The print panel: each source and target, the ready-port search, file targets and refusals, and
// a print that fails half-way.
#include <gtest/gtest.h>

#include <string>

#include "editor/printing.h"
#include "platform/machine/machine.h"
#include "platform/printer/printer_ports.h"
#include "tests/editor/editor_fixture.h"
#include "util/forms/buttons.h"
#include "util/forms/list_box.h"
#include "util/forms/runtime.h"
#include "util/forms/text_box.h"

namespace {

using testing_support::EditorFixture;
using platform::PrinterState;
namespace box = forms::box;

// Only sets a hook that changes the machine's profile, so it has to be called before Start.
// Without it the editor finds no printer.
void WithPrinters(EditorFixture& ed) {
  ed.tweak_profile = [](platform::MachineProfile& p) {
    for (auto& printer : p.printers) printer.present = true;
  };
}

// Also starts the editor, so anything that must be set before start-up goes ahead of this call.
// The last piece has no line end on purpose.
void LoadModule(EditorFixture& ed) {
  ed.Loaded({{"MAIN", "; MAIN\r\n"}, {"~One", "SUB One\r\nEND SUB\r\n"}, {"~Two", "SUB Two\r\nEND SUB"}});
  ed.Start();
}

void Choose(EditorFixture& ed, const char* option) { ed.Get<forms::OptionButton>(option).SetValue(true); }

// The first two ports cannot print, so the job must go to the third, number 2 counted from 0. The
// form feed for the page has to follow it to that port and not to a fixed one.
TEST(Printing, ModuleToTheFirstReadyPortWithItsPageEjectedThere) {
  EditorFixture ed;
  WithPrinters(ed);
  LoadModule(ed);
  auto& ports = ed.machine().printers();
  ports.SetState(0, PrinterState::OffLine);
  ports.SetState(1, PrinterState::OutOfPaper);
  editor::zfcPrint_Click(ed.state());
  ASSERT_TRUE(ed.Get<forms::Control>("Frame6").Visible());
  Choose(ed, "Option24");
  // Asks for the page to be ejected, which adds the form feed, 0C, at the end of the output.
  ed.Get<forms::CheckBox>("Check1").SetValue(1);
  editor::Command2_Click(ed.state());
  // Every piece's lines, an unterminated last line too, nothing between the pieces.
  EXPECT_EQ(ports.printed(2), "; MAIN\r\nSUB One\r\nEND SUB\r\nSUB Two\r\nEND SUB\r\n\x0C");
  EXPECT_EQ(ports.printed(0), "");
  EXPECT_GT(ed.Tones().back(), 1000);  // the success cue, not the error cue
  // The file in which the job is put together must be gone after printing.
  EXPECT_FALSE(ed.Has("TMP.PRN"));
}

// The search returns the lowest ready port counted from 1, which leaves 0 free to mean that none
// is ready. A busy port is passed over just like one without paper.
TEST(Printing, ReadyPortSearch) {
  struct Case {
    const char* name;
    PrinterState states[4];
    int16_t expected;
  } cases[] = {
      {"all ready", {PrinterState::Ready, PrinterState::Ready, PrinterState::Ready, PrinterState::Ready}, 1},
      {"busy first", {PrinterState::Busy, PrinterState::Ready, PrinterState::Ready, PrinterState::Ready}, 2},
      {"only the last", {PrinterState::OutOfPaper, PrinterState::OffLine, PrinterState::Busy, PrinterState::Ready}, 4},
      {"none", {PrinterState::OutOfPaper, PrinterState::OffLine, PrinterState::Busy, PrinterState::OffLine}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EditorFixture ed;
    WithPrinters(ed);
    ed.Start();
    // The ports of the machine count from 0 and those of the search from 1, so the state at index
    // 3 belongs to the result 4.
    for (int p = 0; p < 4; ++p) ed.machine().printers().SetState(p, c.states[p]);
    EXPECT_EQ(editor::FirstReadyPort(ed.state(), 1, 4), c.expected);
  }
}

// The printers are left out of the machine, so the search finds nothing and the job ends with this
// message.
TEST(Printing, NoReadyPortIsSaid) {
  EditorFixture ed;
  LoadModule(ed);  // no printers at all
  editor::zfcPrint_Click(ed.state());
  ed.driver().ExpectMessage("TARNIVO", "Might wanna' check your Printer!", box::kOk, box::kAnswerOk);
  editor::Command2_Click(ed.state());
  EXPECT_TRUE(ed.driver().script_done());
}

// No source is chosen, so the window's own text is printed and the subroutines are left out.
// Option14 appends and Option13 overwrites; the panel keeps its settings between prints, so each
// further click repeats the job.
TEST(Printing, WindowToAFileOverwrittenOrAppendedTo) {
  EditorFixture ed;
  LoadModule(ed);
  editor::zfcPrint_Click(ed.state());
  Choose(ed, "Option20");
  ed.Get<forms::TextBox>("Text3").SetText("C:\\ED\\OUT.TXT");
  Choose(ed, "Option14");
  // The file does not exist yet. Appending creates it and asks nothing.
  editor::Command2_Click(ed.state());
  EXPECT_EQ(ed.Get("OUT.TXT"), "; MAIN\r\n");
  // The second print goes behind the first, again without a question.
  editor::Command2_Click(ed.state());
  EXPECT_EQ(ed.Get("OUT.TXT"), "; MAIN\r\n; MAIN\r\n");
  // Overwrite asks first; No keeps the file.
  Choose(ed, "Option13");
  ed.driver().ExpectMessage("TARNIVO", "C:\\ED\\OUT.TXT already exists, do you want to overwrite it?", box::kYesNo,
                            box::kAnswerNo);
  editor::Command2_Click(ed.state());
  EXPECT_EQ(ed.Get("OUT.TXT"), "; MAIN\r\n; MAIN\r\n");
  ed.driver().ExpectMessage("TARNIVO", "C:\\ED\\OUT.TXT already exists, do you want to overwrite it?", box::kYesNo,
                            box::kAnswerYes);
  // After Yes the old contents are gone, and the file holds one copy instead of two.
  editor::Command2_Click(ed.state());
  EXPECT_EQ(ed.Get("OUT.TXT"), "; MAIN\r\n");
  EXPECT_TRUE(ed.driver().script_done());
}

// Reads the painted screen instead of the controls' properties, because a box or an option cut off
// by its frame would still have the right text and size.
TEST(Printing, TheFileAreaShowsTheWholeNameBoxAndBothFileOptions) {
  EditorFixture ed;
  LoadModule(ed);
  editor::zfcPrint_Click(ed.state());
  Choose(ed, "Option20");
  // The file name has 41 characters, all of which must be visible. The search below leaves out the
  // directory in front of it.
  ed.Get<forms::TextBox>("Text3").SetText("C:\\ED\\A-NAME-THAT-FILLS-THE-WHOLE-BOX-WIDTH.PRN");
  ed.driver().Run();
  std::string screen;
  // The line ends between the rows keep a match from running over from one row into the next.
  for (int row = 0; row < 25; ++row) screen += ed.driver().Row(row) + "\n";
  EXPECT_NE(screen.find("( ) Overwrite existing"), std::string::npos) << screen;
  EXPECT_NE(screen.find("( ) Append to existing"), std::string::npos) << screen;
  EXPECT_NE(screen.find("A-NAME-THAT-FILLS-THE-WHOLE-BOX-WIDTH.PRN"), std::string::npos) << screen;
}

// Every refusal must come before any output: nothing reaches the port, the piece file keeps its
// bytes and the error cue sounds last. Printing into one of the editor's own work files would
// destroy the text being edited or the lists that describe it.
TEST(Printing, RefusalsPrintNothing) {
  struct Case {
    const char* name;
    const char* source;
    const char* file;  // nullptr: the printer
    const char* message;
  } cases[] = {
      {"subroutine with none chosen", "Option23", nullptr, "Please Select the Subroutine to Print."},
      {"no file name", "Option22", "C:\\ED\\", "In order to Print to a File, you must specify one!"},
      {"a piece file", "Option22", "C:\\ED\\TEMP\\MAIN.MOD",
       "C:\\ED\\TEMP\\MAIN.MOD is one of TARNIVO's work files; print to another file."},
      {"the staging file", "Option22", "C:\\ED\\TMP.PRN",
       "C:\\ED\\TMP.PRN is one of TARNIVO's work files; print to another file."},
      {"the piece map", "Option22", "c:\\ed\\submap.dat",
       "c:\\ed\\submap.dat is one of TARNIVO's work files; print to another file."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EditorFixture ed;
    WithPrinters(ed);
    LoadModule(ed);
    // Entry 0 is the module itself and not a subroutine, so printing the chosen subroutine has
    // nothing to work on.
    ed.Get<forms::ListBox>("List2").SetListIndex(0);
    // Kept to show afterwards that the piece file was not written to.
    const std::string piece = ed.Get("TEMP/MAIN.MOD");
    editor::zfcPrint_Click(ed.state());
    Choose(ed, c.source);
    if (c.file) {
      Choose(ed, "Option20");
      ed.Get<forms::TextBox>("Text3").SetText(c.file);
    }
    ed.driver().ExpectMessage("TARNIVO", c.message, box::kOk, box::kAnswerOk);
    editor::Command2_Click(ed.state());
    EXPECT_TRUE(ed.driver().script_done());
    EXPECT_EQ(ed.machine().printers().printed(0), "");
    EXPECT_EQ(ed.Get("TEMP/MAIN.MOD"), piece);
    EXPECT_EQ(ed.Tones().back(), 80);
  }
}

// The printer takes four characters and then runs out of paper, so "; MA" is all that comes out of
// "; MAIN". Output that has begun must still end in a message and the error cue.
TEST(Printing, APrintThatFailsHalfWayIsNeverASuccess) {
  EditorFixture ed;
  WithPrinters(ed);
  LoadModule(ed);
  ed.machine().printers().FailAfter(0, 4, PrinterState::OutOfPaper);
  editor::zfcPrint_Click(ed.state());
  Choose(ed, "Option15");
  ed.driver().ExpectMessage("TARNIVO", "", box::kOk, box::kAnswerOk);
  editor::Command2_Click(ed.state());
  // The wording of the message is not fixed by this test. What the driver noted about it is taken
  // away here, and the number of boxes and the title are checked instead.
  ed.driver().TakeFailures();
  ASSERT_EQ(ed.driver().boxes().size(), 1u);
  EXPECT_EQ(ed.driver().boxes()[0].title, "TARNIVO");
  EXPECT_EQ(ed.machine().printers().printed(0), "; MA");
  // The last tone is the low one of the error cue; a success cue would have ended above 1000.
  EXPECT_EQ(ed.Tones().back(), 80);
}

}  // namespace
