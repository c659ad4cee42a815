// The panel rule: a dialog panel is shown by moving it onto the screen and hidden by moving it
// off; its Visible follows its position, so a panel off the screen takes no focus and no keys.
#include <stdexcept>
#include <string>

#include "editor/editor_state.h"
#include "editor/main_form.h"
#include "util/forms/runtime.h"

namespace editor {

namespace {

// Where the edit box (and for Frame3 the side panel) goes while a panel is shown.
enum class EditBoxMove { TopAway, Shorten, LeftAway, LeftAwayWithSidePanel };

struct PanelRule {
  std::string_view name;
  int shown_left, shown_top;    // -1: that coordinate does not change
  int hidden_left, hidden_top;  // after use
  EditBoxMove edit_box;
};

constexpr PanelRule kPanels[] = {
    // panel      shown      hidden    edit box while shown
    {"Picture4", -1, 0, -1, 30, EditBoxMove::TopAway},
    {"Frame2", 0, -1, 81, -1, EditBoxMove::Shorten},
    {"Frame3", 8, 1, 85, -1, EditBoxMove::LeftAwayWithSidePanel},
    {"Frame6", 0, -1, 90, -1, EditBoxMove::LeftAway},
    {"Frame9", 0, -1, 95, -1, EditBoxMove::Shorten},
    {"Frame10", 0, -1, 85, -1, EditBoxMove::LeftAway},
};

const PanelRule& RuleOf(std::string_view name) {
  for (const PanelRule& rule : kPanels)
    if (rule.name == name) return rule;
  throw std::logic_error("no panel " + std::string(name));
}

bool StandsShown(const forms::Control& panel, const PanelRule& rule) {
  return (rule.shown_left < 0 || panel.Left() == rule.shown_left) && (rule.shown_top < 0 || panel.Top() == rule.shown_top);
}

void Place(forms::Control& c, int left, int top) {
  c.Move(left < 0 ? c.Left() : left, top < 0 ? c.Top() : top, c.Width(), c.Height());
}

forms::Control* FirstFocusable(forms::Control& panel) {
  for (forms::Control* c : panel.form().TabOrder()) {
    for (forms::Control* up = c->Container(); up; up = up->Container()) {
      if (up == &panel) {
        if (c->Focusable() && c->Reachable()) return c;
        break;
      }
    }
  }
  return nullptr;
}

}  // namespace

void SyncPanelVisibility(EditorState& s) {
  for (const PanelRule& rule : kPanels) {
    forms::Control& panel = s.Get<forms::Control>(rule.name);
    panel.SetVisible(StandsShown(panel, rule));
  }
}

void ShowPanel(EditorState& s, std::string_view name) {
  const PanelRule& rule = RuleOf(name);
  forms::Control& panel = s.Get<forms::Control>(name);
  forms::Control& text1 = s.Get<forms::Control>("Text1");
  Place(panel, rule.shown_left, rule.shown_top);
  SyncPanelVisibility(s);
  if (forms::Control* first = FirstFocusable(panel)) first->SetFocus();
  switch (rule.edit_box) {
    case EditBoxMove::TopAway: text1.SetTop(30); break;
    case EditBoxMove::Shorten: text1.SetHeight(11); break;
    case EditBoxMove::LeftAway: text1.SetLeft(81); break;
    case EditBoxMove::LeftAwayWithSidePanel:
      text1.SetLeft(81);
      s.Get<forms::Control>("Picture2").SetLeft(81);
      break;
  }
}

void HidePanel(EditorState& s, std::string_view name) {
  const PanelRule& rule = RuleOf(name);
  forms::Control& panel = s.Get<forms::Control>(name);
  forms::Control& text1 = s.Get<forms::Control>("Text1");
  switch (rule.edit_box) {
    case EditBoxMove::TopAway: text1.SetTop(0); break;
    case EditBoxMove::Shorten: text1.SetHeight(20); break;
    case EditBoxMove::LeftAway: text1.SetLeft(0); break;
    case EditBoxMove::LeftAwayWithSidePanel:
      text1.SetLeft(0);
      s.Get<forms::Control>("Picture2").SetLeft(53);
      break;
  }
  text1.SetFocus();
  Place(panel, rule.hidden_left, rule.hidden_top);
  SyncPanelVisibility(s);
}

}  // namespace editor
