// Project files (.PRJ): one module or text-file path per line; the first entry is the start
// module and must not be a text file.
#pragma once

#include <string_view>

namespace common {

inline constexpr int kMaxProjectLines = 32500;

enum class ProjectLineKind { kBlank, kEntry, kInvalid };

// Classifies an upper-cased project line: blank (only blanks, or empty), entry (holds ".TPS" or
// ".TXT" anywhere), invalid (anything else).
ProjectLineKind ClassifyProjectLine(std::string_view upper_line);

}  // namespace common
