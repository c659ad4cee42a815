// The texts are written out here, not taken from the loader, so that a change to the loader's
// texts shows in the tests.
#include "tests/support/sample_project.h"

namespace testing_support {

std::string ListFile(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const auto& line : lines) bytes += line + "\r\n";
  return bytes + "\x1A";
}

std::string StateFile(const std::string& program_directory, const std::string& project, const std::string& start,
                      std::size_t files, std::size_t bytes) {
  return ListFile({program_directory, project, start, std::to_string(files), std::to_string(bytes), " ", " ", " ",
                   " ", " "});
}

std::string DuplicateSubroutineBox(const std::string& name, const std::string& renamed) {
  return "TARNIVO has found a duplicate Subroutine name,\r\nin its attempt to load your modules.\r\n \r\n"
         "The Subroutine " + name + " will be renamed\r\nas " + renamed + ".";
}

}  // namespace testing_support
