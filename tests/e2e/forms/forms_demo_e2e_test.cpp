// The demonstration form in a real terminal: the shared pty driver runs it at 80 x 25, keys and
// a mouse click go in as a terminal sends them, and the screen comes back from the driver's
// terminal emulator.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/pty_session.h"

namespace {

class FormsDemoOnAPty : public ::testing::Test {
 protected:
  void SetUp() override {
    session = std::make_unique<testing_support::PtySession>(std::vector<std::string>{TARN_DEMO_PATH});
    ASSERT_TRUE(session->WaitForText("FORMS DEMO")) << Screen();
  }

  std::string Screen() const {
    std::string text;
    for (int r = 0; r < 25; ++r) text += session->screen().RowText(r) + "\n";
    return text;
  }
  bool Shows(const std::string& text) const { return Screen().find(text) != std::string::npos; }

  std::unique_ptr<testing_support::PtySession> session;
};

TEST_F(FormsDemoOnAPty, KeysAndAClickDriveTheFormAndItsScreenReadsBack) {
  session->Send("Ada");
  session->Send("\t");
  session->SendKey(0x5000);  // Down: into the list, the first entry, then the second
  session->SendKey(0x5000);
  ASSERT_TRUE(session->WaitForText("Colour: Green")) << Screen();
  // A click on the check box inside the frame: frame at client (24, 4), screen (25, 6) with
  // the menu bar; its inner area starts at (26, 7), the box one row down.
  session->Click(8, 27);
  ASSERT_TRUE(session->WaitForText("Loud is on")) << Screen();
  session->Send("\x1bs");  // Alt+S: the Show button
  ASSERT_TRUE(session->WaitForText("Name: Ada")) << Screen();
  EXPECT_TRUE(Shows("DEMO"));
  EXPECT_TRUE(Shows("Colour: Green"));
  EXPECT_TRUE(Shows("Loud"));
  EXPECT_TRUE(Shows("[ OK ]  [ Cancel ]"));
  session->SendKey(0x011B);  // Esc
  ASSERT_TRUE(session->WaitForText("Answer: Cancel")) << Screen();
  EXPECT_FALSE(Shows("[ OK ]  [ Cancel ]")) << "the box put back what it covered";
  session->Send("\x1bx");  // Alt+X: the Exit button unloads the form and the program ends
  const std::optional<int> status = session->WaitForExit();
  ASSERT_TRUE(status.has_value()) << Screen();
  EXPECT_EQ(*status, 0);
  EXPECT_TRUE(Shows("FORMS DEMO ENDED")) << Screen();
  EXPECT_FALSE(Shows("Colour: Green")) << "the form is gone";
  EXPECT_TRUE(Shows("\u2591\u2591\u2591")) << "the desktop's fill character 176 shows";
}

}  // namespace
