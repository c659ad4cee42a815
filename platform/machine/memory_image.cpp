// The machine's byte image; addresses wrap at the end of the image as the high area does.
#include "platform/machine/memory_image.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace platform {

namespace {
// Keeps the machine's memory as one zero-filled block, with a flag for each page that tells
// whether the page answers. Read8 and Write8 set the rule: addresses wrap, and an absent page
// reads as FFh and ignores writes. The wider and block operations go straight to the bytes when
// InOnePage or PlainRange shows that neither case arises, and otherwise fall back on smaller
// accesses that follow the rule.
uint32_t Wrap(uint32_t linear) { return linear % MemoryImage::kSize; }
}  // namespace

// Each page answers until SetAnswering says otherwise. kSize must be a whole number of pages, or
// the last bytes would have no flag.
MemoryImage::MemoryImage()
    : bytes_(static_cast<uint8_t*>(std::calloc(kSize, 1))), page_answers_(kSize / kPageSize, true) {
  if (!bytes_) throw std::bad_alloc();
}

uint8_t MemoryImage::Read8(uint32_t linear) const {
  linear = Wrap(linear);
  return page_answers_[linear / kPageSize] ? bytes_[linear] : 0xFF;
}

uint16_t MemoryImage::Read16(uint32_t linear) const {
  if (InOnePage(linear, 2)) return static_cast<uint16_t>(bytes_[linear] | (bytes_[linear + 1] << 8));
  // Each byte wraps and is checked by itself: a word at the last address of the image takes its
  // high byte from address 0.
  return static_cast<uint16_t>(Read8(linear) | (Read8(linear + 1) << 8));
}

uint32_t MemoryImage::Read32(uint32_t linear) const {
  return Read16(linear) | (uint32_t{Read16(linear + 2)} << 16);
}

void MemoryImage::Write8(uint32_t linear, uint8_t value) {
  linear = Wrap(linear);
  if (page_answers_[linear / kPageSize]) bytes_[linear] = value;
}

void MemoryImage::Write16(uint32_t linear, uint16_t value) {
  if (InOnePage(linear, 2)) {
    bytes_[linear] = static_cast<uint8_t>(value);
    bytes_[linear + 1] = static_cast<uint8_t>(value >> 8);
    return;
  }
  Write8(linear, static_cast<uint8_t>(value));
  Write8(linear + 1, static_cast<uint8_t>(value >> 8));
}

void MemoryImage::Write32(uint32_t linear, uint32_t value) {
  Write16(linear, static_cast<uint16_t>(value));
  Write16(linear + 2, static_cast<uint16_t>(value >> 16));
}

FarPtr MemoryImage::ReadFarPtr(uint32_t linear) const {
  // The offset lies in the lower word and the segment two bytes above it, the order in which x86
  // stores far pointers.
  return FarPtr{Read16(linear + 2), Read16(linear)};
}

void MemoryImage::WriteFarPtr(uint32_t linear, FarPtr p) {
  Write16(linear, p.offset);
  Write16(linear + 2, p.segment);
}

bool MemoryImage::InOnePage(uint32_t linear, uint32_t length) const {
  // The order of the tests matters: the bound on linear keeps the page index within the flags.
  return linear < kSize && linear % kPageSize + length <= kPageSize && page_answers_[linear / kPageSize];
}

// The length must not be 0: at address 0 the last-page sum below would underflow to a huge page
// number. Callers test for an empty range first.
bool MemoryImage::PlainRange(uint32_t linear, size_t length) const {
  // Subtracting from kSize avoids a sum that could overflow for a very large length.
  if (linear >= kSize || length > kSize - linear) return false;
  for (size_t page = linear / kPageSize; page <= (linear + length - 1) / kPageSize; ++page)
    if (!page_answers_[page]) return false;
  return true;
}

void MemoryImage::ReadBlock(uint32_t linear, std::span<uint8_t> out) const {
  // Blocks move file data: a range that neither wraps nor touches an absent page is copied whole.
  if (!out.empty() && PlainRange(linear, out.size())) {
    std::copy_n(bytes_.get() + linear, out.size(), out.begin());
    return;
  }
  for (size_t i = 0; i < out.size(); ++i) out[i] = Read8(linear + static_cast<uint32_t>(i));
}

// Returns a view into the image itself when it can, and fills copy only when it cannot, so callers
// must use the returned span and not copy. A direct view shows later writes to memory; the other
// one lasts only as long as copy is left alone.
std::span<const uint8_t> MemoryImage::BlockView(uint32_t linear, size_t length, std::vector<uint8_t>& copy) const {
  if (length == 0) return {};
  if (PlainRange(linear, length)) return {bytes_.get() + linear, length};
  copy.resize(length);
  ReadBlock(linear, copy);
  return copy;
}

void MemoryImage::WriteBlock(uint32_t linear, std::span<const uint8_t> in) {
  if (!in.empty() && PlainRange(linear, in.size())) {
    std::copy(in.begin(), in.end(), bytes_.get() + linear);
    return;
  }
  for (size_t i = 0; i < in.size(); ++i) Write8(linear + static_cast<uint32_t>(i), in[i]);
}

void MemoryImage::Fill(uint32_t linear, uint32_t length, uint8_t value) {
  if (length != 0 && PlainRange(linear, length)) {
    std::fill_n(bytes_.get() + linear, length, value);
    return;
  }
  for (uint32_t i = 0; i < length; ++i) Write8(linear + i, value);
}

void MemoryImage::Fill16(uint32_t linear, uint32_t count, uint16_t value) {
  const uint8_t low = static_cast<uint8_t>(value), high = static_cast<uint8_t>(value >> 8);
  // Widened before doubling: in 32 bits a count of 80000000h would double to 0.
  if (count > 0 && PlainRange(linear, size_t{count} * 2)) {
    uint8_t* at = bytes_.get() + linear;
    for (uint32_t i = 0; i < count; ++i, at += 2) {
      at[0] = low;
      at[1] = high;
    }
    return;
  }
  for (uint32_t i = 0; i < count; ++i) Write16(linear + 2 * i, value);
}

void MemoryImage::Copy(uint32_t to, uint32_t from, uint32_t length) {
  // The whole source is read before anything is written, so overlapping ranges copy correctly in
  // both directions.
  std::vector<uint8_t> tmp(length);
  ReadBlock(from, tmp);
  WriteBlock(to, tmp);
}

std::string MemoryImage::ReadString(uint32_t linear, size_t max_length) const {
  // A string that ends within the page it starts in (names, mostly) is found in one search.
  if (linear < kSize && page_answers_[linear / kPageSize]) {
    // The search stops at the page end because the next page may be absent and must then read as
    // FFh.
    const size_t in_page = std::min<size_t>(max_length, kPageSize - linear % kPageSize);
    const uint8_t* from = bytes_.get() + linear;
    if (const void* end = std::memchr(from, 0, in_page))
      return std::string(reinterpret_cast<const char*>(from), static_cast<const uint8_t*>(end) - from);
    // No zero was found, but the limit falls within this page, so the text is cut there. Otherwise
    // the string runs on, and the loop below starts again from its first byte.
    if (in_page == max_length) return std::string(reinterpret_cast<const char*>(from), in_page);
  }
  std::string out;
  for (size_t i = 0; i < max_length; ++i) {
    uint8_t c = Read8(linear + static_cast<uint32_t>(i));
    if (c == 0) break;
    out.push_back(static_cast<char>(c));
  }
  return out;
}

void MemoryImage::WriteString(uint32_t linear, std::string_view text) {
  // The extra byte is the terminating zero, which also keeps the length from being 0 for empty
  // text.
  if (PlainRange(linear, text.size() + 1)) {
    std::copy(text.begin(), text.end(), bytes_.get() + linear);
    bytes_[linear + text.size()] = 0;
    return;
  }
  for (size_t i = 0; i < text.size(); ++i)
    Write8(linear + static_cast<uint32_t>(i), static_cast<uint8_t>(text[i]));
  Write8(linear + static_cast<uint32_t>(text.size()), 0);
}

void MemoryImage::SetAnswering(uint32_t linear, uint32_t length, bool answering) {
  // The range is widened to whole pages, first rounded down and last rounded up and exclusive.
  // With pages of P bytes, one byte at P + 1 gives first 1 and last 2, so all of page 1 changes.
  // The bytes themselves are kept and show again when the page answers once more.
  uint32_t first = linear / kPageSize;
  uint32_t last = std::min<uint32_t>((linear + length + kPageSize - 1) / kPageSize,
                                     static_cast<uint32_t>(page_answers_.size()));
  for (uint32_t p = first; p < last; ++p) page_answers_[p] = answering;
}

bool MemoryImage::Answers(uint32_t linear) const { return page_answers_[Wrap(linear) / kPageSize]; }

}  // namespace platform
