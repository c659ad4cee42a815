// The mouse driver behind interrupt 33h, in text-mode coordinates: a cell is 8 x 8 pixels. The
// terminal's mouse reports move it; the presenter draws the pointer, never video memory. A profile
// without a mouse installs no driver: the vector stays at the IRET stub.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "platform/machine/far_pointer.h"
#include "platform/machine/registers.h"

namespace platform {

class Machine;

enum class MouseFunction : uint16_t {
  Reset = 0x00,
  ShowPointer = 0x01,
  HidePointer = 0x02,
  GetState = 0x03,
  SetPosition = 0x04,
  PressInformation = 0x05,
  ReleaseInformation = 0x06,
  SetHorizontalLimits = 0x07,
  SetVerticalLimits = 0x08,
  HideInRegion = 0x10,
  SoftwareReset = 0x21,
};

// Button bits as function 03h reports them.
enum class MouseButton : uint8_t { Left = 0x01, Right = 0x02, Middle = 0x04 };

inline constexpr int kMouseCellPixels = 8;

struct MouseCell {
  uint16_t row = 0;
  uint16_t column = 0;
  friend bool operator==(const MouseCell&, const MouseCell&) = default;
};

class MouseDriver {
 public:
  explicit MouseDriver(Machine& machine);

  bool installed() const { return buttons_ != 0; }
  // Takes the driver out before any program runs, for a terminal that reports no mouse: the
  // vector leads to a bare IRET again.
  void Remove();
  // A report from the terminal: the pointer is over that cell with these buttons down.
  void Report(MouseCell cell, uint8_t buttons);
  // Told every report after the driver took it (a child on a pseudo-terminal that asked for
  // mouse reports gets them through it); empty: nobody listens.
  void SetReportListener(std::function<void(MouseCell, uint8_t)> listener) { listener_ = std::move(listener); }

  uint16_t x() const { return x_; }
  uint16_t y() const { return y_; }
  uint8_t buttons_down() const { return buttons_down_; }
  bool pointer_shown() const { return installed() && show_count_ >= 0; }
  int show_count() const { return show_count_; }
  // The cell the presenter marks, when the pointer is shown.
  std::optional<MouseCell> PointerCell() const;

 private:
  struct Region {
    uint16_t left, top, right, bottom;
  };
  void Service(Registers& regs);
  void ResetState();
  void MoveTo(int x, int y);
  void CheckHideRegion();
  uint16_t ScreenWidthPixels() const;
  uint16_t ScreenHeightPixels() const;

  void PointVectorAtIret();

  Machine& machine_;
  std::function<void(MouseCell, uint8_t)> listener_;
  uint8_t buttons_;
  FarPtr handler_{};
  uint16_t x_ = 0, y_ = 0;
  uint16_t min_x_ = 0, max_x_ = 0, min_y_ = 0, max_y_ = 0;
  uint8_t buttons_down_ = 0;
  // The driver's internal cursor flag: the pointer is shown when it is 0; hiding counts down.
  int show_count_ = -1;
  std::optional<Region> hide_region_;
  // Functions 05h and 06h: presses and releases of each button since the last ask, and where
  // the last one happened, so that a click between two looks at the state is not lost.
  struct Transitions {
    uint16_t count = 0;
    uint16_t x = 0, y = 0;
  };
  Transitions presses_[3]{}, releases_[3]{};
};

}  // namespace platform
