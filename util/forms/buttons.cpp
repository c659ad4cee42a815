// Buttons: Enter or Space presses a command button, Space toggles a check box, Space or an arrow
// chooses an option (an arrow moves to the neighbouring option of the same container).
#include "util/forms/buttons.h"

#include <algorithm>

#include "util/forms/form.h"
#include "util/forms/key_codes.h"
#include "util/forms/runtime.h"

namespace forms {

namespace {

// Draws the three controls that a press acts on, and turns keys, clicks and access keys into new
// state and Click events. A command button holds no state and raises Click directly, while check
// boxes and options go through SetValue, which stores the value and asks for a redraw before the
// handler runs. Options also share state across a container: choosing one clears its siblings, and
// arrows move both focus and choice. Painting only reads this state.
uint8_t AccessAttr(const Look& look, uint8_t attr) {
  if (!look.Switch(LookIndex::AccessKeys)) return attr;
  // Only the foreground nibble changes, so the access letter keeps the background of its caption,
  // inverted or not: 0x70 with access colour 15 gives 0x7F.
  return static_cast<uint8_t>((attr & 0xF0) | (look[LookIndex::AccessKeyFore] & 0x0F));
}

}  // namespace

CommandButton::CommandButton(Form& form, std::string name, Control* container)
    : Control(form, ControlKind::CommandButton, std::move(name), container) {
  SetBorderStyle(1);
}

void CommandButton::Paint(Canvas& canvas, bool focused) const {
  uint8_t attr = EffectivelyEnabled() ? Colours() : DisabledColours();
  if (focused) attr = Inverse(attr);
  Rect r = ScreenRect();
  canvas.Fill(r, ' ', attr);
  if (Bordered()) canvas.Frame(r, attr, false);
  Rect in = InnerRect();
  // The width is measured without the '&' markers, which would otherwise push the caption left of
  // centre.
  std::string shown = DisplayCaption(Caption());
  int w = static_cast<int>(shown.size());
  // An odd spare cell goes to the right: width 10 and a caption of 5 start at offset 2. A caption
  // that is too wide starts at the left edge and DrawCaption cuts it.
  int x = in.left + std::max(0, (in.width - w) / 2);
  int y = in.top + (in.height - 1) / 2;
  DrawCaption(canvas, y, x, Caption(), attr, AccessAttr(runtime().look(), attr), in.width);
}

bool CommandButton::OwnKey(const KeyStroke& key) {
  if (key.code == key::kEnter || (key.has_char && key.ch == ' ')) {
    Raise(on_click);
    return true;
  }
  return false;
}

bool CommandButton::AccessKeyAction() {
  SetFocus();
  Raise(on_click);
  return true;
}

CheckBox::CheckBox(Form& form, std::string name, Control* container)
    : Control(form, ControlKind::CheckBox, std::move(name), container) {}

void CheckBox::SetValue(int value) {
  value_ = value;
  Invalidate();
  Raise(on_click);
}

void CheckBox::Paint(Canvas& canvas, bool focused) const {
  uint8_t attr = EffectivelyEnabled() ? Colours() : DisabledColours();
  Rect r = ScreenRect();
  canvas.Fill(r, ' ', attr);
  int y = r.top + (r.height - 1) / 2;
  // Value 2 shows the half-tone glyph, and a value other than 1 or 2 shows as off. The glyph is
  // above 0x7F, hence the cast to uint8_t below.
  const char mark = value_ == 1 ? 'X' : (value_ == 2 ? '\xB1' : ' ');
  canvas.Put(y, r.left, '[', attr);
  canvas.Put(y, r.left + 1, static_cast<uint8_t>(mark), attr);
  canvas.Put(y, r.left + 2, ']', attr);
  uint8_t cap = focused ? Inverse(attr) : attr;
  DrawCaption(canvas, y, r.left + 4, Caption(), cap, AccessAttr(runtime().look(), cap), r.width - 4);
}

bool CheckBox::OwnKey(const KeyStroke& key) {
  if (key.has_char && key.ch == ' ') {
    // A greyed box goes to 1 first and then alternates 1, 0, 1; the user's toggle never brings
    // back 2.
    SetValue(value_ == 1 ? 0 : 1);
    return true;
  }
  return false;
}

void CheckBox::MouseDown(int, int, bool, int) { SetValue(value_ == 1 ? 0 : 1); }

bool CheckBox::AccessKeyAction() {
  SetFocus();
  SetValue(value_ == 1 ? 0 : 1);
  return true;
}

OptionButton::OptionButton(Form& form, std::string name, Control* container)
    : Control(form, ControlKind::OptionButton, std::move(name), container) {}

void OptionButton::SetValue(bool value) {
  // Clearing an option leaves its siblings alone and raises no Click, so a group can end up with
  // nothing chosen.
  if (!value) {
    value_ = false;
    Invalidate();
    return;
  }
  for (const auto& c : form().controls()) {
    // Options placed straight on the form have a null container and so make up one group. The kind
    // test is what makes the cast below valid.
    if (c.get() == this || c->Kind() != ControlKind::OptionButton || c->Container() != Container()) continue;
    // Written directly rather than through SetValue, as the one Invalidate below serves the whole
    // group.
    static_cast<OptionButton*>(c.get())->value_ = false;
  }
  value_ = true;
  Invalidate();
  // Raised last, so that the handler finds exactly one option of the group set. Choosing an option
  // that is already on raises Click again.
  Raise(on_click);
}

void OptionButton::Paint(Canvas& canvas, bool focused) const {
  uint8_t attr = EffectivelyEnabled() ? Colours() : DisabledColours();
  Rect r = ScreenRect();
  canvas.Fill(r, ' ', attr);
  int y = r.top + (r.height - 1) / 2;
  canvas.Put(y, r.left, '(', attr);
  canvas.Put(y, r.left + 1, value_ ? 0x07 : ' ', attr);  // CP437 7: the bullet
  canvas.Put(y, r.left + 2, ')', attr);
  uint8_t cap = focused ? Inverse(attr) : attr;
  DrawCaption(canvas, y, r.left + 4, Caption(), cap, AccessAttr(runtime().look(), cap), r.width - 4);
}

bool OptionButton::OwnKey(const KeyStroke& key) {
  if (key.has_char && key.ch == ' ') {
    SetValue(true);
    return true;
  }
  int step = 0;
  if (key.code == key::kDown || key.code == key::kRight) step = 1;
  if (key.code == key::kUp || key.code == key::kLeft) step = -1;
  // An arrow with a shift state is left unused for the caller to handle.
  if (step == 0 || key.shift != 0) return false;
  std::vector<OptionButton*> group;
  // Neighbours follow the tab order, not the position on the screen, and hidden or disabled
  // options are passed over.
  for (Control* c : form().TabOrder())
    if (c->Kind() == ControlKind::OptionButton && c->Container() == Container() && c->Reachable())
      group.push_back(static_cast<OptionButton*>(c));
  auto it = std::find(group.begin(), group.end(), this);
  // With no neighbour to move to, the arrow still counts as used.
  if (it == group.end() || group.size() < 2) return true;
  // The size is added because % keeps the sign of a negative operand. In a group of 3, up from the
  // first gives (0 - 1 + 3) % 3 = 2, the last; down from the last gives (2 + 1 + 3) % 3 = 0.
  long i = (it - group.begin() + step + static_cast<long>(group.size())) % static_cast<long>(group.size());
  OptionButton* next = group[static_cast<size_t>(i)];
  next->SetFocus();
  next->SetValue(true);
  return true;
}

void OptionButton::MouseDown(int, int, bool, int) { SetValue(true); }

bool OptionButton::AccessKeyAction() {
  SetFocus();
  SetValue(true);
  return true;
}

}  // namespace forms
