// Context help and the paste-back. The viewer is our own program, so its topic reaches it as its
// command tail byte for byte; no shell reads it.
#include "editor/context_help.h"

#include <string>

#include "editor/block_paging.h"
#include "editor/editor_state.h"
#include "editor/main_form.h"
#include "util/files/file_delete.h"
#include "util/files/file_handles.h"
#include "util/files/file_search.h"
#include "util/files/line_count.h"
#include "util/files/line_reader.h"
#include "util/forms/runtime.h"
#include "util/forms/text_box.h"
#include "util/text/text_trim.h"

namespace editor {

// Picks a help topic, runs the viewer on it through the swapping shell, and moves any text the
// viewer left in the paste file to the clipboard. A topic already in HelpTopic wins over the word
// at the caret. RunContextHelp empties HelpTopic on both of its exits, so a used topic does not
// carry over to the next request.
std::string PasteBackText(EditorState& s) {
  std::string text;
  if (util::LineCount(s.lib, s.PasteFilePath) < 1) return text;
  const int16_t handle = util::OpenRead(s.lib, s.OpenMode, s.PasteFilePath);
  if (handle <= 0) return text;
  for (;;) {
    int16_t end_flag = 0;
    const std::string& line = util::ReadLine(s.lib, handle, end_flag);
    // The 2 counts the CR LF added below. With 17990 characters gathered, a line of 8 still fits
    // at exactly 18000, but a line of 9 ends the reading.
    if (end_flag != 0 || text.size() + line.size() + 2 > kPasteBackLimit) break;
    text += line + "\r\n";
  }
  (void)util::CloseFile(s.lib, handle);  // a file only read
  return text;
}

// Finds the word's start by looking back from the caret for a blank or CR, and its end by looking
// forward for a blank, CR or "(". In "x = LEFT(a" with the caret at 6, the word starts at 4, is
// cut as "LEFT(", and comes back as "LEFT()".
std::string CaretTopic(std::string_view text, int32_t sel_start) {
  if (text.size() <= 2) return "TEXT EDITOR COMMANDS";
  const std::string t = std::string(text) + "\r";
  // A caret past the text stands at its end: the word looked at always ends in the "\r" added
  // above, so the scan for its end finds one.
  const std::size_t p = sel_start <= 0 ? 1 : std::min<std::size_t>(sel_start, text.size());
  const std::string_view head = std::string_view(t).substr(0, p);
  const auto last_cr = head.rfind('\r');
  const auto last_blank = head.rfind(' ');
  std::size_t start = 0;
  if (last_cr != std::string_view::npos) start = last_cr + 1;
  if (last_blank != std::string_view::npos && last_blank + 1 > start) start = last_blank + 1;
  const std::string_view word = std::string_view(t).substr(start);
  const std::size_t end = word.find_first_of(" \r(");
  std::string topic(word.substr(0, end + 1));
  // The size still counts the "(", so "A(" at the start of a text has 2 and stays "A", while "AB("
  // has 3 and becomes "AB()".
  const bool call = word[end] == '(' && topic.size() > 2;
  // Lines end in CR LF and the word starts right after the CR, so the first word of a line still
  // carries the line feed.
  std::erase_if(topic, [](char c) { return c == '\r' || c == '\n' || c == '('; });
  topic = util::TrimText(topic);
  if (topic.empty()) return "CONTENTS";
  if (call) topic += "()";
  return topic.substr(0, kTopicLimit);
}

void RunContextHelp(EditorState& s) {
  SnapshotEditorText(s);
  auto& text1 = s.Get<forms::TextBox>("Text1");
  text1.SetFocus();
  if (s.HelpTopic.empty()) s.HelpTopic = CaretTopic(s.EditorText, text1.SelStart());
  s.HelpTopic = s.HelpTopic.substr(0, kTopicLimit);
  // An old paste file must go first, because its presence after the run is taken to mean that the
  // viewer wrote one.
  if (util::FileExists(s.lib, s.PasteFilePath) != 0) (void)util::DeleteFile(s.lib, s.PasteFilePath);
  s.RunProgram = s.ProgramDirectory + "THELP.EXE";
  s.RunArgs = s.HelpTopic;
  SetMessageLine(s, s.HelpTopic);
  if (util::FileExists(s.lib, s.RunProgram) == 0) {
    ErrorCue(s);
    TarnivoBox(s, "Help file " + s.RunProgram + " not found!", forms::box::kOk);
    s.HelpTopic.clear();
    return;
  }
  s.form->Hide();
  RunWithSwapShell(s);
  if (util::FileExists(s.lib, s.PasteFilePath) != 0) {
    s.ui.clipboard().Clear();
    s.ui.clipboard().SetText(PasteBackText(s));
  }
  s.form->Show();
  s.HelpTopic.clear();
}

// The status flag is empty while help runs and ends as "YES", whatever it held before.
void zhcLoader_Click(EditorState& s) {
  s.StatusUpdateFlag.clear();
  RunContextHelp(s);
  s.StatusUpdateFlag = "YES";
}

void zenuAbout_Click(EditorState& s) {
  s.HelpTopic = "KVL TECHNICAL SUPPORT";
  SuccessCue(s);
  s.LastAnswer = static_cast<int16_t>(s.ui.MsgBox("                      TARNIVO", forms::box::kOk, "About"));
}

}  // namespace editor
