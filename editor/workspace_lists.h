// The side panel: the module list and the list of the chosen module and its subroutines, filled
// from the piece map and the state file; the side-panel caption, the menu-bar title, the
// project attributes message, and the loader runs after which everything is reloaded.
#pragma once

#include <string>
#include <vector>

namespace editor {

struct EditorState;

void LoadStateFile(EditorState& s);
void FillListsFromSubMap(EditorState& s);

void List1_Click(EditorState& s);
void List2_Click(EditorState& s);
void List1_GotFocus(EditorState& s);
void List2_GotFocus(EditorState& s);
void List2_KeyPress(EditorState& s, int key_ascii);

void UpdateProjectCaption(EditorState& s);
void UpdateListCaption(EditorState& s);
// Label2 := "Active Module" for exactly one List1 item, else "Active Modules".
void ActiveModulesCaption(EditorState& s);

void zenuActiveAttributes_Click(EditorState& s);
// The text of the project attributes message.
std::string ProjectAttributesText(EditorState& s);

void RunLoader(EditorState& s);
void ReloadAfterLoader(EditorState& s);

// The lines of a list file as the line reader returns them; empty when it cannot be read.
std::vector<std::string> ReadListLines(EditorState& s, const std::string& path);

// Holds the piece map in HeldPieceMap for as long as it lives (when it can be read): a search
// over all modules chooses each one in List1, which reads the map for the module's
// subroutines, and nothing a search does writes the map.
class PieceMapHold {
 public:
  explicit PieceMapHold(EditorState& s);
  ~PieceMapHold();
  PieceMapHold(const PieceMapHold&) = delete;
  PieceMapHold& operator=(const PieceMapHold&) = delete;

 private:
  EditorState& s_;
};

}  // namespace editor
