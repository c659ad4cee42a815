// Frames and picture boxes: containers whose controls have their own coordinates, counted
// from the container's inner area, and are clipped to it.
#pragma once

#include "util/forms/control.h"

namespace forms {

// A frame always has a border, with its caption in the top edge.
class Frame : public Control {
 public:
  Frame(Form& form, std::string name, Control* container);

  bool IsContainer() const override { return true; }
  void Paint(Canvas& canvas, bool focused) const override;
  bool AccessKeyAction() override;
};

// A picture box has a border unless BorderStyle is 0; a click on it raises Click.
class PictureBox : public Control {
 public:
  PictureBox(Form& form, std::string name, Control* container);

  bool IsContainer() const override { return true; }
  uint8_t AccessChar() const override { return 0; }
};

}  // namespace forms
