// Forms: their controls and menus, their frame, caption and menu bar, and the order in which
// their controls are painted (creation order, containers before what they hold).
#include "util/forms/form.h"

#include <algorithm>

#include "util/forms/runtime.h"

namespace forms {

Form::Form(Runtime& runtime, std::string name) : runtime_(runtime), name_(std::move(name)) {}

Form::~Form() = default;

void Form::SetCaption(std::string_view caption) {
  caption_.assign(caption);
  runtime_.Invalidate();
}

void Form::Move(int left, int top, int width, int height) {
  rect_ = Rect{left, top, width, height};
  runtime_.Invalidate();
}

void Form::SetForeColor(int c) {
  // Only the low four bits are kept, so 17 is stored as 1.
  fore_ = c & 0x0F;
  runtime_.Invalidate();
}

void Form::SetBackColor(int c) {
  back_ = c & 0x0F;
  runtime_.Invalidate();
}

// Takes ownership in controls_; the other lists hold plain pointers. A control goes into its
// container's children or into top_level_, not both, since painting and hit testing walk down from
// top_level_ and would otherwise meet it twice.
void Form::Adopt(std::unique_ptr<Control> control, int left, int top, int width, int height) {
  Control& c = *control;
  // Read before the control is added, so the first control gets tab index 0 and later ones follow
  // in creation order.
  c.tab_index_ = static_cast<int>(controls_.size());
  c.Move(left, top, width, height);
  if (c.container_) c.container_->children_.push_back(&c);
  else top_level_.push_back(&c);
  controls_.push_back(std::move(control));
  runtime_.Invalidate();
}

// Menus of every level are owned by menus_, where shortcuts and FindMenu look them up. Only those
// without a parent become titles on the bar.
Menu& Form::AddMenu(std::string name, std::string caption, Menu* parent, Shortcut shortcut) {
  auto m = std::make_unique<Menu>(*this, std::move(name), std::move(caption), parent, shortcut);
  Menu& ref = *m;
  if (parent) parent->items_.push_back(&ref);
  else titles_.push_back(&ref);
  menus_.push_back(std::move(m));
  runtime_.Invalidate();
  return ref;
}

// Both names go through UpperName before they are compared. The first match in creation order
// wins; nullptr if there is none.
Control* Form::Find(std::string_view name) const {
  const std::string want = UpperName(name);
  for (const auto& c : controls_)
    if (UpperName(c->Name()) == want) return c.get();
  return nullptr;
}

Menu* Form::FindMenu(std::string_view name) const {
  const std::string want = UpperName(name);
  for (const auto& m : menus_)
    if (UpperName(m->Name()) == want) return m.get();
  return nullptr;
}

// Show, Hide and Unload only pass the request on, because the runtime keeps the lists of loaded
// and shown forms and their stacking order.
void Form::Show() { runtime_.FormShown(*this); }

void Form::Hide() { runtime_.FormHidden(*this); }

void Form::Unload() { runtime_.FormUnloaded(*this); }

bool Form::HasMenuBar() const {
  for (const Menu* t : titles_)
    if (t->Visible()) return true;
  return false;
}

// The area inside the frame, less one row while a menu title is visible. An 80 by 25 form at 0, 0
// gives 78 by 22 from column 1, row 2 with a menu bar, and 78 by 23 from row 1 without.
Rect Form::ClientRect() const {
  int menu = HasMenuBar() ? 1 : 0;
  return Rect{rect_.left + 1, rect_.top + 1 + menu, rect_.width - 2, rect_.height - 2 - menu};
}

// Painting, mouse presses and access keys share these spans, so they agree on where a title is.
// The end is exclusive: with the form at column 0, a first title showing four characters spans
// columns 2 to 7 and the next starts at 8.
std::vector<Form::TitleSpan> Form::TitleSpans() const {
  std::vector<TitleSpan> spans;
  int x = rect_.left + 2;
  for (Menu* t : titles_) {
    if (!t->Visible()) continue;
    int w = static_cast<int>(DisplayCaption(t->Caption()).size()) + 2;
    spans.push_back(TitleSpan{t, x, x + w});
    x += w;
  }
  return spans;
}

std::vector<Control*> Form::TabOrder() const {
  std::vector<Control*> order;
  for (const auto& c : controls_) order.push_back(c.get());
  // The stable sort keeps creation order among controls with equal tab indexes. Hidden and
  // disabled controls are included, so callers must filter them.
  std::stable_sort(order.begin(), order.end(),
                   [](const Control* a, const Control* b) { return a->TabIndex() < b->TabIndex(); });
  return order;
}

void Form::Paint(Canvas& canvas) const {
  const Look& look = runtime_.look();
  const uint8_t attr = Attr(fore_, back_);
  canvas.SetClip(rect_);
  canvas.Fill(rect_, ' ', attr);
  canvas.Frame(rect_, attr, true);
  if (!caption_.empty() && rect_.width > 4) {
    std::string shown = " " + caption_ + " ";
    // Cut to the width between the corners. Otherwise centred: a four-letter caption takes 6 cells
    // with its blanks and starts 7 cells in on a form 20 wide.
    if (static_cast<int>(shown.size()) > rect_.width - 2) shown.resize(static_cast<size_t>(rect_.width - 2));
    int x = rect_.left + (rect_.width - static_cast<int>(shown.size())) / 2;
    canvas.Text(rect_.top, x, shown, attr);
  }
  if (HasMenuBar()) {
    const int row = MenuBarRow();
    canvas.Fill(Rect{rect_.left + 1, row, rect_.width - 2, 1}, ' ', look.menu());
    const uint8_t access = look.Switch(LookIndex::AccessKeys)
                               ? Attr(look[LookIndex::AccessKeyFore], look[LookIndex::MenuBack])
                               : look.menu();
    const uint8_t disabled = Attr(look[LookIndex::DisabledFore], look[LookIndex::MenuBack]);
    for (const TitleSpan& s : TitleSpans()) {
      bool on = s.menu->Enabled();
      // One blank on each side of the caption belongs to the span, hence the start plus 1 and the
      // width less 2. A disabled title gets one colour throughout, so its access key does not
      // stand out.
      DrawCaption(canvas, row, s.start + 1, s.menu->Caption(), on ? look.menu() : disabled,
                  on ? access : disabled, s.end - s.start - 2);
    }
  }
  for (const Control* c : top_level_) PaintControl(canvas, *c);
}

// Returning early also skips everything the control holds. HitTest walks the same lists backwards,
// so the control painted last is the first to be hit.
void Form::PaintControl(Canvas& canvas, const Control& c) const {
  if (!c.Visible() || c.Left() >= 81 || c.Top() >= 30) return;
  Rect clip = c.ClipRect();
  if (clip.empty()) return;
  canvas.SetClip(clip);
  // Each form remembers its own focused control, but only the active form shows it.
  bool focused = focus_ == &c && runtime_.ActiveForm() == this;
  c.Paint(canvas, focused);
  // The children come after their container's own painting, as each sets its own clip and the
  // container's is not restored.
  for (const Control* child : c.Children()) PaintControl(canvas, *child);
}

}  // namespace forms
