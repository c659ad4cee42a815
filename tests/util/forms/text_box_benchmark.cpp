// The cost of one keystroke in the edit box (a character inserted, then the screen redrawn)
// in a text of 32,500 characters of 80-character lines, next to the same in 100 characters.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>

#include "tests/util/forms/forms_fixture.h"
#include "util/forms/text_box.h"

namespace forms_testing {
namespace {

using namespace forms;

class KeystrokeBenchmark : public FormsFixture {
 protected:
  double MicrosecondsPerKey(size_t text_length) {
    TextBox* box = nullptr;
    ui.Describe("Bench" + std::to_string(text_length), [&](Form& f) {
      f.Move(0, 0, 80, 25);
      box = &f.Add<TextBox>("Text1", 0, 0, 52, 20);
      box->SetMultiLine(true);
    });
    Form& form = ui.Show("Bench" + std::to_string(text_length));
    std::string text;
    while (text.size() < text_length) {
      std::string line(78, static_cast<char>('a' + text.size() / 80 % 26));
      text += line + "\r\n";
    }
    text.resize(text_length);
    box->SetText(text);
    box->SetSelStart(static_cast<int32_t>(text_length / 2));  // the caret in the middle
    driver.Run();
    const int keys = 1500;
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < keys; ++i) {
      ui.keys().Stuff(bios_key::Char(static_cast<uint8_t>('A' + i % 26)));
      ui.PumpOne();  // takes the key, inserts it, redraws what changed
      if (i % 60 == 59) {
        ui.keys().Stuff(bios_key::kEnter);  // keep the lines near 80 characters
        ui.PumpOne();
      }
    }
    auto end = std::chrono::steady_clock::now();
    EXPECT_EQ(box->Text().size(), text_length + keys + 2 * (keys / 60));
    form.Unload();
    driver.Run();
    return std::chrono::duration<double, std::micro>(end - start).count() / keys;
  }
};

TEST_F(KeystrokeBenchmark, ALongTextBesideAShortOne) {
  double shorter = MicrosecondsPerKey(100);
  double longer = MicrosecondsPerKey(32500);
  std::printf("keystroke (insert + redraw): 100 chars %.2f us, 32500 chars %.2f us, ratio %.2f\n", shorter,
              longer, longer / shorter);
}

}  // namespace
}  // namespace forms_testing
