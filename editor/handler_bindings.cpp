// The handler tables. A menu entry whose command is not built yet has no row: it is shown and
// chosen as its menu says, and does nothing.
#include "editor/handler_bindings.h"

#include <stdexcept>
#include <string>

#include "editor/block_paging.h"
#include "editor/clipboard.h"
#include "editor/command_lists.h"
#include "editor/context_help.h"
#include "editor/edit_box.h"
#include "editor/find_change.h"
#include "editor/external_programs.h"
#include "editor/file_panel.h"
#include "editor/line_draw.h"
#include "editor/editor_state.h"
#include "editor/main_form.h"
#include "editor/module_commands.h"
#include "editor/printing.h"
#include "editor/screen_toggles.h"
#include "editor/settings.h"
#include "editor/status_line.h"
#include "editor/saving.h"
#include "editor/subroutines.h"
#include "editor/syntax_check.h"
#include "editor/translator.h"
#include "editor/workspace_lists.h"
#include "util/forms/file_lists.h"
#include "util/forms/form.h"
#include "util/forms/timer.h"

namespace editor {

namespace {

// Joins the main form's controls and menu entries to the editor's handlers by name. Constant
// tables pair each name with a plain function pointer, one table for each handler signature, and
// BindHandlers walks them, wrapping every pointer in a closure that supplies the EditorState. The
// form's controls and menus must already exist at that point, because each name is looked up there
// and then. The closures hold the state by reference, so it has to outlive the form's use of them.
// A name and event pair belongs in one row only, since a later assignment to the same hook
// replaces the earlier one.
constexpr Binding kEventBindings[] = {
    {"zfcExit", Event::Click, zfcExit_Click},
    {"zenuActiveAttributes", Event::Click, zenuActiveAttributes_Click},
    {"Text1", Event::Change, Text1_Change},
    {"Text1", Event::GotFocus, Text1_GotFocus},
    {"Text1", Event::LostFocus, Text1_LostFocus},
    {"List1", Event::Click, List1_Click},
    {"List1", Event::GotFocus, List1_GotFocus},
    {"List2", Event::Click, List2_Click},
    {"List2", Event::GotFocus, List2_GotFocus},
    {"Timer1", Event::Timer, Timer1_Timer},
    {"lblESizer", Event::Click, lblESizer_Click},
    {"lblBlanker", Event::Click, lblBlanker_Click},
    {"lblLineDraw", Event::Click, lblLineDraw_Click},
    {"lblGotoBlock", Event::Click, lblGotoBlock_Click},
    {"zfcSaveModule", Event::Click, zfcSaveModule_Click},
    {"zfcSaveProject", Event::Click, zfcSaveProject_Click},
    {"zecNewSub", Event::Click, zecNewSub_Click},
    {"zecMoveSub", Event::Click, zecMoveSub_Click},
    {"zecCopySubAs", Event::Click, zecCopySubAs_Click},
    {"zecRemoveSub", Event::Click, zecRemoveSub_Click},
    {"zecUndo", Event::Click, zecUndo_Click},
    {"zecCut", Event::Click, zecCut_Click},
    {"zecCopy", Event::Click, zecCopy_Click},
    {"zecPaste", Event::Click, zecPaste_Click},
    {"zecAppend", Event::Click, zecAppend_Click},
    {"zecDelete", Event::Click, zecDelete_Click},
    {"ztcStamp", Event::Click, ztcStamp_Click},
    {"ztcShowClip", Event::Click, ztcShowClip_Click},
    {"Command4", Event::Click, Command4_Click},
    {"Command5", Event::Click, Command5_Click},
    {"Command6", Event::Click, Command6_Click},
    {"zhcLoader", Event::Click, zhcLoader_Click},
    {"zenuAbout", Event::Click, zenuAbout_Click},
    {"ztcPPECmdList", Event::Click, ztcPPECmdList_Click},
    {"ztcMacroList", Event::Click, ztcMacroList_Click},
    {"List3", Event::GotFocus, List3_GotFocus},
    {"cmdIAdd", Event::Click, cmdIAdd_Click},
    {"cmdIRemove", Event::Click, cmdIRemove_Click},
    {"cmdIPaste", Event::Click, cmdIPaste_Click},
    {"cmdIDone", Event::Click, cmdIDone_Click},
    {"zscDisplay", Event::Click, zscDisplay_Click},
    {"zscEnvironment", Event::Click, zscEnvironment_Click},
    {"zfcPrint", Event::Click, zfcPrint_Click},
    {"Command2", Event::Click, Command2_Click},
    {"Command3", Event::Click, Command3_Click},
    {"Option20", Event::Click, Option20_Click},
    {"zrcSyntax", Event::Click, zrcSyntax_Click},
    {"zrcTranslate", Event::Click, zrcTranslate_Click},
    {"Option12", Event::Click, Option12_Click},
    {"Option18", Event::Click, Option18_Click},
    {"Command8", Event::Click, Command8_Click},
    {"Command9", Event::Click, Command9_Click},
    {"zscFind", Event::Click, zscFind_Click},
    {"zscChange", Event::Click, zscChange_Click},
    {"zscRepeatLF", Event::Click, zscRepeatLF_Click},
    {"cmdFindChangeExe", Event::Click, cmdFindChangeExe_Click},
    {"Command7", Event::Click, Command7_Click},
    {"FindSelText", Event::Click, FindSelText_Click},
    {"ChangetoSelText", Event::Click, ChangetoSelText_Click},
    {"Option5", Event::Click, Option5_Click},
    {"Option9", Event::Click, Option9_Click},
    {"Option11", Event::Click, Option11_Click},
    {"zfcOpenProject", Event::Click, zfcOpenProject_Click},
    {"zfcNewModule", Event::Click, zfcNewModule_Click},
    {"zfcAddModule", Event::Click, zfcAddModule_Click},
    {"Drive1", Event::Change, Drive1_Change},
    {"Drive1", Event::GotFocus, Drive1_GotFocus},
    {"Dir1", Event::Change, Dir1_Change},
    {"Dir1", Event::Click, Dir1_Click},
    {"Dir1", Event::GotFocus, Dir1_Click},
    {"File1", Event::Click, File1_Click},
    {"File1", Event::GotFocus, File1_GotFocus},
    {"File1", Event::PathChange, File1_PathChange},
    {"File1", Event::PatternChange, File1_PatternChange},
    {"Option1", Event::Click, Option1_Click},
    {"Option2", Event::Click, Option2_Click},
    {"Option3", Event::Click, Option3_Click},
    {"Option4", Event::Click, Option4_Click},
    {"txtOption4", Event::LostFocus, txtOption4_LostFocus},
    {"Command1", Event::Click, Command1_Click},
    {"cmdDoneIO", Event::Click, cmdDoneIO_Click},
    {"zfcSaveAs", Event::Click, zfcSaveAs_Click},
    {"zfcRemoveModule", Event::Click, zfcRemoveModule_Click},
    {"zfcShell", Event::Click, zfcShell_Click},
    {"ztcShelltoPCB", Event::Click, ztcShelltoPCB_Click},
    {"zrcCompile", Event::Click, zrcCompile_Click},
    {"zrcRunPPE", Event::Click, zrcRunPPE_Click},
};

// Key-down has a table of its own because its handler takes the key code as int&: what
// Text1_KeyDown writes there reaches the caller's variable.
constexpr KeyDownBinding kKeyDownBindings[] = {
    {"Text1", Text1_KeyDown},
};
// Here the code is passed by value, so a change made by the handler stays inside it.
constexpr KeyUpBinding kKeyUpBindings[] = {
    {"Text1", Text1_KeyUp},
};
// List2, Dir1, File1 and txtOption4 also have rows in kEventBindings. The two do not collide,
// because on_key_press is a separate hook from the click, change and focus ones.
constexpr KeyPressBinding kKeyPressBindings[] = {
    {"List2", List2_KeyPress},
    {"Text5", Text5_KeyPress},
    {"txtFindText", txtFindText_KeyPress},
    {"txtChangetoText", txtChangetoText_KeyPress},
    {"Dir1", Dir1_KeyPress},
    {"File1", File1_KeyPress},
    {"Text2", Text2_KeyPress},
    {"txtOption4", txtOption4_KeyPress},
};

// Turns the null that Find gives for an unknown name into a logic_error, so that callers get a
// reference they can use without a test and a misspelt row shows up while the form is being built.
forms::Control& Named(forms::Form& form, std::string_view name) {
  forms::Control* c = form.Find(name);
  if (!c) throw std::logic_error("the main form has no control " + std::string(name));
  return *c;
}

}  // namespace

// Gives the plain-event rows only; the three key tables are not part of the view. The array has
// static storage, so the span stays valid for the whole run.
std::span<const Binding> EventBindings() { return kEventBindings; }

// Menu clicks and control events go first, then the three key tables. A throw part of the way
// through leaves the hooks set so far in place.
void BindHandlers(EditorState& s, forms::Form& form) {
  for (const Binding& b : kEventBindings) {
    // The function pointer is copied into the closure while the state is taken by reference, so
    // each event sees the state as it is when it fires, not as it was at binding.
    auto run = [&s, h = b.handler] { h(s); };
    // Menus are tried before controls. A control that shared its name with a menu entry would
    // never get its hook from this table, so names have to differ across both kinds.
    if (forms::Menu* menu = form.FindMenu(b.name)) {
      // Only on_click is set for a menu entry, so without this check a row with, say,
      // Event::Change would be wired to the click unnoticed.
      if (b.event != Event::Click) throw std::logic_error("a menu entry only has Click");
      menu->on_click = run;
      // A menu name has no control behind it, and going on to Named would throw.
      continue;
    }
    forms::Control& c = Named(form, b.name);
    // Click, Change and the two focus hooks are members of Control itself. The last three kinds
    // exist only on a derived class, so those cases fetch the control again by its type. Dir1 has
    // the same handler in its Click and GotFocus rows, which simply fills two hooks with equal
    // closures.
    switch (b.event) {
      case Event::Click: c.on_click = run; break;
      case Event::Change: c.on_change = run; break;
      case Event::GotFocus: c.on_got_focus = run; break;
      case Event::LostFocus: c.on_lost_focus = run; break;
      case Event::Timer: form.Get<forms::Timer>(b.name).on_timer = run; break;
      case Event::PathChange: form.Get<forms::FileListBox>(b.name).on_path_change = run; break;
      case Event::PatternChange: form.Get<forms::FileListBox>(b.name).on_pattern_change = run; break;
    }
  }
  // The key hooks sit on Control and are looked up through Named alone, so a menu entry's name in
  // a key table would throw.
  for (const KeyDownBinding& b : kKeyDownBindings)
    Named(form, b.name).on_key_down = [&s, h = b.handler](int& code, int shift) { h(s, code, shift); };
  for (const KeyUpBinding& b : kKeyUpBindings)
    Named(form, b.name).on_key_up = [&s, h = b.handler](int code, int shift) { h(s, code, shift); };
  for (const KeyPressBinding& b : kKeyPressBindings)
    Named(form, b.name).on_key_press = [&s, h = b.handler](int ascii) { h(s, ascii); };
}

}  // namespace editor
