// Reading an open file line by line through a window kept per handle. A line ends at CR LF, a
// lone CR or a lone LF, also where the end falls across window edges; an unterminated last line
// is a line; only a Ctrl-Z that is the file's last byte ends the data. Lines have no length
// limit: a line longer than the window is gathered across fills, and comes back whole.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace util {

class Library;

// The read state of one handle. The bytes of the last fill are read where the DOS read put
// them, in the window's DOS block, and the fill lists the offsets of the bytes that end its
// lines, so that each line is found with one look into the list and taken with one copy; only a
// line that runs past a fill is gathered in `carry`.
struct LineWindow {
  int16_t handle = 0;
  // The file position of the next byte to read from the file.
  uint32_t file_position = 0;
  // The file position of the block's first byte.
  uint32_t block_start = 0;
  // The bytes of the last fill that are data (a final end mark is not).
  uint32_t block_size = 0;
  // The offset in the block of the next unread byte.
  uint32_t next = 0;
  // Set once the block holds the end of the data.
  bool end = false;
  // A CR ended the last line as the block's last byte: an LF that opens the next fill is its.
  bool skip_lf = false;
  // The DOS block the window's reads go through, and where its bytes are read: in the machine's
  // memory, or in `spare` should that not hold them where they can be read whole.
  uint16_t block_segment = 0;
  const char* bytes = nullptr;
  std::vector<uint8_t> spare;
  static constexpr uint16_t kBlockBytes = 4096;
  // The offsets of the block's bytes that end a line (a CR, or an LF that does not follow a CR
  // in the block), in order, `end_count` of them; `next_end` is the first at or after `next`.
  // The list has room for two more than the block has bytes, which a fill may write past it.
  std::vector<uint16_t> ends;
  uint16_t end_count = 0;
  uint16_t next_end = 0;
  // The start of a line that runs past the block, from earlier fills.
  std::string carry;
};

// Ten windows: at most ten handles are read by lines at the same time.
class LineWindowTable {
 public:
  static constexpr size_t kEntries = 10;
  // The handle's window, or nullptr; the last one found is tried first (a loop of ReadLine asks
  // for one handle again and again).
  LineWindow* Find(int16_t handle) {
    std::optional<LineWindow>& last = entries_[last_found_];
    return last && last->handle == handle ? &*last : Search(handle);
  }
  // A free entry, or nullptr.
  std::optional<LineWindow>* FreeEntry();
  std::optional<LineWindow>* EntryOf(int16_t handle);

 private:
  LineWindow* Search(int16_t handle);
  std::array<std::optional<LineWindow>, kEntries> entries_{};
  size_t last_found_ = 0;
};

// The next line of the handle in ResultString, endFlag 0; at the end of the data or on a failure
// an empty string with endFlag -1 and the code in LibError (10 at the end).
std::string& ReadLine(Library& lib, int16_t handle, int16_t& endFlag);
// The line that starts at the 1-based file position (as BuildLineIndex gives line starts), with
// the same line ends; ReadLine goes on with the line after it. Sequential positions are served
// from the handle's window without a new read. A position below 1: LibError -2 and endFlag -1.
std::string& ReadLineAt(Library& lib, int16_t handle, int32_t position, int16_t& endFlag);
// Drops the handle's window and gives its DOS block back.
void FreeLineWindow(Library& lib, int16_t handle);

}  // namespace util
