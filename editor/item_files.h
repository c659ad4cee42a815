// Which piece file in TEMP\ holds a work item of the subroutine list: the same name when an item
// is loaded and when it is stored, so that an item's text always goes back where it came from.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace editor {

// The piece file name of a List2 entry: a subroutine ("   NAME") is NAME.SUB, a text file its
// own name, any other module its name up to the first "." + ".MOD" (the loader's rule). The
// untitled placeholder names no file: nullopt.
std::optional<std::string> ItemFileName(std::string_view entry, std::string_view untitled_name);

// True for a piece whose tabs are shown expanded (a text file's piece).
bool IsTextItemFile(std::string_view item_path);

}  // namespace editor
