// Reading an open file line by line through a window kept per handle. A line ends at CR LF, a
// lone CR or a lone LF, also where the end falls across window edges; an unterminated last line
// is a line; only a Ctrl-Z that is the file's last byte ends the data. Lines have no length
// limit: a line longer than the window grows it, and comes back whole.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace util {

class Library;

// The read state of one handle.
struct LineWindow {
  int16_t handle = 0;
  // The file position of the next byte to read from the file.
  uint32_t file_position = 0;
  // The file position of data[0].
  uint32_t data_start = 0;
  // Set once the window holds the end of the data.
  bool end = false;
  // A CR ended the last line as the window's last byte: an LF that opens the next fill is its.
  bool skip_lf = false;
  // The DOS block the window's reads go through.
  uint16_t block_segment = 0;
  std::string data;
  size_t next = 0;
};

// Ten windows: at most ten handles are read by lines at the same time.
class LineWindowTable {
 public:
  static constexpr size_t kEntries = 10;
  LineWindow* Find(int16_t handle);
  // A free entry, or nullptr.
  std::optional<LineWindow>* FreeEntry();
  std::optional<LineWindow>* EntryOf(int16_t handle);

 private:
  std::array<std::optional<LineWindow>, kEntries> entries_{};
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
