// Host files as lines, for the build's tools: reading sources and writing the program
// directory's data files (CR LF after every line, optionally one closing Ctrl-Z).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace help_compiler {

// Lines as every reader of the system sees them: ended by CR LF, a lone CR or a lone LF; an
// unterminated last line is a line; a Ctrl-Z that is the text's last byte ends it.
std::vector<std::string> SplitTextLines(std::string_view text);

bool ReadWholeFile(const std::string& path, std::string& text);

enum class EndMark { kNone, kCtrlZ };
std::string LineTextBytes(const std::vector<std::string>& lines, EndMark end_mark);

// Writes a scratch file beside path and renames it over path, so a failed write leaves no
// half-written file behind. False (with a message) on failure.
bool ReplaceFile(const std::string& path, std::string_view bytes, std::string& error);

}  // namespace help_compiler
