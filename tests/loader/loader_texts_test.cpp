// Progress-line centring, the new module's header and message texts.
#include <gtest/gtest.h>

#include "loader/loader_messages.h"
#include "loader/new_module_header.h"
#include "loader/progress_text.h"
#include "tests/support/sample_project.h"

namespace {

// The expected pads are half of 28 minus the length, with ties going to the even number: 21 gives
// 3.5 and so 4, while 23 gives 2.5 and so 2. Neither plain rounding up nor cutting off fits both.
// At 28 the pad reaches 0, and the 30-character text comes back unpadded and uncut.
TEST(LoaderTexts, ProgressCentringRoundsHalfToEven) {
  struct Case {
    std::size_t length;
    std::size_t pad;
  } cases[] = {{20, 4}, {21, 4}, {23, 2}, {19, 4}, {17, 6}, {28, 0}, {30, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length);
    const std::string text(c.length, 'X');
    EXPECT_EQ(loader::ProgressText(text), std::string(c.pad, ' ') + text + std::string(c.pad, ' '));
  }
}

TEST(LoaderTexts, NewModuleHeader) {
  // Day and year are taken from the numeric date and the month from its name. The time is trimmed
  // and put in upper case.
  EXPECT_EQ(loader::NewModuleHeader("MAIN.TPS", "March", "03-07-2026", " 9:05:31 pm "),
            "; MAIN.TPS\r\n; March 07, 2026  9:05:31 PM\r\n; \r\n\r\n");
  // With empty inputs the fixed blanks and the comma remain, which shows that two blanks stand
  // before the time.
  EXPECT_EQ(loader::NewModuleHeader("MAIN.TPS", "", "", ""), "; MAIN.TPS\r\n;  ,   \r\n; \r\n\r\n");
}

TEST(LoaderTexts, MessagesKeepTheirLayout) {
  EXPECT_EQ(loader::DuplicateModule("C:\\A.TPS"),
            "TARNIVO has found a duplicate Module name,\r\nin its attempt to load your programs.  "
            "The\r\nmodule C:\\A.TPS will not be loaded.");
  EXPECT_EQ(loader::DuplicateSubroutine("Abcdefghij", "Abcdefg_"),
            testing_support::DuplicateSubroutineBox("Abcdefghij", "Abcdefg_"));
  // The project path is shown in upper case.
  EXPECT_EQ(loader::InvalidProjectLine("c:\\p.prj", "X.DOC", false),
            "C:\\P.PRJ contains files with invalid formats.\r\nEither load or add the files "
            "separately, or See Help\r\non Proper File Extensions and Building Project Files.\r\n"
            "\r\nX.DOC was not loaded.\r\n");
  const std::string q = loader::ConversionQuestion("C:\\N.DOC", false);
  // The last line is whatever follows the final line end, so the question itself must not end in
  // one.
  EXPECT_EQ(q.substr(q.rfind("\r\n") + 2), testing_support::kConversionLastLine);
  EXPECT_NE(q.find("to the current directory \r\n"), std::string::npos);
}

}  // namespace
