// Names of pieces and new files: subroutine names taken from "SUB " lines, the safe-name rule
// for piece files, the renamed duplicate, the converted module name and the new module's name.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "common/subroutine_lines.h"

namespace loader {

using common::kMaxSubroutineName;
using common::NameOfSubroutineLine;
using common::SubroutineName;

using common::IsSafePieceBase;

// The name a duplicate subroutine is offered: the name with its last character replaced by "_".
std::string RenamedDuplicate(std::string_view name);

// The name a file of another kind is copied to: its file-name part up to and including the first
// "." followed by "TPS" (name + ".TPS" when it holds no "."); directories are never changed.
std::string ConvertedModuleName(std::string_view current_file);

// The path of a new module for a name that does not exist: ".TPS" (or "TPS" after a trailing ".")
// added when the file name has no extension. When that file exists the character before the
// name's first "." becomes "_" ("MOD_" + the first character when the "." stands at position 2 or
// earlier), and further candidates are tried until one is free; nullopt when none is, so an
// existing file is never emptied.
std::optional<std::string> NewModulePath(std::string_view current_file,
                                         const std::function<bool(const std::string&)>& exists);

}  // namespace loader
