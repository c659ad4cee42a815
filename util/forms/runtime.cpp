// Loading, showing and unloading forms, and painting them: the shown forms are composed with
// the desktop into a cell buffer, and only the cells that differ from video memory are written.
#include "util/forms/runtime.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "platform/clock/idle_calls.h"
#include "platform/machine/bios_data_area.h"
#include "platform/machine/machine.h"
#include "util/forms/text_box.h"
#include "util/lib/library.h"

namespace forms {

std::string UpperName(std::string_view name) {
  std::string s(name);
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

Runtime::Runtime(util::Library& library)
    : machine_(library.machine()),
      library_(library),
      screen_(library),
      keys_(machine_),
      mouse_(machine_),
      printer_(machine_),
      canvas_(25, 80) {
  // Text boxes start in insert mode: the BIOS Insert toggle is turned on once, and from then on
  // follows the Insert key.
  keys_.SetInsert(true);
  uint16_t shape = screen_.Cursor().shape;
  normal_cursor_shape_ = (shape & ScreenPort::kHiddenShape) || shape == 0 ? 0x0607 : shape;
}

Runtime::~Runtime() = default;

void Runtime::Describe(std::string name, std::function<void(Form&)> build) {
  descriptions_[UpperName(name)] = std::move(build);
}

Form* Runtime::FindForm(std::string_view name) const {
  const std::string want = UpperName(name);
  for (const auto& f : loaded_)
    if (UpperName(f->Name()) == want) return f.get();
  return nullptr;
}

bool Runtime::AnyFormLoaded() const { return !loaded_.empty(); }

Form& Runtime::Load(std::string_view name) {
  if (Form* f = FindForm(name)) return *f;
  auto it = descriptions_.find(UpperName(name));
  if (it == descriptions_.end()) throw std::logic_error("no form is described as " + std::string(name));
  if (depth_ == 0) Bury();
  auto owned = std::make_unique<Form>(*this, std::string(name));
  Form& f = *owned;
  f.loaded_ = true;
  loaded_.push_back(std::move(owned));
  it->second(f);
  if (f.on_load) Call(f.on_load);
  return f;
}

Form& Runtime::Show(std::string_view name) {
  Form& f = Load(name);
  if (f.Loaded()) f.Show();
  return f;
}

Form* Runtime::ActiveForm() const { return shown_.empty() ? nullptr : shown_.back(); }

void Runtime::FormShown(Form& form) {
  if (!form.loaded_) return;
  shown_.erase(std::remove(shown_.begin(), shown_.end(), &form), shown_.end());
  shown_.push_back(&form);
  form.shown_ = true;
  dirty_ = true;
  screen_known_ = false;
  cursor_known_ = false;
  if (!form.focus_ || !form.focus_->Reachable()) SettleFocus();
  Flush();
}

void Runtime::FormHidden(Form& form) {
  const bool was_shown = form.shown_;
  form.shown_ = false;
  shown_.erase(std::remove(shown_.begin(), shown_.end(), &form), shown_.end());
  if (popup_ && popup_->owner() == &form) ClosePopup();
  dirty_ = true;
  if (shown_.empty() && was_shown) {
    // The last form goes: the desktop shows once (with the editor's look a blank screen), and
    // from then on the screen is the program's until a form is shown again.
    const Cell fill{static_cast<uint8_t>(look_[LookIndex::DesktopFill]), look_.desktop()};
    const std::vector<Cell> row(80, fill);
    for (int y = 0; y < 25; ++y) screen_.WriteRun(y, 0, row.data(), 80);
    screen_known_ = false;
    cursor_known_ = false;
  }
}

void Runtime::FormUnloaded(Form& form) {
  if (!form.loaded_) return;
  FormHidden(form);
  form.loaded_ = false;
  if (pending_focus_ && &pending_focus_->form() == &form) pending_focus_ = nullptr;
  if (drag_target_ && &drag_target_->form() == &form) drag_target_ = nullptr;
  auto it = std::find_if(loaded_.begin(), loaded_.end(), [&](const auto& p) { return p.get() == &form; });
  if (it != loaded_.end()) {
    // Handlers of the form may still be running: it is destroyed when none is.
    graveyard_.push_back(std::move(*it));
    loaded_.erase(it);
  }
}

void Runtime::Bury() {
  graveyard_.clear();
  closed_popups_.clear();
}

void Runtime::OpenPopup(std::unique_ptr<Popup> popup) {
  ClosePopup();
  popup_ = std::move(popup);
  dirty_ = true;
}

void Runtime::ClosePopup() {
  if (popup_) closed_popups_.push_back(std::move(popup_));
  dirty_ = true;
}

uint32_t Runtime::Ticks() const { return machine_.memory().Read32(platform::bda::kTickCount); }

void Runtime::SetLook(int index, int value) {
  if (!look_.Set(index, value)) return;
  dirty_ = true;
  Flush();
}

void Runtime::Compose() {
  canvas_.SetClip(canvas_.bounds());
  canvas_.Fill(canvas_.bounds(), static_cast<uint8_t>(look_[LookIndex::DesktopFill]), look_.desktop());
  for (const Form* f : shown_) f->Paint(canvas_);
  canvas_.SetClip(canvas_.bounds());
  if (popup_) popup_->Paint(canvas_);
}

void Runtime::Flush() {
  // With no form shown, the screen belongs to the program's direct writes.
  if (shown_.empty()) {
    screen_known_ = false;
    return;
  }
  if (dirty_) {
    Compose();
    // What the layer last wrote stands for video memory until a form is shown again: then the
    // screen is read, so that showing a form repaints it whole over whatever was written there.
    if (!screen_known_) screen_.ReadAll(on_screen_);
    const auto& want = canvas_.cells();
    const int cols = canvas_.columns();
    // Runs of changed cells along each row go out in one write.
    for (int y = 0; y < canvas_.rows(); ++y) {
      const size_t row = static_cast<size_t>(y * cols);
      for (int x = 0; x < cols;) {
        if (want[row + x] == on_screen_[row + x]) {
          ++x;
          continue;
        }
        int end = x + 1;
        while (end < cols && !(want[row + end] == on_screen_[row + end])) ++end;
        screen_.WriteRun(y, x, &want[row + x], end - x);
        x = end;
      }
    }
    on_screen_ = want;
    screen_known_ = true;
    dirty_ = false;
  }
  PlaceCursor();
}

void Runtime::PlaceCursor() {
  Form* f = ActiveForm();
  std::optional<std::pair<int, int>> at;
  if (f && !popup_ && f->focus_ && f->focus_->Kind() == ControlKind::TextBox)
    at = static_cast<const TextBox*>(f->focus_)->CaretCell();
  if (!at) {
    if (!cursor_known_ || !cursor_hidden_) screen_.HideCursor();
    cursor_hidden_ = true;
    cursor_known_ = true;
    return;
  }
  if (!cursor_known_ || cursor_hidden_ || last_cursor_.row != at->first || last_cursor_.col != at->second) {
    screen_.PlaceCursor(at->first, at->second);
    if (!cursor_known_ || cursor_hidden_) screen_.SetCursorShape(normal_cursor_shape_);
    last_cursor_.row = at->first;
    last_cursor_.col = at->second;
  }
  cursor_hidden_ = false;
  cursor_known_ = true;
}

void Runtime::Idle() {
  if (idle_hook_) {
    idle_hook_();
    return;
  }
  machine_.Poll();
  // Give the rest of the time slice to a multitasker.
  platform::idle::ReleaseTimeSlice(machine_);
}

void Runtime::Feed() {
  if (feed_hook_) feed_hook_();
}

}  // namespace forms
