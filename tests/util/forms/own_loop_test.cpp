// The driver feeding a program's own loops, which read the keyboard through the BIOS instead of
// the forms loop: a blanker that waits for any key, a viewer's loop of keys and mouse presses,
// and loops that would wait for ever.
#include <stdexcept>
#include <string>

#include "platform/machine/bios_data_area.h"
#include "platform/machine/machine.h"
#include "platform/machine/registers.h"
#include "tests/util/forms/forms_fixture.h"
#include "util/forms/key_input.h"
#include "util/forms/mouse_input.h"
#include "util/input/delays.h"

namespace forms_testing {
namespace {

class OwnLoop : public FormsFixture {
 protected:
  OwnLoop() { driver.on_stall = nullptr; }  // the stalls here are what the tests expect

  uint32_t Ticks() { return machine.memory().Read32(platform::bda::kTickCount); }

  // A blanker: polls for a key, giving up the time slice between polls, and takes it.
  uint16_t BlankUntilKey() {
    while (!ui.keys().Available()) util::ReleaseTimeSlice(lib);
    return ui.keys().Take()->word;
  }

  // A viewer's loop: each pass polls keys and the mouse until one has something, logs it, and
  // ends on Esc.
  std::string ViewerLoop() {
    forms::MouseInput mouse(machine);
    std::string log;
    for (;;) {
      if (ui.keys().Available()) {
        const forms::KeyStroke k = *ui.keys().Take();
        if (k.code == forms::key::kEscape) return log + "Esc";
        log += std::string(1, static_cast<char>(k.ch)) + " ";
        continue;
      }
      const forms::MouseState m = mouse.Read();
      if (m.left) log += "press " + std::to_string(m.row) + "," + std::to_string(m.col) + " ";
      util::ReleaseTimeSlice(lib);
    }
  }
};

TEST_F(OwnLoop, ABlankerTakesTheKeyAfterThePause) {
  const uint32_t before = Ticks();
  driver.Wait(5);
  driver.Type("q");
  uint16_t word = 0;
  driver.RunOwnLoop([&] { word = BlankUntilKey(); });
  EXPECT_EQ(word, forms::bios_key::Char('q'));
  EXPECT_GE(Ticks() - before, 5u) << "the pause passed while the blanker waited";
  EXPECT_FALSE(ui.keys().Available());
}

TEST_F(OwnLoop, AViewerLoopGetsKeysAndPressesInTheirOrder) {
  driver.Type("ab");
  driver.Click(3, 7);
  driver.Type("c");
  driver.Key(forms::bios_key::kEscape);
  std::string log;
  driver.RunOwnLoop([&] { log = ViewerLoop(); });
  EXPECT_EQ(log, "a b press 3,7 c Esc");
}

TEST_F(OwnLoop, LoopsThatWouldWaitForEverFail) {
  struct Case {
    const char* name;
    bool click_first;  // a press the blanker never looks at
  } cases[] = {{"nothing queued", false}, {"only a mouse press queued", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.click_first) driver.Click(1, 1);
    EXPECT_THROW(driver.RunOwnLoop([&] { BlankUntilKey(); }), std::runtime_error);
  }
}

TEST_F(OwnLoop, AReadThatWaitsGetsTheNextKeyAfterThePauses) {
  // A loop that reads at once (BIOS function 00h) without asking first.
  auto read = [&] {
    platform::Registers r;
    r.set_ah(0x00);
    machine.Interrupt(0x16, r);
    return r.ax;
  };
  driver.Wait(3);
  driver.Key(forms::bios_key::kEnter);
  const uint32_t before = Ticks();
  uint16_t word = 0;
  driver.RunOwnLoop([&] { word = read(); });
  EXPECT_EQ(word, forms::bios_key::kEnter);
  EXPECT_GE(Ticks() - before, 3u);
  EXPECT_THROW(driver.RunOwnLoop([&] { read(); }), std::runtime_error) << "no key is left to read";
}

}  // namespace
}  // namespace forms_testing
