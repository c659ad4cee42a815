// Container drawing; their children are painted after them by the form.
#include "util/forms/containers.h"

#include "util/forms/form.h"
#include "util/forms/runtime.h"

namespace forms {

// Draws a frame with its caption set into the top border, and hands the frame's access key on to a
// control inside it. Picture boxes only switch on the border here and leave painting to Control.
Frame::Frame(Form& form, std::string name, Control* container)
    : Control(form, ControlKind::Frame, std::move(name), container) {
  SetBorderStyle(1);
}

void Frame::Paint(Canvas& canvas, bool) const {
  const Look& look = runtime().look();
  uint8_t attr = EffectivelyEnabled() ? Colours() : DisabledColours();
  Rect r = ScreenRect();
  canvas.Fill(r, ' ', attr);
  if (!Bordered()) return;
  canvas.Frame(r, attr, false);
  // The two corners and a blank on either side of the caption take 4 cells. At width 10 a caption
  // of 8 is cut to 6, with its closing blank in column 8 and the corner in column 9.
  if (!Caption().empty() && r.width > 4) {
    uint8_t access = look.Switch(LookIndex::AccessKeys)
                         ? static_cast<uint8_t>((attr & 0xF0) | (look[LookIndex::AccessKeyFore] & 0x0F))
                         : attr;
    canvas.Put(r.top, r.left + 1, ' ', attr);
    int w = static_cast<int>(DisplayCaption(Caption()).size());
    if (w > r.width - 4) w = r.width - 4;
    DrawCaption(canvas, r.top, r.left + 2, Caption(), attr, access, w);
    canvas.Put(r.top, r.left + 2 + w, ' ', attr);
  }
}

bool Frame::AccessKeyAction() {
  for (Control* c : form().TabOrder()) {
    // Climbing through every container also finds controls nested deeper; the first match in tab
    // order gets the focus.
    for (Control* up = c->Container(); up; up = up->Container()) {
      if (up == this && c->Reachable() && c->TabStop()) {
        c->SetFocus();
        return true;
      }
    }
  }
  return false;
}

PictureBox::PictureBox(Form& form, std::string name, Control* container)
    : Control(form, ControlKind::PictureBox, std::move(name), container) {
  SetBorderStyle(1);
}

}  // namespace forms
