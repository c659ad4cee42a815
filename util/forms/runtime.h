// The forms layer of one program run: the loaded forms, the focus, the menus, the event loop,
// the message and input boxes, the clipboard, the printer object and the screen-wide look.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "util/forms/cells.h"
#include "util/forms/clipboard.h"
#include "util/forms/form.h"
#include "util/forms/key_input.h"
#include "util/forms/look.h"
#include "util/forms/mouse_input.h"
#include "util/forms/printer_object.h"
#include "util/forms/screen_port.h"

namespace platform {
class Machine;
}
namespace util {
class Library;
}

namespace forms {

class Timer;
class Popup;

// Message-box styles and answers.
namespace box {
inline constexpr int kOk = 0;
inline constexpr int kOkCancel = 1;
inline constexpr int kYesNoCancel = 3;
inline constexpr int kYesNo = 4;
inline constexpr int kSecondDefault = 256;
inline constexpr int kAnswerOk = 1;
inline constexpr int kAnswerCancel = 2;
inline constexpr int kAnswerYes = 6;
inline constexpr int kAnswerNo = 7;
}  // namespace box

// What a box shows, handed to a box hook before the box waits for keys.
struct BoxRequest {
  enum class Kind { Message, Input } kind = Kind::Message;
  std::string title;
  std::string text;          // the message, or the input prompt
  int style = 0;             // message boxes
  std::string default_text;  // input boxes
};
struct BoxReply {
  int answer = box::kAnswerOk;  // message boxes
  std::string text;             // input boxes; Cancel gives ""
};
using BoxHook = std::function<std::optional<BoxReply>(const BoxRequest&)>;

class Runtime {
 public:
  explicit Runtime(util::Library& library);
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  platform::Machine& machine() const { return machine_; }
  util::Library& library() const { return library_; }

  // Forms. Describe registers the builder that makes a form's controls at each load; Load
  // builds it and runs its Load handler; Show loads it when needed and paints it whole.
  void Describe(std::string name, std::function<void(Form&)> build);
  Form& Load(std::string_view name);
  Form& Show(std::string_view name);
  Form* FindForm(std::string_view name) const;
  bool AnyFormLoaded() const;

  // The event loop: one handler at a time until no form is loaded.
  void Run();
  // One step of the loop: one key, one mouse change or one due timer; false when nothing
  // was waiting.
  bool PumpOne();

  // Message box: answers 1 OK, 2 Cancel or Esc, 6 Yes, 7 No. Input box: the text in the box,
  // "" on Cancel. Both work with no form loaded and put back the cells they covered.
  int MsgBox(std::string_view text, int style = box::kOk, std::string_view title = "");
  std::string InputBox(std::string_view prompt, std::string_view title = "", std::string_view default_text = "");

  Look& look() { return look_; }
  // Changes one of the 18 settings and repaints the shown forms.
  void SetLook(int index, int value);
  Clipboard& clipboard() { return clipboard_; }
  PrinterObject& printer() { return printer_; }
  ScreenPort& screen() { return screen_; }
  KeyInput& keys() { return keys_; }

  // Test seams: the box hook answers boxes; the feed hook runs before every look at the
  // input (a test driver types its next key there); the idle hook runs while a loop waits.
  void SetBoxHook(BoxHook hook) { box_hook_ = std::move(hook); }
  void SetFeedHook(std::function<void()> hook) { feed_hook_ = std::move(hook); }
  void SetIdleHook(std::function<void()> hook) { idle_hook_ = std::move(hook); }

  // --- For forms and controls.
  void Invalidate() { dirty_ = true; }
  // Paints what changed into video memory and places the cursor.
  void Flush();
  void RequestFocus(Control* control);
  void FormShown(Form& form);
  void FormHidden(Form& form);
  void FormUnloaded(Form& form);
  uint32_t Ticks() const;
  int handler_depth() const { return depth_; }
  void OpenPopup(std::unique_ptr<Popup> popup);
  void ClosePopup();
  Popup* popup() const { return popup_.get(); }
  // The form that takes keys: the last one shown that is still shown.
  Form* ActiveForm() const;
  // True while the focus moves because of a press of the mouse button (during the LostFocus and
  // GotFocus that the press raises): a GotFocus handler can tell that the press, not the keys,
  // chooses what the control shows.
  bool FocusComesFromMouse() const { return focus_from_mouse_; }
  // Runs a handler with the nesting count kept, so the loop knows when none is running.
  template <class F>
  void Call(F&& f) {
    ++depth_;
    struct Down {
      int& d;
      ~Down() { --d; }
    } down{depth_};
    f();
  }
  void Idle();
  void Feed();

 private:
  friend class FocusMover;
  void Compose();
  void PlaceCursor();
  void DispatchKey(const KeyStroke& key);
  bool FormKeyAction(Form& form, const KeyStroke& key);
  bool DispatchMouse();
  void MousePress(int row, int col, bool double_click);
  bool FireDueTimer();
  void SettleFocus();
  void Bury();
  void MoveFocus(Form& form, Control* target);
  bool TabMove(Form& form, bool backward);
  bool AccessKey(Form& form, uint8_t ch);
  bool ShortcutKey(Form& form, const KeyStroke& key);
 public:
  // Drops a title's menu down, or raises the title's Click when it has no items.
  void OpenMenu(Form& form, Menu& title);

 private:
  Control* HitTest(Form& form, int row, int col) const;

  platform::Machine& machine_;
  util::Library& library_;
  ScreenPort screen_;
  KeyInput keys_;
  MouseInput mouse_;
  Look look_;
  Clipboard clipboard_;
  PrinterObject printer_;

  std::map<std::string, std::function<void(Form&)>> descriptions_;
  std::vector<std::unique_ptr<Form>> loaded_;
  std::vector<Form*> shown_;  // bottom to top
  std::vector<std::unique_ptr<Form>> graveyard_;
  std::unique_ptr<Popup> popup_;
  std::vector<std::unique_ptr<Popup>> closed_popups_;

  Canvas canvas_;
  std::vector<Cell> on_screen_;
  bool screen_known_ = false;  // on_screen_ holds what video memory holds
  bool dirty_ = true;
  bool cursor_known_ = false;
  CursorState last_cursor_{};
  bool cursor_hidden_ = false;
  uint16_t normal_cursor_shape_ = 0x0607;
  int depth_ = 0;
  bool focus_moving_ = false;
  bool focus_from_mouse_ = false;
  Control* pending_focus_ = nullptr;

  MouseState mouse_state_{};
  Control* drag_target_ = nullptr;
  uint32_t last_press_tick_ = 0;
  int last_press_row_ = -1, last_press_col_ = -1;

  BoxHook box_hook_;
  std::function<void()> feed_hook_;
  std::function<void()> idle_hook_;
};

// Something drawn over the forms that takes the keys and the mouse while it is open: a
// dropped-down menu, a drive list's drop-down.
class Popup {
 public:
  virtual ~Popup() = default;
  virtual void Paint(Canvas& canvas) const = 0;
  virtual void Key(const KeyStroke& key) = 0;
  // A press of the left button; outside the popup it closes it.
  virtual void Press(int row, int col) = 0;
  // The form the popup belongs to; it closes when that form goes.
  virtual Form* owner() const = 0;
};

std::string UpperName(std::string_view name);

}  // namespace forms
