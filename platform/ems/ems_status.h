// Status codes of the expanded-memory manager, returned in AH by interrupt 67h.
#pragma once

#include <cstdint>

namespace platform {

enum class EmsStatus : uint8_t {
  Ok = 0x00,
  SoftwareFailure = 0x80,
  HardwareFailure = 0x81,
  Busy = 0x82,
  InvalidHandle = 0x83,
  UndefinedFunction = 0x84,
  NoMoreHandles = 0x85,
  MappingContextSaved = 0x86,
  MorePagesThanTotal = 0x87,
  MorePagesThanFree = 0x88,
  ZeroPages = 0x89,
  LogicalPageOutOfRange = 0x8A,
  PhysicalPageOutOfRange = 0x8B,
  ContextStackFull = 0x8C,
  ContextAlreadySaved = 0x8D,
  NoContextSaved = 0x8E,
  UndefinedSubfunction = 0x8F,
};

}  // namespace platform
