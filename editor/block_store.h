// Storing the item's blocks back into its item file: the blocks in order, then the part that
// the capacity left undivided, written beside the item file and renamed over it, so that a
// failed store leaves the item file as it was and keeps the blocks.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "editor/block_window.h"

namespace util {
class Library;
}

namespace editor {

// Blocks 0 to BlockCount - 1 (a block without a file adds nothing), or the block held in
// memory; nothing is written when the item file holds them already, at its size. On success
// the block files are deleted and the copy let go; before each block, storing_block runs.
// False when the item file could not be replaced.
bool StoreBlocksInto(util::Library& lib, const BlockRefs& b, std::string_view item_path,
                     const std::function<void()>& storing_block);

}  // namespace editor
