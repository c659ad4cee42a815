// A label's caption fills its rows from the left, broken at CR or CR LF; a click raises Click.
#include "util/forms/label.h"

#include <algorithm>

#include "util/forms/form.h"
#include "util/forms/runtime.h"

namespace forms {

// Draws a caption row by row in the label's rectangle and, when its access key is used, hands the
// focus to a control later in the form's tab order.
Label::Label(Form& form, std::string name, Control* container)
    : Control(form, ControlKind::Label, std::move(name), container) {}

void Label::Paint(Canvas& canvas, bool) const {
  const Look& look = runtime().look();
  uint8_t attr = EffectivelyEnabled() ? Colours() : DisabledColours();
  uint8_t access = look.Switch(LookIndex::AccessKeys)
                       ? static_cast<uint8_t>((attr & 0xF0) | (look[LookIndex::AccessKeyFore] & 0x0F))
                       : attr;
  Rect r = ScreenRect();
  canvas.Fill(r, ' ', attr);
  std::string_view rest = Caption();
  // Rows left over after the last caption line keep the blank fill, and lines past the label's
  // height are not drawn.
  for (int row = 0; row < r.height; ++row) {
    size_t cr = rest.find('\r');
    std::string_view line = rest.substr(0, cr);
    DrawCaption(canvas, r.top + row, r.left, line, attr, access, r.width);
    if (cr == std::string_view::npos) break;
    rest.remove_prefix(cr + 1);
    if (!rest.empty() && rest.front() == '\n') rest.remove_prefix(1);
  }
}

bool Label::AccessKeyAction() {
  std::vector<Control*> order = form().TabOrder();
  auto it = std::find(order.begin(), order.end(), this);
  if (it == order.end()) return false;
  // The search does not wrap round: false means the label is not in the order or no later control
  // is both reachable and a tab stop.
  for (auto next = it + 1; next != order.end(); ++next) {
    if ((*next)->Reachable() && (*next)->TabStop()) {
      (*next)->SetFocus();
      return true;
    }
  }
  return false;
}

}  // namespace forms
