// Run > Translate: the whole project into its directory and one item through the panel, byte for
// byte, with the refusals and a write that fails.
#include <gtest/gtest.h>

#include <string>

#include "editor/translator.h"
#include "platform/dos/dos_kernel.h"
#include "platform/dos/fault_injector.h"
#include "platform/machine/machine.h"
#include "tests/editor/editor_fixture.h"
#include "util/forms/buttons.h"
#include "util/forms/list_box.h"
#include "util/forms/runtime.h"
#include "util/forms/text_box.h"

namespace {

using testing_support::EditorFixture;
namespace box = forms::box;

// Runs the translator from its F10 key through to the files on disk, both for a whole project and
// for one item in the panel. The save question comes first; then a project file leads to the offer
// of an automatic translation, while a project called NONE leads to the panel. Command8 translates
// the item shown there and Command9 closes the panel. The failure cases check that existing
// targets and work files stay as they were.
constexpr uint16_t kF10 = 0x4400;
// Line of blanks that the translator puts between the pieces joined in one output file.
const std::string kSeparator(76, ' ');

const char* const kSaveQuestion = "    Save, before Translating?\r      Cancel Quits Function.";

// LONGNAME lacks a final line end and declares a name longer than eight characters, and OTHER
// calls it from another module, so joining, cutting and matching of names are all exercised.
void LoadProject(EditorFixture& ed, const std::string& project) {
  ed.Loaded({{"MAIN", "; MAIN\r\nCALL PRINTIT\r\n"},
             {"~PRINTIT", "SUB PRINTIT\r\n  PRINTLN \"HI\"\r\nEND SUB\r\n"},
             {"~LONGNAME", "SUB LONGNAME12\r\n  CALL PRINTIT ; NOTE\r\nEND SUB"},
             {"OTHER", "CALL LONGNAME12\r\n"},
             {"NOTES.TXT", "CALL X\r\nno\r\n"}},
            project);
  ed.Start();
}

std::string Offer(const std::string& directory) {
  return "  Would you like me to do an automatic Translation?\r\n\r\n"
         "  Choosing YES, creates the directory " + directory + "\r\n"
         "  If it already exists, duplicate files will be overwritten.\r\n \r\n"
         "  MAIN.TPS will be  Translated  to a  PPS  source file and any\r\n"
         "  subsequent modules or TXT  files will be Translated as an INC\r\n"
         "  type file. All files will be written to the project directory.\r\n \r\n"
         "    Choosing NO, displays an interface so that you may select\r\n"
         "    the files to translate, the type of source file,  and the\r\n"
         "    destination.";
}

TEST(Translator, WholeProjectIntoItsDirectory) {
  EditorFixture ed;
  LoadProject(ed, "C:\\ED\\GAME.PRJ");
  ed.Put("GAME/OTHER.INC", "old bytes\r\n");
  // NO goes on with the translation without saving first; only Cancel would quit.
  ed.driver().ExpectMessage("TARNIVO", kSaveQuestion, box::kYesNoCancel, box::kAnswerNo);
  ed.driver().ExpectMessage("TARNIVO", Offer("C:\\ED\\GAME"), box::kYesNo, box::kAnswerYes);
  ed.driver().Press(kF10);
  EXPECT_TRUE(ed.driver().script_done());
  // The module and its subroutines are joined in map order into one file. LONGNAME's last line had
  // no line end and gets one, as the closing RETURN shows.
  EXPECT_EQ(ed.Get("GAME/MAIN.PPS"),
            "; MAIN\r\nGOSUB PRINTIT_SUB\r\n" + kSeparator +
                "\r\n:PRINTIT_SUB\r\n  PRINTLN \"HI\"\r\nRETURN\r\n" + kSeparator +
                "\r\n:LONGNAME_SUB\r\n  GOSUB PRINTIT_SUB ; NOTE\r\nRETURN\r\n");
  EXPECT_EQ(ed.Get("GAME/OTHER.INC"), "GOSUB LONGNAME_SUB\r\n");
  EXPECT_EQ(ed.Get("GAME/NOTES.INC"), "GOSUB X_SUB\r\nno\r\n");
  // Three targets and nothing else: no scratch file stays behind.
  EXPECT_EQ(ed.FilesIn("GAME").size(), 3u);
  EXPECT_EQ(ed.Get<forms::Control>("Label8").Caption(), "");
  EXPECT_EQ(ed.state().HelpTopic, "TRANSLATING A SOURCE FILE");
}

TEST(Translator, PanelOffersTheDefaultTargetAndTranslatesOneItem) {
  EditorFixture ed;
  LoadProject(ed, "NONE");
  ed.driver().ExpectMessage("TARNIVO", kSaveQuestion, box::kYesNoCancel, box::kAnswerNo);
  ed.driver().Press(kF10);
  ASSERT_TRUE(ed.Get<forms::Control>("Frame10").Visible());
  EXPECT_EQ(ed.Get<forms::Control>("Frame10").Left(), 0);
  // The edit box is moved aside while the panel is open, and the Command9 step below must bring it
  // back to 0.
  EXPECT_EQ(ed.Get<forms::Control>("Text1").Left(), 81);
  EXPECT_EQ(ed.Get<forms::Control>("Label14").Caption(), "MAIN.TPS");
  EXPECT_EQ(ed.Get<forms::TextBox>("Text5").Text(), "C:\\ED\\MAIN.PPS");
  EXPECT_TRUE(ed.Get<forms::OptionButton>("Option12").Value());

  // The INC option rewrites the extension; a name typed without a drive lands in the program directory.
  ed.Get<forms::OptionButton>("Option18").SetValue(true);
  EXPECT_EQ(ed.Get<forms::TextBox>("Text5").Text(), "C:\\ED\\MAIN.INC");
  ed.Get<forms::TextBox>("Text5").SetText("OUT\\MAIN.INC");
  ed.driver().ExpectMessage("TARNIVO",
                            "MAIN.TPS will be translated to the\r\nINC source file MAIN.INC\r\n"
                            "C:\\ED\\OUT directory will be created as the Destination.",
                            box::kYesNo, box::kAnswerYes);
  editor::Command8_Click(ed.state());
  EXPECT_TRUE(ed.driver().script_done());
  // The first 27 bytes are 8 for the comment line and 19 for the rewritten call, line ends
  // included.
  EXPECT_EQ(ed.Get("OUT/MAIN.INC").substr(0, 27), "; MAIN\r\nGOSUB PRINTIT_SUB\r\n");
  EXPECT_TRUE(ed.Get<forms::Control>("Frame10").Visible());

  editor::Command9_Click(ed.state());
  EXPECT_FALSE(ed.Get<forms::Control>("Frame10").Visible());
  EXPECT_EQ(ed.Get<forms::Control>("Text1").Left(), 0);
}

TEST(Translator, RefusalsWriteNothing) {
  struct Case {
    const char* name;
    const char* target;
    const char* message;
  } cases[] = {
      {"empty target", "   ", "You must specify a Target path and filename."},
      {"a piece file", "C:\\ED\\TEMP\\MAIN.MOD", "C:\\ED\\TEMP\\MAIN.MOD is one of TARNIVO's work files; it was not written."},
      {"the scratch name", "C:\\ED\\OUT\\TRANS.TMP", "C:\\ED\\OUT\\TRANS.TMP is one of TARNIVO's work files; it was not written."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EditorFixture ed;
    LoadProject(ed, "NONE");
    const std::string piece = ed.Get("TEMP/MAIN.MOD");
    ed.driver().ExpectMessage("TARNIVO", kSaveQuestion, box::kYesNoCancel, box::kAnswerNo);
    ed.driver().Press(kF10);
    ed.Get<forms::TextBox>("Text5").SetText(c.target);
    // A target with a drive gets as far as the confirmation box; the blank one is refused before
    // it. The expected text is left empty, so the mismatch is recorded and TakeFailures clears it.
    if (std::string(c.target).find(':') != std::string::npos) {
      ed.driver().ExpectMessage("TARNIVO", "", box::kYesNo, box::kAnswerYes);
    }
    ed.driver().ExpectMessage("TARNIVO", c.message, box::kOk, box::kAnswerOk);
    const size_t errors_before = ed.ErrorCues();
    editor::Command8_Click(ed.state());
    ed.driver().TakeFailures();  // the confirmation's text is not what this case is about
    ASSERT_FALSE(ed.driver().boxes().empty());
    EXPECT_EQ(ed.driver().boxes().back().text, c.message);
    EXPECT_GT(ed.ErrorCues(), errors_before);
    EXPECT_EQ(ed.Get("TEMP/MAIN.MOD"), piece);
    // Even after a YES to the confirmation, the refusal of TRANS.TMP must come before the
    // directory OUT is made.
    EXPECT_FALSE(ed.Has("OUT"));
  }
}

TEST(Translator, FailedWriteKeepsTheOldTargetAndSoundsNoSuccess) {
  EditorFixture ed;
  LoadProject(ed, "C:\\ED\\GAME.PRJ");
  ed.Put("GAME/MAIN.PPS", "old bytes\r\n");
  ed.driver().ExpectMessage("TARNIVO", kSaveQuestion, box::kYesNoCancel, box::kAnswerNo);
  ed.driver().ExpectMessage("TARNIVO", Offer("C:\\ED\\GAME"), box::kYesNo, box::kAnswerYes);
  ed.driver().ExpectMessage("TARNIVO", "", box::kOk, box::kAnswerOk);
  platform::DeviceFault fault;
  fault.error = platform::DeviceError::WriteFault;
  fault.writing = true;
  fault.function = 0x40;  // the first write of the first target
  // Injected after loading, so the load's own writes do not meet it.
  ed.machine().dos().faults().InjectDeviceError(fault);
  const size_t tones_before = ed.Tones().size();
  ed.driver().Press(kF10);
  ed.driver().TakeFailures();
  ASSERT_EQ(ed.driver().boxes().size(), 3u);
  // rfind with start 0 can match only at the beginning, so this tests for a prefix and leaves the
  // rest of the message open.
  EXPECT_EQ(ed.driver().boxes()[2].text.rfind("TARNIVO could not write C:\\ED\\GAME\\MAIN.PPS\r\n", 0), 0u);
  // The old target must survive until its new text is written in full. The single file in GAME
  // also shows that no partial output remains, and the absent OTHER.INC that the run stopped at
  // the first failure.
  EXPECT_EQ(ed.Get("GAME/MAIN.PPS"), "old bytes\r\n");
  EXPECT_FALSE(ed.Has("GAME/OTHER.INC"));
  EXPECT_EQ(ed.FilesIn("GAME").size(), 1u);
  const std::vector<int> tones = ed.Tones();
  EXPECT_EQ(tones.back(), 80);  // the last cue is the error cue, never the success cue
  EXPECT_GT(tones.size(), tones_before);
}

TEST(Translator, NothingLoadedIsRefused) {
  EditorFixture ed;
  ed.Start();
  // The save question is asked even with nothing loaded; the modules are looked for only after it.
  ed.driver().ExpectMessage("TARNIVO", kSaveQuestion, box::kYesNoCancel, box::kAnswerNo);
  ed.driver().ExpectMessage("TARNIVO", "There are no Modules to Translate!", box::kOk, box::kAnswerOk);
  ed.driver().Press(kF10);
  EXPECT_TRUE(ed.driver().script_done());
  EXPECT_FALSE(ed.Get<forms::Control>("Frame10").Visible());
}

// A path without any dot is returned as it stands.
TEST(Translator, ProjectDirectoryIsTheProjectFileWithoutItsExtension) {
  EXPECT_EQ(editor::ProjectDirectoryOf("C:\\X\\GAME.PRJ"), "C:\\X\\GAME");
  EXPECT_EQ(editor::ProjectDirectoryOf("C:\\X.Y\\GAME"), "C:\\X");
  EXPECT_EQ(editor::ProjectDirectoryOf("C:\\X\\GAME"), "C:\\X\\GAME");
}

}  // namespace
