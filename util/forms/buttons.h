// Command buttons, check boxes and option buttons: the controls that a key or a click presses.
#pragma once

#include "util/forms/control.h"

namespace forms {

class CommandButton : public Control {
 public:
  CommandButton(Form& form, std::string name, Control* container);

  bool Focusable() const override { return true; }
  void Paint(Canvas& canvas, bool focused) const override;
  bool OwnKey(const KeyStroke& key) override;
  bool AccessKeyAction() override;
};

class CheckBox : public Control {
 public:
  CheckBox(Form& form, std::string name, Control* container);

  // 0 off, 1 on (2 greyed). Setting it raises Click, as the user's click does.
  int Value() const { return value_; }
  void SetValue(int value);

  bool Focusable() const override { return true; }
  void Paint(Canvas& canvas, bool focused) const override;
  bool OwnKey(const KeyStroke& key) override;
  void MouseDown(int row, int col, bool double_click, int shift) override;
  bool AccessKeyAction() override;

 private:
  int value_ = 0;
};

class OptionButton : public Control {
 public:
  OptionButton(Form& form, std::string name, Control* container);

  // Setting true chooses this option, clears the others of its container and raises Click.
  bool Value() const { return value_; }
  void SetValue(bool value);

  bool Focusable() const override { return true; }
  void Paint(Canvas& canvas, bool focused) const override;
  bool OwnKey(const KeyStroke& key) override;
  void MouseDown(int row, int col, bool double_click, int shift) override;
  bool AccessKeyAction() override;

 private:
  bool value_ = false;
};

}  // namespace forms
