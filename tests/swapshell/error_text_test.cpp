// DosErrorText and the expanded-memory queries without a manager.
#include <gtest/gtest.h>

#include "platform/ems/expanded_memory_manager.h"
#include "swapshell/dos_error_text.h"
#include "swapshell/ems_queries.h"
#include "tests/support/headless_machine.h"
#include "util/lib/display_record.h"
#include "util/lib/lib_startup.h"
#include "util/lib/library.h"

namespace swapshell {
namespace {

// Checks the DOS error texts and the expanded-memory queries on small machines built for each
// test. The profile is filled in before the Machine is constructed from it, and for the queries
// LibStartup runs before the first call. LibError is shared by the queries, so the order of calls
// matters: values are planted in it to see which query changes it.
TEST(DosErrorText, TextsOfTheTableAndItsEndRow) {
  struct Case {
    int16_t code;
    const char* text;
  };
  // Codes without a row of their own, here 99, 0, 13 and -10, get the text of the end row.
  const Case cases[] = {
      {258, "File not found"},
      {99, "Unrecognized error number"},
      {0, "Unrecognized error number"},
      {339, "Interrupt 24H failure"},
      {1, "Invalid drive or device number"},
      {15, "Invalid disk change"},
      {255, "Attempt to write on write-protected disk"},
      {285, "Drive or device write fault (or Disk Full)"},
      {344, "Network device fault"},
      {13, "Unrecognized error number"},
      {-10, "Unrecognized error number"},
  };
  testing_support::TempDir dir;
  platform::Machine machine(testing_support::TestProfile(dir.path()));
  util::Library lib(machine);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(DosErrorText(lib, c.code), c.text);
    EXPECT_EQ(lib.ResultString, c.text);
    EXPECT_EQ(DosErrorTextLength(c.code), static_cast<int16_t>(std::string(c.text).size()));
  }
  // A literal length, independent of the size computed in the loop: "File not found" has 14
  // characters.
  EXPECT_EQ(DosErrorTextLength(258), 14);
}

TEST(EmsQueries, WithoutAManagerEveryQueryGivesMinusOne) {
  testing_support::TempDir dir;
  platform::MachineProfile p = testing_support::TestProfile(dir.path());
  p.ems_version = 0;
  platform::Machine machine(p);
  util::Library lib(machine);
  util::DisplayRecord record;
  util::LibStartup(lib, record);
  EXPECT_EQ(EmsVersion(lib), -1);
  EXPECT_EQ(lib.LibError, -1);
  // Cleared so that the -1 checked at the end must come from one of the queries below and not from
  // EmsVersion.
  lib.LibError = 0;
  EXPECT_EQ(EmsFreePages(lib), -1);
  EXPECT_EQ(EmsTotalPages(lib), -1);
  EXPECT_EQ(EmsPageFrame(lib), -1);
  EXPECT_EQ(EmsStatus(lib), -1);
  EXPECT_EQ(lib.LibError, -1);
}

TEST(EmsQueries, WithAManagerTheQueriesAnswerAndOnlyFreePagesClearsLibError) {
  testing_support::TempDir dir;
  platform::MachineProfile p = testing_support::TestProfile(dir.path());
  p.ems_version = 0x40;
  p.ems_total_pages = 64;
  p.ems_free_pages = 48;
  platform::Machine machine(p);
  util::Library lib(machine);
  util::DisplayRecord record;
  util::LibStartup(lib, record);
  // Version 0x40 holds major 4 and minor 0 in its two hex digits and is reported as 400.
  EXPECT_EQ(EmsVersion(lib), 400);
  EXPECT_EQ(EmsPageFrame(lib), 0xD000);
  EXPECT_EQ(EmsStatus(lib), 0);
  // A planted error shows the difference: the total query leaves 258 standing, the free query sets
  // 0.
  lib.LibError = 258;
  EXPECT_EQ(EmsTotalPages(lib), 64);
  EXPECT_EQ(lib.LibError, 258);
  EXPECT_EQ(EmsFreePages(lib), 48);
  EXPECT_EQ(lib.LibError, 0);
  // Function 42h reports the page counts. When it fails, the query gives -1 and LibError takes the
  // manager's status, 0x81 for a hardware failure.
  machine.ems().InjectError(platform::EmsStatus::HardwareFailure, 0x42);
  EXPECT_EQ(EmsTotalPages(lib), -1);
  EXPECT_EQ(lib.LibError, 0x81);
}

}  // namespace
}  // namespace swapshell
