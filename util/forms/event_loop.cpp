// The event loop: keys from the type-ahead buffer, the mouse from its driver and the timers,
// each dispatched to one handler at a time. A key goes to the focused control's KeyDown first;
// unless the handler set the code to 0, the key then does its own work: a menu shortcut, an Alt
// access key (menu titles first), KeyPress and the control's own action, or a Tab focus move.
#include <algorithm>

#include "platform/machine/bios_data_area.h"
#include "platform/machine/machine.h"
#include "util/forms/key_codes.h"
#include "util/forms/menu_popup.h"
#include "util/forms/runtime.h"
#include "util/forms/timer.h"

namespace forms {

namespace {
// Two presses on one cell within half a second make a double click.
constexpr uint32_t kDoubleClickTicks = 9;
}  // namespace

void Runtime::Run() {
  while (AnyFormLoaded()) {
    if (!PumpOne()) Idle();
  }
  Bury();
}

bool Runtime::PumpOne() {
  if (depth_ == 0) {
    Bury();
    SettleFocus();  // the program may have moved, hidden or disabled the focused control
  }
  Flush();
  Feed();
  bool did = false;
  if (auto k = keys_.Take()) {
    DispatchKey(*k);
    did = true;
  } else if (DispatchMouse()) {
    did = true;
  } else if (FireDueTimer()) {
    did = true;
  }
  if (did) {
    SettleFocus();
    Flush();
  }
  return did;
}

void Runtime::DispatchKey(const KeyStroke& key) {
  if (popup_) {
    popup_->Key(key);
    return;
  }
  Form* form = ActiveForm();
  if (!form) return;
  if (key.code == 0 && !key.has_char) return;
  Control* c = form->focus_ && form->focus_->Reachable() ? form->focus_ : nullptr;
  // A character typed on the numeric pad has no key: no KeyDown or KeyUp, only KeyPress.
  const bool reported = key.code != 0;
  int code = key.code;
  if (reported && c && c->on_key_down) {
    Call([&] { c->on_key_down(code, key.shift); });
    if (!form->Loaded()) return;
  }
  if (!reported || code != 0) {
    bool done = reported && ShortcutKey(*form, key);
    if (!done) {
      if (uint8_t ch = AltAccessChar(key)) done = AccessKey(*form, ch);
    }
    if (!done) {
      if (c && key.has_char && c->on_key_press) {
        Call([&] { c->on_key_press(key.ch); });
        if (!form->Loaded()) return;
      }
      if (key.code == key::kTab && (key.shift & (shift::kCtrl | shift::kAlt)) == 0) {
        TabMove(*form, (key.shift & shift::kShift) != 0);
      } else if (c && c->Alive() && c->Reachable()) {
        c->OwnKey(key);
      }
    }
  }
  if (reported && c && c->Alive() && c->on_key_up) Call([&] { c->on_key_up(key.code, key.shift); });
}

bool Runtime::ShortcutKey(Form& form, const KeyStroke& key) {
  for (const auto& m : form.menus_) {
    const Shortcut& s = m->shortcut();
    if (s.empty() || s.code != key.code || s.shift != key.shift || !m->Choosable()) continue;
    Flush();
    if (m->on_click) Call(m->on_click);
    return true;
  }
  return false;
}

bool Runtime::AccessKey(Form& form, uint8_t ch) {
  // Menu titles win over the access keys of controls.
  for (const Form::TitleSpan& s : form.TitleSpans()) {
    Menu* t = s.menu;
    if (!t->Enabled() || !SameAccessChar(CaptionAccessChar(t->Caption()), ch)) continue;
    OpenMenu(form, *t);
    return true;
  }
  // Then the controls of the panel that holds the focus, so that a dialog's own keys win over
  // the same letters on the screen around it, and then every other control.
  const auto panel_of = [](const Control* c) {
    while (c && c->Container()) c = c->Container();
    return c;
  };
  const Control* home = form.focus_ && form.focus_->Container() ? panel_of(form.focus_) : nullptr;
  for (bool in_home : {true, false}) {
    if (in_home && !home) continue;
    for (Control* c : form.TabOrder()) {
      if ((panel_of(c) == home) != in_home) continue;
      if (!c->EffectivelyVisible() || !c->EffectivelyEnabled() || !c->OnScreen()) continue;
      if (SameAccessChar(c->AccessChar(), ch) && c->AccessKeyAction()) return true;
      if (!form.Loaded()) return true;
    }
  }
  return false;
}

void Runtime::OpenMenu(Form& form, Menu& title) {
  bool has_items = std::any_of(title.Items().begin(), title.Items().end(), [](const Menu* m) { return m->Visible(); });
  if (!has_items) {
    Flush();
    if (title.on_click) Call(title.on_click);
    return;
  }
  OpenPopup(std::make_unique<MenuPopup>(*this, form, title));
}

Control* Runtime::HitTest(Form& form, int row, int col) const {
  struct Walk {
    static Control* In(const std::vector<Control*>& list, int row, int col) {
      for (auto it = list.rbegin(); it != list.rend(); ++it) {
        Control* c = *it;
        if (!c->Visible() || c->Kind() == ControlKind::Timer || !c->OnScreen()) continue;
        if (!c->ClipRect().Contains(row, col)) continue;
        if (Control* inner = In(c->Children(), row, col)) return inner;
        return c;
      }
      return nullptr;
    }
  };
  return Walk::In(form.top_level(), row, col);
}

bool Runtime::DispatchMouse() {
  const MouseState prev = mouse_state_;
  const MouseSample sample = mouse_.Sample(prev);
  if (sample.pressed) {
    mouse_state_ = MouseState{true, sample.press_row, sample.press_col};
    MousePress(sample.press_row, sample.press_col, sample.presses >= 2);
    // The button may be up again already, or have moved on.
    if (!sample.now.left) {
      drag_target_ = nullptr;
    } else if (!(sample.now == mouse_state_) && drag_target_ && drag_target_->Alive()) {
      drag_target_->MouseDrag(sample.now.row, sample.now.col);
    }
    mouse_state_ = sample.now;
    return true;
  }
  if (sample.now == prev) return false;
  mouse_state_ = sample.now;
  if (!sample.now.left) {
    drag_target_ = nullptr;
    return prev.left;
  }
  if (drag_target_ && drag_target_->Alive()) drag_target_->MouseDrag(sample.now.row, sample.now.col);
  return true;
}

void Runtime::MousePress(int row, int col, bool double_click) {
  const uint32_t now = Ticks();
  const bool twice = double_click ||
                     (row == last_press_row_ && col == last_press_col_ && now - last_press_tick_ <= kDoubleClickTicks);
  last_press_tick_ = now;
  last_press_row_ = row;
  last_press_col_ = col;
  if (popup_) {
    popup_->Press(row, col);
    return;
  }
  Form* form = nullptr;
  for (auto it = shown_.rbegin(); it != shown_.rend(); ++it)
    if ((*it)->ScreenRect().Contains(row, col)) {
      form = *it;
      break;
    }
  if (!form) return;
  if (form != ActiveForm()) {
    shown_.erase(std::remove(shown_.begin(), shown_.end(), form), shown_.end());
    shown_.push_back(form);
    dirty_ = true;
  }
  if (form->HasMenuBar() && row == form->MenuBarRow()) {
    for (const Form::TitleSpan& span : form->TitleSpans())
      if (col >= span.start && col < span.end && span.menu->Enabled()) OpenMenu(*form, *span.menu);
    return;
  }
  Control* c = HitTest(*form, row, col);
  if (!c || !c->EffectivelyEnabled()) return;
  if (c->Focusable() && c->Reachable()) {
    struct ByMouse {
      bool& flag;
      ~ByMouse() { flag = false; }
    } by_mouse{focus_from_mouse_ = true};
    MoveFocus(*form, c);
    if (!c->Alive()) return;
  }
  drag_target_ = c;
  const uint8_t flags = keys_.ShiftFlags();
  const int held = (flags & (bios_flags::kLeftShift | bios_flags::kRightShift)) ? shift::kShift : 0;
  c->MouseDown(row, col, twice, held);
}

bool Runtime::FireDueTimer() {
  const uint32_t now = Ticks();
  for (const auto& f : loaded_) {
    for (const auto& c : f->controls()) {
      if (c->Kind() != ControlKind::Timer) continue;
      auto* t = static_cast<Timer*>(c.get());
      if (!t->Due(now)) continue;
      t->Fired(now);
      if (t->on_timer) Call(t->on_timer);
      return true;
    }
  }
  return false;
}

}  // namespace forms
