// Holds hardware interrupts back for a scope and restores the interrupt flag as it was, so a
// caller that had them off keeps them off.
#pragma once

#include "platform/machine/machine.h"

namespace util {

class InterruptHold {
 public:
  explicit InterruptHold(platform::Machine& machine) : machine_(machine), was_enabled_(machine.InterruptsEnabled()) {
    machine_.DisableInterrupts();
  }
  ~InterruptHold() {
    if (was_enabled_) machine_.EnableInterrupts();
  }
  InterruptHold(const InterruptHold&) = delete;
  InterruptHold& operator=(const InterruptHold&) = delete;

 private:
  platform::Machine& machine_;
  bool was_enabled_;
};

}  // namespace util
