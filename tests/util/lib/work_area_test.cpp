// The work area's real place in the program's data segment, string addresses and names for DOS.
#include "util/lib/work_area.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/dos/dos_kernel.h"
#include "util/lib/library.h"
#include "tests/support/headless_machine.h"

namespace util {
namespace {

// The tests compare the library's addresses with the program layout and the machine's memory, so
// they check real places and not just returned numbers.
class WorkAreaTest : public ::testing::Test {
 protected:
  testing_support::TempDir dir;
  platform::Machine machine{testing_support::TestProfile(dir.path())};
  Library lib{machine};
};

TEST_F(WorkAreaTest, LiesInTheProgramsImageInsideItsBlock) {
  const platform::ProgramLayout& l = machine.dos().process().layout();
  EXPECT_EQ(WorkAreaSize(lib), 8192);
  EXPECT_EQ(WorkAreaSegment(lib), l.data_segment);
  EXPECT_EQ(WorkAreaAddress(lib), (platform::FarPtr{WorkAreaSegment(lib), WorkAreaOffset(lib)}));
  const uint32_t start = WorkAreaAddress(lib).Linear();
  // Both bounds are linear addresses, a segment shifted left by 4. The whole 8192 bytes must lie
  // between the start of the image and the far heap.
  EXPECT_GE(start, uint32_t{l.image_segment} << 4);
  EXPECT_LE(start + 8192, uint32_t{l.far_heap_segment} << 4);
}

TEST_F(WorkAreaTest, StringAddressPlacesTheCharactersInMachineMemory) {
  uint16_t segment = 0, offset = 0;
  EXPECT_EQ(StringAddress(lib, "PPLC.EXE", segment, offset), 8);
  EXPECT_EQ(machine.memory().ReadString(platform::FarPtr{segment, offset}.Linear(), 8), "PPLC.EXE");
  EXPECT_EQ(segment, WorkAreaSegment(lib));
  // The string lies behind the work area in the same segment, so placing it doesn't overwrite what
  // the program keeps there.
  EXPECT_GE(offset, WorkAreaOffset(lib) + 8192);
}

TEST_F(WorkAreaTest, NamesForDosGetTheirNulOrAreRefusedWhenTheyDoNotFit) {
  struct Case {
    const char* name;
    std::string text;
    bool fits;
  };
  // The terminating NUL has to fit into 8192 bytes as well: 8191 characters just fit, 8192 would
  // need 8193. The explicit length 6 keeps the NUL inside the second name, which must not get
  // another.
  for (const Case& c : {Case{"ordinary", "A.TXT", true}, Case{"ends in NUL", std::string("B.TXT\0", 6), true},
                        Case{"8191 bytes", std::string(8191, 'x'), true},
                        Case{"8192 bytes", std::string(8192, 'x'), false}}) {
    SCOPED_TRACE(c.name);
    // All cases share one library, so the -2 of a refused name would otherwise carry over.
    lib.LibError = 0;
    auto at = NameForDos(lib, c.text);
    EXPECT_EQ(at.has_value(), c.fits);
    EXPECT_EQ(lib.LibError, c.fits ? 0 : -2);
    if (at) {
      std::string expected = c.text;
      if (expected.back() == '\0') expected.pop_back();
      // The limit of 9000 is above the longest name, so the text can only match if a NUL ends it
      // at the right place.
      EXPECT_EQ(machine.memory().ReadString(at->Linear(), 9000), expected);
    }
  }
}

}  // namespace
}  // namespace util
