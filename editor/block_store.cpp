// Blocks to the item file.
#include "editor/block_store.h"

#include <string>

#include "editor/block_files.h"
#include "util/files/file_copy.h"
#include "util/files/file_handles.h"
#include "util/files/file_search.h"

namespace editor {

namespace {
constexpr int16_t kDenyNone = 64;

// A piece of the item's own directory that no other file there uses.
std::string ScratchBeside(util::Library& lib, std::string_view item_path) {
  const size_t slash = item_path.find_last_of("\\/:");
  const std::string dir(slash == std::string_view::npos ? std::string_view() : item_path.substr(0, slash + 1));
  return dir + util::UniqueFileName(lib, dir);
}

bool AppendWhenThere(util::Library& lib, const std::string& source, const std::string& scratch) {
  if (util::FileExists(lib, source) == 0) return true;
  return util::AppendFile(lib, 0, source, scratch) == 0;
}
}  // namespace

bool StoreBlocksInto(util::Library& lib, std::string_view blocks_dir, int32_t block_count,
                     std::string_view item_path, const std::function<void()>& storing_block) {
  const std::string scratch = ScratchBeside(lib, item_path);
  const int16_t handle = util::CreateFile(lib, 0, kDenyNone, scratch);
  if (handle == -1) return false;
  bool ok = util::CloseFile(lib, handle) == 0;
  for (int32_t i = 0; ok && i < block_count; ++i) {
    if (storing_block) storing_block();
    ok = AppendWhenThere(lib, BlockFileName(blocks_dir, i), scratch);
  }
  const std::string rest = UndividedRestFileName(blocks_dir);
  if (ok) ok = AppendWhenThere(lib, rest, scratch);
  if (!ok || !RenameOverFile(lib, scratch, item_path)) {
    RemoveBlockFile(lib, scratch);
    return false;
  }
  for (int32_t i = 0; i < block_count; ++i) RemoveBlockFile(lib, BlockFileName(blocks_dir, i));
  RemoveBlockFile(lib, rest);
  return true;
}

}  // namespace editor
