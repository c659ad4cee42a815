// A form: a bordered window with a caption, an optional menu bar and its controls. Forms are
// described by a builder that runs at each load; unloading discards the controls.
#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "util/forms/cells.h"
#include "util/forms/control.h"
#include "util/forms/menu.h"

namespace forms {

class Runtime;

class Form {
 public:
  Form(Runtime& runtime, std::string name);
  ~Form();
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;

  Runtime& runtime() const { return runtime_; }
  const std::string& Name() const { return name_; }

  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string_view caption);
  int Left() const { return rect_.left; }
  int Top() const { return rect_.top; }
  int Width() const { return rect_.width; }
  int Height() const { return rect_.height; }
  void Move(int left, int top, int width, int height);
  int ForeColor() const { return fore_; }
  int BackColor() const { return back_; }
  void SetForeColor(int c);
  void SetBackColor(int c);

  // Adds a control at (left, top) of its container's inner area (of the form's client area
  // when container is null). Controls added later lie above the earlier ones.
  template <class T>
  T& Add(std::string name, int left, int top, int width, int height, Control* container = nullptr) {
    auto owned = std::make_unique<T>(*this, std::move(name), container);
    T& c = *owned;
    Adopt(std::move(owned), left, top, width, height);
    return c;
  }
  Menu& AddMenu(std::string name, std::string caption, Menu* parent = nullptr, Shortcut shortcut = {});

  // Controls and menus by name, case-insensitive; nullptr when there is none.
  Control* Find(std::string_view name) const;
  Menu* FindMenu(std::string_view name) const;
  template <class T>
  T& Get(std::string_view name) const {
    T* c = dynamic_cast<T*>(Find(name));
    if (!c) throw std::logic_error("form " + name_ + " has no control " + std::string(name) + " of that type");
    return *c;
  }

  void Show();
  void Hide();
  void Unload();
  bool Loaded() const { return loaded_; }
  bool Shown() const { return shown_; }
  Control* ActiveControl() const { return focus_; }

  // Runs once at each load, before the form is first shown.
  std::function<void()> on_load;

  // --- For the layer.
  const std::vector<std::unique_ptr<Control>>& controls() const { return controls_; }
  const std::vector<Control*>& top_level() const { return top_level_; }
  const std::vector<Menu*>& titles() const { return titles_; }
  bool HasMenuBar() const;
  Rect ScreenRect() const { return rect_; }
  Rect ClientRect() const;
  int MenuBarRow() const { return rect_.top + 1; }
  // Columns of each visible title on the menu bar: [start, end) in screen columns.
  struct TitleSpan {
    Menu* menu;
    int start, end;
  };
  std::vector<TitleSpan> TitleSpans() const;
  void Paint(Canvas& canvas) const;
  // Controls in tab order (TabIndex, then order of creation).
  std::vector<Control*> TabOrder() const;

 private:
  friend class Runtime;
  friend class Control;
  void Adopt(std::unique_ptr<Control> control, int left, int top, int width, int height);
  void PaintControl(Canvas& canvas, const Control& c) const;

  Runtime& runtime_;
  std::string name_;
  std::string caption_;
  Rect rect_{0, 0, 80, 25};
  int fore_ = 0, back_ = 7;
  std::vector<std::unique_ptr<Control>> controls_;
  std::vector<Control*> top_level_;
  std::vector<std::unique_ptr<Menu>> menus_;
  std::vector<Menu*> titles_;
  bool loaded_ = false, shown_ = false;
  Control* focus_ = nullptr;
};

}  // namespace forms
