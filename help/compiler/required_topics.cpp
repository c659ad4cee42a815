// The fixed topic names of the viewer and the editor.
#include "help/compiler/required_topics.h"

namespace help_compiler {

// Holds two fixed lists of help topic names and a function that joins them, the viewer's names
// first. Each call builds a fresh vector, so a caller may change or move from its result without
// touching later calls. The names are plain upper-case text without link brackets.
std::vector<std::string> ViewerTopicNames() {
  return {"CONTENTS", "INDEX", "HELP ON HELP", "INDEX BOX", "NOTHING"};
}

// "CONTENTS" stands here and in the viewer's list too, since each list is complete by itself.
std::vector<std::string> EditorTopicNames() {
  return {
      "CHANGING BLOCK SETS",
      "ACTIVE MODULE LIST BOX",
      "ACTIVE SUBROUTINE LIST BOX",
      "ATTRIBUTES OF THE PROJECT",
      "LINE DRAW",
      "CHANGING THE EDITOR SCREEN WIDTH",
      "BLANKING THE SCREEN",
      "CUTTING TEXT",
      "COPY TEXT",
      "DELETING TEXT",
      "APPEND TEXT TO THE CLIPBOARD",
      "PASTING TEXT",
      "USE OF UNDO",
      "TIME/DATE STAMP",
      "CLIPBOARD VIEWER",
      "CREATING A NEW SUBROUTINE",
      "MOVING A SUBROUTINE",
      "COPY A SUBROUTINE",
      "REMOVING A SUBROUTINE",
      "SAVING A MODULE",
      "SAVING A PROJECT",
      "USING THE FILE LOAD/SAVE OBJECT",
      "OPENING A PROJECT FILE",
      "OPENING A NEW MODULE",
      "ADDING A MODULE",
      "CHANGING DRIVES",
      "CHANGING THE DEFAULT DIRECTORY",
      "REMOVING A LOADED MODULE",
      "SEARCHING AND CHANGING TEXT",
      "REPEAT A PREVIOUS SEARCH/FIND",
      "SYNTAX CHECK",
      "TRANSLATING A SOURCE FILE",
      "COMPILING A SOURCE FILE",
      "RUNNING A PPE FROM TARNIVO",
      "SHELLING TO YOUR PCB EDITOR",
      "SHELLING TO THE DOS PROMPT",
      "PRINT FUNCTION",
      "PCB & PPL COMMAND LIST BOX",
      "CHANGING THE OBJECT DISPLAY COLORS",
      "ENVIRONMENT PATH SETUP",
      "TEXT EDITOR COMMANDS",
      "CONTENTS",
      "KVL TECHNICAL SUPPORT",
  };
}

std::vector<std::string> RequiredTopicNames() {
  std::vector<std::string> names = ViewerTopicNames();
  // The temporary vector lives until the loop ends, so its strings can be moved out. Duplicates
  // are kept: "CONTENTS" comes twice in the result, and a caller that needs each name once must
  // allow for that.
  for (std::string& name : EditorTopicNames()) names.push_back(std::move(name));
  return names;
}

}  // namespace help_compiler
