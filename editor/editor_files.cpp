// Plain file steps of the editor.
#include "editor/editor_files.h"

#include "util/files/dos_calls.h"
#include "util/files/file_search.h"
#include "util/lib/library.h"

namespace editor {

bool FileThere(util::Library& lib, std::string_view path) { return util::FileExists(lib, path) != 0; }

bool KillFile(util::Library& lib, std::string_view path) {
  if (!FileThere(lib, path)) return true;
  const auto name = util::NameForDos(lib, path);
  if (!name) return false;
  util::CriticalGuard guard(lib);
  return util::dos::Delete(lib, *name) == 0;
}

}  // namespace editor
