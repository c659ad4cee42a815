// The help viewer's run-wide state: one HelpState per run, passed to every routine of the
// viewer, so that nothing of it lives in globals.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "help/help_paths.h"
#include "util/lib/display_record.h"

namespace util {
class Library;
}
namespace forms {
class Runtime;
}

namespace help {

// The markup characters: a link is LinkStart + topic + LinkEnd; ColourMark and two characters
// set the colour.
inline constexpr char kLinkStart = '\x11';
inline constexpr char kLinkEnd = '\x10';
inline constexpr char kColourMark = '\xF7';
inline constexpr char kDoubleLine = '\xCD';

inline constexpr int kPageRows = 24;
inline constexpr int kScreenColumns = 80;
inline constexpr int kLegendRow = 25;

// Grey on black: unmarked text, blanks and the cleared screen.
inline constexpr int16_t kPlainAttr = 0x07;
// Yellow on black: the letters of the help file's index box.
inline constexpr int16_t kIndexBoxAttr = 0x0E;

// The viewer's display record with the words of its own: the region words that the cell
// routines read and the input-event words that ReadInputEvent fills.
struct HelpDisplay {
  util::DisplayRecord record;
  int16_t CellCount = 0;
  int16_t EventShift = 0;
  int16_t EventCode = 0;
  int16_t EventChar = 0;
  int16_t EventLeft = 0;
  int16_t EventRight = 0;

  // RegionPart and PaintAttr are one word of the record; MatchAttr another.
  int16_t& RegionPart() { return record.EgaMemoryKb; }
  int16_t& PaintAttr() { return record.EgaMemoryKb; }
  int16_t& MatchAttr() { return record.ConventionalKb; }
};

struct HelpState {
  HelpState(util::Library& library, forms::Runtime& forms_layer) : lib(library), forms(forms_layer) {}

  util::Library& lib;
  forms::Runtime& forms;
  HelpDisplay display;
  HelpPaths paths;

  std::string RequestedTopic = "CONTENTS";
  // Set from a BACK step that found an entry until the page it led to is shown.
  bool ArrivedByBack = false;
  // The page line shown on screen row 1 (1-based).
  int32_t TopLine = 1;
  std::string MenuText;

  // The help file: its line starts (element 0 is line 1) and its handle, open for the run.
  std::vector<int32_t> HelpLineOffsets;
  int32_t HelpLineCount = 0;
  int16_t help_channel = 0;
  // The line starts of the last auxiliary file read.
  std::vector<int32_t> AuxLineOffsets;

  // The page on show: element 0 is page line 1.
  std::vector<std::string> PageLines;
  int32_t TopicLineCount = 0;
  int32_t TipNumber = 0;
  std::string TipNumberText = "0";
  int32_t AuxFileNumber = 0;
  // Row 25 as character and attribute pairs, put back by every rendering.
  std::string BottomRow;

  int16_t CursorRow = 1;
  int16_t CursorCol = 1;
  std::array<std::string, 25> SavedRows;
  char JumpLetter = 0;

  // The right button was down at the last look: a held button acts once, on its press.
  bool right_button_held = false;
};

// The last page line that may stand on row 1.
int32_t LastTopLine(const HelpState& state);

}  // namespace help
