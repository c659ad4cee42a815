// A menu title dropped down from the menu bar: arrows move through the items and titles, Enter
// or an item's access key chooses, Esc or a click elsewhere closes.
#pragma once

#include <vector>

#include "util/forms/runtime.h"

namespace forms {

class MenuPopup : public Popup {
 public:
  MenuPopup(Runtime& runtime, Form& form, Menu& title);

  void Paint(Canvas& canvas) const override;
  void Key(const KeyStroke& key) override;
  void Press(int row, int col) override;
  Form* owner() const override { return &form_; }

  Menu* title() const { return title_; }
  Menu* highlighted() const;
  // Screen rectangle of the drop-down box; empty for a title without items.
  Rect BoxRect() const;

 private:
  std::vector<Menu*> VisibleItems() const;
  void SelectTitle(Menu* title);
  void Step(int by);
  void Choose(Menu* item);

  Runtime& runtime_;
  Form& form_;
  Menu* title_;
  int item_ = -1;  // index into VisibleItems(), -1 none
};

}  // namespace forms
