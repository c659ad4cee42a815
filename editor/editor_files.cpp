// Plain file steps of the editor.
#include "editor/editor_files.h"

#include "util/files/file_delete.h"
#include "util/files/file_search.h"

namespace editor {

bool FileThere(util::Library& lib, std::string_view path) { return util::FileExists(lib, path) != 0; }

bool KillFile(util::Library& lib, std::string_view path) {
  return !FileThere(lib, path) || util::DeleteFile(lib, path) == 0;
}

}  // namespace editor
