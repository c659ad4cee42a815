// A source text line to help-file bytes: UTF-8 to code page 437, [[Name]] to a link,
// {{BF}} to a colour mark ({{}} back to 07), and a line of {{indexbox}} to the letters A to Z in
// the index box's yellow, the one place that colour may stand.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace help_compiler {

inline constexpr char kLinkStart = '\x11';
inline constexpr char kLinkEnd = '\x10';
inline constexpr char kColourMark = '\xF7';
inline constexpr std::string_view kDefaultColour = "07";
inline constexpr std::string_view kIndexBoxColour = "0E";

struct CompiledLine {
  std::string bytes;                      // code page 437 with the viewer's markup
  std::vector<std::string> link_targets;  // upper-case topic names the line links to
  std::vector<std::string> errors;
};

// A link's marks always stand in colour 07, so the viewer paints them green; the line ends in
// colour 07, so no line depends on the colour that the line above it left.
CompiledLine CompileMarkupLine(std::string_view source);

// The source text of a link to a topic.
std::string LinkTo(std::string_view name);

}  // namespace help_compiler
