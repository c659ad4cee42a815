// Menus of a form's menu bar: titles with their items, separators ("-") and shortcut keys. A
// title without items fires its own Click.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace forms {

class Form;

// The key that chooses a menu item from anywhere on its form: F1-F12 or Ctrl with a letter.
struct Shortcut {
  int code = 0;
  int shift = 0;
  bool empty() const { return code == 0; }
  static Shortcut F(int n);
  static Shortcut Ctrl(char letter);
  friend bool operator==(const Shortcut&, const Shortcut&) = default;
};

class Menu {
 public:
  Menu(Form& form, std::string name, std::string caption, Menu* parent, Shortcut shortcut);

  const std::string& Name() const { return name_; }
  Form& form() const { return form_; }
  Menu* Parent() const { return parent_; }
  const std::vector<Menu*>& Items() const { return items_; }
  // A caption may hold a TAB: the text before it is the item's text, the text after it is
  // shown at the right edge (the shortcut's name).
  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string_view caption);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool on);
  bool Visible() const { return visible_; }
  void SetVisible(bool on);
  const Shortcut& shortcut() const { return shortcut_; }
  bool IsSeparator() const { return caption_ == "-"; }
  bool IsTitle() const { return parent_ == nullptr; }
  // An item can be chosen when it, and its title, are visible and enabled.
  bool Choosable() const;

  std::function<void()> on_click;

 private:
  friend class Form;
  void Invalidate() const;

  Form& form_;
  std::string name_;
  std::string caption_;
  Menu* parent_;
  std::vector<Menu*> items_;
  Shortcut shortcut_;
  bool enabled_ = true, visible_ = true;
};

}  // namespace forms
