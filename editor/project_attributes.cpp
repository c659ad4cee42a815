// The project attributes message: what is loaded, counted from the pieces in TEMP\.
#include <string>

#include "editor/editor_state.h"
#include "editor/workspace_lists.h"
#include "util/files/file_search.h"
#include "util/forms/runtime.h"

namespace editor {

namespace {
// The DOS attribute bits read-only 1, hidden 2, system 4 and archive 32 add up to 39; volume label
// 8 and directory 16 stay out.
constexpr int16_t kAllButDirectoriesAndLabels = 39;

// A count of 1 alone stays singular: 0 gives "0 Modules", 1 gives "1 Module".
std::string Counted(int count, const char* noun) {
  return std::to_string(count) + " " + noun + (count == 1 ? "" : "s");
}

// FileCount answers -1 when the search fails; a failed count shows as none.
int Count(EditorState& s, const std::string& pattern) {
  const int16_t n = util::FileCount(s.lib, pattern, s.AttrMask);
  return n < 0 ? 0 : n;
}
}  // namespace

// Count searches with s.AttrMask, so the caller has to set the mask before this runs.
std::string ProjectAttributesText(EditorState& s) {
  const int modules = Count(s, s.TempDir + "\\*.MOD") + Count(s, s.TempDir + "\\*.TXT");
  const int subroutines = Count(s, s.TempDir + "\\*.SUB");
  const std::string crlf = "\r\n";
  std::string text = s.StateLine(2) != "NONE" ? "The Project file " + s.StateLine(2) + " contains..." : "There are...";
  text += crlf + Counted(modules, "Module") + " and " + Counted(subroutines, "Subroutine") + "...";
  // The state line holds the file count as text, so it is compared with "0" and "1" as strings.
  const std::string files = s.StateLine(4);
  if (files == "0") {
    text += crlf + "You have not loaded anything yet...";
  } else if (files == "1") {
    text += crlf + "This file uses approximately " + s.StateLine(5) + " bytes.";
  } else {
    text += crlf + "These " + files + " files, use approximately " + s.StateLine(5) + " Bytes.";
  }
  text += crlf + " " + crlf + "This Information was updated on the last Processing Run.";
  return text;
}

void zenuActiveAttributes_Click(EditorState& s) {
  s.HelpTopic = "ATTRIBUTES OF THE PROJECT";
  s.AttrMask = kAllButDirectoriesAndLabels;
  const std::string text = ProjectAttributesText(s);
  SuccessCue(s);
  s.ui.MsgBox(text, 0, "TARNIVO");
  // The mask goes back to 0 once the counts are in the text.
  s.AttrMask = 0;
}

}  // namespace editor
