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
// them, in the window's DOS block, and the fill marks where their CRs and LFs lie, one bit a
// byte, so that a line's end is found with a bit scan and the line taken with one copy; only a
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
  // Bit i of word i / 64 is set where the block's byte i is a CR or an LF; two clear words
  // follow the block's, for a look past a word's end.
  static constexpr uint16_t kBlockBytes = 4096;
  std::array<uint64_t, kBlockBytes / 64 + 2> end_bits{};
  // The start of a line that runs past the block, from earlier fills.
  std::string carry;
};

// Ten windows: at most ten handles are read by lines at the same time.
class LineWindowTable {
 public:
  static constexpr size_t kEntries = 10;
  // The handle's window, or nullptr; the last one found is tried first.
  LineWindow* Find(int16_t handle);
  // A free entry, or nullptr.
  std::optional<LineWindow>* FreeEntry();
  std::optional<LineWindow>* EntryOf(int16_t handle);

 private:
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
