// Where the program's memory image waits while a child runs: the swap file, or expanded memory
// when no swap file is set. Both write the region above the resident kernel and bring back
// exactly its length.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/machine/far_pointer.h"

namespace platform {
class Machine;
}
namespace util {
class Library;
}

namespace swapshell {

// The region of the image in paragraphs (start up to end), in blocks of 16 KB, the last one
// partly used.
struct ImageRegion {
  uint16_t start = 0;
  uint16_t end = 0;
  uint16_t blocks = 0;
};

// The swap file. Its DOS path is written at path_place (in the resident kernel, where DOS reads
// it) just before each call that names it.
class SwapFileImage {
 public:
  SwapFileImage(platform::Machine& machine, util::Library& lib) : machine_(machine), lib_(lib) {}

  // Makes the file (a name without "\" goes in the drive's current directory; scratch: 65 bytes
  // free for it) and keeps it open. 0, or the code stored in LibError (-2 no name, -11 a path
  // longer than 64 characters).
  int16_t Set(std::string_view name, platform::FarPtr path_place, platform::FarPtr scratch);
  // Closes the file, deleting it when asked.
  void Forget(bool delete_file, platform::FarPtr path_place);
  // 0, a DOS or device code, or -10 for a short write; the file is deleted on a failure.
  int16_t Write(const ImageRegion& region, platform::FarPtr path_place);
  // Reads the region back and deletes the file; false when any of it could not be read.
  bool Read(const ImageRegion& region, platform::FarPtr path_place);

  bool set() const { return handle_ != 0; }
  const std::string& path() const { return path_; }

 private:
  platform::Machine& machine_;
  util::Library& lib_;
  std::string path_;
  uint16_t handle_ = 0;
};

// The image in expanded memory: one 16 KB logical page per block.
class EmsImage {
 public:
  EmsImage(platform::Machine& machine, util::Library& lib) : machine_(machine), lib_(lib) {}

  // Asks the manager (version 3.2 or later) for its frame and free pages; none without it.
  void Probe();
  // 0; 1 when the manager refused the pages (the image may stay in memory); -2 when a page
  // could not be mapped (the pages are given back).
  int16_t CopyIn(const ImageRegion& region);
  // Brings the image back and gives the pages back; false when a page could not be mapped.
  bool CopyOut(const ImageRegion& region);

  void Disable() { disabled_ = true; }
  void Enable() { disabled_ = false; }
  bool usable() const { return !disabled_ && frame_ != 0; }
  bool holding() const { return handle_ != 0; }
  uint16_t frame() const { return frame_; }
  uint16_t free_pages() const { return free_pages_; }

 private:
  platform::Machine& machine_;
  util::Library& lib_;
  uint16_t handle_ = 0;
  uint16_t frame_ = 0;
  uint16_t free_pages_ = 0;
  bool disabled_ = false;
};

}  // namespace swapshell
