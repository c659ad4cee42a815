// The Timer control: raises Timer every Interval milliseconds while it is enabled, between
// handlers only.
#pragma once

#include <cstdint>

#include "util/forms/control.h"

namespace forms {

class Timer : public Control {
 public:
  Timer(Form& form, std::string name, Control* container);

  int Interval() const { return interval_ms_; }
  void SetInterval(int ms);

  std::function<void()> on_timer;

  void Paint(Canvas&, bool) const override {}
  uint8_t AccessChar() const override { return 0; }

  // Whether the interval has run out at tick now; starts counting at the first look after it
  // was enabled. Called by the event loop.
  bool Due(uint32_t now);
  void Fired(uint32_t now) { start_tick_ = now; }

 private:
  int interval_ms_ = 0;
  bool armed_ = false;
  uint32_t start_tick_ = 0;
};

}  // namespace forms
