// Drop-down drawing: a single-line box under the title; each item's text on the left and the
// text after its TAB (the shortcut's name) at the right; separators as a line across.
#include "util/forms/menu_popup.h"

#include <algorithm>

#include "util/forms/key_codes.h"

namespace forms {

namespace {

// Runs one open drop-down menu: it works out which items fit, draws them, and turns keys and mouse
// presses into a new highlight, another title, a chosen item or a closed menu. The item list is
// rebuilt by VisibleItems at each use, and item_ is an index into that list, so drawing, keys and
// mouse agree on which row is which item. Whatever runs a Click handler closes the popup first and
// from then on works from locals.
std::pair<std::string, std::string> SplitAtTab(const std::string& caption) {
  size_t tab = caption.find('\t');
  if (tab == std::string::npos) return {caption, ""};
  return {caption.substr(0, tab), caption.substr(tab + 1)};
}

}  // namespace

MenuPopup::MenuPopup(Runtime& runtime, Form& form, Menu& title) : runtime_(runtime), form_(form), title_(&title) {
  SelectTitle(&title);
}

std::vector<Menu*> MenuPopup::VisibleItems() const {
  std::vector<Menu*> v;
  for (Menu* m : title_->Items())
    if (m->Visible()) v.push_back(m);
  // Items that do not fit above the bottom line at the screen's last row are not there at all:
  // neither shown, nor highlighted, nor chosen.
  const int room = std::max(0, 25 - (form_.MenuBarRow() + 1) - 2);
  // With the menu bar on row 0, room is 25 - 1 - 2 = 22 items: the box starts on row 1 and its two
  // border lines take the rest.
  if (static_cast<int>(v.size()) > room) v.resize(static_cast<size_t>(room));
  return v;
}

Menu* MenuPopup::highlighted() const {
  auto items = VisibleItems();
  // The index is checked against a fresh list because items may have been hidden since item_ was
  // set.
  return item_ >= 0 && item_ < static_cast<int>(items.size()) ? items[static_cast<size_t>(item_)] : nullptr;
}

void MenuPopup::SelectTitle(Menu* title) {
  // title_ has to change before VisibleItems is called, since that reads the items of title_. The
  // highlight then starts on the first item that is not a separator, even a disabled one; with
  // none it stays -1.
  title_ = title;
  item_ = -1;
  auto items = VisibleItems();
  for (size_t i = 0; i < items.size(); ++i)
    if (!items[i]->IsSeparator()) {
      item_ = static_cast<int>(i);
      break;
    }
  runtime_.Invalidate();
}

Rect MenuPopup::BoxRect() const {
  auto items = VisibleItems();
  if (items.empty()) return Rect{};
  int text = 0;
  for (Menu* m : items) {
    auto [left, right] = SplitAtTab(m->Caption());
    // An item "Open", TAB, "Ctrl+O" needs 4 + 3 + 6 = 13 columns, the 3 being the least gap before
    // the shortcut's name. The border and one blank on each side then make the box 17 wide.
    int w = static_cast<int>(DisplayCaption(left).size()) + (right.empty() ? 0 : 3 + static_cast<int>(right.size()));
    text = std::max(text, w);
  }
  int width = std::min(80, text + 4);
  int left = 0;
  // Starting one column left of the title's span puts the item texts, drawn at left + 2, under the
  // title's own text at start + 1. The clamp gives this up when the box would pass the right edge
  // of the screen.
  for (const Form::TitleSpan& s : form_.TitleSpans())
    if (s.menu == title_) left = s.start - 1;
  left = std::clamp(left, 0, 80 - width);
  int top = form_.MenuBarRow() + 1;
  int height = std::min(static_cast<int>(items.size()) + 2, 25 - top);
  return Rect{left, top, width, height};
}

void MenuPopup::Paint(Canvas& canvas) const {
  const Look& look = runtime_.look();
  const uint8_t normal = look.menu();
  const uint8_t high = look.menu_highlight();
  const uint8_t disabled = Attr(look[LookIndex::DisabledFore], look[LookIndex::MenuBack]);
  const bool keys = look.Switch(LookIndex::AccessKeys);
  const uint8_t access = keys ? Attr(look[LookIndex::AccessKeyFore], look[LookIndex::MenuBack]) : normal;
  const uint8_t high_access = keys ? Attr(look[LookIndex::AccessKeyFore], look[LookIndex::MenuHighlightBack]) : high;

  for (const Form::TitleSpan& s : form_.TitleSpans()) {
    if (s.menu != title_) continue;
    canvas.Fill(Rect{s.start, form_.MenuBarRow(), s.end - s.start, 1}, ' ', high);
    DrawCaption(canvas, form_.MenuBarRow(), s.start + 1, s.menu->Caption(), high, high_access, s.end - s.start - 2);
  }
  Rect box = BoxRect();
  if (box.empty()) return;
  // box.right() and box.bottom() are the first column and row past the box, so the shadow takes
  // two columns beside it and one row below it. Cells off the 25 by 80 screen are skipped.
  if (look.Switch(LookIndex::Shadows)) {
    const uint8_t shadow = Attr(look[LookIndex::ShadowFore], 0);
    for (int y = box.top + 1; y <= box.bottom() && y < 25; ++y)
      for (int x = box.right(); x < box.right() + 2 && x < 80; ++x) canvas.PutAttr(y, x, shadow);
    for (int x = box.left + 2; x < box.right() && box.bottom() < 25; ++x) canvas.PutAttr(box.bottom(), x, shadow);
  }
  canvas.Fill(box, ' ', normal);
  canvas.Frame(box, normal, false);
  auto items = VisibleItems();
  for (size_t i = 0; i < items.size() && static_cast<int>(i) < box.height - 2; ++i) {
    const Menu* m = items[i];
    const int y = box.top + 1 + static_cast<int>(i);
    if (m->IsSeparator()) {
      canvas.Put(y, box.left, 0xC3, normal);  // ├
      for (int x = box.left + 1; x < box.right() - 1; ++x) canvas.Put(y, x, 0xC4, normal);
      canvas.Put(y, box.right() - 1, 0xB4, normal);  // ┤
      continue;
    }
    const bool on = static_cast<int>(i) == item_;
    const bool usable = m->Choosable();
    uint8_t attr = on ? high : (usable ? normal : disabled);
    // A highlighted item that cannot be chosen keeps the highlight's background but the disabled
    // text colour, so it shows both states.
    if (on && !usable) attr = Attr(look[LookIndex::DisabledFore], look[LookIndex::MenuHighlightBack]);
    canvas.Fill(Rect{box.left + 1, y, box.width - 2, 1}, ' ', attr);
    auto [left, right] = SplitAtTab(m->Caption());
    // An unusable item draws its access letter like the rest of its text, because the letter would
    // not choose it.
    uint8_t acc = !usable ? attr : (on ? high_access : access);
    DrawCaption(canvas, y, box.left + 2, left, attr, acc, box.width - 4);
    // Ends the shortcut's name one blank before the border: with box.right() at 20 and 6
    // characters, it fills columns 12 to 17.
    if (!right.empty()) canvas.Text(y, box.right() - 2 - static_cast<int>(right.size()), right, attr);
  }
}

void MenuPopup::Step(int by) {
  auto items = VisibleItems();
  if (items.empty()) return;
  int n = static_cast<int>(items.size());
  int i = item_;
  for (int tries = 0; tries < n; ++tries) {
    // Adding n keeps the remainder from going negative, so Up from item 0 of 4 gives 3. With
    // nothing highlighted, Down starts at the first item and Up at the last. At most n steps are
    // tried, so a menu of separators alone ends the loop with item_ unchanged.
    i = ((i < 0 ? (by > 0 ? -1 : 0) : i) + by + n) % n;
    if (!items[static_cast<size_t>(i)]->IsSeparator()) {
      item_ = i;
      runtime_.Invalidate();
      return;
    }
  }
}

void MenuPopup::Choose(Menu* item) {
  // Taken before closing so that the lines after ClosePopup use no member of this popup.
  Runtime& rt = runtime_;
  rt.ClosePopup();  // this popup now waits to be destroyed once no handler runs
  rt.Flush();
  if (item && item->Choosable() && item->on_click) rt.Call(item->on_click);
}

void MenuPopup::Key(const KeyStroke& key) {
  auto spans = form_.TitleSpans();
  auto at = std::find_if(spans.begin(), spans.end(), [&](const Form::TitleSpan& s) { return s.menu == title_; });
  if (key.code == key::kEscape) {
    runtime_.ClosePopup();
    return;
  }
  if ((key.code == key::kLeft || key.code == key::kRight) && at != spans.end() && !spans.empty()) {
    long n = static_cast<long>(spans.size());
    long i = at - spans.begin();
    // Wraps round the menu bar: with 3 titles, Right from the last gives (2 + 1 + 3) % 3 = 0.
    i = (i + (key.code == key::kRight ? 1 : -1) + n) % n;
    SelectTitle(spans[static_cast<size_t>(i)].menu);
    return;
  }
  if (key.code == key::kUp || key.code == key::kDown) {
    Step(key.code == key::kDown ? 1 : -1);
    return;
  }
  if (key.code == key::kEnter) {
    // With no visible item, Enter fires the title's own Click. Otherwise Enter on an item that
    // cannot be chosen does nothing and leaves the menu open.
    if (std::none_of(title_->Items().begin(), title_->Items().end(), [](const Menu* m) { return m->Visible(); })) {
      Menu* t = title_;
      Runtime& rt = runtime_;
      rt.ClosePopup();
      rt.Flush();
      if (t->Enabled() && t->on_click) rt.Call(t->on_click);
      return;
    }
    if (Menu* m = highlighted(); m && m->Choosable()) Choose(m);
    return;
  }
  // With Alt held, a letter can only switch to another title; this branch returns in every case,
  // so it never reaches the item search below.
  if (key.shift & shift::kAlt) {
    if (uint8_t ch = AltAccessChar(key)) {
      for (const Form::TitleSpan& s : spans)
        if (s.menu->Enabled() && SameAccessChar(CaptionAccessChar(s.menu->Caption()), ch)) {
          SelectTitle(s.menu);
          return;
        }
    }
    return;
  }
  if (key.has_char) {
    for (Menu* m : VisibleItems())
      if (m->Choosable() && SameAccessChar(CaptionAccessChar(m->Caption()), key.ch)) {
        Choose(m);
        return;
      }
  }
}

void MenuPopup::Press(int row, int col) {
  if (row == form_.MenuBarRow()) {
    for (const Form::TitleSpan& s : form_.TitleSpans()) {
      if (col < s.start || col >= s.end) continue;
      if (s.menu == title_) {
        runtime_.ClosePopup();
      } else if (s.menu->Enabled()) {
        // The form and the new title are kept in locals because the popup that holds form_ is
        // closed before the next menu opens.
        Form& f = form_;
        Menu& t = *s.menu;
        runtime_.ClosePopup();
        runtime_.OpenMenu(f, t);
      }
      return;
    }
  }
  Rect box = BoxRect();
  if (box.Contains(row, col)) {
    // Row 0 of the items lies just under the top border. A press on the border, a separator or a
    // disabled item chooses nothing and leaves the menu open.
    int i = row - box.top - 1;
    auto items = VisibleItems();
    if (i >= 0 && i < static_cast<int>(items.size()) && items[static_cast<size_t>(i)]->Choosable())
      Choose(items[static_cast<size_t>(i)]);
    return;
  }
  runtime_.ClosePopup();
}

}  // namespace forms
