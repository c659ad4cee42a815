// The DOS memory arena: a chain of blocks, each headed by a 16-byte control block in the machine's
// memory (byte 0 'M', or 'Z' for the last; word 1 the owner's program prefix, 0 = free; word 3 the
// size in paragraphs; bytes 8-15 the owner's name). The chain lives only in memory, so a program
// that overwrites a header destroys the arena as it would on DOS.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/dos/dos_error.h"

namespace platform {

class MemoryImage;

class MemoryArena {
 public:
  struct Block {
    uint16_t segment;  // the first paragraph after the header
    uint16_t paragraphs;
    uint16_t owner;    // 0 = free
    bool last;
  };
  struct Outcome {
    DosError error = DosError::None;
    uint16_t segment = 0;   // a new block's segment
    uint16_t largest = 0;   // on NotEnoughMemory: the most paragraphs that could be had
  };

  explicit MemoryArena(MemoryImage& memory) : memory_(memory) {}

  // Lays a new chain: one free block from the header at first_header up to end_segment.
  void Reset(uint16_t first_header, uint16_t end_segment);

  // First fit, as DOS allocates by default.
  Outcome Allocate(uint16_t paragraphs, uint16_t owner);
  DosError Free(uint16_t segment);
  // Shrinks or grows a block in place; growing takes free blocks that follow it.
  Outcome Resize(uint16_t segment, uint16_t paragraphs);
  // Names the block (bytes 8-15 of its header).
  void SetName(uint16_t segment, std::string_view name);

  // The chain as it stands; empty when a header is destroyed.
  std::vector<Block> Blocks() const;
  bool Intact() const;
  uint16_t first_header() const { return first_header_; }
  uint16_t end_segment() const { return end_segment_; }

 private:
  static constexpr uint8_t kMiddle = 'M';
  static constexpr uint8_t kLast = 'Z';

  Block ReadHeader(uint16_t header) const;
  void WriteHeader(uint16_t header, uint8_t mark, uint16_t owner, uint16_t paragraphs);
  // Header segment of the block at segment, walking the chain; 0 when it is no block of the
  // chain. error is ArenaTrashed when the walk meets a destroyed header.
  uint16_t FindHeader(uint16_t segment, DosError& error) const;
  // Joins the free blocks that directly follow the block with this header into it.
  void JoinFreeFollowers(uint16_t header);
  // Cuts the block down to paragraphs; the rest becomes a free block.
  void Split(uint16_t header, uint16_t paragraphs);

  MemoryImage& memory_;
  uint16_t first_header_ = 0;
  uint16_t end_segment_ = 0;
};

}  // namespace platform
