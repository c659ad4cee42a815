// The driver feeds one queued event whenever the layer looks at its input and the BIOS buffer
// is empty, so shift flags belong to the key they came with, and a box opened by a handler
// reads the keys queued after the one that opened it.
#include "util/forms/forms_test_driver.h"

#include <stdexcept>

#include "platform/machine/bios_data_area.h"
#include "platform/machine/machine.h"
#include "util/forms/key_codes.h"

namespace forms {

namespace {
// The modifier bits that Feed replaces with those of each event. The other bits of the shift byte,
// such as the lock states and Insert, keep their values.
constexpr uint8_t kHeldFlags = bios_flags::kLeftShift | bios_flags::kRightShift | bios_flags::kCtrl | bios_flags::kAlt;
// Looks at the input that may pass with nothing fed before Stall ends the wait. Feed sets the
// count back to 0 with each event or pause tick it gives.
constexpr int kStallPolls = 2000;
}  // namespace

FormsTestDriver::FormsTestDriver(Runtime& runtime) : runtime_(runtime) {
  platform::Machine& m = runtime_.machine();
  saved_mouse_vector_ = m.Hook(0x33, "test mouse", [this](platform::Registers& r) { AnswerMouse(r); });
  saved_keyboard_vector_ = m.Hook(0x16, "test keyboard", [this](platform::Registers& r) { AnswerKeyboard(r); });
  runtime_.SetFeedHook([this] { Feed(); });
  // Feed runs before the count goes up, so a poll that gave something leaves the count at 1.
  runtime_.SetIdleHook([this] {
    Feed();
    if (++idle_polls_ > kStallPolls) Stall("a box waits for input that never comes");
  });
  runtime_.SetBoxHook([this](const BoxRequest& req) -> std::optional<BoxReply> {
    // Recorded before the script is looked at, so boxes() also holds those answered by keys, and
    // failure messages number boxes from 1.
    seen_.push_back(req);
    if (script_.empty()) return std::nullopt;
    ExpectedBox e = script_.front();
    script_.pop_front();
    auto mismatch = [&](const std::string& field, const std::string& want, const std::string& got) {
      failures_.push_back("box " + std::to_string(seen_.size()) + ": " + field + " is \"" + got + "\", expected \"" + want + "\"");
    };
    if (req.kind != e.kind) failures_.push_back("box " + std::to_string(seen_.size()) + ": wrong kind of box");
    if (req.title != e.title) mismatch("title", e.title, req.title);
    if (req.text != e.text) mismatch("text", e.text, req.text);
    // Only message boxes have their style compared; ExpectInput sets none.
    if (req.kind == BoxRequest::Kind::Message && req.style != e.style)
      mismatch("style", std::to_string(e.style), std::to_string(req.style));
    if (e.default_text && req.default_text != *e.default_text) mismatch("default text", *e.default_text, req.default_text);
    // A mismatch does not withhold the answer: the program goes on, and the next box meets the
    // next expectation.
    return BoxReply{e.answer, e.reply_text};
  });
}

// The hooks capture this, so they must be gone before the driver is. The runtime and its machine
// have to outlive it.
FormsTestDriver::~FormsTestDriver() {
  runtime_.machine().SetVector(0x16, saved_keyboard_vector_);
  runtime_.machine().SetVector(0x33, saved_mouse_vector_);
  runtime_.SetFeedHook(nullptr);
  runtime_.SetIdleHook(nullptr);
  runtime_.SetBoxHook(nullptr);
}

// Position and buttons (function 3) come back in pixels, 8 to a cell: row 5, column 10 gives CX =
// 80 and DX = 40. Reading them clears mouse_unread_, which lets Feed give the next event.
void FormsTestDriver::AnswerMouse(platform::Registers& r) {
  if (r.ax == 0x0003) {
    mouse_unread_ = false;
    r.bx = left_ ? 1 : 0;
    r.cx = static_cast<uint16_t>(col_ * 8);
    r.dx = static_cast<uint16_t>(row_ * 8);
    return;
  }
  if (r.ax == 0x0000) {
    r.ax = 0xFFFF;
    r.bx = 2;
  }
}

// The count restarts so that the driver can be used again once the exception is caught. on_stall
// runs first; if it returns, the exception is still thrown.
void FormsTestDriver::Stall(const std::string& what) {
  idle_polls_ = 0;
  if (on_stall) on_stall(what);
  throw std::runtime_error("forms test driver: " + what);
}

void FormsTestDriver::AnswerKeyboard(platform::Registers& r) {
  const uint8_t function = r.ah();
  const bool waits = function == 0x00 || function == 0x10;
  const bool asks = function == 0x01 || function == 0x11;
  // Feeding looks at the keyboard itself and may come back here through interrupt 16h. feeding_
  // sends such a nested request straight to the saved handler, and it is cleared on an exception
  // too, since Stall throws.
  if (own_loop_ && !feeding_ && (waits || asks)) {
    feeding_ = true;
    try {
      FeedOwnLoop(waits);
    } catch (...) {
      feeding_ = false;
      throw;
    }
    feeding_ = false;
  }
  runtime_.machine().CallInterruptHandler(saved_keyboard_vector_, r);
}

void FormsTestDriver::FeedOwnLoop(bool waits) {
  KeyInput& keys = runtime_.keys();
  if (keys.Available()) return;
  if (!waits) {
    const uint64_t fed = fed_;
    Feed();
    // A pause tick counts as fed, so a long pause does not add up to a stall.
    if (fed_ == fed && ++idle_polls_ > kStallPolls) Stall("a program's loop asks for keys that never come");
    return;
  }
  // A read waits until a key is there: the pauses before it pass; a mouse event before it is
  // one that the loop does not look at.
  for (uint64_t fed = fed_ - 1; !keys.Available() && fed != fed_;) {
    // fed starts one off fed_ so that the first pass runs. After a pause of 3 ticks and a key,
    // three passes advance the clock and the fourth stuffs the key.
    fed = fed_;
    Feed();
  }
  if (!keys.Available()) Stall("a program's loop waits to read a key that never comes");
}

void FormsTestDriver::RunOwnLoop(const std::function<void()>& loop) {
  // Clears the flag also when the loop leaves by an exception, as after a stall.
  struct Scope {
    bool& flag;
    explicit Scope(bool& f) : flag(f) { flag = true; }
    ~Scope() { flag = false; }
  } scope(own_loop_);
  idle_polls_ = 0;
  loop();
}

void FormsTestDriver::Key(uint16_t word, uint8_t shift_flags) {
  Event e{Event::Kind::Key};
  e.word = word;
  e.flags = shift_flags;
  events_.push_back(e);
}

void FormsTestDriver::Type(std::string_view text) {
  for (char c : text) {
    uint8_t ch = static_cast<uint8_t>(c);
    uint8_t flags = (ch >= 'A' && ch <= 'Z') ? bios_flags::kLeftShift : 0;
    // Char would give a carriage return scan code 0, which TranslateKey reports as a character
    // without a key, not as Enter.
    Key(ch == '\r' ? bios_key::kEnter : bios_key::Char(ch), flags);
  }
}

// Bypasses the queue and leaves the shift flags alone. Returns false when the buffer is full;
// queued events wait until the stuffed key is taken.
bool FormsTestDriver::Stuff(uint16_t word) { return runtime_.keys().Stuff(word); }

void FormsTestDriver::Wait(uint32_t ticks) {
  // Feed decrements before it compares with 0, so a queued pause of 0 would wrap round to
  // 4294967295 ticks.
  if (ticks == 0) return;
  Event e{Event::Kind::Pause};
  e.ticks = ticks;
  events_.push_back(e);
}

void FormsTestDriver::Click(int row, int col) {
  Event down{Event::Kind::Mouse};
  down.left = true;
  down.row = row;
  down.col = col;
  Event up = down;
  up.left = false;
  events_.push_back(down);
  events_.push_back(up);
}

void FormsTestDriver::DoubleClick(int row, int col) {
  Click(row, col);
  Click(row, col);
}

void FormsTestDriver::Drag(int row, int col, int to_row, int to_col) {
  Event down{Event::Kind::Mouse};
  down.left = true;
  down.row = row;
  down.col = col;
  // The move keeps the button down; only the last event releases it.
  Event move = down;
  move.row = to_row;
  move.col = to_col;
  Event up = move;
  up.left = false;
  events_.push_back(down);
  events_.push_back(move);
  events_.push_back(up);
}

void FormsTestDriver::Feed() {
  KeyInput& keys = runtime_.keys();
  // The next event waits until the last key was taken and the last mouse state was read.
  if (keys.Available() || mouse_unread_) return;
  auto& mem = runtime_.machine().memory();
  uint8_t flags = mem.Read8(platform::bda::kShiftFlags);
  if (events_.empty()) {
    // With nothing left to type, the modifiers of the last key are released.
    mem.Write8(platform::bda::kShiftFlags, static_cast<uint8_t>(flags & ~kHeldFlags));
    return;
  }
  if (events_.front().kind == Event::Kind::Pause) {
    mem.Write32(platform::bda::kTickCount, mem.Read32(platform::bda::kTickCount) + 1);
    // The pause stays at the front of the queue, losing one tick per call, until it is used up.
    if (--events_.front().ticks == 0) events_.pop_front();
    idle_polls_ = 0;
    ++fed_;
    return;
  }
  Event e = events_.front();
  events_.pop_front();
  idle_polls_ = 0;
  ++fed_;
  // With Caps Lock and Ctrl set (44h) and an event typed with left Shift (02h), the result is 42h.
  flags = static_cast<uint8_t>((flags & ~kHeldFlags) | (e.flags & kHeldFlags));
  if (e.kind == Event::Kind::Key) {
    // The keyboard interrupt toggles the Insert state when Insert is pressed.
    if (e.word == bios_key::kInsert) flags ^= bios_flags::kInsert;
    // Written before the key is stuffed, so that whoever takes the key finds its own modifiers.
    mem.Write8(platform::bda::kShiftFlags, flags);
    keys.Stuff(e.word);
  } else {
    mem.Write8(platform::bda::kShiftFlags, flags);
    mouse_unread_ = true;
    left_ = e.left;
    row_ = e.row;
    col_ = e.col;
  }
}

void FormsTestDriver::Run() {
  for (int guard = 0; guard < 100000; ++guard) {
    bool did = runtime_.PumpOne();
    // A pass that did nothing is not enough to stop: events may still be queued or a key may wait
    // in the buffer. The guard turns a loop that never settles into an exception.
    if (!did && events_.empty() && !runtime_.keys().Available()) return;
  }
  throw std::runtime_error("forms test driver: the loop never became idle");
}

void FormsTestDriver::ExpectMessage(std::string title, std::string text, int style, int answer) {
  ExpectedBox e;
  e.kind = BoxRequest::Kind::Message;
  e.title = std::move(title);
  e.text = std::move(text);
  e.style = style;
  e.answer = answer;
  script_.push_back(std::move(e));
}

void FormsTestDriver::ExpectInput(std::string title, std::string prompt, std::string reply_text) {
  ExpectedBox e;
  e.kind = BoxRequest::Kind::Input;
  e.title = std::move(title);
  e.text = std::move(prompt);
  e.reply_text = std::move(reply_text);
  script_.push_back(std::move(e));
}

void FormsTestDriver::StepClock(uint32_t ticks) {
  auto& mem = runtime_.machine().memory();
  // Running the loop after each tick lets timers see every tick value instead of one jump. Pauses
  // still in the queue add their own ticks on top.
  for (uint32_t i = 0; i < ticks; ++i) {
    mem.Write32(platform::bda::kTickCount, mem.Read32(platform::bda::kTickCount) + 1);
    Run();
  }
}

std::string FormsTestDriver::Row(int row) const {
  std::string s;
  for (int c = 0; c < 80; ++c) s.push_back(static_cast<char>(runtime_.screen().Read(row, c).ch));
  return s;
}

Cell FormsTestDriver::At(int row, int col) const { return runtime_.screen().Read(row, col); }

// Searches rows from the top and gives the leftmost match in the first row that has one. Text that
// runs over a row's end is not found.
std::optional<std::pair<int, int>> FormsTestDriver::Find(std::string_view text) const {
  for (int r = 0; r < 25; ++r) {
    size_t at = Row(r).find(text);
    if (at != std::string::npos) return std::make_pair(r, static_cast<int>(at));
  }
  return std::nullopt;
}

}  // namespace forms
