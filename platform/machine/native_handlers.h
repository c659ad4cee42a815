// C++ handlers that stand where DOS, the BIOS, drivers and hooks would have their code. Each one
// gets a far address in segment F000h, so the interrupt table and saved vectors hold real
// addresses and a hook chains by calling the vector it saved.
#pragma once

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/machine/far_pointer.h"
#include "platform/machine/registers.h"

namespace platform {

// Interrupt handlers return with IRET (flags handed back); far-call entries with RETF.
enum class HandlerKind { Interrupt, FarCall };

using NativeHandler = std::function<void(Registers&)>;

// Raised when the machine reaches an address where no handler lives: on a real PC that runs
// into whatever bytes are there, here it ends the run with a clear message.
class MachineFault : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class NativeHandlers {
 public:
  static constexpr uint16_t kSegment = 0xF000;
  static constexpr uint16_t kFirstOffset = 0x1000;
  static constexpr uint16_t kLastOffset = 0xEFFF;

  FarPtr Register(HandlerKind kind, std::string name, NativeHandler handler);

  // The handler at an address, or nullptr.
  const NativeHandler* Find(FarPtr address, HandlerKind kind) const;
  bool IsHandler(FarPtr address) const;
  std::string NameAt(FarPtr address) const;

 private:
  struct Entry {
    HandlerKind kind;
    std::string name;
    NativeHandler handler;
  };
  std::vector<Entry> entries_;
};

}  // namespace platform
