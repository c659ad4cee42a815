// The loader's run state: one instance per run, holding the names the loader's steps share, and
// the way a run ends (every exit unwinds to the program's entry with its ending).
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "common/program_directory.h"
#include "loader/run_journal.h"
#include "util/lib/display_record.h"

namespace util {
class Library;
}
namespace forms {
class Runtime;
}

namespace loader {

inline constexpr int16_t kShareMode = 64;  // sharing denied to nobody

// How a run ends once the library is shut down: the program just ends, or it replaces itself
// with the editor.
struct Ending {
  bool start_editor = false;
  std::string editor_path;
};

// Thrown by the exits; caught by LoaderMain, which hands the ending to the program's entry.
struct LoaderEnding {
  Ending ending;
};

// The loader's display record with the program's own words around it: the cursor shapes (start
// and end scan line of the normal cursor, then of the large cursor) before the library's fields.
struct LoaderDisplay {
  std::array<int16_t, 4> cursor_shapes{};
  util::DisplayRecord record;
};

struct LoaderRun {
  LoaderRun(util::Library& library, forms::Runtime& forms_layer) : lib(library), forms(forms_layer) {}

  util::Library& lib;
  forms::Runtime& forms;  // message boxes and the colour table
  common::WorkPaths paths{std::string()};

  bool StartedByEditor = false;
  std::string RemoveEntry;
  std::string CurrentFile;
  std::string FileNamePart;
  std::string FileKind;
  std::string ProjectPath;
  std::string TopFile;
  int ProjectIndex = 0;
  std::string LocalCopyPath;
  int16_t ScreenAttr = 5;  // colour 5 on black
  LoaderDisplay display;

  RunJournal journal;
};

}  // namespace loader
