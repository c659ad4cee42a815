// The focus: one control per form, moved by SetFocus, Tab, access keys and clicks, with
// LostFocus on the old control before GotFocus on the new. A control that stops being
// reachable (hidden, disabled, moved off the screen) hands the focus on in tab order.
#include <algorithm>

#include "util/forms/runtime.h"

namespace forms {

void Runtime::RequestFocus(Control* control) {
  if (!control || !control->Reachable()) return;
  MoveFocus(control->form(), control);
}

void Runtime::MoveFocus(Form& form, Control* target) {
  if (focus_moving_) {
    // SetFocus from a LostFocus or GotFocus handler takes effect after the move in progress.
    pending_focus_ = target;
    return;
  }
  if (target == form.focus_) return;
  focus_moving_ = true;
  Control* old = form.focus_;
  form.focus_ = target;
  dirty_ = true;
  if (old && old->Alive() && old->on_lost_focus) Call(old->on_lost_focus);
  if (target && target->Alive() && target->on_got_focus) Call(target->on_got_focus);
  focus_moving_ = false;
  if (Control* next = pending_focus_) {
    pending_focus_ = nullptr;
    if (next->Reachable()) MoveFocus(next->form(), next);
  }
}

bool Runtime::TabMove(Form& form, bool backward) {
  std::vector<Control*> order;
  for (Control* c : form.TabOrder())
    if (c->Reachable() && c->TabStop()) order.push_back(c);
  if (order.empty()) return false;
  auto it = std::find(order.begin(), order.end(), form.focus_);
  size_t i;
  if (it == order.end()) i = backward ? order.size() - 1 : 0;
  else {
    size_t at = static_cast<size_t>(it - order.begin());
    i = backward ? (at + order.size() - 1) % order.size() : (at + 1) % order.size();
  }
  MoveFocus(form, order[i]);
  return true;
}

void Runtime::SettleFocus() {
  Form* form = ActiveForm();
  if (!form) return;
  Control* current = form->focus_;
  if (current && current->Reachable()) return;
  // The next reachable control after the lost one in tab order, else the first.
  std::vector<Control*> order = form->TabOrder();
  auto start = std::find(order.begin(), order.end(), current);
  Control* target = nullptr;
  if (start != order.end())
    for (auto it = start + 1; it != order.end() && !target; ++it)
      if ((*it)->Reachable() && (*it)->TabStop()) target = *it;
  for (auto it = order.begin(); it != order.end() && !target; ++it)
    if ((*it)->Reachable() && (*it)->TabStop()) target = *it;
  if (target != current) MoveFocus(*form, target);
}

}  // namespace forms
