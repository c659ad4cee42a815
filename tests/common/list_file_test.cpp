// List files and the state file on a headless machine: what the readers take, what an append
// and a save write, and that a failed save keeps the old bytes.
#include <gtest/gtest.h>

#include "common/list_file.h"
#include "common/state_file.h"
#include "platform/filesystem/dos_file_system.h"
#include "platform/machine/machine.h"
#include "tests/support/headless_machine.h"
#include "util/lib/library.h"

namespace {

// The members depend on each other in this order: the machine takes the directory's path and the
// library takes the machine, so they must not be rearranged. Every test starts with an empty
// directory, seen by the code as the root of C:.
class ListFileTest : public ::testing::Test {
 protected:
  testing_support::TempDir dir;
  platform::Machine machine{testing_support::TestProfile(dir.path())};
  util::Library lib{machine};
};

TEST_F(ListFileTest, ReadEveryLineEndAndStopAtTheEndMark) {
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<std::string> lines;
  } cases[] = {
      {"saved as an array", "A\r\n\r\nB\r\n\x1A", {"A", "", "B"}},
      {"lone LF and CR, unterminated last line", "A\nB\rC", {"A", "B", "C"}},
      {"empty file", "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dir.Write("L.DAT", c.bytes);
    const auto lines = common::ReadListLines(lib, "C:\\L.DAT");
    // An empty file still gives a value, a list of no lines; no value at all is the answer for a
    // file that cannot be read.
    ASSERT_TRUE(lines.has_value());
    EXPECT_EQ(*lines, c.lines);
    EXPECT_EQ(lib.LibError, 0);
    // The one-buffer reader gives the same lines.
    const auto text = common::ReadListText(lib, "C:\\L.DAT");
    ASSERT_TRUE(text.has_value());
    const std::vector<std::string_view> views = text->Lines();
    EXPECT_EQ(std::vector<std::string>(views.begin(), views.end()), c.lines);
    EXPECT_EQ(lib.LibError, 0);
  }
  EXPECT_FALSE(common::ReadListLines(lib, "C:\\NONE.DAT").has_value());
  // DOS error 2, file not found, is kept with 256 added.
  EXPECT_EQ(lib.LibError, 256 + 2);
  EXPECT_FALSE(common::ReadListText(lib, "C:\\NONE.DAT").has_value());
  EXPECT_EQ(lib.LibError, 256 + 2);
}

TEST_F(ListFileTest, AppendOverwritesTheEndMarkAndSaveReplacesTheWhole) {
  ASSERT_EQ(common::AppendListLine(lib, "C:\\L.DAT", "ONE"), 0);
  // The first append leaves ONE, CR, LF and 1Ah, so TWO has to start at offset 5, on the end mark.
  ASSERT_EQ(common::AppendListLine(lib, "C:\\L.DAT", "TWO"), 0);
  EXPECT_EQ(dir.Read("L.DAT"), "ONE\r\nTWO\r\n\x1A");
  ASSERT_EQ(common::SaveListLines(lib, "C:\\L.DAT", {"X"}), 0);
  EXPECT_EQ(dir.Read("L.DAT"), "X\r\n\x1A");

  // Index 2 is drive C. LONGER with its line end and end mark takes 9 bytes, so 3 free bytes fail
  // the save.
  machine.files().faults(2).quota_free_bytes = 3;
  EXPECT_EQ(common::SaveListLines(lib, "C:\\L.DAT", {"LONGER"}), -1);
  EXPECT_EQ(lib.LibError, 10);
  EXPECT_EQ(dir.Read("L.DAT"), "X\r\n\x1A");
  EXPECT_EQ(common::AppendListLine(lib, "C:\\L.DAT", "LONGER"), -1);
}

TEST_F(ListFileTest, StateSlotsReadPaddedAndSavedAsTenLines) {
  dir.Write("S.DAT", "C:\\ED\\\r\nNONE\r\n");
  const auto slots = common::ReadStateSlots(lib, "C:\\S.DAT");
  ASSERT_TRUE(slots.has_value());
  EXPECT_EQ((*slots)[0], "C:\\ED\\");
  EXPECT_EQ((*slots)[1], "NONE");
  // The file has only two lines; the slots after them read as empty strings.
  EXPECT_EQ((*slots)[9], "");
  EXPECT_FALSE(common::ReadStateSlots(lib, "C:\\NONE.DAT").has_value());

  ASSERT_EQ(common::SaveStateSlots(lib, "C:\\S.DAT", common::DefaultState("C:\\ED\\")), 0);
  // Slots that hold a single space are written as such, so the file has ten lines however few are
  // in use.
  EXPECT_EQ(dir.Read("S.DAT"), "C:\\ED\\\r\nNONE\r\nUntitled\r\n0\r\n \r\n \r\n \r\n \r\n \r\n \r\n\x1A");
}

}  // namespace
