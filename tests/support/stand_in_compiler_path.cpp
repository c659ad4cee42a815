// The stand-in compiler's place, from the build, and its copies.
#include "tests/support/stand_in_compiler.h"

#include <filesystem>

namespace testing_support {

std::string StandInCompilerPath() { return TARN_STAND_IN_COMPILER; }

std::string CopyStandInCompiler(const std::string& directory, const std::string& name) {
  const std::string copy = directory + "/" + name;
  std::filesystem::copy_file(StandInCompilerPath(), copy, std::filesystem::copy_options::overwrite_existing);
  return copy;
}

}  // namespace testing_support
