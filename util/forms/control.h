// The base of every control: name, container, geometry in character cells, the common
// properties and the event handlers. A program sets the handlers; the layer raises them.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "util/forms/cells.h"
#include "util/forms/key_input.h"

namespace forms {

class Form;
class Runtime;

enum class ControlKind {
  CommandButton,
  CheckBox,
  OptionButton,
  Label,
  TextBox,
  ListBox,
  DriveListBox,
  DirListBox,
  FileListBox,
  Frame,
  PictureBox,
  Timer,
};

class Control {
 public:
  Control(Form& form, ControlKind kind, std::string name, Control* container);
  virtual ~Control() = default;
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  const std::string& Name() const { return name_; }
  ControlKind Kind() const { return kind_; }
  Form& form() const { return form_; }
  Control* Container() const { return container_; }
  const std::vector<Control*>& Children() const { return children_; }

  // Geometry in character cells of the container's inner area (the form's client area for a
  // control placed on the form). A change moves or resizes the control at once.
  int Left() const { return left_; }
  int Top() const { return top_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  void SetLeft(int v) { Move(v, top_, width_, height_); }
  void SetTop(int v) { Move(left_, v, width_, height_); }
  void SetWidth(int v) { Move(left_, top_, v, height_); }
  void SetHeight(int v) { Move(left_, top_, width_, v); }
  void Move(int left, int top, int width, int height);

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool on);
  bool Visible() const { return visible_; }
  void SetVisible(bool on);
  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string_view caption);
  int ForeColor() const { return fore_; }
  int BackColor() const { return back_; }
  void SetForeColor(int c);
  void SetBackColor(int c);
  // 1 draws a single-line border where the control is at least 3 x 3 cells, 0 none.
  int BorderStyle() const { return border_style_; }
  void SetBorderStyle(int style);
  int TabIndex() const { return tab_index_; }
  void SetTabIndex(int index);
  bool TabStop() const { return tab_stop_; }
  void SetTabStop(bool on) { tab_stop_ = on; }

  void SetFocus();
  // Redraws the control; the file lists read their directory again.
  virtual void Refresh();

  std::function<void()> on_click;
  std::function<void()> on_change;
  std::function<void()> on_got_focus;
  std::function<void()> on_lost_focus;
  // Setting key_code to 0 cancels the key: the control does not act on it and no KeyPress
  // follows. KeyUp comes after every key with the code it had.
  std::function<void(int& key_code, int shift)> on_key_down;
  std::function<void(int key_ascii)> on_key_press;
  std::function<void(int key_code, int shift)> on_key_up;

  // --- What the layer asks of every control.

  // Whether this kind of control takes the focus at all.
  virtual bool Focusable() const { return false; }
  // Visible and enabled with every container, and on the screen: a control at Left 81 or more
  // or Top 30 or more (or inside such a container), or clipped away entirely, is not.
  bool Reachable() const;
  bool EffectivelyVisible() const;
  bool EffectivelyEnabled() const;
  bool OnScreen() const;

  // Screen rectangles: the whole control, where its children and contents go, and the part of
  // the screen that it may paint.
  Rect ScreenRect() const;
  Rect InnerRect() const;
  Rect ClipRect() const;
  bool Bordered() const;

  virtual void Paint(Canvas& canvas, bool focused) const;
  // The control's own action on a key; true when it used the key.
  virtual bool OwnKey(const KeyStroke& key);
  // A press of the left button at a screen cell inside the control.
  virtual void MouseDown(int row, int col, bool double_click, int shift);
  virtual void MouseDrag(int row, int col);
  // The access key of the caption (the character after '&'), 0 when none.
  virtual uint8_t AccessChar() const;
  // What Alt with the access key does; returns false when nothing happened.
  virtual bool AccessKeyAction();
  virtual bool IsContainer() const { return false; }

  // Attribute of the control's own colours.
  uint8_t Colours() const { return Attr(fore_, back_); }
  uint8_t DisabledColours() const;
  bool Alive() const;

 protected:
  Runtime& runtime() const;
  void Invalidate() const;
  // Raise an event; false when the form went away while the handler ran.
  bool Raise(const std::function<void()>& handler);
  virtual void Moved() {}

 private:
  friend class Form;
  Form& form_;
  ControlKind kind_;
  std::string name_;
  Control* container_;
  std::vector<Control*> children_;
  int left_ = 0, top_ = 0, width_ = 1, height_ = 1;
  bool enabled_ = true, visible_ = true, tab_stop_ = true;
  std::string caption_;
  int fore_ = 0, back_ = 7;
  int border_style_ = 0;
  int tab_index_ = 0;
};

// Captions: '&' marks the access key, "&&" is one '&'.
std::string DisplayCaption(std::string_view caption);
uint8_t CaptionAccessChar(std::string_view caption);
// Draws a caption from (row, col), at most width cells; the access key in access_attr.
void DrawCaption(Canvas& canvas, int row, int col, std::string_view caption, uint8_t attr,
                 uint8_t access_attr, int width);
// Case-insensitive match of two access characters (letters), exact for other bytes.
bool SameAccessChar(uint8_t a, uint8_t b);

}  // namespace forms
