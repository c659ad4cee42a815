// The main form's tables and the builder that turns them into the form.
#include "editor/main_form_layout.h"

#include <stdexcept>
#include <string>

#include "editor/editor_state.h"
#include "editor/handler_bindings.h"
#include "editor/main_form.h"
#include "util/forms/buttons.h"
#include "util/forms/containers.h"
#include "util/forms/file_lists.h"
#include "util/forms/label.h"
#include "util/forms/list_box.h"
#include "util/forms/runtime.h"
#include "util/forms/text_box.h"
#include "util/forms/timer.h"

namespace editor {

namespace {
using T = ControlType;
using forms::Shortcut;
}  // namespace

// Describes the main form in three tables and builds the form from them. DescribeTarnivo hands the
// forms layer a callback that creates the main screen's controls, then the panels, then the menus,
// and last hooks up the handlers. Rows are created in table order, so a container or parent menu
// must stand before the rows that name it. The names tie the tables to the rest of the editor: the
// handler tables and the Get calls look controls up by them, so a renamed row needs the same
// change there.
std::span<const ControlRow> MainScreenControls() {
  // Left and top count from the container: List1 has left 0 inside Picture2, which itself starts
  // at column 53. lblSETS starts at 81, outside the 80 columns of the form, and shares row 20 and
  // width 78 with Picture3, so ToggleLineDrawLegend can swap the two by changing Left alone.
  static const ControlRow rows[] = {
      // name           type            container    L   T   W   H  fore back caption
      {"Text1",        T::TextBox,     "",          0,  0, 52, 20,  1,  7, ""},
      {"Picture2",     T::PictureBox,  "",         53,  0, 25, 20,  1,  7, ""},
      {"Label2",       T::Label,       "Picture2",  0,  0, 23,  1,  1,  7, ""},
      {"List1",        T::ListBox,     "Picture2",  0,  1, 23,  6,  1,  7, ""},
      {"List2",        T::ListBox,     "Picture2",  0,  7, 23, 11,  1,  7, ""},
      {"Picture3",     T::PictureBox,  "",          0, 20, 78,  1,  0,  0, ""},
      {"Label8",       T::Label,       "Picture3",  0,  0, 49,  1, 12,  0, ""},
      {"Label4",       T::Label,       "Picture3", 49,  0, 17,  1,  8,  0, ""},
      {"Label9",       T::Label,       "Picture3", 67,  0, 11,  1,  8,  0, ""},
      {"lblSETS",      T::Label,       "",         81, 20, 78,  1,  1,  7, ""},
      {"Actionbox",    T::PictureBox,  "",          0, 21, 53,  1,  0,  0, ""},
      {"lblESizer",    T::Label,       "Actionbox", 1,  0, 12,  1, 10,  0, "Ctrl-&E Min"},
      {"lblBlanker",   T::Label,       "Actionbox",15,  0,  9,  1, 10,  0, "&Blanker"},
      {"lblLineDraw",  T::Label,       "Actionbox",26,  0, 11,  1, 10,  0, "&Line Draw"},
      {"lblGotoBlock", T::Label,       "Actionbox",40,  0, 12,  1, 10,  0, "&Goto Block"},
      {"Picture1",     T::PictureBox,  "",         52, 21, 26,  1,  1,  0, ""},
      {"Label1",       T::Label,       "Picture1",  1,  0, 20,  1,  3,  0, "ROW: 1 COL: 1"},
      {"Label3",       T::Label,       "Picture1", 22,  0,  3,  1,  5,  0, "  I"},
      {"Timer1",       T::Timer,       "",          0,  0,  0,  0, -1, -1, ""},
  };
  // The span views the function's static array. With an ordinary local array it would dangle as
  // soon as the function returned.
  return rows;
}

// Each panel lies off the screen until its command moves it in. Of their inner controls only
// those that the start-up sets and the button that closes each panel are here; each panel's own
// commands add the rest.
std::span<const ControlRow> DialogPanels() {
  // The outer panels are parked beyond the 80 by 25 form: Picture4 at row 30, the frames at column
  // 81, 85 or 95. Inner controls keep their places relative to the panel, so moving the panel is
  // enough to bring them along. The closing 0 on Picture5, Picture7 and Picture8 is the border
  // style; rows without it take ControlRow's default.
  static const ControlRow rows[] = {
      // name        type              container  L   T   W   H  fore back caption
      {"Picture4",  T::PictureBox,    "",         0, 30, 52, 20,  0,  7, ""},
      {"Drive1",    T::DriveListBox,  "Picture4",25,  4, 25,  1,  0,  7, ""},
      {"Dir1",      T::DirListBox,    "Picture4",25,  5, 25,  7,  0,  7, ""},
      {"Frame1",    T::Frame,         "Picture4", 0, 12, 38,  6,  0,  7, "File Pattern Spec"},
      {"Option1",   T::OptionButton,  "Frame1",   1,  0, 14,  1,  0,  7, "&1 *.PRJ"},
      {"cmdDoneIO", T::CommandButton, "Picture4",38, 15, 12,  3,  0,  7, "&Done"},
      {"Label5",    T::Label,         "Picture4", 0,  0, 50,  1,  0,  7, ""},
      {"Text2",     T::TextField,     "Picture4", 0,  1, 50,  3,  0,  7, ""},
      {"File1",     T::FileListBox,   "Picture4", 0,  4, 25,  8,  0,  7, ""},
      {"Option2",   T::OptionButton,  "Frame1",   1,  1, 14,  1,  0,  7, "&2 *.TPS"},
      {"Option3",   T::OptionButton,  "Frame1",   1,  2, 14,  1,  0,  7, "&3 *.TXT"},
      {"Option4",   T::OptionButton,  "Frame1",   1,  3, 14,  1,  0,  7, "&4 Specify"},
      {"txtOption4",T::TextField,     "Frame1",  16,  3, 18,  1,  0,  7, "*.*"},
      {"Command1",  T::CommandButton, "Picture4",38, 12, 12,  3,  0,  7, ""},
      {"Frame2",    T::Frame,         "",        85, 11, 78,  9,  0,  7, ""},
      {"List3",     T::ListBox,       "Frame2",   0,  1, 76,  6,  0,  7, ""},
      {"cmdIAdd",   T::CommandButton, "Frame2",  17,  0, 12,  1,  0,  7, "&Add Item"},
      {"cmdIRemove",T::CommandButton, "Frame2",  32,  0, 15,  1,  0,  7, "Remove &Item"},
      {"cmdIPaste", T::CommandButton, "Frame2",  50,  0, 14,  1,  0,  7, "&Paste Item"},
      {"cmdIDone",  T::CommandButton, "Frame2",  67,  0,  8,  1,  0,  7, "&Done"},
      {"Frame3",    T::Frame,         "",        85,  1, 61, 18,  0,  7, ""},
      {"Picture7",  T::PictureBox,    "Frame3",   0,  1, 58,  4,  0,  7, "", 0},
      {"Label6",    T::Label,         "Picture7", 0,  0, 10,  1,  0,  7, "Find:"},
      {"FindSpecify", T::OptionButton, "Picture7", 12, 0, 12, 1,  0,  7, "Specif&y"},
      {"FindClip",  T::OptionButton,  "Picture7",25,  0, 14,  1,  0,  7, "Clipboar&d"},
      {"FindSelText", T::OptionButton, "Picture7", 40, 0, 18, 1,  0,  7, "Selected Te&xt"},
      {"txtFindText", T::TextField,   "Picture7", 0,  1, 58,  3,  0,  7, ""},
      {"Picture8",  T::PictureBox,    "Frame3",   0,  5, 58,  4,  0,  7, "", 0},
      {"Label7",    T::Label,         "Picture8", 0,  0, 10,  1,  0,  7, "Change to:"},
      {"ChangetoSpecify", T::OptionButton, "Picture8", 12, 0, 12, 1, 0, 7, "Specif&y"},
      {"ChangetoClip", T::OptionButton, "Picture8", 25, 0, 14, 1,  0,  7, "Clipboar&d"},
      {"ChangetoSelText", T::OptionButton, "Picture8", 40, 0, 18, 1, 0, 7, "Selected Te&xt"},
      {"txtChangetoText", T::TextField, "Picture8", 0, 1, 58, 3,  0,  7, ""},
      {"Frame5",    T::Frame,         "Frame3",   0,  9, 22,  7,  0,  7, "Searc&h"},
      {"Option5",   T::OptionButton,  "Frame5",   0,  0, 18,  1,  0,  7, "Selected Te&xt"},
      {"Option6",   T::OptionButton,  "Frame5",   0,  1, 14,  1,  0,  7, "&Window"},
      {"Option7",   T::OptionButton,  "Frame5",   0,  2, 15,  1,  0,  7, "Su&broutine"},
      {"Option8",   T::OptionButton,  "Frame5",   0,  3, 11,  1,  0,  7, "&Module"},
      {"Option9",   T::OptionButton,  "Frame5",   0,  4, 11,  1,  0,  7, "&Global"},
      {"Frame4",    T::Frame,         "Frame3",  22,  9, 23,  5,  0,  7, "&Begin at"},
      {"Option10",  T::OptionButton,  "Frame4",   0,  1,  8,  1,  0,  7, "To&p"},
      {"Option11",  T::OptionButton,  "Frame4",   0,  2, 20,  1,  0,  7, "C&ursor Position"},
      {"cmdFindChangeExe", T::CommandButton, "Frame3", 46, 9, 12, 5, 0, 7, ""},
      {"chkVerify", T::CheckBox,      "Frame3",  23, 15, 22,  1,  0,  7, "&Verify Change"},
      {"Command7",  T::CommandButton, "Frame3",  46, 15, 12,  1,  0,  7, "&Done"},
      {"Frame6",    T::Frame,         "",        81,  0, 52, 20,  0,  7, ""},
      {"Frame7",    T::Frame,         "Frame6",   0,  1, 25,  9,  0,  7, "Pri&nt Source"},
      {"Option26",  T::OptionButton,  "Frame7",   0,  1, 23,  1,  0,  7, "Selected Te&xt"},
      {"Option21",  T::OptionButton,  "Frame7",   0,  2, 23,  1,  0,  7, "&Clipboard"},
      {"Option22",  T::OptionButton,  "Frame7",   0,  3, 23,  1,  0,  7, "&Window    "},
      {"Option23",  T::OptionButton,  "Frame7",   0,  4, 22,  1,  0,  7, "Su&broutine    "},
      {"Option24",  T::OptionButton,  "Frame7",   0,  5, 23,  1,  0,  7, "M&odule"},
      {"Frame8",    T::Frame,         "Frame6",  25,  1, 25,  9,  0,  7, "Tar&get"},
      {"Option15",  T::OptionButton,  "Frame8",   0,  1,  9,  1,  0,  7, "LPT&1"},
      {"Option16",  T::OptionButton,  "Frame8",   0,  2,  9,  1,  0,  7, "LPT&2"},
      {"Option17",  T::OptionButton,  "Frame8",   0,  3, 13,  1,  0,  7, "F&ind port"},
      {"Option20",  T::OptionButton,  "Frame8",   0,  4,  8,  1,  0,  7, "Fi&le"},
      {"Check1",    T::CheckBox,      "Frame8",   0,  6, 15,  1,  0,  7, "Auto E&ject"},
      {"Picture5",  T::PictureBox,    "Frame6",   0, 10, 50,  5,  0,  7, "", 0},
      {"Text3",     T::TextField,     "Picture5", 0,  0, 50,  3,  0,  7, ""},
      {"Option13",  T::OptionButton,  "Picture5", 1,  3, 23,  1,  0,  7, "&Overwrite existing"},
      {"Option14",  T::OptionButton,  "Picture5",26,  3, 23,  1,  0,  7, "&Append to existing"},
      {"Command2",  T::CommandButton, "Frame6",  24, 15, 12,  3,  0,  7, "&Print"},
      {"Command3",  T::CommandButton, "Frame6",  37, 15, 12,  3,  0,  7, "&Done"},
      {"Frame9",    T::Frame,         "",        95, 11, 78,  9,  0,  7, "Clipboard Contents"},
      {"Command4",  T::CommandButton, "Frame9",   1,  0, 28,  1,  0,  7, "Replace with &Active Text"},
      {"Command5",  T::CommandButton, "Frame9",  31,  0, 19,  1,  0,  7, "&Clear contents"},
      {"Command6",  T::CommandButton, "Frame9",  52,  0, 16,  1,  0,  7, "Close &Window"},
      {"Text4",     T::TextBox,       "Frame9",   0,  1, 76,  6,  1,  7, ""},
      {"Frame10",   T::Frame,         "",        95,  0, 52, 20,  1,  7, "Custom Translator Interface"},
      {"Label10",   T::Label,         "Frame10",  0,  1, 50,  1,  1,  7, ""},
      {"Label11",   T::Label,         "Frame10",  0,  2, 50,  1,  1,  7, ""},
      {"Label12",   T::Label,         "Frame10",  0,  3, 50,  1,  1,  7, ""},
      {"Label13",   T::Label,         "Frame10",  0,  5, 50,  1,  0,  7, "Source: Active Module"},
      {"Label14",   T::Label,         "Frame10",  0,  6, 50,  1,  1,  7, ""},
      {"Label15",   T::Label,         "Frame10",  0,  8, 50,  1,  0,  7, "Target: Specified"},
      {"Text5",     T::TextField,     "Frame10",  0,  9, 50,  3,  1,  7, ""},
      {"Frame11",   T::Frame,         "Frame10",  0, 12, 25,  6,  0,  7, "Target File Type"},
      {"Option12",  T::OptionButton,  "Frame11",  0,  1, 16,  1,  0,  7, "&PPS File"},
      {"Option18",  T::OptionButton,  "Frame11",  0,  3, 16,  1,  0,  7, "&INC File"},
      {"Command8",  T::CommandButton, "Frame10", 35, 12, 13,  3,  0,  7, "Tr&anslate"},
      {"Command9",  T::CommandButton, "Frame10", 35, 15, 13,  3,  0,  7, "&Done"},
  };
  return rows;
}

// The second column names the parent entry, and an empty one puts the entry on the menu bar. The
// text after the tab in a caption only shows the key; the shortcut passed to AddMenu comes from
// the fourth column, so both must be changed together, as in "Ctrl+P" beside Shortcut::Ctrl('P').
// Separators have names of their own too, although no handler is bound to them.
std::span<const MenuRow> MenuTree() {
  // A hex escape in a string takes in every hex digit that follows it. The "&" right after \xF9 in
  // the Help caption ends the escape there; a letter from A to F in that place would become part
  // of the number.
  static const MenuRow rows[] = {
      {"zenuAbout", "", "&\xF0"},
      {"zenuFile", "", "&File"},
      {"zfcOpenProject", "zenuFile", "&Open Project..."},
      {"zfcSaveProject", "zenuFile", "Sa&ve Project\tF2", Shortcut::F(2)},
      {"SepF1", "zenuFile", "-"},
      {"zfcNewModule", "zenuFile", "&New Module..."},
      {"zfcAddModule", "zenuFile", "A&dd Module..."},
      {"zfcRemoveModule", "zenuFile", "&Remove Module..."},
      {"zfcSaveModule", "zenuFile", "&Save Module"},
      {"zfcSaveAs", "zenuFile", "Save &As..."},
      {"SepF2", "zenuFile", "-"},
      {"zfcPrint", "zenuFile", "&Print..."},
      {"zfcShell", "zenuFile", "MS-DOS S&hell"},
      {"zfcExit", "zenuFile", "E&xit"},
      {"zenuEdit", "", "&Edit"},
      {"zecUndo", "zenuEdit", "&Undo"},
      {"SepE1", "zenuEdit", "-"},
      {"zecCut", "zenuEdit", "Cu&t"},
      {"zecCopy", "zenuEdit", "&Copy"},
      {"zecPaste", "zenuEdit", "&Paste\tCtrl+P", Shortcut::Ctrl('P')},
      {"zecAppend", "zenuEdit", "&Append"},
      {"zecDelete", "zenuEdit", "&Delete"},
      {"SepE2", "zenuEdit", "-"},
      {"zecNewSub", "zenuEdit", "&New Sub...\tCtrl+S", Shortcut::Ctrl('S')},
      {"zecMoveSub", "zenuEdit", "&Move Sub..."},
      {"zecCopySubAs", "zenuEdit", "Copy &Sub As..."},
      {"zecRemoveSub", "zenuEdit", "&Remove Sub..."},
      {"zenuSearch", "", "&Search"},
      {"zscFind", "zenuSearch", "&Find..."},
      {"zscRepeatLF", "zenuSearch", "&Repeat Last Find\tF3", Shortcut::F(3)},
      {"zscChange", "zenuSearch", "&Change..."},
      {"zenuTools", "", "&Tools"},
      {"ztcPPECmdList", "zenuTools", "PPL &Command List\tF4", Shortcut::F(4)},
      {"ztcMacroList", "zenuTools", "PCB &Macro List\tF5", Shortcut::F(5)},
      {"SepT1", "zenuTools", "-"},
      {"ztcShelltoPCB", "zenuTools", "&Shell to PCB Editor\tF6", Shortcut::F(6)},
      {"SepT2", "zenuTools", "-"},
      {"ztcShowClip", "zenuTools", "Show &Clipboard\tF7", Shortcut::F(7)},
      {"ztcStamp", "zenuTools", "&Time / Date Stamp\tF8", Shortcut::F(8)},
      {"zenuRun", "", "&Run"},
      {"zrcSyntax", "zenuRun", "&Syntax Check\tF9", Shortcut::F(9)},
      {"zrcTranslate", "zenuRun", "&Translate...\tF10", Shortcut::F(10)},
      {"zrcCompile", "zenuRun", "&Compile, Make PPE...\tF11", Shortcut::F(11)},
      {"zrcRunPPE", "zenuRun", "&Run PPE\tF12", Shortcut::F(12)},
      {"zenuSetup", "", "Des&ktop"},
      {"zscDisplay", "zenuSetup", "&Display Colors..."},
      {"zscEnvironment", "zenuSetup", "&Environment..."},
      {"zenuHelp", "", "F1\xF9&Help"},
      {"zhcLoader", "zenuHelp", "HELP\tF1", Shortcut::F(1)},
      {"zenuActiveAttributes", "", "&[ Untitled ]"},
  };
  return rows;
}

namespace {

// Creates one control from its row and then applies the optional look. The container must have
// been added to the same form before, because it is found by name. The control is returned for
// further settings, though the loops in DescribeTarnivo have no use for it.
forms::Control& AddControl(forms::Form& f, const ControlRow& row) {
  forms::Control* container = nullptr;
  // An empty container name leaves the pointer null, which places the control directly on the
  // form, as with Text1 or the outer panels.
  if (!row.container.empty()) {
    container = f.Find(row.container);
    // Containers nest, so order matters at each level: Label6 needs Picture7, which in turn needs
    // Frame3. Stopping here keeps a misplaced row from landing on the form itself, where its
    // relative coordinates would put it in the wrong spot.
    if (!container) throw std::logic_error("container " + std::string(row.container) + " comes after its controls");
  }
  const std::string name(row.name);
  // Each case has to set this pointer, since the lines after the switch call through it. A new
  // ControlType value therefore needs a case here before a row may use it.
  forms::Control* c = nullptr;
  switch (row.type) {
    // TextBox and TextField rows both create a forms::TextBox, so Get<forms::TextBox> works for
    // either. The difference is the multi-line setting made here, which Text1 and Text4 get and
    // fields such as Text2 or txtFindText do not.
    case T::TextBox: {
      auto& box = f.Add<forms::TextBox>(name, row.left, row.top, row.width, row.height, container);
      box.SetMultiLine(true);
      c = &box;
      break;
    }
    case T::TextField: c = &f.Add<forms::TextBox>(name, row.left, row.top, row.width, row.height, container); break;
    case T::PictureBox: c = &f.Add<forms::PictureBox>(name, row.left, row.top, row.width, row.height, container); break;
    case T::Frame: c = &f.Add<forms::Frame>(name, row.left, row.top, row.width, row.height, container); break;
    case T::Label: c = &f.Add<forms::Label>(name, row.left, row.top, row.width, row.height, container); break;
    case T::ListBox: c = &f.Add<forms::ListBox>(name, row.left, row.top, row.width, row.height, container); break;
    case T::Timer: c = &f.Add<forms::Timer>(name, row.left, row.top, row.width, row.height, container); break;
    case T::OptionButton: c = &f.Add<forms::OptionButton>(name, row.left, row.top, row.width, row.height, container); break;
    case T::DriveListBox: c = &f.Add<forms::DriveListBox>(name, row.left, row.top, row.width, row.height, container); break;
    case T::DirListBox: c = &f.Add<forms::DirListBox>(name, row.left, row.top, row.width, row.height, container); break;
    case T::FileListBox: c = &f.Add<forms::FileListBox>(name, row.left, row.top, row.width, row.height, container); break;
    case T::CheckBox: c = &f.Add<forms::CheckBox>(name, row.left, row.top, row.width, row.height, container); break;
    case T::CommandButton: c = &f.Add<forms::CommandButton>(name, row.left, row.top, row.width, row.height, container); break;
  }
  // Zero is a real colour, used by many rows, so "leave it alone" has to be a negative number.
  // Timer1 has -1 for both colours and keeps what its class starts with.
  if (row.fore >= 0) c->SetForeColor(row.fore);
  if (row.back >= 0) c->SetBackColor(row.back);
  // The same rule holds for the border: 0 is a style that is set, as for Picture7, and only a
  // negative value skips the call.
  if (row.border >= 0) c->SetBorderStyle(row.border);
  // An empty caption means that the row sets none; the text may come later, as lblSETS gets its
  // own from BuildLineDrawLegend. The call is made for any type of control, so the "*.*" of
  // txtOption4 goes through SetCaption as well.
  if (!row.caption.empty()) c->SetCaption(row.caption);
  return *c;
}

}  // namespace

// Hands over the builder under the form's name. The lambda and the load hook inside it keep a
// reference to the state, so the state must live for as long as the forms layer may call either of
// them.
void DescribeTarnivo(EditorState& s) {
  s.ui.Describe("Tarnivo", [&s](forms::Form& f) {
    // The state keeps a plain pointer to a form it does not own. It is set before anything else so
    // that code reached from here on can use it; RunLoader, for one, hides and shows the form
    // through it.
    s.form = &f;
    // This size is what makes the parking places in the tables work: columns 0 to 79 and rows 0 to
    // 24 are on the form, so a left of 81 or a top of 30 is outside it.
    f.Move(0, 0, 80, 25);
    f.SetCaption("TARNIVO");
    f.SetBackColor(0);
    f.SetForeColor(1);
    for (const ControlRow& row : MainScreenControls()) AddControl(f, row);
    // The panels come as a second pass over a separate table. No row in either table names a
    // container from the other, so each can be edited without regard to the order in the other.
    for (const ControlRow& row : DialogPanels()) AddControl(f, row);
    // The interval has no column in ControlRow and is set by hand, after the loops because Get
    // needs Timer1 to exist. Its handler is attached further down, by BindHandlers.
    f.Get<forms::Timer>("Timer1").SetInterval(250);
    for (const MenuRow& row : MenuTree()) {
      forms::Menu* parent = nullptr;
      // FindMenu can only find entries already added, hence parents before children in MenuTree.
      // Null is also what a bar entry passes, so a parent name must match an earlier row exactly
      // for the entry to land in its menu.
      if (!row.parent.empty()) parent = f.FindMenu(row.parent);
      // Rows that give no shortcut pass on MenuRow's default for it.
      f.AddMenu(std::string(row.name), std::string(row.caption), parent, row.shortcut);
    }
    // Has to follow both the controls and the menus. BindHandlers throws on a name it cannot find,
    // and with no menus yet an entry such as zfcExit would be looked up as a control and fail.
    BindHandlers(s, f);
    // Loading is an event of the form itself, so it has no row in the handler tables and is hooked
    // here. By the time Form_Load runs, the controls, menus and handlers it may rely on are in
    // place.
    f.on_load = [&s] { Form_Load(s); };
  });
}

}  // namespace editor
