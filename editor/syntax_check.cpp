// Run > Syntax Check. The rules and the report are in syntax_rules and syntax_report; this is the
// command around them: its refusals, the stored item, the progress dots and the final message.
#include "editor/syntax_check.h"

#include <string>

#include "editor/block_paging.h"
#include "editor/editor_state.h"
#include "editor/syntax_check_run.h"
#include "util/forms/list_box.h"
#include "util/forms/runtime.h"
#include "util/text/text_trim.h"

namespace editor {
namespace {

// AnimateSyntaxStatus compares the message line with this exact text, so a change here must be
// made in its literals too, or the dots stop moving.
constexpr const char* kProcessing = "Syntax Processing...";

// Moves the message line one step through three lengths of dots and back to the first. Any other
// text matches no step and is left alone, so a message set by other code is not overwritten.
void AnimateSyntaxStatus(EditorState& s) {
  const std::string& text = MessageLine(s);
  if (text == "Syntax Processing...") SetMessageLine(s, "Syntax Processing......");
  else if (text == "Syntax Processing......") SetMessageLine(s, "Syntax Processing.........");
  else if (text == "Syntax Processing.........") SetMessageLine(s, kProcessing);
}

void ShowSyntaxMessage(EditorState& s, const std::string& text) {
  ErrorCue(s);
  TarnivoBox(s, text, forms::box::kOk);
}

// Zero, one and several findings each have their own wording; only the last two point to the
// clipboard, since nothing is posted there for zero.
std::string FinalMessage(int32_t findings) {
  if (findings == 0) return "TARNIVO was unable to find any errors in this search!";
  std::string text = findings == 1
                         ? std::string("TARNIVO  has found and documented 1 Error, during this search.\r\n")
                         : "TARNIVO has found and documented " + std::to_string(findings) +
                               " Errors during this search.\r\n";
  return text +
         "The results may be viewed in the Clipboard Viewer.  All errors\r\n"
         "are listed by Row and approximate Column location.";
}

}  // namespace

// The refusals come before the store and the check, so a refused call changes neither the item nor
// the clipboard.
void zrcSyntax_Click(EditorState& s) {
  s.HelpTopic = "SYNTAX CHECK";
  // The report replaces the clipboard's text, so the command insists on an empty one. After a run
  // with findings it must be cleared before the next check.
  if (!s.ui.clipboard().GetText().empty()) {
    ShowSyntaxMessage(s,
                      "Before calling this function, you need to Clear the\r\n"
                      "contents of the Clipboard.  This function posts all\r\n"
                      "of its Error text results to the clipboard.");
    return;
  }
  auto& list = s.Get<forms::ListBox>("List2");
  if (list.ListCount() == 0) {
    ShowSyntaxMessage(s, "Please Load and then Select something to Check.");
    return;
  }
  // A list with a single entry needs no selection; that entry is taken below as List(0).
  if (list.ListIndex() < 0 && list.ListCount() > 1) {
    ShowSyntaxMessage(s,
                      "Please Select the Subroutine or Module to Check.\r\n"
                      "        Select from the bottom List Box.");
    return;
  }
  // Read before the store, so the check stays with this entry even if the list's selection changes
  // meanwhile. Leading blanks go because the name becomes part of a file path.
  const std::string item_name = util::TrimLeft(list.ListIndex() < 0 ? list.List(0) : list.Text());
  // The check reads the item file, so the text the user sees goes into it first.
  if (!StoreAndLoadItem(s)) return;

  SetMessageLine(s, kProcessing);
  // The callback holds s by reference, which is sound because CheckItemFile calls it only while
  // running and does not keep it.
  const auto result = CheckItemFile(s.lib, s.OpenMode, SyntaxItemPath(s.TempDir, item_name),
                                    item_name, [&s] { AnimateSyntaxStatus(s); });
  // The progress text is cleared before the box opens, so it does not stand behind the message.
  if (!result.opened) {
    SetMessageLine(s, "");
    ShowSyntaxMessage(s, "TARNIVO was unable to open this file!");
    return;
  }
  if (result.findings > 0) s.ui.clipboard().SetText(result.report);
  if (result.findings == 0) SuccessCue(s);
  else ErrorCue(s);
  SetMessageLine(s, "");
  ShowSyntaxMessage(s, FinalMessage(result.findings));
}

}  // namespace editor
