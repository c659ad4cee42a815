// Menu properties; the menu bar's drawing and key handling live with the runtime's popups.
#include "util/forms/menu.h"

#include "util/forms/form.h"
#include "util/forms/key_codes.h"
#include "util/forms/runtime.h"

namespace forms {

// Builds shortcut keys and keeps a menu's caption and flags; each setter stores its value and then
// invalidates the form's runtime.
Shortcut Shortcut::F(int n) { return Shortcut{key::F(n), 0}; }

Shortcut Shortcut::Ctrl(char letter) { return Shortcut{key::Ctrl(letter), shift::kCtrl}; }

Menu::Menu(Form& form, std::string name, std::string caption, Menu* parent, Shortcut shortcut)
    : form_(form), name_(std::move(name)), caption_(std::move(caption)), parent_(parent), shortcut_(shortcut) {}

void Menu::Invalidate() const { form_.runtime().Invalidate(); }

void Menu::SetCaption(std::string_view caption) {
  caption_.assign(caption);
  Invalidate();
}

void Menu::SetEnabled(bool on) {
  enabled_ = on;
  Invalidate();
}

void Menu::SetVisible(bool on) {
  visible_ = on;
  Invalidate();
}

bool Menu::Choosable() const {
  if (IsSeparator()) return false;
  // Climbs from the item through its parents, so hiding or disabling a title blocks the items
  // under it while their own flags stay unchanged.
  for (const Menu* m = this; m; m = m->parent_)
    if (!m->visible_ || !m->enabled_) return false;
  return true;
}

}  // namespace forms
