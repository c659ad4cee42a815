// Storing the item's blocks back into its item file: the blocks in order, then the part that
// the capacity left undivided, written beside the item file and renamed over it, so that a
// failed store leaves the item file as it was and keeps the blocks.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

namespace util {
class Library;
}

namespace editor {

// Blocks 0 to block_count - 1 (a block without a file adds nothing). On success the block
// files are deleted; before each block, storing_block runs. False when the item file could not
// be replaced.
bool StoreBlocksInto(util::Library& lib, std::string_view blocks_dir, int32_t block_count,
                     std::string_view item_path, const std::function<void()>& storing_block);

}  // namespace editor
