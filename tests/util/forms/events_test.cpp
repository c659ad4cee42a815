// The event rules: program-made changes raise the user's events, KeyDown comes before the
// key's own action (which a code of 0 cancels), stuffed keys reach the focused control, the
// loop runs one handler at a time until no form is loaded, and timers fire between handlers.
#include <gtest/gtest.h>

#include "tests/util/forms/forms_fixture.h"
#include "util/forms/buttons.h"
#include "util/forms/containers.h"
#include "util/forms/label.h"
#include "util/forms/list_box.h"
#include "util/forms/text_box.h"
#include "platform/mouse/mouse_driver.h"
#include "util/forms/timer.h"

namespace forms_testing {
namespace {

using namespace forms;

// Build shows one form whose handlers append to a shared log. A test then changes controls
// directly, or queues keys and clicks and calls driver.Run() to have them handled, and compares
// the log with the expected order of events. The form owns the controls, and the pointers here
// only refer to them.
class Events : public FormsFixture {
 protected:
  void Build() {
    ShowForm("Main", [this](Form& f) {
      text = &f.Add<TextBox>("Text1", 0, 0, 40, 10);
      text->SetMultiLine(true);
      list = &f.Add<ListBox>("List1", 41, 0, 20, 8);
      check = &f.Add<CheckBox>("Check1", 41, 9, 20, 1);
      frame = &f.Add<Frame>("Frame1", 0, 11, 30, 6);
      // Passing the frame puts these two options in a group of their own, while Option3 belongs to
      // the form. The test of exclusive options depends on this split.
      opt1 = &f.Add<OptionButton>("Option1", 0, 0, 20, 1, frame);
      opt2 = &f.Add<OptionButton>("Option2", 0, 1, 20, 1, frame);
      opt3 = &f.Add<OptionButton>("Option3", 31, 11, 20, 1);
      text->on_change = [this] { log += "Change;"; };
      // The handler reads the index at the time of the event, so the log also proves that the new
      // choice is in place before Click is raised.
      list->on_click = [this] { log += "Click" + std::to_string(list->ListIndex()) + ";"; };
      check->on_click = [this] { log += "Check" + std::to_string(check->Value()) + ";"; };
      opt1->on_click = [this] { log += "Opt1;"; };
      opt2->on_click = [this] { log += "Opt2;"; };
      opt3->on_click = [this] { log += "Opt3;"; };
    });
    driver.Run();
    // Events raised while the form was built and shown are dropped, so each test starts from an
    // empty log.
    log.clear();
  }

  TextBox* text = nullptr;
  ListBox* list = nullptr;
  CheckBox* check = nullptr;
  Frame* frame = nullptr;
  OptionButton *opt1 = nullptr, *opt2 = nullptr, *opt3 = nullptr;
  std::string log;
};

TEST_F(Events, ProgramMadeChangesRaiseTheUsersEvents) {
  Build();
  list->AddItem("one");
  list->AddItem("two");
  struct Case {
    const char* name;
    std::function<void()> change;
    const char* expected;
  };
  // The cases share the controls and run in this order, each starting from the state the last one
  // left. Setting -1 fires Click once because entry 1 was chosen, and the next -1 finds no choice
  // and stays silent. Moving a case changes what its neighbours should expect.
  const Case cases[] = {
      {"Text fires Change", [&] { text->SetText("abc"); }, "Change;"},
      {"SelText fires Change", [&] { text->SetSelText("x"); }, "Change;"},
      {"ListIndex fires Click", [&] { list->SetListIndex(1); }, "Click1;"},
      {"the same ListIndex fires Click again", [&] { list->SetListIndex(1); }, "Click1;"},
      {"ListIndex -1 after a choice fires Click", [&] { list->SetListIndex(-1); }, "Click-1;"},
      {"ListIndex -1 with no choice fires nothing", [&] { list->SetListIndex(-1); }, ""},
      {"an index outside the list changes nothing", [&] { list->SetListIndex(5); }, ""},
      {"check box Value fires Click", [&] { check->SetValue(1); }, "Check1;"},
      {"option Value true fires Click", [&] { opt1->SetValue(true); }, "Opt1;"},
      {"option Value false fires nothing", [&] { opt1->SetValue(false); }, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log.clear();
    // There is no driver.Run() between the change and the check: the events are raised inside the
    // setter call.
    c.change();
    EXPECT_EQ(log, c.expected);
  }
  EXPECT_EQ(list->ListIndex(), -1);
}

TEST_F(Events, UserKeysInAListFireClickOnlyWhenTheChoiceMoves) {
  Build();
  list->AddItem("one");
  list->AddItem("two");
  list->SetFocus();
  driver.Key(bios_key::kUp);  // no choice yet: Up chooses the first entry
  driver.Key(bios_key::kUp);  // already at the top
  driver.Key(bios_key::kDown);
  driver.Key(bios_key::kDown);
  driver.Run();
  // Four keys give two events: the first Up chooses entry 0 and the first Down entry 1, while the
  // second of each meets the end of the list and moves nothing.
  EXPECT_EQ(log, "Click0;Click1;");
  driver.Click(1 + 1 + 1, 42 + 1);  // list at screen (1+41,1): border, then row 1 = "two"
  driver.Run();
  EXPECT_EQ(log, "Click0;Click1;Click1;") << "a click on an entry always fires Click";
}

TEST_F(Events, OptionsAreExclusiveWithinTheirContainer) {
  Build();
  // Option3 is set first, so that it would be cleared by Option1 if the two shared a group.
  opt3->SetValue(true);
  opt1->SetValue(true);
  EXPECT_TRUE(opt1->Value());
  EXPECT_TRUE(opt3->Value()) << "an option on the form is in another group";
  opt2->SetValue(true);
  EXPECT_FALSE(opt1->Value());
  EXPECT_TRUE(opt2->Value());
  opt1->SetFocus();
  driver.Key(bios_key::kSpace);
  driver.Run();
  EXPECT_TRUE(opt1->Value());
  EXPECT_FALSE(opt2->Value());
  driver.Key(bios_key::kDown);  // an arrow chooses the next option of the group
  driver.Run();
  EXPECT_TRUE(opt2->Value());
  EXPECT_EQ(ui.ActiveForm()->ActiveControl(), opt2);
}

TEST_F(Events, KeyDownComesFirstAndACodeOfZeroCancelsTheKeysOwnAction) {
  Build();
  text->SetText("abcdef");
  text->SetSelStart(1);
  text->SetSelLength(2);
  text->SetFocus();
  std::string keys;
  bool cancel = false;
  // The code is passed by reference, which lets the handler cancel the key by writing 0. The flag
  // switches between a handler that does so and one that only watches.
  text->on_key_down = [&](int& code, int shift) {
    keys += "Down" + std::to_string(code) + "/" + std::to_string(shift) + ";";
    if (code == key::kDelete && text->SelLength() > 0 && cancel) {
      // With "bc" selected in "abcdef" this leaves "adef". Without the 0 that follows, Delete
      // would then act on its own as well and take the "d".
      text->SetSelText("");
      code = 0;
    }
  };
  text->on_key_press = [&](int ch) { keys += "Press" + std::to_string(ch) + ";"; };
  text->on_key_up = [&](int code, int shift) { keys += "Up" + std::to_string(code) + "/" + std::to_string(shift) + ";"; };

  cancel = true;
  driver.Press(bios_key::kDelete);
  EXPECT_EQ(text->Text(), "adef") << "only the selection goes";
  // KeyUp still reports 127 although KeyDown set its code to 0: cancelling stops the key's action,
  // not the later event.
  EXPECT_EQ(keys, "Down127/0;Up127/0;");

  cancel = false;
  keys.clear();
  text->SetSelStart(1);
  text->SetSelLength(1);
  driver.Press(bios_key::kDelete);
  EXPECT_EQ(text->Text(), "aef") << "the handler leaves the key to its own action";

  keys.clear();
  driver.Press(bios_key::Char('z'));
  // KeyDown and KeyUp carry the code of the key, 90 for Z, and KeyPress the character typed, 122
  // for 'z'.
  EXPECT_EQ(keys, "Down90/0;Press122;Up90/0;");
  EXPECT_EQ(text->Text(), "azef");

  keys.clear();
  driver.Press(bios_key::CtrlLetter('e'), bios_flags::kCtrl);
  EXPECT_EQ(keys, "Down5/2;Press5;Up5/2;");
  EXPECT_EQ(text->Text(), "azef") << "a control character is not typed";

  keys.clear();
  driver.Press(bios_key::CtrlF(1), bios_flags::kCtrl);
  // A function key produces no character, so no KeyPress comes between the two events.
  EXPECT_EQ(keys, "Down112/2;Up112/2;");
}

TEST_F(Events, StuffedKeysReachTheFocusedControlAsTyped) {
  Build();
  text->SetText("line one\r\nline two");
  // "line one" with its CR LF takes 10 characters, so position 12 is column 2 of the second line.
  // Up keeps the column and lands at position 2, which is why the Q ends up between "li" and "ne".
  text->SetSelStart(12);
  text->SetFocus();
  int downs = 0;
  text->on_key_down = [&](int& code, int) {
    if (code == key::kUp) ++downs;
  };
  // What the editor does after paging: an Up arrow into the type-ahead buffer.
  ASSERT_TRUE(driver.Stuff(0x4800));
  ASSERT_TRUE(driver.Stuff(bios_key::Char('Q')));
  driver.Run();
  EXPECT_EQ(downs, 1);
  EXPECT_EQ(text->Text(), "liQne one\r\nline two");
}

TEST_F(Events, TheLoadHandlerRunsBeforeTheFirstShowAndTheLoopEndsWithTheLastForm) {
  std::string order;
  ui.Describe("Main", [&](Form& f) {
    auto& b = f.Add<CommandButton>("cmdQuit", 0, 0, 10, 3);
    b.on_click = [&] {
      order += "Click;";
      f.Unload();
    };
    f.on_load = [&] { order += std::string("Load") + (f.Shown() ? "Shown;" : "Hidden;"); };
  });
  ui.Show("Main");
  EXPECT_EQ(order, "LoadHidden;");
  // The key must be waiting before ui.Run(), which does not return while the form is loaded. Enter
  // presses the focused button, and its handler unloads the form.
  driver.Key(bios_key::kEnter);
  ui.Run();  // returns once no form is loaded
  EXPECT_EQ(order, "LoadHidden;Click;");
  EXPECT_FALSE(ui.AnyFormLoaded());
  EXPECT_EQ(ui.FindForm("Main"), nullptr);
}

TEST_F(Events, TheTimerFiresBetweenHandlersNeverInsideABox) {
  Timer* timer = nullptr;
  int ticks_seen = 0;
  bool in_handler = false, overlapped = false;
  ShowForm("Main", [&](Form& f) {
    timer = &f.Add<Timer>("Timer1", 0, 0, 0, 0);
    timer->SetInterval(250);
    timer->on_timer = [&] {
      if (in_handler) overlapped = true;
      ++ticks_seen;
    };
    auto& b = f.Add<CommandButton>("Command1", 0, 0, 10, 3);
    b.on_click = [&] {
      // The flag is raised for as long as the box is open, so a timer event let in by the box's
      // own waiting would be seen as an overlap.
      in_handler = true;
      // A box that waits for many ticks before its answer comes.
      driver.Wait(20);
      driver.Key(bios_key::kEnter);
      ui.MsgBox("wait", box::kOk, "T");
      in_handler = false;
    };
  });
  driver.Run();
  driver.StepClock(4);
  EXPECT_EQ(ticks_seen, 0) << "4 ticks are 220 ms";
  driver.StepClock(1);
  EXPECT_EQ(ticks_seen, 1) << "5 ticks are 275 ms";
  driver.StepClock(10);
  // Fifteen ticks are about 825 ms, room for three intervals of 250 ms. Stepped with no handler
  // running, each interval gets its own event.
  EXPECT_EQ(ticks_seen, 3);

  const int before = ticks_seen;
  driver.Press(bios_key::kEnter);
  EXPECT_FALSE(overlapped);
  // The 20 ticks spent in the box cover about 1100 ms, or four intervals, yet they are not made up
  // one by one.
  EXPECT_EQ(ticks_seen, before + 1) << "the time the box stood open counts once, after the handler";
  // Going back to the count of 3 lets the last check show that a disabled timer adds nothing.
  ticks_seen = before;
  timer->SetEnabled(false);
  driver.StepClock(20);
  EXPECT_EQ(ticks_seen, 3);
}

TEST_F(Events, AHiddenFormLeavesTheScreenAndShowingRepaintsItWhole) {
  Form& f = ShowForm("Main", [](Form& form) {
    form.SetCaption("MAIN");
    auto& l = form.Add<Label>("Label1", 0, 0, 20, 1);
    l.SetCaption("label text");
  });
  driver.Run();
  ASSERT_TRUE(driver.Find("label text"));
  f.Hide();
  driver.Run();
  EXPECT_EQ(driver.At(1, 1), (Cell{static_cast<uint8_t>(ui.look()[LookIndex::DesktopFill]), ui.look().desktop()}))
      << "the last form gone, the desktop shows";
  EXPECT_FALSE(driver.Find("label text"));
  // The mark lies under the label's first cell, so painting the new caption would overwrite it.
  ui.screen().Write(1, 1, Cell{'#', 0x07});  // a direct write while the form is hidden
  f.Get<Label>("Label1").SetCaption("changed");
  driver.Run();
  EXPECT_EQ(driver.At(1, 1).ch, '#') << "nothing is painted while no form is shown";
  f.Show();
  // Show paints before it returns, so no driver.Run() is needed. The whole row has to be drawn
  // anew, as the '#' was written behind the form's back.
  EXPECT_EQ(driver.Row(1).substr(1, 7), "changed");
  EXPECT_TRUE(driver.Find(" MAIN "));
}

TEST_F(Events, AClickMadeBetweenTwoLooksAtTheMouseIsNotLost) {
  int clicks = 0;
  CommandButton* b = nullptr;
  ShowForm("Main", [&](Form& f) {
    b = &f.Add<CommandButton>("Command1", 10, 5, 12, 3);
    b->on_click = [&] { ++clicks; };
  });
  driver.Run();
  // The machine's own mouse driver, fed as the terminal feeds it: press and release in one go.
  machine.SetVector(0x33, driver.machine_mouse_vector());
  Rect r = b->ScreenRect();
  // Press and release both arrive before the loop runs again. Looking only at the current button
  // state would find it up before and after, so the click must come from what the mouse driver
  // recorded in between.
  machine.mouse().Report(platform::MouseCell{static_cast<uint16_t>(r.top + 1), static_cast<uint16_t>(r.left + 2)}, 0x01);
  machine.mouse().Report(platform::MouseCell{static_cast<uint16_t>(r.top + 1), static_cast<uint16_t>(r.left + 2)}, 0x00);
  driver.Run();
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace forms_testing
