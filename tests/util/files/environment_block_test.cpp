// Variables read from the program's environment block: lookups by name, unset and empty
// variables, a block that a program changed in memory, and one whose variables never end.
#include "util/files/environment_block.h"

#include "platform/dos/dos_kernel.h"
#include "tests/util/files/files_fixture.h"
#include "util/files/dos_calls.h"
#include "util/files/path_part.h"

namespace util {
namespace {

class EnvironmentBlockTest : public FilesFixture {
 protected:
  void Start(std::vector<std::string> environment) {
    platform::ProcessSetup setup;
    setup.program_path = "C:\\TARN\\TARNIVO.EXE";
    setup.environment = std::move(environment);
    machine.dos().process().Start(setup);
  }
};

TEST_F(EnvironmentBlockTest, ValuesByName) {
  Start({"PATH=C:\\BIN;C:\\DOS", "COMSPEC=C:\\TARN\\COMMAND.COM", "EMPTY=", "PROMPT=$P=$G",
         "COMSPECX=C:\\WRONG.COM"});
  struct Case {
    const char* name;
    std::string asked;
    std::string value;
    int16_t error;
  } cases[] = {
      {"a variable after another", "COMSPEC", "C:\\TARN\\COMMAND.COM", 0},
      {"the first variable", "PATH", "C:\\BIN;C:\\DOS", 0},
      {"letters compared without case", "comspec", "C:\\TARN\\COMMAND.COM", 0},
      {"a longer name is another variable", "COMSPECX", "C:\\WRONG.COM", 0},
      {"a shorter name is no variable", "COMSPE", "", -1},
      {"a value holding =", "PROMPT", "$P=$G", 0},
      {"set to the empty text", "EMPTY", "", 0},
      {"not set", "TEMP", "", -1},
      {"no name", "", "", -1},
      {"the program path is no variable", "C:\\TARN\\TARNIVO.EXE", "", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    lib.LibError = 99;
    EXPECT_EQ(EnvironmentValue(lib, c.asked), c.value);
    EXPECT_EQ(lib.LibError, c.error);
  }
  EXPECT_EQ(ProgramPath(lib), "C:\\TARN\\TARNIVO.EXE");
}

TEST_F(EnvironmentBlockTest, AnEmptyEnvironmentHasNoVariables) {
  Start({});
  EXPECT_EQ(EnvironmentValue(lib, "COMSPEC"), "");
  EXPECT_EQ(lib.LibError, -1);
}

TEST_F(EnvironmentBlockTest, ReadsTheBlockAsItStandsInMemory) {
  Start({"COMSPEC=C:\\COMMAND.COM"});
  const uint32_t block = EnvironmentBlock(lib);
  machine.memory().Write8(block + 8, 'D');  // the drive letter of the value
  EXPECT_EQ(EnvironmentValue(lib, "COMSPEC"), "D:\\COMMAND.COM");
}

TEST_F(EnvironmentBlockTest, VariablesThatNeverEndAreRefused) {
  Start({"COMSPEC=C:\\COMMAND.COM"});
  // The prefix names a block of free memory that holds no NUL at all.
  constexpr uint16_t kFreeSegment = 0x5000;
  machine.memory().Write16((uint32_t{dos::ProgramPrefix(lib)} << 4) + 0x2C, kFreeSegment);
  machine.memory().Fill(uint32_t{kFreeSegment} << 4, kEnvironmentScanBytes + 2, 'A');
  EXPECT_EQ(EnvironmentValue(lib, "COMSPEC"), "");
  EXPECT_EQ(lib.LibError, -2);
}

}  // namespace
}  // namespace util
