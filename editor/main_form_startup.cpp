// The program entry and the start-up sequence that runs when Tarnivo loads.
#include <string>

#include "common/program_directory.h"
#include "editor/block_paging.h"
#include "editor/edit_box.h"
#include "editor/editor_state.h"
#include "editor/line_draw.h"
#include "editor/main_form.h"
#include "editor/settings.h"
#include "editor/main_form_layout.h"
#include "editor/status_line.h"
#include "editor/workspace_lists.h"
#include "platform/dos/dos_kernel.h"
#include "util/files/directories.h"
#include "util/files/file_search.h"
#include "util/files/path_part.h"
#include "util/forms/buttons.h"
#include "util/forms/file_lists.h"
#include "util/forms/text_box.h"
#include "util/forms/label.h"
#include "util/forms/list_box.h"
#include "util/forms/runtime.h"
#include "util/input/tunes.h"
#include "util/lib/last_error.h"
#include "util/lib/lib_startup.h"
#include "util/lib/library.h"
#include "util/screen/screen_output.h"
#include "util/screen/text_attr.h"

namespace editor {

namespace {

// The screen-wide look, index by index.
constexpr int kLook[18] = {15, 0, 1, 0, 0, 0, 0, 255, 8, 7, 0, 1, 11, 1, 11, -1, 1, 11};

constexpr uint16_t kColourSegment = 0xB800;
constexpr uint16_t kMonoSegment = 0xB000;
constexpr int16_t kMonoVideoMode = 2;

// A work directory that is missing is made; one that cannot be made ends the editor with a
// message naming it, before anything is deleted.
void EnsureDirectory(EditorState& s, const std::string& dir) {
  // A nonzero result means the directory exists, so on a normal start nothing is made or shown.
  if (util::DirExists(s.lib, dir) != 0) return;
  (void)util::MakeDir(s.lib, dir);  // judged by the test that follows
  if (util::DirExists(s.lib, dir) != 0) return;
  s.ui.MsgBox("The directory " + dir + " cannot be made; TARNIVO ends.", forms::box::kOk, "TARNIVO");
  // The library is shut down before the process ends, the same order QuitProgram keeps; the exit
  // code 1 sets this end apart from its 0.
  util::LibShutdown(s.lib);
  platform::TerminateProgram(s.ui.machine(), 1);
}

}  // namespace

// The description has to be registered before Show can find the form by name; it also binds
// Form_Load as the Load handler.
void ProgramEntry(EditorState& s) {
  DescribeTarnivo(s);
  s.ui.Show("Tarnivo");
  s.ui.Run();
}

// Starts the utility library and fills the display record that QuitProgram later paints with.
// Throws LibraryStartFailure, after shutting the library down, when the start fails.
void InitDisplayRecord(EditorState& s) {
  MainDisplayRecord& d = s.MainDisplay;
  const int16_t started = util::LibStartup(s.lib, d.record);
  const int16_t error = util::LibLastError(s.lib);
  // Either sign of failure is enough. The message prefers the library's error: started -1 with
  // error 0 reports -1, started -1 with error 7 reports 7.
  if (started < 0 || error != 0) {
    util::LibShutdown(s.lib);
    throw LibraryStartFailure("the utility library could not start (error " +
                              std::to_string(error != 0 ? error : started) + ")");
  }
  // Segment or mode alone makes the display mono, while the cursor shapes below go by the segment
  // only. Mode 2 at 0xB800 therefore gets mono attributes with the first set of shapes.
  const bool mono = d.record.VideoSegment == kMonoSegment || d.record.VideoMode == kMonoVideoMode;
  if (d.record.VideoSegment == kColourSegment) {
    d.cursor_shapes = {6, 7, 4, 7};
  } else {
    d.cursor_shapes = {12, 13, 5, 13};
  }
  d.record.FillChar = 176;
  d.record.FillAttr = mono ? 7 : 48;
  d.record.FieldAttr = mono ? 15 : 31;
  if (mono) {
    d.attribute_words = {7, 8, 112, 15, 7, 7, 112, 7, 112, 15, 7};
  } else {
    d.attribute_words = {52, 8, 79, 49, 23, 56, 71, 48, 79, 52, 48};
  }
  d.lead_words = {27, 1};
  d.after_mouse_buttons = {0, 0, 1, 0};
  d.after_col2 = 1;
  d.among_attribute_words = {0, 0, 8, 25};
  d.after_fill_char = 11;
  d.after_ems_kb = {2, 1};
}

// The order matters: the library starts before anything uses s.lib, the program directory is known
// before the work paths, and the work directories exist before the state and lists are loaded.
void Form_Load(EditorState& s) {
  for (int i = 0; i < 18; ++i) s.ui.SetLook(i, kLook[i]);
  InitDisplayRecord(s);

  s.WriteAttr = util::PackColour(10, 0);
  util::PrintAt(s.lib, "Parsing, please wait...", 12, 28, s.WriteAttr);

  s.PanelDrive = util::CurrentDrive(s.lib);
  s.Get<forms::DriveListBox>("Drive1").SetDrive(s.PanelDrive);
  s.PanelDir = s.Get<forms::DirListBox>("Dir1").Path();
  s.StartDrive = s.PanelDrive;
  s.Get<forms::TextBox>("txtOption4").SetText("*.*");

  util::SoundOn(s.lib);
  s.SuccessTone = {1, 3500, 1};
  s.ErrorTone = {1, 80, 2};
  s.SeparatorLine = {std::string(76, ' ')};
  s.ProgramDirectory = common::ProgramDirectoryFrom(util::ProgramPath(s.lib), common::kEditorProgramName);
  LoadSettings(s);

  const common::WorkPaths paths(s.ProgramDirectory);
  s.TempDir = paths.temp_dir;
  s.PasteFilePath = paths.paste_file;
  s.ModuleListPath = paths.module_list;
  s.SubMapPath = paths.sub_map;
  s.StateFilePath = paths.state_file;
  s.BlocksDir = paths.blocks_dir.substr(0, paths.blocks_dir.size() - 1);  // "\" comes once it exists
  s.SwapFilePath = paths.swap_file;

  s.LineDrawSet = 1;
  s.CR = "\r";
  s.StoringFlag = "NO";
  s.BlockCount = 0;
  s.StatusUpdateFlag = "YES";
  // NoModulesLoaded compares List1 with the literal "Untitled", so the two texts must stay equal.
  s.UntitledName = "Untitled";
  s.FirstModuleFlag = "YES";
  s.UndoFlag = 1;
  s.AttrMask = 0;
  s.OpenMode = 64;
  s.HelpTopic = "";

  EnsureDirectory(s, s.TempDir);
  EnsureDirectory(s, s.BlocksDir);
  // The last character cut off above comes back only after the directory test, which took the bare
  // name.
  s.BlocksDir += "\\";

  if (util::FileExists(s.lib, s.ProgramDirectory + "TARNRUN.BAT") == 0) s.form->FindMenu("zrcRunPPE")->SetEnabled(false);

  BuildLineDrawLegend(s);
  LoadStateFile(s);
  FillListsFromSubMap(s);
  Timer1_Timer(s);

  // Option22 and Option17 are the print choices that zfcPrint_Click sets again each time its panel
  // opens.
  for (const char* option : {"Option22", "Option17", "Option6", "Option1"})
    s.Get<forms::OptionButton>(option).SetValue(true);
  // Visible is derived from the load positions here, so a panel that loads off the screen cannot
  // take the focus.
  SyncPanelVisibility(s);
  UpdateProjectCaption(s);
  if (s.StateLine(3) != s.UntitledName) ActiveModulesCaption(s);
  // Set after the loading steps, whatever they left in it, because QuitProgram asks about saving
  // for any value other than "OK".
  s.SaveState = "OK";
  SuccessCue(s);
}

}  // namespace editor
