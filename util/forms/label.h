// Labels: a caption, with an access key that moves the focus to the next control in tab order.
#pragma once

#include "util/forms/control.h"

namespace forms {

class Label : public Control {
 public:
  Label(Form& form, std::string name, Control* container);

  void Paint(Canvas& canvas, bool focused) const override;
  bool AccessKeyAction() override;
};

}  // namespace forms
