// Tpad: its controls as a table that reads like the form, its handlers bound by name.
#include "help/utility_form.h"

#include <array>
#include <optional>
#include <string_view>

#include "help/help_state.h"
#include "help/paste_file.h"
#include "util/forms/buttons.h"
#include "util/forms/label.h"
#include "util/forms/runtime.h"
#include "util/forms/text_box.h"
#include "util/input/delays.h"
#include "util/input/printer.h"
#include "util/input/tunes.h"

namespace help {

namespace {

// Shows the current help page as plain text in a form and lets the user copy, print or save it.
// DescribeUtilityForm registers Build, which makes the controls from a table and binds the
// handlers; it has to run before RunUtilityForm, which shows the form, fills Text1 from
// UnformatTopic and then runs the form. Copied text gathers in the forms layer's clipboard, and
// both ways of closing, Command4 and Esc, pass it to the paste file. The handlers hold the
// HelpState by reference, so it must outlive the form.
constexpr const char* kFormName = "Tpad";
constexpr const char* kBoxTitle = "TARNIVO HELP UTILITY";
constexpr const char* kProgressText = "Unformatting Help Topic, Please Wait..";
constexpr const char* kCapacityMessage = "Appending the Clipboard contents will exceed its capacity.";
constexpr const char* kPrinterMessage = "Might wanna' check your Printer!";
// An element's place in the array is the look number that Form_Load passes to SetLook, so the
// order matters.
constexpr std::array<int, 18> kUtilityLook = {15, 0, 1, 0, 0, 0, 0, 255, 8, 7, 0, 1, 11, 1, 11, -1, 1, 11};
constexpr int kEscCode = 27;
constexpr int16_t kNotReadyBits = 0xAA;

enum class Kind { TextBox, CommandButton, Label };

// One control of the form. The caption is not used for a text box, and a null hint means that the
// control gets no focus handler.
struct ControlRow {
  const char* name;
  Kind kind;
  int left, top, width, height;
  int back, fore;
  const char* caption;
  int tab_index;
  const char* hint;  // Label1's text while the control has the focus
};

// Build, Text1 and the hint handlers find controls by these names, so a name changed here must be
// changed there too.
constexpr std::array<ControlRow, 6> kControls = {{
    {"Text1", Kind::TextBox, 0, 5, 78, 18, 7, 1, "", 0,
     "Use the Shift Key plus the Arrow Keys to Select Text."},
    {"Command1", Kind::CommandButton, 0, 0, 21, 3, 7, 0, "Copy Active Text", 1,
     "Appends Selected Text, if selected, or Text Box Contents, to Clipboard."},
    {"Command2", Kind::CommandButton, 21, 0, 21, 3, 7, 0, "Clear Clipboard", 2,
     "Clears the current Clipboard Contents."},
    {"Command3", Kind::CommandButton, 43, 0, 21, 3, 7, 0, "Print Active Text", 3,
     "Prints Selected Text, if selected, or Text Box Contents, if not."},
    {"Command4", Kind::CommandButton, 65, 0, 13, 3, 7, 0, "Close", 4, "Exits Utility, Returns to Hyper Text Help"},
    {"Label1", Kind::Label, 0, 4, 78, 1, 7, 1, "Use the Shift Key plus Arrow Keys to Select Text.", 5, nullptr},
}};

void Cue(HelpState& state, const util::ToneTable& tone) { util::PlayTune(state.lib, tone); }

// FindForm must find the form, as its result is dereferenced at once; use these two helpers only
// when Tpad exists.
forms::Form& Tpad(HelpState& state) { return *state.forms.FindForm(kFormName); }
forms::TextBox& Text1(HelpState& state) { return Tpad(state).Get<forms::TextBox>("Text1"); }

// The common end of a refused copy or print: tone, message, and the focus back in the text box
// once the message box returns.
void Refuse(HelpState& state, const char* message) {
  Cue(state, util::kErrorTone);
  state.forms.MsgBox(message, forms::box::kOk, kBoxTitle);
  Text1(state).SetFocus();
}

void Form_Load(HelpState& state) {
  for (size_t i = 0; i < kUtilityLook.size(); ++i) state.forms.SetLook(static_cast<int>(i), kUtilityLook[i]);
  util::SoundOn(state.lib);
  Cue(state, util::kSuccessTone);
  util::ReleaseTimeSlice(state.lib);
}

void Command1_Click(HelpState& state) {
  forms::TextBox& text1 = Text1(state);
  const std::string clip = state.forms.clipboard().GetText();
  const bool selection = text1.SelLength() != 0;
  const std::string added = selection ? text1.SelText() : text1.Text();
  // Checked before anything changes, so a refusal leaves clipboard and selection as they were.
  // With 32000 characters held, 500 more are accepted and 501 refused.
  if (clip.size() + added.size() > kClipboardCapacity) {
    Refuse(state, kCapacityMessage);
    return;
  }
  state.forms.clipboard().SetText(clip + added);
  // The selection is dropped after its text was taken, so another click without a new selection
  // appends the whole text.
  if (selection) text1.SetSelLength(0);
  text1.SetFocus();
  Cue(state, util::kSuccessTone);
}

void Command2_Click(HelpState& state) {
  state.forms.clipboard().Clear();
  Cue(state, util::kSuccessTone);
}

// The first port that is ready: status 0, or a second look without busy, acknowledge, out of
// paper or error.
std::optional<int16_t> ReadyPort(HelpState& state) {
  for (int16_t port = 1; port <= 4; ++port) {
    if (util::PrinterStatus(state.lib, port) == 0) return port;
    // Only the masked bits count: a status of 0x10 passes, since 0x10 & 0xAA is 0, while 0x90
    // leaves 0x80 and the next port is tried.
    if ((util::PrinterStatus(state.lib, port) & kNotReadyBits) == 0) return port;
  }
  return std::nullopt;
}

void Command3_Click(HelpState& state) {
  forms::TextBox& text1 = Text1(state);
  const std::optional<int16_t> port = ReadyPort(state);
  if (!port) {
    Refuse(state, kPrinterMessage);
    return;
  }
  // As in Command1_Click, the selection goes before the whole text, but here it stays selected
  // afterwards.
  const std::string text = text1.SelLength() != 0 ? text1.SelText() : text1.Text();
  // The page is ejected on the port that printed it; a print that stops early is reported.
  if (util::PrintText(state.lib, *port, text + "\f") != 0) {
    Refuse(state, kPrinterMessage);
    return;
  }
  Cue(state, util::kSuccessTone);
  text1.SetFocus();
}

// Hands the whole clipboard to the paste file and unloads the form.
void CloseUtility(HelpState& state) {
  const std::string& clip = state.forms.clipboard().GetText();
  // An empty clipboard is passed as nullopt, which keeps "nothing copied" apart from a text. The
  // clipboard is handed over before the form is unloaded.
  SavePasteFile(state, clip.empty() ? std::nullopt : std::optional<std::string>(clip));
  Tpad(state).Unload();
}

void Command4_Click(HelpState& state) {
  Text1(state).SetFocus();
  CloseUtility(state);
}

// Fills the form when the forms layer calls the function registered by DescribeUtilityForm. The
// controls must be added before the handlers below are bound, because those look them up by name.
void Build(HelpState& state, forms::Form& form) {
  form.Move(0, 0, 80, 25);
  form.SetCaption("Help Function Utility");
  form.SetBackColor(7);
  form.SetForeColor(0);
  for (const ControlRow& row : kControls) {
    forms::Control* control = nullptr;
    switch (row.kind) {
      case Kind::TextBox: {
        auto& box = form.Add<forms::TextBox>(row.name, row.left, row.top, row.width, row.height);
        box.SetMultiLine(true);
        control = &box;
        break;
      }
      case Kind::CommandButton:
        control = &form.Add<forms::CommandButton>(row.name, row.left, row.top, row.width, row.height);
        break;
      case Kind::Label: control = &form.Add<forms::Label>(row.name, row.left, row.top, row.width, row.height); break;
    }
    control->SetBackColor(row.back);
    control->SetForeColor(row.fore);
    control->SetTabIndex(row.tab_index);
    if (row.kind != Kind::TextBox) control->SetCaption(row.caption);
    if (row.hint) {
      const std::string hint = row.hint;
      // Label1 is looked up when the focus arrives, not now, so it may stand last in the table.
      // The hint is captured by value because the local string ends with this pass of the loop.
      control->on_got_focus = [&form, hint] { form.Get<forms::Label>("Label1").SetCaption(hint); };
    }
  }
  form.Get<forms::CommandButton>("Command1").on_click = [&state] { Command1_Click(state); };
  form.Get<forms::CommandButton>("Command2").on_click = [&state] { Command2_Click(state); };
  form.Get<forms::CommandButton>("Command3").on_click = [&state] { Command3_Click(state); };
  form.Get<forms::CommandButton>("Command4").on_click = [&state] { Command4_Click(state); };
  form.Get<forms::TextBox>("Text1").on_key_down = [&state](int& code, int) {
    if (code != kEscCode) return;
    // The code is passed by reference: zeroing it takes the Esc key away from the caller before
    // the form goes. Other keys pass unchanged.
    code = 0;
    CloseUtility(state);
  };
  form.on_load = [&state] { Form_Load(state); };
}

}  // namespace

std::string UnformatTopic(const std::vector<std::string>& page_lines,
                          const std::function<void(const std::string&)>& progress) {
  std::string text;
  std::string shown = kProgressText;
  for (size_t i = 1; i <= page_lines.size(); ++i) {
    if (i % 20 == 0 && progress) {
      const size_t dots = shown.size() - shown.find_last_not_of('.') - 1;
      shown = shown.substr(0, shown.size() - dots) + std::string(dots < 8 ? dots + 2 : 2, '.');
      progress(shown);
    }
    std::string line;
    const std::string& source = page_lines[i - 1];
    for (size_t k = 0; k < source.size(); ++k) {
      if (source[k] == kColourMark) {
        // A colour mark takes up three characters: two are skipped here and one by the loop's own
        // step. A mark cut off by the line's end just ends the loop.
        k += 2;
        continue;
      }
      line += source[k];
    }
    // Trimming comes after the marks are gone, so blanks that stood before a closing colour mark
    // go too. A blank line becomes empty but still gets its CR LF.
    line.erase(line.find_last_not_of(' ') + 1);
    // The 2 is for CR LF. After 32480 characters a line of 18 still fits exactly, while one of 19
    // ends the text; lines are not split.
    if (text.size() + line.size() + 2 > kClipboardCapacity) break;
    text += line;
    text += "\r\n";
  }
  return text;
}

void DescribeUtilityForm(HelpState& state) {
  // The lambda keeps a reference to the state, which must stay alive as long as the forms layer
  // can build the form.
  state.forms.Describe(kFormName, [&state](forms::Form& form) { Build(state, form); });
}

void RunUtilityForm(HelpState& state) {
  // Comes first so that Text1 can be reached and can show the progress while the page is being
  // unformatted.
  state.forms.Show(kFormName);
  forms::TextBox& text1 = Text1(state);
  text1.SetText(kProgressText);
  const std::string text =
      UnformatTopic(state.PageLines, [&text1](const std::string& shown) { text1.SetText(shown); });
  text1.SetText(text);
  text1.SetFocus();
  state.forms.Run();
}

}  // namespace help
