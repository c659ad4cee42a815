// Dividing an item file into block files: runs of whole lines, a block closed as soon as its
// text passes the limit (12288 characters for an item that fits one block, else 4096).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "editor/block_files.h"

namespace util {
class Library;
}

namespace editor {

inline constexpr int32_t kOneBlockLimit = 12288;
inline constexpr int32_t kBlockLimit = 4096;
inline constexpr int32_t kCapacityBlocks = 1000;
inline constexpr int16_t kWindowOfThree = 3;

// What the capacity question decided: stop and keep the rest of the item undivided, or go on.
enum class CapacityAnswer { StopHere, GoOn };

struct DivisionHooks {
  // Asked once, before block number 1000 is written.
  std::function<CapacityAnswer()> ask_capacity;
  // Before each block but the last is written, with its number.
  std::function<void(int32_t)> writing_block;
};

struct Division {
  // False when the item could not be read or a block not written: nothing may be stored back.
  bool ok = false;
  // The item file is not there (so not ok).
  bool missing = false;
  int32_t SplitLines = 0;
  int32_t SplitSize = 0;
  int16_t WindowBlocks = 1;
  int32_t BlockLimit = kOneBlockLimit;
  // One entry per block; the block count is their number (at least 1).
  std::vector<int32_t> BlockLines;
  std::vector<int32_t> BlockLength;
  // Whether the blocks hold what the item file holds; the block of an item that fits one block
  // in a one-block window, which gets no file.
  BlockCopy WindowCopy;
};

// Empties the blocks directory (unless blocks_dir_empty: the caller knows that it holds no
// file), then writes BLOCK.0, BLOCK.1, ... for the item file; an item that fits one block is
// held in WindowCopy instead, without a file. Every line of the file is
// in a block, also a last line without a line end; a text file's tabs become five blanks each.
// An item without lines is one block without text (and without a file), so what is typed into
// it is stored. An item that yields more than one block is shown in a window of three.
Division DivideItemFile(util::Library& lib, std::string_view item_path, std::string_view blocks_dir,
                        const DivisionHooks& hooks, bool blocks_dir_empty = false);

}  // namespace editor
