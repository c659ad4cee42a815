// The find/change panel and its commands; the engine's host over the edit box, the block
// windows and the lists.
#include "editor/find_change.h"

#include <optional>
#include <string>

#include "editor/block_paging.h"
#include "editor/editor_state.h"
#include "editor/main_form.h"
#include "editor/search_engine.h"
#include "editor/workspace_lists.h"
#include "util/forms/buttons.h"
#include "util/forms/list_box.h"
#include "util/forms/runtime.h"
#include "util/forms/text_box.h"
#include "util/input/delays.h"
#include "util/text/text_trim.h"

namespace editor {
namespace {

constexpr int32_t kNotEnoughToDo = 40;

forms::TextBox& Text1(EditorState& s) { return s.Get<forms::TextBox>("Text1"); }
forms::OptionButton& Option(EditorState& s, const char* name) { return s.Get<forms::OptionButton>(name); }
forms::ListBox& List1(EditorState& s) { return s.Get<forms::ListBox>("List1"); }
forms::ListBox& List2(EditorState& s) { return s.Get<forms::ListBox>("List2"); }

void ShowLineForASecond(EditorState& s, const char* text) {
  SetMessageLine(s, text);
  ErrorCue(s);
  // Holds up the caller for the second, then clears the line, so text placed on the message line
  // beforehand is lost.
  util::DelaySeconds(s.lib, 1);
  SetMessageLine(s, "");
}

// Too little to search: no blocks, a short edit box and a single module.
bool RefusedAsTooLittle(EditorState& s) {
  // Any one of these lifts the refusal: with no blocks and one module, 39 characters are refused
  // and 40 are accepted.
  if (s.BlockCount != 0 || static_cast<int32_t>(Text1(s).Text().size()) >= kNotEnoughToDo ||
      List1(s).ListCount() != 1)
    return false;
  s.Tmp = "Not enough to do!";
  ErrorCue(s);
  TarnivoBox(s, s.Tmp, forms::box::kOk);
  return true;
}

const char* const kCapacityLines[] = {
    "Making  this Change will exceed the  capacity of the Editor.",
    " ",
    "Reloading this  subroutine or module will  re-divide it into",
    "additional  Blocks,  and thus  allowing you to make  further",
    "changes or restart this function.  To reload: press or click",
    "its name in the bottom List box, or re-open the file.",
};

// Lives on the stack for one engine run and keeps only a reference, so the EditorState must
// outlive it.
class EditorSearchHost final : public SearchHost {
 public:
  explicit EditorSearchHost(EditorState& s) : s_(s) {}

  std::string EditText() override { return Text1(s_).Text(); }
  void Select(int32_t offset, int32_t length) override {
    Text1(s_).SetSelStart(offset);
    Text1(s_).SetSelLength(length);
  }
  void ReplaceSelection(std::string_view text) override {
    auto& text1 = Text1(s_);
    // Read before the replacement, which may move the caret. Afterwards the caret goes behind the
    // new text: start 10 and "abc" give 13.
    const int32_t start = text1.SelStart();
    text1.SetSelText(text);
    text1.SetSelStart(start + static_cast<int32_t>(text.size()));
  }
  VerifyAnswer AskVerify() override {
    util::DelaySeconds(s_.lib, 1);
    s_.Msg = "Press YES for Change, or CANCEL to stop function";
    const int answer = TarnivoBox(s_, s_.Msg, forms::box::kYesNoCancel);
    if (answer == forms::box::kAnswerYes) return VerifyAnswer::Yes;
    if (answer == forms::box::kAnswerNo) return VerifyAnswer::No;
    // Whatever is neither Yes nor No stops the function, so an unexpected answer changes no text.
    return VerifyAnswer::Cancel;
  }
  // The qualifier is needed: plain ErrorCue would find this member, which takes no argument.
  void ErrorCue() override { editor::ErrorCue(s_); }
  void ReportNoMatches() override {
    TarnivoBox(s_, "No Matches Found!", forms::box::kOk);
    editor::ErrorCue(s_);
  }
  void ReportCanceled() override {
    SetMessageLine(s_, "Search/Change canceled...");
    editor::ErrorCue(s_);
  }
  void ReportCapacity() override {
    s_.Msg.clear();
    for (const char* line : kCapacityLines) {
      if (!s_.Msg.empty()) s_.Msg += "\r\n";
      s_.Msg += line;
    }
    editor::ErrorCue(s_);
    TarnivoBox(s_, s_.Msg, forms::box::kOk);
  }
  // Moves the three-block window one block on, so two blocks overlap, and returns where the search
  // resumes. Nothing is returned when the item is not divided, is at its last window, or cannot be
  // saved or loaded.
  std::optional<int32_t> NextWindow(int32_t old_length, int32_t old_pos, int32_t find_length) override {
    if (s_.BlockCount < 1) return std::nullopt;
    const int16_t old_start = s_.WindowStart;
    // With 6 blocks the last window starts at 3: from 2 the test is 5 > 5 and the move goes ahead,
    // from 3 it is 6 > 5 and the search of this item ends.
    if (old_start + 3 > s_.BlockCount - 1) return std::nullopt;  // the item's last window
    // The save must come before WindowStart changes, while that still names the blocks whose text
    // is in the edit box.
    if (!SaveBlockWindow(s_)) return std::nullopt;
    s_.WindowStart = static_cast<int16_t>(old_start + 1);
    if (!LoadBlockWindow(s_)) {
      // Puts the start back so that it names the window that was just saved.
      s_.WindowStart = old_start;
      return std::nullopt;
    }
    SetMessageLine(s_, "");
    // The loaded blocks that the old window held have been searched.
    int32_t searched = 0;
    // Going from start 2 to 3, this adds blocks 3 and 4; with lengths 900 and 1100, 2000
    // characters were already seen and block 5 is new.
    for (int32_t k = s_.WindowStart; k <= old_start + 2 && k < static_cast<int32_t>(s_.BlockLength.size()); ++k)
      searched += s_.BlockLength[static_cast<size_t>(k)];
    const auto length = static_cast<int32_t>(Text1(s_).Text().size());
    // The second argument tells whether the new window has any text beyond the part already
    // searched.
    return ResumePosition(searched, searched < length, old_length, old_pos, find_length);
  }
  bool NextSub(SearchState& st) override { return Choose(List2(s_), st.SubIndex); }
  bool NextModule(SearchState& st) override { return Choose(List1(s_), st.ModIndex); }
  void EndSearch(SearchState&) override {
    List1(s_).SetListIndex(0);
    List2(s_).SetListIndex(0);
  }

 private:
  bool Choose(forms::ListBox& list, int16_t index) {
    // False tells the engine that the list has no entry left; an empty list gives it for index 0
    // already.
    if (index > list.ListCount() - 1) return false;
    list.SetListIndex(index);
    return true;
  }

  EditorState& s_;
};

void OpenPanel(EditorState& s, const char* mode) {
  if (RefusedAsTooLittle(s)) return;
  auto& text1 = Text1(s);
  SearchState& st = s.Search;
  // The view makes this compare characters; == on two char pointers would compare addresses.
  if (std::string_view(mode) == "FIND") text1.SetFocus();
  // Must be read before the selection is dropped below, as the panel's options rely on this copy.
  st.SelectionAtOpen = text1.SelText();
  if (!st.SelectionAtOpen.empty()) {
    // Stored from 1 with both ends included: SelStart 10 and length 5 become 11 to 15. A pair of
    // zeros means no selection.
    st.SelStartAtOpen = text1.SelStart() + 1;
    st.SelEndAtOpen = text1.SelStart() + text1.SelLength();
  } else {
    st.SelStartAtOpen = st.SelEndAtOpen = 0;
  }
  text1.SetSelLength(0);
  st.ClipboardAtOpen = s.ui.clipboard().GetText();
  s.PanelMode = mode;
  if (s.PanelMode == "CHANGE") {
    // The undo copy is taken while the panel opens, before any replacement can touch the text.
    SnapshotEditorText(s);
    s.UndoText = s.EditorText;
  }
  ShowFindChangePanel(s);
}

void SelectAllOf(EditorState& s, const char* name) {
  auto& box = s.Get<forms::TextBox>(name);
  box.SetSelStart(0);
  box.SetSelLength(static_cast<int32_t>(box.Text().size()));
}

void Enable(EditorState& s, const char* name, bool on) { s.Get<forms::Control>(name).SetEnabled(on); }

std::string ChosenText(EditorState& s, const char* specify, const char* clip, const char* typed) {
  if (Option(s, specify).Value()) return s.Get<forms::TextBox>(typed).Text();
  if (Option(s, clip).Value()) return s.Search.ClipboardAtOpen;
  // Reached when neither other option is on; the result is empty if nothing was selected at
  // opening.
  return s.Search.SelectionAtOpen;
}

}  // namespace

void zscFind_Click(EditorState& s) { OpenPanel(s, "FIND"); }
void zscChange_Click(EditorState& s) { OpenPanel(s, "CHANGE"); }

void ShowFindChangePanel(EditorState& s) {
  SearchState& st = s.Search;
  s.HelpTopic = "SEARCHING AND CHANGING TEXT";
  st.ModIndex = 0;
  st.SubIndex = 0;
  st.ScopeEndMarker.clear();
  Enable(s, "Frame3", true);
  s.Get<forms::Control>("chkVerify").SetVisible(true);
  s.Get<forms::Control>("Picture8").SetVisible(true);
  Option(s, "FindSpecify").SetValue(true);
  Option(s, "ChangetoSpecify").SetValue(true);
  const bool selection = !st.SelectionAtOpen.empty();
  for (const char* name : {"Option5", "FindSelText", "ChangetoSelText"}) Enable(s, name, selection);
  // Option5 may still be on from an earlier opening, and disabling it does not choose another
  // scope.
  if (!selection) Option(s, "Option6").SetValue(true);
  // A clipboard holding only trailing blanks counts as empty, so both clipboard options are
  // disabled.
  const bool clip = !util::TrimRight(st.ClipboardAtOpen).empty();
  Enable(s, "FindClip", clip);
  Enable(s, "ChangetoClip", clip);
  SelectAllOf(s, "txtFindText");
  SelectAllOf(s, "txtChangetoText");
  // The change wording is set on each opening and overridden below for FIND, so a find leaves
  // nothing behind for the next change.
  s.Get<forms::Control>("Frame3").SetCaption("Change Text Function");
  s.Get<forms::Control>("cmdFindChangeExe").SetCaption("&Change");
  Enable(s, "Option9", List1(s).ListCount() != 1);
  // Searching the sub as a whole needs an entry chosen among several and an item divided into
  // blocks.
  Enable(s, "Option7", List2(s).ListCount() != 1 && List2(s).ListIndex() != -1 && s.BlockCount != 0);
  if (s.PanelMode == "FIND") {
    s.Get<forms::Control>("Picture8").SetVisible(false);
    s.Get<forms::Control>("Frame3").SetCaption("Find Text Function");
    s.Get<forms::Control>("chkVerify").SetVisible(false);
    s.Get<forms::Control>("cmdFindChangeExe").SetCaption("Fi&nd");
  }
  ShowPanel(s, "Frame3");
  SuccessCue(s);
  s.Get<forms::Control>("txtFindText").SetFocus();
}

void cmdFindChangeExe_Click(EditorState& s) {
  SearchState& st = s.Search;
  auto& text1 = Text1(s);
  // Brings EditorText up to date, since the two scopes below search that copy.
  SnapshotEditorText(s);
  st.FindText = ChosenText(s, "FindSpecify", "FindClip", "txtFindText");
  st.ChangeText = ChosenText(s, "ChangetoSpecify", "ChangetoClip", "txtChangetoText");
  st.ScopeEndMarker.clear();
  const bool top = Option(s, "Option10").Value();
  if (Option(s, "Option5").Value()) {
    st.Scope = "SELT";
    st.SearchText = s.EditorText;
    st.SearchPos = st.SelStartAtOpen;
  } else if (Option(s, "Option6").Value()) {
    st.Scope = "WINDOW";
    st.SearchText = s.EditorText;
    // The caret offset counts from 0 and SearchPos from 1, so a caret at the very start gives 1
    // either way.
    st.SearchPos = top ? 1 : text1.SelStart() + 1;
  } else if (Option(s, "Option7").Value()) {
    st.Scope = "SUB";
    st.SearchPos = text1.SelStart() + 1;
    // If the window cannot be saved, it stays loaded and the search starts at the caret, so
    // unsaved edits are not replaced.
    if (top && SaveBlockWindow(s)) {
      s.WindowStart = 0;
      LoadBlockWindow(s);
      st.SearchPos = 1;
    }
  } else if (Option(s, "Option8").Value()) {
    st.Scope = "MOD";
    st.SearchPos = text1.SelStart() + 1;
    if (top) {
      List2(s).SetListIndex(0);
      st.SubIndex = 0;
      st.SearchPos = 1;
    }
  } else {
    st.Scope = "ALL";
    List1(s).SetListIndex(0);
    List2(s).SetListIndex(0);
    st.ModIndex = 0;
    st.SubIndex = 0;
    st.SearchPos = 1;
  }
  st.VerifyChange = s.Get<forms::CheckBox>("chkVerify").Value() == 1 ? "YES" : "NO";
  HidePanel(s, "Frame3");
  st.FoundAny = "NO";
  // Blanks alone count as nothing to find. An empty change text is not refused.
  if (util::TrimRight(st.FindText).empty()) {
    s.Msg = "Nothing Specified to Find!";
    TarnivoBox(s, s.Msg, forms::box::kOk);
    ErrorCue(s);
    return;
  }
  RunSearchAndChange(s, s.PanelMode == "CHANGE");
  SuccessCue(s);
}

void RunSearchAndChange(EditorState& s, bool change) {
  EditorSearchHost host(s);
  // The optional lets the hold exist just for scope ALL and still last through the search;
  // declared inside the if, it would end before the engine starts.
  std::optional<PieceMapHold> hold;
  if (s.Search.Scope == "ALL") hold.emplace(s);
  SearchAndChange(s.Search, change, host);
}

void zscRepeatLF_Click(EditorState& s) {
  s.HelpTopic = "REPEAT A PREVIOUS SEARCH/FIND";
  if (RefusedAsTooLittle(s)) return;
  SearchState& st = s.Search;
  if (st.FindText.empty()) return ShowLineForASecond(s, "No previous intialization found.");
  // Moves one position past the stored one before searching again.
  ++st.SearchPos;
  SetMessageLine(s, "");
  if (s.PanelMode != "FIND") return ShowLineForASecond(s, "Can't repeat find from a previous change call.");
  // These scopes search a copy of the text, which is out of date if the box was edited since the
  // last run.
  if (st.Scope == "SELT" || st.Scope == "WINDOW") st.SearchText = Text1(s).Text();
  RunSearchAndChange(s, false);
}

void Command7_Click(EditorState& s) {
  HidePanel(s, "Frame3");
  ErrorCue(s);
}

void FindSelText_Click(EditorState& s) {
  // Together with Option5_Click this keeps selected text from being both what to find or insert
  // and the area to search.
  Option(s, "ChangetoSpecify").SetValue(true);
  Option(s, "Option6").SetValue(true);
}
void ChangetoSelText_Click(EditorState& s) {
  Option(s, "FindSpecify").SetValue(true);
  Option(s, "Option6").SetValue(true);
}
void Option5_Click(EditorState& s) {
  Option(s, "FindSpecify").SetValue(true);
  Option(s, "ChangetoSpecify").SetValue(true);
  Option(s, "Option10").SetValue(true);
}
// The ALL scope starts at the first module regardless, so the start option is made to agree.
void Option9_Click(EditorState& s) { Option(s, "Option10").SetValue(true); }
void Option11_Click(EditorState& s) { Option(s, "Option6").SetValue(true); }

void txtFindText_KeyPress(EditorState& s, int key_ascii) {
  if (key_ascii != 13) return;
  // ShowFindChangePanel hides Picture8 for a find, so its visibility tells whether there is a
  // change text to go to next.
  const bool change_group = s.Get<forms::Control>("Picture8").Visible();
  s.Get<forms::Control>(change_group ? "txtChangetoText" : "cmdFindChangeExe").SetFocus();
  SuccessCue(s);
}

void txtChangetoText_KeyPress(EditorState& s, int key_ascii) {
  if (key_ascii != 13) return;
  s.Get<forms::Control>("cmdFindChangeExe").SetFocus();
  SuccessCue(s);
}

}  // namespace editor
