// The window of the item's blocks that the edit box shows: loading it from the block files and
// writing the edited text back, collapsed into one block or spread evenly over three.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "editor/block_files.h"

namespace util {
class Library;
}

namespace editor {

// The block state that window loads and write-backs read and change.
struct BlockRefs {
  std::string_view BlocksDir;
  int16_t& BlockCount;
  int16_t& WindowBlocks;
  int32_t& BlockLimit;
  int16_t& WindowStart;
  std::vector<int32_t>& BlockLines;
  std::vector<int32_t>& BlockLength;
  // The window's text as last read or written, and the block held for an item of one block.
  BlockCopy& WindowCopy;
};

// The window's text: the lines of its blocks joined by CR LF, with none after the window's last
// line. A three-block window slides on over blocks without a file until it meets text, and ends
// no further than the item's last three blocks. A block without a file counts no lines and no
// length; a one-block window's held block is read from memory. nullopt when a block file is
// there but cannot be read (the state is left as it was).
std::optional<std::string> ReadBlockWindow(util::Library& lib, const BlockRefs& b);

// Writes the edit box's text back into the window's blocks; nothing when they hold it already
// (the text read or last written at this window start). Else into the window's last block
// alone (the others of the window then have no file) for a one-block window or a text shorter
// than the limit, else evenly by lines into the window's three blocks through BLOCK.TMP. The new blocks
// are written in full before any old one is replaced; a held block takes the text in memory.
// False when a write failed; the window's old block files then stand as they were.
bool WriteBlockWindow(util::Library& lib, const BlockRefs& b, std::string_view text);

// WindowStart kept between 0 and BlockCount - 3.
void ClampWindowStart(const BlockRefs& b);

}  // namespace editor
