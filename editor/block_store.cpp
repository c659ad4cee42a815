// Blocks to the item file.
#include "editor/block_store.h"

#include <string>

#include "editor/block_files.h"
#include "util/files/file_copy.h"
#include "util/files/file_handles.h"
#include "util/files/file_search.h"
#include "util/files/safe_replace.h"

namespace editor {

namespace {
constexpr int16_t kDenyNone = 64;

// A missing source counts as success, because a block without text has no file; only a failed
// append gives false.
bool AppendWhenThere(util::Library& lib, const std::string& source, const std::string& scratch) {
  if (util::FileExists(lib, source) == 0) return true;
  return util::AppendFile(lib, 0, source, scratch) == 0;
}
}  // namespace

bool StoreBlocksInto(util::Library& lib, const BlockRefs& b, std::string_view item_path,
                     const std::function<void()>& storing_block) {
  BlockCopy& copy = b.WindowCopy;
  // The blocks hold what the item file holds, and the file is still there at its size.
  const bool in_item = copy.in_item && util::FileSize(lib, item_path) == copy.item_size;
  const std::string rest = UndividedRestFileName(b.BlocksDir);
  // An item that is both held and already in its file takes this branch and writes nothing.
  if (in_item || (b.WindowBlocks == 1 && copy.held)) {
    if (storing_block) storing_block();
    // The window carries no line end after its last line, so one is put back: "A" is stored as "A"
    // plus CR LF, while an empty text gives an empty file, not a blank line.
    if (!in_item && util::SafeReplaceBytes(lib, item_path, copy.window.empty() ? "" : copy.window + "\r\n") != 0)
      return false;
  } else {
    const int16_t replaced = util::ReplaceThroughScratch(lib, item_path, [&](const std::string& scratch) -> int16_t {
      // The scratch file is created before the appends, so an item whose blocks have no files
      // still has a file to replace its old one.
      const int16_t handle = util::CreateFile(lib, 0, kDenyNone, scratch);
      if (handle == -1 || util::CloseFile(lib, handle) != 0) return -1;
      for (int32_t i = 0; i < b.BlockCount; ++i) {
        if (storing_block) storing_block();
        if (!AppendWhenThere(lib, BlockFileName(b.BlocksDir, i), scratch)) return -1;
      }
      return AppendWhenThere(lib, rest, scratch) ? 0 : -1;
    });
    if (replaced != 0) return false;
  }
  // Deletion waits until the item file holds the text, since a failed store must keep the blocks.
  if (!copy.held) {
    for (int32_t i = 0; i < b.BlockCount; ++i) RemoveBlockFile(lib, BlockFileName(b.BlocksDir, i));
    RemoveBlockFile(lib, rest);
  }
  // This also clears held, so a caller that needs it must read it before storing, as
  // StoreAndLoadItem does.
  copy = BlockCopy{};
  return true;
}

}  // namespace editor
