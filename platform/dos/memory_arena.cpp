// Allocation, release and resizing on the block chain, with DOS's error codes: 7 when a header
// is destroyed, 8 with the largest size when memory is short, 9 for a segment that is no block.
#include "platform/dos/memory_arena.h"

#include "platform/machine/memory_image.h"

namespace platform {

namespace {
// Widened to 32 bits before the shift, so the top bits survive: segment 0x0700 lies at linear
// address 0x7000.
uint32_t Linear(uint16_t segment) { return uint32_t{segment} << 4; }
}  // namespace

// Does not judge the mark: a byte other than 'Z' reads as a block with more to follow. Allocate,
// Free and Resize therefore check the chain through Blocks before they rely on a header.
MemoryArena::Block MemoryArena::ReadHeader(uint16_t header) const {
  const uint32_t at = Linear(header);
  return Block{static_cast<uint16_t>(header + 1), memory_.Read16(at + 3), memory_.Read16(at + 1),
               memory_.Read8(at) == kLast};
}

void MemoryArena::WriteHeader(uint16_t header, uint8_t mark, uint16_t owner, uint16_t paragraphs) {
  const uint32_t at = Linear(header);
  memory_.Write8(at, mark);
  memory_.Write16(at + 1, owner);
  memory_.Write16(at + 3, paragraphs);
  memory_.Fill(at + 5, 3, 0);
  // An owned block keeps its name bytes, so joining free space onto it does not wipe its name.
  if (owner == 0) memory_.Fill(at + 8, 8, 0);
}

void MemoryArena::Reset(uint16_t first_header, uint16_t end_segment) {
  first_header_ = first_header;
  end_segment_ = end_segment;
  // The header takes one paragraph of the range itself: from 0x0700 to 0xA000 the free block gets
  // 0x98FF.
  WriteHeader(first_header, kLast, 0, static_cast<uint16_t>(end_segment - first_header - 1));
}

void MemoryArena::SetName(uint16_t segment, std::string_view name) {
  const uint32_t at = Linear(static_cast<uint16_t>(segment - 1)) + 8;
  memory_.Fill(at, 8, 0);
  for (size_t i = 0; i < name.size() && i < 8; ++i)
    memory_.Write8(at + static_cast<uint32_t>(i), static_cast<uint8_t>(name[i]));
}

std::vector<MemoryArena::Block> MemoryArena::Blocks() const {
  std::vector<Block> blocks;
  // Kept in 32 bits so that a destroyed size cannot wrap the walk back to a low segment. Each step
  // advances by at least one paragraph, so the loop ends even over blocks of size 0.
  uint32_t header = first_header_;
  while (header < end_segment_) {
    uint8_t mark = memory_.Read8(Linear(static_cast<uint16_t>(header)));
    if (mark != kMiddle && mark != kLast) return {};
    Block b = ReadHeader(static_cast<uint16_t>(header));
    blocks.push_back(b);
    if (b.last) return blocks;
    header += 1u + b.paragraphs;
  }
  return {};  // the chain runs past the end of the arena without a last block
}

bool MemoryArena::Intact() const { return !Blocks().empty(); }

uint16_t MemoryArena::FindHeader(uint16_t segment, DosError& error) const {
  error = DosError::None;
  std::vector<Block> blocks = Blocks();
  if (blocks.empty()) {
    error = DosError::ArenaTrashed;
    return 0;
  }
  // Only the exact first segment of a block matches; a segment inside a block gives InvalidBlock.
  for (const Block& b : blocks)
    if (b.segment == segment) return static_cast<uint16_t>(segment - 1);
  error = DosError::InvalidBlock;
  return 0;
}

void MemoryArena::JoinFreeFollowers(uint16_t header) {
  Block b = ReadHeader(header);
  while (!b.last) {
    uint16_t next = static_cast<uint16_t>(header + 1 + b.paragraphs);
    Block n = ReadHeader(next);
    if (n.owner != 0) return;
    uint8_t mark = n.last ? kLast : kMiddle;
    // The follower's header becomes usable space, so sizes 10 and 5 make 16. Its mark is taken
    // over too, or the chain would lose its last block.
    WriteHeader(header, mark, b.owner, static_cast<uint16_t>(b.paragraphs + 1 + n.paragraphs));
    b = ReadHeader(header);
  }
}

void MemoryArena::Split(uint16_t header, uint16_t paragraphs) {
  Block b = ReadHeader(header);
  if (b.paragraphs <= paragraphs) return;
  // Cutting 100 paragraphs to 40 leaves one for the new header and 59 free. Cutting to 99 leaves a
  // free block of size 0, still a valid link in the chain.
  const uint16_t rest = static_cast<uint16_t>(header + 1 + paragraphs);
  WriteHeader(rest, b.last ? kLast : kMiddle, 0, static_cast<uint16_t>(b.paragraphs - paragraphs - 1));
  const uint32_t name_at = Linear(header) + 8;
  uint8_t name[8];
  memory_.ReadBlock(name_at, name);
  WriteHeader(header, kMiddle, b.owner, paragraphs);
  memory_.WriteBlock(name_at, name);
  // The rest may now touch a block that was already free; joining them keeps the space in one
  // piece.
  JoinFreeFollowers(rest);
}

MemoryArena::Outcome MemoryArena::Allocate(uint16_t paragraphs, uint16_t owner) {
  if (!Intact()) return {DosError::ArenaTrashed, 0, 0};
  uint16_t largest = 0;
  uint32_t header = first_header_;
  for (;;) {
    Block b = ReadHeader(static_cast<uint16_t>(header));
    if (b.owner == 0) {
      // Free leaves neighbouring free blocks apart, so they are joined here, before the size is
      // compared. This changes the chain even when the allocation fails.
      JoinFreeFollowers(static_cast<uint16_t>(header));
      b = ReadHeader(static_cast<uint16_t>(header));
      if (b.paragraphs >= paragraphs) {
        Split(static_cast<uint16_t>(header), paragraphs);
        const uint32_t at = Linear(static_cast<uint16_t>(header));
        // Split has carried over owner 0, so the block is claimed only now.
        memory_.Write16(at + 1, owner);
        return {DosError::None, b.segment, 0};
      }
      if (b.paragraphs > largest) largest = b.paragraphs;
    }
    if (b.last) break;
    header += 1u + b.paragraphs;
  }
  return {DosError::NotEnoughMemory, 0, largest};
}

DosError MemoryArena::Free(uint16_t segment) {
  DosError error;
  uint16_t header = FindHeader(segment, error);
  if (error != DosError::None) return error;
  // Only the owner word changes; the size and mark stay, which keeps the chain walkable.
  memory_.Write16(Linear(header) + 1, 0);
  return DosError::None;
}

MemoryArena::Outcome MemoryArena::Resize(uint16_t segment, uint16_t paragraphs) {
  DosError error;
  uint16_t header = FindHeader(segment, error);
  if (error != DosError::None) return {error, 0, 0};
  Block b = ReadHeader(header);
  if (paragraphs <= b.paragraphs) {
    Split(header, paragraphs);
    return {DosError::None, segment, 0};
  }
  // Count what the free blocks after this one would add before touching anything.
  uint32_t available = b.paragraphs;
  Block n = b;
  uint32_t next = header;
  while (!n.last) {
    next += 1u + n.paragraphs;
    n = ReadHeader(static_cast<uint16_t>(next));
    if (n.owner != 0) break;
    available += 1u + n.paragraphs;
  }
  // A block of 10 followed by a free block of 5 can reach 16. A larger request fails with the
  // chain untouched and reports 16.
  if (available < paragraphs) return {DosError::NotEnoughMemory, 0, static_cast<uint16_t>(available)};
  JoinFreeFollowers(header);
  // The join takes all the free space that follows, so the surplus is cut off again.
  Split(header, paragraphs);
  return {DosError::None, segment, 0};
}

}  // namespace platform
