// The byte image of the first megabyte and the high area. Places that hardware answers
// (video memory) can be marked absent: reads give FFh and writes vanish, as on an empty bus.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/machine/far_pointer.h"

namespace platform {

class MemoryImage {
 public:
  // 1 MB plus the high area reachable as FFFF:FFFF.
  static constexpr uint32_t kSize = 0x110000;
  static constexpr uint32_t kPageSize = 0x1000;

  MemoryImage();

  uint8_t Read8(uint32_t linear) const;
  uint16_t Read16(uint32_t linear) const;
  uint32_t Read32(uint32_t linear) const;
  void Write8(uint32_t linear, uint8_t value);
  void Write16(uint32_t linear, uint16_t value);
  void Write32(uint32_t linear, uint32_t value);

  uint8_t Read8(FarPtr p) const { return Read8(p.Linear()); }
  uint16_t Read16(FarPtr p) const { return Read16(p.Linear()); }
  void Write8(FarPtr p, uint8_t v) { Write8(p.Linear(), v); }
  void Write16(FarPtr p, uint16_t v) { Write16(p.Linear(), v); }
  FarPtr ReadFarPtr(uint32_t linear) const;
  void WriteFarPtr(uint32_t linear, FarPtr p);

  void ReadBlock(uint32_t linear, std::span<uint8_t> out) const;
  // The bytes of a range where they lie, so that a reader need not copy them first; a range that
  // wraps or touches a page that does not answer is read into `copy`, and the view is of that.
  std::span<const uint8_t> BlockView(uint32_t linear, size_t length, std::vector<uint8_t>& copy) const;
  void WriteBlock(uint32_t linear, std::span<const uint8_t> in);
  void Fill(uint32_t linear, uint32_t length, uint8_t value);
  // `count` words of one value from `linear` on (a screen cleared to blanks of one colour).
  void Fill16(uint32_t linear, uint32_t count, uint16_t value);
  void Copy(uint32_t to, uint32_t from, uint32_t length);

  // A NUL-terminated string, at most max_length bytes (the NUL is not included).
  std::string ReadString(uint32_t linear, size_t max_length = 0x10000) const;
  // Writes the bytes and a terminating NUL.
  void WriteString(uint32_t linear, std::string_view text);

  // Marks whole 4 KB pages as answering or not (video memory of an absent adapter).
  void SetAnswering(uint32_t linear, uint32_t length, bool answering);
  bool Answers(uint32_t linear) const;

 private:
  // Whether the range lies inside the image without wrapping and every page of it answers.
  bool PlainRange(uint32_t linear, size_t length) const;
  // A short range inside one answering page, reached without wrapping.
  bool InOnePage(uint32_t linear, uint32_t length) const;
  struct FreeBytes {
    void operator()(uint8_t* p) const { std::free(p); }
  };
  // Allocated zeroed by the allocator: a fresh image then costs neither a pass of zeroing nor a
  // fault on pages that no program touches.
  std::unique_ptr<uint8_t[], FreeBytes> bytes_;
  std::vector<bool> page_answers_;
};

}  // namespace platform
