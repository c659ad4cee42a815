// Geometry, reachability and the common properties of every control.
#include "util/forms/control.h"

#include <cctype>

#include "util/forms/form.h"
#include "util/forms/runtime.h"

namespace forms {

// Holds the state common to all controls and works out from it where a control lies, whether it
// can be reached and how its caption is drawn. Positions are stored relative to the container, and
// screen rectangles are computed on demand up the container chain, so moving a container carries
// its contents along. Setters that alter the look store the value and then invalidate the runtime.
// Events pass through Raise, whose result tells the caller whether the form is still loaded.
Control::Control(Form& form, ControlKind kind, std::string name, Control* container)
    : form_(form), kind_(kind), name_(std::move(name)), container_(container) {}

Runtime& Control::runtime() const { return form_.runtime(); }

void Control::Invalidate() const { form_.runtime().Invalidate(); }

bool Control::Alive() const { return form_.Loaded(); }

bool Control::Raise(const std::function<void()>& handler) {
  if (handler) runtime().Call(handler);
  return Alive();
}

void Control::Move(int left, int top, int width, int height) {
  // An unchanged geometry causes neither a Moved call nor a redraw.
  if (left == left_ && top == top_ && width == width_ && height == height_) return;
  left_ = left;
  top_ = top;
  width_ = width < 0 ? 0 : width;
  height_ = height < 0 ? 0 : height;
  Moved();
  Invalidate();
}

void Control::SetEnabled(bool on) {
  enabled_ = on;
  Invalidate();
}

void Control::SetVisible(bool on) {
  visible_ = on;
  Invalidate();
}

void Control::SetCaption(std::string_view caption) {
  caption_.assign(caption);
  Invalidate();
}

void Control::SetForeColor(int c) {
  // Colours wrap to 0-15, so 17 is stored as 1.
  fore_ = c & 0x0F;
  Invalidate();
}

void Control::SetBackColor(int c) {
  back_ = c & 0x0F;
  Invalidate();
}

void Control::SetBorderStyle(int style) {
  border_style_ = style;
  // A border takes a cell from each side of the inner area, so a change of style counts as a
  // change of geometry.
  Moved();
  Invalidate();
}

void Control::SetTabIndex(int index) { tab_index_ = index; }

void Control::SetFocus() { runtime().RequestFocus(this); }

void Control::Refresh() { Invalidate(); }

bool Control::EffectivelyVisible() const {
  for (const Control* c = this; c; c = c->container_)
    if (!c->visible_) return false;
  return true;
}

bool Control::EffectivelyEnabled() const {
  for (const Control* c = this; c; c = c->container_)
    if (!c->enabled_) return false;
  return true;
}

bool Control::OnScreen() const {
  // Left 81 and Top 30 are where panels wait off the 80 x 25 screen; a control there, or in a
  // container there, is neither seen nor reached, even where clipping would leave a cell.
  for (const Control* c = this; c; c = c->container_)
    if (c->left_ >= 81 || c->top_ >= 30) return false;
  return !ClipRect().empty();
}

bool Control::Reachable() const {
  return form_.Loaded() && Focusable() && EffectivelyVisible() && EffectivelyEnabled() && OnScreen();
}

// Below 3 cells the border would leave no room inside: a 3 x 3 control keeps one inner cell.
bool Control::Bordered() const { return border_style_ != 0 && width_ >= 3 && height_ >= 3; }

Rect Control::ScreenRect() const {
  // With a bordered container at screen column 10, a child with Left 2 lands at 10 + 1 + 2 = 13.
  Rect origin = container_ ? container_->InnerRect() : form_.ClientRect();
  return Rect{origin.left + left_, origin.top + top_, width_, height_};
}

Rect Control::InnerRect() const { return Bordered() ? ScreenRect().Inset(1) : ScreenRect(); }

Rect Control::ClipRect() const {
  // The container's own clip is included, so a nested control is cut by every container above it;
  // the recursion ends at the form's client area within the screen.
  Rect outer = container_ ? container_->InnerRect().Intersect(container_->ClipRect())
                          : form_.ClientRect().Intersect(Rect{0, 0, 80, 25});
  return ScreenRect().Intersect(outer);
}

// Only the foreground changes; the control keeps its own background.
uint8_t Control::DisabledColours() const { return Attr(runtime().look()[LookIndex::DisabledFore], back_); }

void Control::Paint(Canvas& canvas, bool) const {
  canvas.Fill(ScreenRect(), ' ', Colours());
  if (Bordered()) canvas.Frame(ScreenRect(), Colours(), false);
}

bool Control::OwnKey(const KeyStroke&) { return false; }

void Control::MouseDown(int, int, bool, int) { Raise(on_click); }

void Control::MouseDrag(int, int) {}

uint8_t Control::AccessChar() const { return CaptionAccessChar(caption_); }

bool Control::AccessKeyAction() { return false; }

std::string DisplayCaption(std::string_view caption) {
  std::string out;
  for (size_t i = 0; i < caption.size(); ++i) {
    // A marker is dropped and the character after it kept: "&Save" gives "Save", "A && B" gives "A
    // & B". A lone '&' at the very end has nothing to mark and is shown.
    if (caption[i] == '&' && i + 1 < caption.size()) ++i;
    out.push_back(caption[i]);
  }
  return out;
}

uint8_t CaptionAccessChar(std::string_view caption) {
  for (size_t i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != '&') continue;
    if (caption[i + 1] == '&') {
      // Both characters of the pair are skipped, or the second '&' would be taken as a marker:
      // "R&&D &Go" yields 'G', not 'D'.
      ++i;
      continue;
    }
    return static_cast<uint8_t>(caption[i + 1]);
  }
  return 0;
}

// The width limits the cells drawn, not the bytes read, so markers use up none of it.
void DrawCaption(Canvas& canvas, int row, int col, std::string_view caption, uint8_t attr,
                 uint8_t access_attr, int width) {
  int x = 0;
  bool marked = false;
  for (size_t i = 0; i < caption.size() && x < width; ++i) {
    bool access = false;
    if (caption[i] == '&' && i + 1 < caption.size()) {
      ++i;
      // Only the first marked character is highlighted, the same one that CaptionAccessChar
      // returns; in "&A&B" that is the A.
      access = caption[i] != '&' && !marked;
      if (access) marked = true;
    }
    canvas.Put(row, col + x, static_cast<uint8_t>(caption[i]), access ? access_attr : attr);
    ++x;
  }
}

bool SameAccessChar(uint8_t a, uint8_t b) {
  // 0 stands for no access key, and two captions without one must not match.
  if (a == 0 || b == 0) return false;
  // Case folding is kept to ASCII, as toupper depends on the locale for higher bytes.
  if (a < 0x80 && b < 0x80) return std::toupper(a) == std::toupper(b);
  return a == b;
}

}  // namespace forms
