// Printing. A subroutine or a module is read from its pieces after the edit box was stored, so
// what is printed is what the user sees; every line of a piece is printed, an unterminated last
// line too. A print that fails half-way is said and never followed by the success cue.
#include "editor/printing.h"

#include <optional>
#include <string>
#include <vector>

#include "common/list_file.h"
#include "editor/block_paging.h"
#include "editor/editor_state.h"
#include "editor/file_panel.h"
#include "editor/main_form.h"
#include "util/files/file_copy.h"
#include "util/files/file_delete.h"
#include "util/files/file_search.h"
#include "util/files/safe_replace.h"
#include "util/forms/buttons.h"
#include "util/forms/list_box.h"
#include "util/forms/runtime.h"
#include "util/forms/text_box.h"
#include "util/input/printer.h"
#include "util/lib/last_error.h"
#include "util/lib/library.h"
#include "util/text/text_trim.h"

namespace editor {
namespace {

namespace box = forms::box;

bool Chosen(EditorState& s, const char* option) { return s.Get<forms::OptionButton>(option).Value(); }
forms::TextBox& Text1(EditorState& s) { return s.Get<forms::TextBox>("Text1"); }
forms::ListBox& List2(EditorState& s) { return s.Get<forms::ListBox>("List2"); }

std::string TmpPrn(const EditorState& s) { return s.ProgramDirectory + "TMP.PRN"; }

std::string Upper(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

// The pieces of the current subroutine or module, in list order.
std::vector<std::string> SourcePieces(EditorState& s, bool module) {
  std::vector<std::string> pieces;
  auto& list2 = List2(s);
  if (!module) {
    pieces.push_back(s.TempDir + "\\" + util::TrimLeft(list2.Text()) + ".SUB");
    return pieces;
  }
  const std::string name = list2.List(0);
  if (name.find(".TXT") != std::string::npos) {
    pieces.push_back(s.TempDir + "\\" + name);
    return pieces;
  }
  pieces.push_back(s.TempDir + "\\" + name.substr(0, name.find('.') + 1) + "MOD");
  for (int i = 1; i < list2.ListCount(); ++i) {
    pieces.push_back(s.TempDir + "\\" + util::TrimLeft(list2.List(i)) + ".SUB");
  }
  return pieces;
}

// The lines of the pieces one after another, nothing between them; nullopt when one could not be
// read (LibError set).
std::optional<std::vector<std::string>> PieceLines(EditorState& s, const std::vector<std::string>& pieces) {
  std::vector<std::string> lines;
  for (const std::string& piece : pieces) {
    auto read = common::ReadListLines(s.lib, piece);
    if (!read) return std::nullopt;
    lines.insert(lines.end(), read->begin(), read->end());
  }
  return lines;
}

// The text of a text source, or nullopt for the piece sources.
std::optional<std::string> TextSource(EditorState& s) {
  if (Chosen(s, "Option26")) return Text1(s).SelText();
  if (Chosen(s, "Option21")) return s.ui.clipboard().GetText();
  if (Chosen(s, "Option22")) return Text1(s).Text();
  return std::nullopt;
}

bool IsWorkFile(const EditorState& s, const std::string& path) {
  const std::string upper = Upper(path);
  const auto under = [&upper](std::string dir) {
    dir = Upper(dir);
    if (dir.empty() || dir.back() != '\\') dir += '\\';
    return upper.rfind(dir, 0) == 0;
  };
  for (const std::string* file : {&s.StateFilePath, &s.SubMapPath, &s.ModuleListPath}) {
    if (upper == Upper(*file)) return true;
  }
  return under(s.TempDir) || under(s.BlocksDir) || upper == Upper(TmpPrn(s));
}

// Reports the library's last error through the file panel's report; false for the caller.
bool Failed(EditorState& s) {
  ErrorCue(s);
  ReportDriveError(s);
  return false;
}

// The lines of the source, each followed by CR LF: the text sources as one text.
std::optional<std::string> SourceBytes(EditorState& s) {
  if (auto text = TextSource(s)) return *text + "\r\n";
  const auto lines = PieceLines(s, SourcePieces(s, Chosen(s, "Option24")));
  if (!lines) return std::nullopt;
  std::string bytes;
  for (const std::string& line : *lines) bytes += line + "\r\n";
  return bytes;
}

bool PrintToFile(EditorState& s, const std::string& target) {
  const std::optional<std::string> bytes = SourceBytes(s);
  if (!bytes) return Failed(s);
  const bool exists = util::FileExists(s.lib, target) != 0;
  if (!exists || Chosen(s, "Option13")) return util::SafeReplaceBytes(s.lib, target, *bytes) == 0 || Failed(s);
  // Appending: the new lines are staged in TMP.PRN and added to the end of the target.
  if (util::SafeReplaceBytes(s.lib, TmpPrn(s), *bytes) != 0) return Failed(s);
  return util::AppendFile(s.lib, 0, TmpPrn(s), target) == 0 || Failed(s);
}

// Sends the text; a send that stops early or leaves an error is reported.
bool Send(EditorState& s, std::string_view text) {
  const int left = util::PrintText(s.lib, s.PrintPort, text);
  if (left == 0 && util::LibLastError(s.lib) == 0) return true;
  if (util::LibLastError(s.lib) == 0) s.lib.LibError = 8;
  return Failed(s);
}

bool PrintToPort(EditorState& s) {
  if (const auto text = TextSource(s)) {
    if (!text->empty() && !Send(s, *text)) return false;
  } else {
    const auto lines = PieceLines(s, SourcePieces(s, Chosen(s, "Option24")));
    if (!lines) return Failed(s);
    s.PrintErrors = 1;
    for (const std::string& line : *lines) {
      if (util::PrintText(s.lib, s.PrintPort, line + "\r\n") == 0 && util::LibLastError(s.lib) == 0) continue;
      if (util::LibLastError(s.lib) == 0) s.lib.LibError = 8;
      ++s.PrintErrors;
      ErrorCue(s);
      ReportDriveError(s);
      util::TakeLastError(s.lib);
      if (s.PrintErrors > 5) break;
    }
    if (s.PrintErrors > 1) return false;
  }
  // The page is ejected on the port that was printed to.
  if (s.Get<forms::CheckBox>("Check1").Value() == 1 && !Send(s, "\x0C")) return false;
  return true;
}

void EndPrint(EditorState& s, bool success) {
  if (util::FileExists(s.lib, TmpPrn(s)) != 0) (void)util::DeleteFile(s.lib, TmpPrn(s));
  s.Get<forms::Control>("Command3").SetFocus();
  if (success) SuccessCue(s);
}

}  // namespace

int16_t FirstReadyPort(EditorState& s, int16_t from, int16_t to) {
  for (int16_t port = from; port <= to; ++port) {
    if (util::PrinterStatus(s.lib, port) == 0 || (util::PrinterStatus(s.lib, port) & 0xAA) == 0) return port;
  }
  return 0;
}

void zfcPrint_Click(EditorState& s) {
  s.HelpTopic = "PRINT FUNCTION";
  for (const char* name : {"Frame6", "Option24", "Option23"}) s.Get<forms::Control>(name).SetEnabled(true);
  s.Get<forms::OptionButton>("Option22").SetValue(true);
  s.Get<forms::OptionButton>("Option17").SetValue(true);
  s.Get<forms::Control>("Picture5").SetVisible(s.Get<forms::OptionButton>("Option20").Value());
  s.Get<forms::Control>("Frame6").SetCaption("Printer Function");
  s.Get<forms::Control>("Option21").SetEnabled(!util::TrimRight(s.ui.clipboard().GetText()).empty());
  s.Get<forms::Control>("Option26").SetEnabled(!Text1(s).SelText().empty());
  if (s.BlockCount == 0) {
    s.Get<forms::Control>("Option24").SetEnabled(false);
    s.Get<forms::Control>("Option23").SetEnabled(false);
    s.Get<forms::Control>("Option22").SetCaption("&Window");
    if (Text1(s).Text().empty()) {
      s.Get<forms::Control>("Frame6").SetEnabled(false);
      ErrorCue(s);
      TarnivoBox(s, "You must have something to Print, before calling this function!", box::kOk);
      return;
    }
  }
  auto& text3 = s.Get<forms::TextBox>("Text3");
  if (text3.Text().empty()) {
    text3.SetText(s.ProgramDirectory);
    text3.SetSelStart(0);
    text3.SetSelLength(static_cast<int32_t>(s.ProgramDirectory.size()));
  }
  ShowPanel(s, "Frame6");
  SuccessCue(s);
  s.Get<forms::Control>("Command2").SetFocus();
}

void Command3_Click(EditorState& s) {
  HidePanel(s, "Frame6");
  SuccessCue(s);
  Text1(s).SetFocus();
}

void Option20_Click(EditorState& s) {
  auto& area = s.Get<forms::Control>("Picture5");
  area.SetVisible(!area.Visible());
  s.Get<forms::Control>("Text3").SetFocus();
}

void Command2_Click(EditorState& s) {
  const bool pieces = Chosen(s, "Option23") || Chosen(s, "Option24");
  if (Chosen(s, "Option23") && List2(s).ListIndex() < 1) {
    ErrorCue(s);
    TarnivoBox(s, "Please Select the Subroutine to Print.", box::kOk);
    return;
  }
  if (Chosen(s, "Option20")) {
    const std::string name = util::TrimRight(s.Get<forms::TextBox>("Text3").Text());
    if (name.empty() || name == s.ProgramDirectory || name.back() == '\\') {
      ErrorCue(s);
      TarnivoBox(s, "In order to Print to a File, you must specify one!", box::kOk);
      s.Get<forms::Control>("Text3").SetFocus();
      return;
    }
    if (IsWorkFile(s, name)) {
      ErrorCue(s);
      TarnivoBox(s, name + " is one of TARNIVO's work files; print to another file.", box::kOk);
      s.Get<forms::Control>("Text3").SetFocus();
      return;
    }
    if (Chosen(s, "Option13") && util::FileExists(s.lib, name) != 0 &&
        TarnivoBox(s, name + " already exists, do you want to overwrite it?", box::kYesNo) != box::kAnswerYes) {
      ErrorCue(s);
      s.Get<forms::Control>("Text3").SetFocus();
      return;
    }
    // What is printed is what the edit box shows.
    if (pieces && !StoreAndLoadItem(s)) return;
    EndPrint(s, PrintToFile(s, name));
    return;
  }
  if (Chosen(s, "Option15")) s.PrintPort = FirstReadyPort(s, 1, 1);
  else if (Chosen(s, "Option16")) s.PrintPort = FirstReadyPort(s, 2, 2);
  else s.PrintPort = FirstReadyPort(s, 1, 4);
  if (s.PrintPort == 0) {
    ErrorCue(s);
    TarnivoBox(s, "Might wanna' check your Printer!", box::kOk);
    EndPrint(s, true);
    return;
  }
  if (pieces && !StoreAndLoadItem(s)) return;
  EndPrint(s, PrintToPort(s));
}

}  // namespace editor
