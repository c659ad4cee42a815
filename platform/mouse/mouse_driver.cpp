// Interrupt 33h: reset, pointer show and hide, state, position, limits and the hide region.
#include "platform/mouse/mouse_driver.h"

#include <algorithm>

#include "platform/machine/bios_data_area.h"
#include "platform/machine/machine.h"

namespace platform {

namespace {
constexpr uint8_t kIret = 0xCF;
}  // namespace

MouseDriver::MouseDriver(Machine& machine) : machine_(machine), buttons_(machine.profile().mouse_buttons) {
  if (!installed()) {
    PointVectorAtIret();
    return;
  }
  ResetState();
  machine_.Hook(0x33, "mouse driver", [this](Registers& r) { Service(r); });
  handler_ = machine_.GetVector(0x33);
}

void MouseDriver::PointVectorAtIret() {
  // Programs look for a driver by the vector: one that leads to a bare IRET means none.
  machine_.SetVector(0x33, machine_.IretStub());
  machine_.memory().Write8(machine_.IretStub().Linear(), kIret);
}

void MouseDriver::Remove() {
  if (!installed()) return;
  buttons_ = 0;
  show_count_ = -1;
  buttons_down_ = 0;
  if (machine_.GetVector(0x33) == handler_) PointVectorAtIret();
}

uint16_t MouseDriver::ScreenWidthPixels() const {
  return static_cast<uint16_t>(machine_.memory().Read16(bda::kScreenColumns) * kMouseCellPixels);
}

uint16_t MouseDriver::ScreenHeightPixels() const {
  const uint8_t last_row = machine_.memory().Read8(bda::kRowsMinusOne);
  return static_cast<uint16_t>((last_row == 0 ? 25 : last_row + 1) * kMouseCellPixels);
}

void MouseDriver::ResetState() {
  min_x_ = 0;
  min_y_ = 0;
  max_x_ = static_cast<uint16_t>(ScreenWidthPixels() - 1);
  max_y_ = static_cast<uint16_t>(ScreenHeightPixels() - 1);
  show_count_ = -1;
  hide_region_.reset();
  for (int b = 0; b < 3; ++b) presses_[b] = releases_[b] = Transitions{};
  // The pointer starts in the middle of the screen.
  MoveTo(ScreenWidthPixels() / 2, ScreenHeightPixels() / 2);
}

void MouseDriver::MoveTo(int x, int y) {
  // Text modes report the pointer on cell boundaries.
  x = std::clamp<int>(x, min_x_, max_x_);
  y = std::clamp<int>(y, min_y_, max_y_);
  x_ = static_cast<uint16_t>(x / kMouseCellPixels * kMouseCellPixels);
  y_ = static_cast<uint16_t>(y / kMouseCellPixels * kMouseCellPixels);
  CheckHideRegion();
}

void MouseDriver::CheckHideRegion() {
  if (!hide_region_) return;
  const Region& r = *hide_region_;
  if (x_ >= r.left && x_ <= r.right && y_ >= r.top && y_ <= r.bottom) {
    // Entering the region hides the pointer until the program shows it again.
    --show_count_;
    hide_region_.reset();
  }
}

void MouseDriver::Report(MouseCell cell, uint8_t buttons) {
  if (!installed()) return;
  MoveTo(cell.column * kMouseCellPixels, cell.row * kMouseCellPixels);
  uint8_t mask = buttons_ >= 3 ? 0x07 : buttons_ == 2 ? 0x03 : 0x01;
  const uint8_t now = buttons & mask;
  for (int b = 0; b < 3; ++b) {
    const uint8_t bit = static_cast<uint8_t>(1 << b);
    Transitions* t = (now & bit) && !(buttons_down_ & bit) ? &presses_[b]
                     : !(now & bit) && (buttons_down_ & bit) ? &releases_[b]
                                                             : nullptr;
    if (t) *t = Transitions{static_cast<uint16_t>(t->count + 1), x_, y_};
  }
  buttons_down_ = now;
  if (listener_) listener_(cell, now);
}

std::optional<MouseCell> MouseDriver::PointerCell() const {
  if (!pointer_shown()) return std::nullopt;
  return MouseCell{static_cast<uint16_t>(y_ / kMouseCellPixels), static_cast<uint16_t>(x_ / kMouseCellPixels)};
}

void MouseDriver::Service(Registers& regs) {
  switch (static_cast<MouseFunction>(regs.ax)) {
    case MouseFunction::Reset:
    case MouseFunction::SoftwareReset:
      ResetState();
      regs.ax = 0xFFFF;
      // Two buttons are reported as FFFFh, as the common drivers do.
      regs.bx = buttons_ == 2 ? 0xFFFF : buttons_;
      break;
    case MouseFunction::ShowPointer:
      if (show_count_ < 0) ++show_count_;
      hide_region_.reset();
      break;
    case MouseFunction::HidePointer: --show_count_; break;
    case MouseFunction::GetState:
      regs.bx = buttons_down_;
      regs.cx = x_;
      regs.dx = y_;
      break;
    case MouseFunction::SetPosition: MoveTo(regs.cx, regs.dx); break;
    case MouseFunction::PressInformation:
    case MouseFunction::ReleaseInformation: {
      // BX: the button (0 left, 1 right, 2 middle). Back: AX the buttons down, BX the count
      // since the last ask (then cleared), CX and DX where the last one happened.
      if (regs.bx > 2) break;
      Transitions& t = (static_cast<MouseFunction>(regs.ax) == MouseFunction::PressInformation ? presses_ : releases_)[regs.bx];
      regs.ax = buttons_down_;
      regs.bx = t.count;
      regs.cx = t.x;
      regs.dx = t.y;
      t.count = 0;
      break;
    }
    case MouseFunction::SetHorizontalLimits:
      min_x_ = std::min(regs.cx, regs.dx);
      max_x_ = std::max(regs.cx, regs.dx);
      MoveTo(x_, y_);
      break;
    case MouseFunction::SetVerticalLimits:
      min_y_ = std::min(regs.cx, regs.dx);
      max_y_ = std::max(regs.cx, regs.dx);
      MoveTo(x_, y_);
      break;
    case MouseFunction::HideInRegion:
      hide_region_ = Region{std::min(regs.cx, regs.si), std::min(regs.dx, regs.di), std::max(regs.cx, regs.si),
                            std::max(regs.dx, regs.di)};
      CheckHideRegion();
      break;
    default: break;
  }
}

}  // namespace platform
