// The save dispatcher: its cases, the name checks, what reaches the user's files, and every
// failure leaving the old files in place.
#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <string>

#include "editor/saving.h"
#include "platform/dos/dos_kernel.h"
#include "platform/dos/fault_injector.h"
#include "platform/machine/machine.h"
#include "tests/editor/editor_fixture.h"
#include "util/files/file_handles.h"
#include "util/forms/list_box.h"
#include "util/forms/runtime.h"
#include "util/forms/text_box.h"

namespace {

using testing_support::EditorFixture;
namespace box = forms::box;

constexpr uint16_t kF2 = 0x3C00;
const std::string kSeparator(76, ' ');

void LoadMain(EditorFixture& ed, const std::string& project = "NONE") {
  ed.Loaded({{"MAIN", "; MAIN\r\n"},
             {"~One", "SUB One\r\n  PRINTLN \"1\"\r\nEND SUB\r\n"},
             {"~Two", "SUB Two\r\nEND SUB"}},
            project);
  ed.Put("MAIN.TPS", "old module\r\n");
}

const std::string kSavedMain = "; edited\r\n; MAIN\r\n" + kSeparator +
                               "\r\nSUB One\r\n  PRINTLN \"1\"\r\nEND SUB\r\n" + kSeparator +
                               "\r\nSUB Two\r\nEND SUB\r\n";

void TypeAtStart(EditorFixture& ed, const std::string& text) {
  auto& text1 = ed.Get<forms::TextBox>("Text1");
  text1.SetSelStart(0);
  text1.SetSelText(text);
}

TEST(SaveDispatcher, SaveCaseFromBlocksStartItemAndProject) {
  struct Case {
    int blocks;
    const char* start;
    const char* project;
    int expected;
  } cases[] = {
      {0, "Untitled", "NONE", 3},  {0, "Untitled", "C:\\P.PRJ", 4}, {0, "MAIN.TPS", "NONE", 5},
      {0, "MAIN.TPS", "C:\\P.PRJ", 6}, {2, "MAIN.TPS", "NONE", 7},  {1, "MAIN.TPS", "C:\\P.PRJ", 8},
      {1, "Untitled", "NONE", 3},  {-1, "MAIN.TPS", "NONE", 3},
  };
  EditorFixture ed;
  ed.Start();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.blocks) + " " + c.start + " " + c.project);
    editor::EditorState& s = ed.state();
    s.BlockCount = static_cast<int16_t>(c.blocks);
    s.StateData = {"C:\\ED\\", c.project, c.start};
    EXPECT_EQ(editor::ClassifySaveCase(s), c.expected);
  }
}

TEST(SaveDispatcher, ValidateFileNameCompletesOrRefuses) {
  struct Case {
    const char* typed;
    const char* ext1;
    const char* ext2;
    const char* expected;  // nullptr: refused
  } cases[] = {
      {"C:\\ED\\NOTES", "TPS", "TXT", "C:\\ED\\NOTES.TPS"},
      {"C:\\ED\\NOTES.", "TPS", "TXT", "C:\\ED\\NOTES.TPS"},
      {"C:\\ED\\NOTES.TXT", "TPS", "TXT", "C:\\ED\\NOTES.TXT"},
      {"C:\\ED\\.HIDDEN", "TPS", "TXT", nullptr},
      {"BAS.TXT", "TPS", "TXT", "C:\\ED\\BAS.TXT"},
      {"FOO.BAK", "TPS", "TXT", "FOO.BAK"},
      {"MYPROJ", "PRJ", "PRJ", "C:\\ED\\MYPROJ.PRJ"},
      {"MYPROJ.", "PRJ", "PRJ", "C:\\ED\\MYPROJ.PRJ"},
      {"AB", "TPS", "TXT", "C:\\ED\\AB.TPS"},
      {".AB", "TPS", "TXT", nullptr},
      {".ABCD", "TPS", "TXT", nullptr},
      {"C:\\NOWHERE\\X.TPS", "TPS", "TXT", nullptr},
      {"NOWHERE\\X.TPS", "TPS", "TXT", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    EditorFixture ed;
    ed.Start();
    editor::EditorState& s = ed.state();
    s.Tmp = c.typed;
    s.Msg = "OK";
    s.AcceptExt1 = c.ext1;
    s.AcceptExt2 = c.ext2;
    if (c.expected == nullptr && std::string(c.typed).find("NOWHERE") != std::string::npos) {
      ed.driver().ExpectMessage("TARNIVO", std::string(c.typed).find(':') != std::string::npos
                                               ? std::string(c.typed) + " uses an invalid directory name."
                                               : "C:\\ED\\" + std::string(c.typed) + " uses an invalid directory name.",
                                box::kOk, box::kAnswerOk);
    }
    editor::ValidateFileName(s);
    if (c.expected == nullptr) {
      EXPECT_EQ(s.Msg, "BADNAME");
    } else {
      EXPECT_EQ(s.Msg, "OK");
      EXPECT_EQ(s.Tmp, c.expected);
    }
  }
}

TEST(SaveDispatcher, SaveProjectWritesTheReassembledModuleAndTheProjectFile) {
  EditorFixture ed;
  LoadMain(ed, "C:\\ED\\GAME.PRJ");
  ed.Start();
  TypeAtStart(ed, "; edited\r\n");
  ASSERT_EQ(ed.state().SaveState, "");
  ed.driver().Press(kF2);
  // The piece in the edit box is stored first, so the module holds what the user sees; a piece
  // whose last line has no CR still ends that line.
  EXPECT_EQ(ed.Get("MAIN.TPS"), kSavedMain);
  EXPECT_EQ(ed.Get("GAME.PRJ"), ed.Get("MODLIST.DAT"));
  EXPECT_EQ(ed.state().SaveState, "OK");
  EXPECT_EQ(ed.FilesIn("TEMP/TEMP2").size(), 1u);
}

TEST(SaveDispatcher, SaveModuleRewritesOnlyTheChosenModule) {
  EditorFixture ed;
  ed.Loaded({{"A", "A text\r\n"}, {"B", "B text\r\n"}, {"~S", "SUB S\r\nEND SUB\r\n"}, {"C", "C text\r\n"}});
  for (const char* name : {"A.TPS", "B.TPS", "C.TPS"}) ed.Put(name, "old\r\n");
  ed.Start();
  TypeAtStart(ed, "x");
  ed.Get<forms::ListBox>("List1").SetListIndex(1);
  editor::zfcSaveModule_Click(ed.state());
  EXPECT_EQ(ed.Get("A.TPS"), "old\r\n");
  EXPECT_EQ(ed.Get("B.TPS"), "B text\r\n" + kSeparator + "\r\nSUB S\r\nEND SUB\r\n");
  EXPECT_EQ(ed.Get("C.TPS"), "old\r\n");
  EXPECT_EQ(ed.FilesIn("TEMP/TEMP2").size(), 3u);
}

// Save Module writes one module: the work counts as saved only when no other module is loaded,
// so an edit stored into another module's pieces is still asked about at quit, and written then.
TEST(SaveDispatcher, SaveModuleLeavesTheOtherModulesEditsUnsaved) {
  struct Case {
    bool three_modules;
    const char* state_after;
  } cases[] = {{false, "OK"}, {true, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.three_modules ? "three modules" : "one module");
    EditorFixture ed;
    if (c.three_modules) {
      ed.Loaded({{"A", "A text\r\n"}, {"B", "B text\r\n"}, {"C", "C text\r\n"}});
    } else {
      ed.Loaded({{"A", "A text\r\n"}});
    }
    for (const char* name : {"A.TPS", "B.TPS", "C.TPS"}) ed.Put(name, "old\r\n");
    ed.Start();
    TypeAtStart(ed, "x");
    ed.Get<forms::ListBox>("List1").SetListIndex(c.three_modules ? 1 : 0);
    editor::zfcSaveModule_Click(ed.state());
    EXPECT_EQ(ed.state().SaveState, c.state_after);
    if (!c.three_modules) continue;
    EXPECT_EQ(ed.Get("A.TPS"), "old\r\n");
    ed.driver().ExpectMessage("TARNIVO", "      Save, before Quitting?", box::kYesNoCancel, box::kAnswerYes);
    ed.driver().on_stall = nullptr;
    ed.Quit();
    EXPECT_EQ(ed.Get("A.TPS"), "xA text\r\n");
  }
}

// Fails each call of the given DOS functions in turn, until a save meets no fault. The module file
// then holds its old bytes, with the work unsaved (and, when failure_said, the failure
// said), or the whole new module with the work saved (a fault met while the edit box is reloaded
// is no save failure); never anything in between.
void SweepSaveFaults(std::initializer_list<uint8_t> functions, bool writing, int limit, bool failure_said) {
  for (const uint8_t function : functions) {
    for (int pass = 0;; ++pass) {
      SCOPED_TRACE("function " + std::to_string(function) + ", calls passed " + std::to_string(pass));
      ASSERT_LT(pass, limit);
      EditorFixture ed;
      LoadMain(ed);
      ed.Start();
      TypeAtStart(ed, "; edited\r\n");
      ed.driver().on_stall = nullptr;
      if (writing) ed.FailWrite(function, pass);
      else ed.FailRead(function, pass);
      ed.driver().Key(0x1C0D);  // answers the failure's box, when one comes
      editor::zfcSaveModule_Click(ed.state());
      if (ed.machine().dos().faults().armed()) {
        EXPECT_EQ(ed.state().SaveState, "OK");
        EXPECT_EQ(ed.Get("MAIN.TPS"), kSavedMain);
        break;
      }
      if (ed.Get("MAIN.TPS") == kSavedMain) {
        EXPECT_EQ(ed.state().SaveState, "OK");
        continue;
      }
      EXPECT_EQ(ed.Get("MAIN.TPS"), "old module\r\n");
      EXPECT_EQ(ed.state().SaveState, "");
      EXPECT_EQ(ed.Tones().back(), 80);
      if (!failure_said) continue;
      const bool boxed = !ed.driver().boxes().empty() &&
                         ed.driver().boxes().back().text.rfind("TARNIVO could not save C:\\ED\\", 0) == 0;
      EXPECT_TRUE(boxed || !ed.Get<forms::Control>("Label8").Caption().empty());
    }
  }
}

// Each write, create and rename of a save fails in turn.
TEST(SaveDispatcher, EveryFailedWriteKeepsTheOldFileAndTheWorkUnsaved) {
  SweepSaveFaults({uint8_t{0x40}, uint8_t{0x56}, uint8_t{0x3C}}, true, 50, true);
}

// Each open and read of a save fails in turn: a piece map or module list that cannot be read
// saves nothing, and a save never reports success for a module it did not write.
TEST(SaveDispatcher, EveryFailedReadLeavesTheWorkUnsavedOrTheModuleWritten) {
  SweepSaveFaults({uint8_t{0x3D}, uint8_t{0x3F}}, false, 80, false);
}

TEST(SaveDispatcher, MissingPieceRefusesToWriteTheModule) {
  EditorFixture ed;
  LoadMain(ed);
  ed.Start();
  TypeAtStart(ed, "x");
  std::filesystem::remove(ed.dir.path() + "/ED/TEMP/Two.SUB");
  ed.driver().ExpectMessage("TARNIVO", "The piece C:\\ED\\TEMP\\Two.SUB is missing; MAIN.TPS was not saved.",
                            box::kOk, box::kAnswerOk);
  editor::zfcSaveModule_Click(ed.state());
  EXPECT_TRUE(ed.driver().script_done());
  EXPECT_EQ(ed.Get("MAIN.TPS"), "old module\r\n");
  EXPECT_EQ(ed.state().SaveState, "");
}

// A piece that is there but will not open is a read failure, said with the open's own error;
// the module keeps its old bytes.
TEST(SaveDispatcher, APieceThatWillNotOpenIsReportedWithItsError) {
  EditorFixture ed;
  LoadMain(ed);
  ed.Start();
  TypeAtStart(ed, "x");
  // Another handle that denies reading to everyone else.
  const int16_t held = util::OpenRead(ed.state().lib, 0x30, "C:\\ED\\TEMP\\Two.SUB");
  ASSERT_GT(held, 0);
  ed.driver().Key(0x1C0D);
  editor::zfcSaveModule_Click(ed.state());
  ASSERT_FALSE(ed.driver().boxes().empty());
  const std::string& said = ed.driver().boxes().back().text;
  EXPECT_EQ(said.rfind("TARNIVO could not save ", 0), 0u) << said;
  EXPECT_NE(said.find("Sharing violation"), std::string::npos) << said;
  EXPECT_EQ(ed.Get("MAIN.TPS"), "old module\r\n");
  EXPECT_EQ(ed.state().SaveState, "");
  EXPECT_EQ(util::CloseFile(ed.state().lib, held), 0);
}

TEST(SaveDispatcher, QuitStaysOpenWhenTheSaveFailed) {
  EditorFixture ed;
  LoadMain(ed);
  ed.Start();
  TypeAtStart(ed, "x");
  ed.driver().ExpectMessage("TARNIVO", "      Save, before Quitting?", box::kYesNoCancel, box::kAnswerYes);
  ed.driver().ExpectMessage("TARNIVO", "", box::kOk, box::kAnswerOk);
  platform::DeviceFault fault;
  fault.error = platform::DeviceError::WriteProtect;
  fault.writing = true;
  fault.function = 0x40;
  ed.machine().dos().faults().InjectDeviceError(fault);
  EXPECT_FALSE(ed.Quit());
  ed.driver().TakeFailures();
  EXPECT_TRUE(ed.Has("TEMP/MAIN.MOD"));
  EXPECT_EQ(ed.Get("MAIN.TPS"), "old module\r\n");
}

TEST(SaveDispatcher, UntitledTextSavedUnderANewNameAndLoaded) {
  EditorFixture ed;
  ed.Start();
  ed.Get<forms::TextBox>("Text1").SetText("hello");
  ed.state().SaveState = "";
  ed.driver().ExpectMessage("TARNIVO", "Do you want to Save the Editor's Contents?", box::kYesNo, box::kAnswerYes);
  ed.driver().ExpectInput("TARNIVO", "Enter the Filename to Save to.", "NOTES.TXT");
  ed.state().PendingOperation = "UNKNOWN";
  editor::SaveDispatcher(ed.state());
  EXPECT_EQ(ed.Get("NOTES.TXT"), "hello\r\n");
  EXPECT_EQ(ed.state().RunArgs, "/NP:C:\\ED\\NOTES.TXT");
}

}  // namespace

namespace {

// A project name that names a file already there (here the module being saved) is asked about
// before the module list is written over it; No asks for another name.
TEST(SaveDispatcher, ProjectNameOfAnExistingFileAsksBeforeReplacingIt) {
  struct Case {
    int answer;
    const char* second_name;  // typed after No; empty: the prompt is cancelled
    const char* main_after;   // nullptr: the saved module
  } cases[] = {
      {box::kAnswerNo, "", nullptr},
      {box::kAnswerNo, "GAME", nullptr},
      {box::kAnswerYes, nullptr, "MAIN.TPS\r\n\x1A"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.answer) + " " + (c.second_name ? c.second_name : "-"));
    EditorFixture ed;
    LoadMain(ed);
    ed.Put("MODLIST.DAT", testing_support::ListFile({"MAIN.TPS"}));
    ed.Start();
    TypeAtStart(ed, "; edited\r\n");
    ed.driver().ExpectInput("TARNIVO", "Enter the Project Filename.", "C:\\ED\\MAIN.TPS");
    ed.driver().ExpectMessage("TARNIVO", "C:\\ED\\MAIN.TPS already exists, do you want to overwrite it?",
                              box::kYesNo, c.answer);
    if (c.second_name != nullptr) {
      ed.driver().ExpectInput("TARNIVO", "Enter the Project Filename.", c.second_name);
      if (std::string(c.second_name).empty()) {
        ed.driver().ExpectMessage("TARNIVO", "Your current Modules were saved only,\r\n   no Project name was specified!",
                                  box::kOk, box::kAnswerOk);
      }
    }
    ed.driver().on_stall = nullptr;
    editor::zfcSaveProject_Click(ed.state());
    EXPECT_TRUE(ed.driver().script_done());
    EXPECT_EQ(ed.Get("MAIN.TPS"), c.main_after ? std::string(c.main_after) : kSavedMain);
    if (c.second_name != nullptr && std::string(c.second_name) == "GAME") {
      EXPECT_EQ(ed.Get("GAME.PRJ"), ed.Get("MODLIST.DAT"));
    }
  }
}

}  // namespace
