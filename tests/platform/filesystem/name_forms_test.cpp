// Names as DOS writes them: trailing blanks of the base and the extension are padding.
#include <filesystem>

#include "tests/platform/filesystem/dos_fixture.h"

namespace platform {
namespace {

class NameFormsTest : public DosFixture {};

TEST_F(NameFormsTest, TrailingBlanksOfBaseAndExtensionAreIgnored) {
  dir.Write("P/MAIN.TPS", "main");
  dir.Write("P/Sub/PART.TPS", "part");
  struct Case {
    const char* dos;
    bool opens;
  } cases[] = {
      {"C:\\P\\MAIN.TPS  ", true},   {"C:\\P\\MAIN  .TPS", true},     {"C:\\P\\main .tps ", true},
      {"C:\\P\\SUB  \\PART.TPS", true}, {"C:\\P \\SUB\\PART .TPS ", true},
      {"C:\\P\\ MAIN.TPS", false},   // a leading blank is part of the name
      {"C:\\P\\MA IN.TPS", false},   // so is an inner one
      {"C:\\P\\MAIN. TPS", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dos);
    int h = OpenDos(c.dos, 0);
    EXPECT_EQ(h >= 0, c.opens) << h;
    if (h >= 0) CloseDos(h);
  }
  EXPECT_EQ(FindNames("C:\\P\\MAIN.TPS  ", 0), std::vector<std::string>{"MAIN.TPS"});
  EXPECT_EQ(FindNames("C:\\P\\*.TPS  ", 0), std::vector<std::string>{"MAIN.TPS"});
  EXPECT_EQ(FindNames("C:\\P\\SUB \\*  .*", 0), std::vector<std::string>{"PART.TPS"});

  int h = CreateDos("C:\\P\\NEW.TXT ");
  ASSERT_GE(h, 0);
  CloseDos(h);
  h = CreateDos("C:\\P\\NEXT  .TXT");
  ASSERT_GE(h, 0);
  CloseDos(h);
  EXPECT_TRUE(std::filesystem::exists(dir.path() + "/P/NEW.TXT"));
  EXPECT_TRUE(std::filesystem::exists(dir.path() + "/P/NEXT.TXT"));
  EXPECT_FALSE(std::filesystem::exists(dir.path() + "/P/NEW.TXT "));
  EXPECT_EQ(ByName(0x41, "C:\\P\\NEW.TXT   "), 0);
  EXPECT_EQ(ByName(0x41, "C:\\P\\NEXT .TXT"), 0);
  EXPECT_FALSE(std::filesystem::exists(dir.path() + "/P/NEW.TXT"));
  EXPECT_FALSE(std::filesystem::exists(dir.path() + "/P/NEXT.TXT"));
  EXPECT_EQ(CreateDos("C:\\P\\   "), -3);  // blanks alone name nothing
}

}  // namespace
}  // namespace platform
