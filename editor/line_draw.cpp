// Line-draw sets and their legend.
#include "editor/line_draw.h"

#include "editor/editor_state.h"
#include "util/forms/label.h"
#include "util/forms/text_box.h"
#include "util/text/text_trim.h"

namespace editor {

namespace {

// Holds the character sets, writes the current one into a legend string and inserts characters by
// reading them back out of that string. The legend's layout and LegendPosition therefore have to
// change together, and BuildLineDrawLegend must run after every change of set, as StepLineDrawSet
// sees to.
constexpr std::array<std::array<uint8_t, 10>, kLineDrawSets> kSets = {{
    {218, 191, 192, 217, 196, 179, 195, 180, 193, 194},
    {201, 187, 200, 188, 205, 186, 204, 185, 202, 203},
    {213, 184, 212, 190, 205, 179, 198, 181, 207, 209},
    {214, 183, 211, 189, 196, 186, 199, 182, 208, 210},
    {197, 206, 216, 215, 196, 186, 199, 182, 205, 240},
    {176, 177, 178, 219, 223, 220, 221, 222, 254, 22},
    {1, 2, 3, 4, 5, 6, 11, 12, 14, 15},
    {171, 172, 168, 173, 157, 21, 247, 174, 175, 77},
    {16, 17, 23, 24, 25, 26, 18, 30, 31, 29},
    {160, 166, 146, 145, 143, 142, 131, 132, 133, 134},
    {130, 136, 137, 138, 144, 140, 141, 139, 161, 83},
    {128, 135, 155, 148, 149, 153, 162, 229, 233, 147},
    {154, 151, 150, 163, 230, 164, 165, 156, 152, 158},
    {167, 166, 28, 226, 169, 170, 20, 127, 7, 236},
    {173, 224, 225, 135, 227, 8, 19, 230, 231, 232},
    {155, 234, 159, 228, 237, 238, 239, 241, 242, 243},
    {244, 245, 246, 168, 247, 249, 250, 251, 252, 253},
}};

// Its 11 characters and "F1:" put the first set character at place 15, which is where the 10 in
// LegendPosition comes from.
constexpr std::string_view kLegendHead = "Control    ";
constexpr std::string_view kLegendTail = "    F11+   F12-";

// 1-based place of character n in LineDrawLegend: 15, 20, ... 55 for F1 to F9, 61 for F10.
int LegendPosition(int n) { return n <= 9 ? 5 * n + 10 : 61; }

}  // namespace

// Set 0 becomes a huge index after the cast, so at() throws for it just as for 18.
const std::array<uint8_t, 10>& LineDrawCharacters(int set) { return kSets.at(static_cast<size_t>(set - 1)); }

std::string LineDrawSetLegend(int set) {
  std::string legend;
  const auto& chars = LineDrawCharacters(set);
  for (int n = 1; n <= 10; ++n) {
    legend += (n == 1 ? "F" : " F") + std::to_string(n) + ":";
    legend += static_cast<char>(chars[static_cast<size_t>(n - 1)]);
  }
  return legend;
}

void BuildLineDrawLegend(EditorState& s) {
  s.LineDrawLegend = std::string(kLegendHead) + util::TrimText(LineDrawSetLegend(s.LineDrawSet)) + std::string(kLegendTail);
  s.Get<forms::Control>("lblSETS").SetCaption(s.LineDrawLegend);
}

void InsertLineDrawCharacter(EditorState& s, int n) {
  s.Scratch = static_cast<int16_t>(LegendPosition(n));
  const size_t at = static_cast<size_t>(s.Scratch - 1);
  // Before the legend is first built the string is empty, and the key then does nothing.
  if (at >= s.LineDrawLegend.size()) return;
  char c = s.LineDrawLegend[at];
  // "S" is the tenth character of set 11 and "M" that of set 8.
  if (c == 'S') c = ' ';
  if (c == 'M') c = static_cast<char>(255);
  forms::TextBox& text1 = s.Get<forms::TextBox>("Text1");
  text1.SetSelText(std::string(1, c));
  text1.SetSelStart(text1.SelStart() + 1);
}

void StepLineDrawSet(EditorState& s, int step) {
  // Adding the count keeps the remainder from going negative: set 1 with step -1 gives 16 % 17 + 1
  // = 17, and set 17 with +1 gives 34 % 17 + 1 = 1.
  s.LineDrawSet = static_cast<int16_t>((s.LineDrawSet - 1 + step + kLineDrawSets) % kLineDrawSets + 1);
  BuildLineDrawLegend(s);
  SuccessCue(s);
}

void ToggleLineDrawLegend(EditorState& s) {
  forms::Control& message_line = s.Get<forms::Control>("Picture3");
  forms::Control& legend = s.Get<forms::Control>("lblSETS");
  // The message line's position is the only record of which of the two is showing.
  if (message_line.Left() != 0) {
    legend.SetLeft(81);
    message_line.SetLeft(0);
    ErrorCue(s);
  } else {
    SuccessCue(s);
    message_line.SetLeft(81);
    legend.SetLeft(0);
  }
}

void lblLineDraw_Click(EditorState& s) {
  ToggleLineDrawLegend(s);
  s.HelpTopic = "LINE DRAW";
}

}  // namespace editor
