// The block files of the item in the edit box, in BLOCKS\: BLOCK.n holds a run of whole lines of
// the item, each followed by CR LF, and no end mark. A block without text has no file, so an
// emptied block never comes back as a blank line.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace util {
class Library;
}

namespace editor {

// What the editor keeps of the item's blocks beside their files, so that the work follows what
// changed: a window written back as it was read writes nothing, and an item whose blocks hold
// what its file holds is not written again.
struct BlockCopy {
  // The window's text as last read or written back (without the line end after its last line),
  // and the window start it stands at, when known: a failed write-back leaves it unknown.
  std::string window;
  bool known = false;
  int32_t start = 0;
  // The item fits one block in a one-block window: window is that block, which has no file.
  bool held = false;
  // The item file holds what storing the blocks writes (exactly, or the same lines at that
  // size), at item_size bytes.
  bool in_item = false;
  int32_t item_size = 0;
};

// "BLOCK." + number in the blocks directory (which ends in "\").
std::string BlockFileName(std::string_view blocks_dir, int32_t number);
// The window's text while it is redistributed.
std::string RedistributionFileName(std::string_view blocks_dir);
// The part of an item that was not divided when the capacity was reached; stored back after the
// blocks.
std::string UndividedRestFileName(std::string_view blocks_dir);
// The new text of the index-th block of a write-back, before it is renamed over the block.
std::string BlockScratchName(std::string_view blocks_dir, int index);

// The lines of a block file: none when it is missing or empty, nullopt when it is there but
// cannot be read.
std::optional<std::vector<std::string>> ReadBlockLines(util::Library& lib, std::string_view path);

// The lines joined by CR LF, without one after the last.
std::string JoinLines(const std::vector<std::string>& lines);
// The lines of a block text (its lines without the last line end): 0 for the empty text.
int32_t BlockTextLines(std::string_view text);

// Creates (or truncates) the file with the text and one CR LF. False when a step failed.
bool WriteBlockFile(util::Library& lib, std::string_view path, std::string_view text);
// Deletes the file when it is there; true when it is gone.
bool RemoveBlockFile(util::Library& lib, std::string_view path);
// Puts the finished scratch file in the place of the target (the target may exist); false, with
// the target as it was, when that fails.
bool RenameOverFile(util::Library& lib, std::string_view scratch, std::string_view target);

}  // namespace editor
