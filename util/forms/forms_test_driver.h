// The test driver of the forms layer: types keys as a keyboard would (one key word at a time,
// with its shift flags), stuffs keys as a program would, presses and drags the mouse through a
// mouse driver of its own on interrupt 33h, answers message and input boxes from a script that
// checks each box, steps the clock and reads the screen back. The same script also feeds a
// program's own key loop, which asks the BIOS (interrupt 16h) for keys instead of the forms loop.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/machine/far_pointer.h"
#include "platform/machine/registers.h"
#include "util/forms/runtime.h"

namespace forms {

class FormsTestDriver {
 public:
  explicit FormsTestDriver(Runtime& runtime);
  ~FormsTestDriver();
  FormsTestDriver(const FormsTestDriver&) = delete;
  FormsTestDriver& operator=(const FormsTestDriver&) = delete;

  // Queues a key word typed with the given BIOS shift flags (bios_flags::kLeftShift, kCtrl,
  // kAlt). The keys reach the BIOS buffer one at a time, as the loop or a box takes them.
  void Key(uint16_t word, uint8_t shift_flags = 0);
  void Shifted(uint16_t word) { Key(word, 0x02); }
  // Queues the characters of text as typed keys.
  void Type(std::string_view text);
  // Puts a key word straight into the type-ahead buffer, as a program's stuffing does.
  bool Stuff(uint16_t word);
  // Queues a left-button press and release at a screen cell (row and column from 0).
  void Click(int row, int col);
  void DoubleClick(int row, int col);
  // Queues a press at one cell, a move to another and a release there.
  void Drag(int row, int col, int to_row, int to_col);

  // Queues a pause: the next n looks at the input find nothing, and each advances the BIOS
  // tick count by one, so time passes while the loop or a box waits.
  void Wait(uint32_t ticks);

  // The mouse driver that was there before the driver's own took interrupt 33h.
  platform::FarPtr machine_mouse_vector() const { return saved_mouse_vector_; }

  // Runs the loop until every queued key and click has been handled and no timer is due.
  void Run();
  // Runs a program's own loop (a blanker that waits for a key, a viewer's key and mouse loop)
  // until it returns: whenever it asks the BIOS for a key with the buffer empty, the next queued
  // event is fed, and a pause lets time pass. A loop that keeps asking with nothing left to feed,
  // or that waits to read a key that will never come, fails by an exception instead of hanging.
  void RunOwnLoop(const std::function<void()>& loop);
  // Queues keys and runs.
  void Press(uint16_t word, uint8_t shift_flags = 0) {
    Key(word, shift_flags);
    Run();
  }

  // Box script: each box that opens takes the next expectation, is checked against it and
  // gets its answer; a mismatch or a box nobody expected is recorded in failures(). With no
  // expectation left, a box reads keys like any other.
  struct ExpectedBox {
    BoxRequest::Kind kind = BoxRequest::Kind::Message;
    std::string title;
    std::string text;
    int style = 0;
    int answer = box::kAnswerOk;
    std::string reply_text;  // input boxes
    std::optional<std::string> default_text;
  };
  void ExpectMessage(std::string title, std::string text, int style, int answer);
  void ExpectInput(std::string title, std::string prompt, std::string reply_text);
  // Boxes seen so far, in order, with what they showed.
  const std::vector<BoxRequest>& boxes() const { return seen_; }
  bool script_done() const { return script_.empty(); }
  // Every mismatch of a box against its expectation.
  const std::vector<std::string>& failures() const { return failures_; }
  std::vector<std::string> TakeFailures() { return std::exchange(failures_, {}); }
  // A box that finds no key to read fails the test instead of waiting for ever.
  std::function<void(const std::string&)> on_stall;

  // Advances the BIOS tick count one tick at a time, running the loop after each tick.
  void StepClock(uint32_t ticks);

  // The screen as video memory holds it.
  std::string Row(int row) const;
  Cell At(int row, int col) const;
  // The first screen position of text, or nullopt.
  std::optional<std::pair<int, int>> Find(std::string_view text) const;

 private:
  struct Event {
    enum class Kind { Key, Mouse, Pause } kind;
    uint16_t word = 0;
    uint8_t flags = 0;
    bool left = false;
    int row = 0, col = 0;
    uint32_t ticks = 0;
  };
  void Feed();
  void AnswerMouse(platform::Registers& regs);
  void AnswerKeyboard(platform::Registers& regs);
  // Feeds an own loop's request for a key: function 00h/10h waits for one, 01h/11h only asks.
  void FeedOwnLoop(bool waits);
  [[noreturn]] void Stall(const std::string& what);

  Runtime& runtime_;
  std::deque<Event> events_;
  bool left_ = false;
  bool mouse_unread_ = false;
  int row_ = 0, col_ = 0;
  platform::FarPtr saved_mouse_vector_{};
  platform::FarPtr saved_keyboard_vector_{};
  bool own_loop_ = false;
  bool feeding_ = false;
  uint64_t fed_ = 0;  // counts what Feed gave: a key, a mouse event or a tick of a pause
  std::deque<ExpectedBox> script_;
  std::vector<BoxRequest> seen_;
  std::vector<std::string> failures_;
  int idle_polls_ = 0;
};

}  // namespace forms
