// The editor's plain file steps over the library: whether a file is there, and a delete that
// leaves a missing file alone.
#pragma once

#include <string_view>

namespace util {
class Library;
}

namespace editor {

bool FileThere(util::Library& lib, std::string_view path);
// Deletes a file when it exists; true when it is gone afterwards.
bool KillFile(util::Library& lib, std::string_view path);

}  // namespace editor
