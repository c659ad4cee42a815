// A headless machine with drive C: on a temporary directory holding TEMP\ and BLOCKS\, the
// library on it, and the block state of one item held in plain values.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "editor/block_division.h"
#include "editor/block_window.h"
#include "platform/filesystem/dos_file_system.h"
#include "platform/machine/machine.h"
#include "tests/support/headless_machine.h"
#include "tests/support/temp_dir.h"
#include "util/lib/library.h"

namespace editor_testing {

inline constexpr const char* kBlocksDir = "C:\\BLOCKS\\";
inline constexpr const char* kTempDir = "C:\\TEMP\\";

// Lines of n characters ("a...", "b...", and so on), each followed by CR LF, count of them.
inline std::string Lines(int count, int width) {
  std::string text;
  for (int i = 0; i < count; ++i) {
    text.append(static_cast<size_t>(width), static_cast<char>('a' + i % 26));
    text += "\r\n";
  }
  return text;
}

class BlockFixture : public ::testing::Test {
 protected:
  BlockFixture() : machine(testing_support::TestProfile(dir.path())), lib(machine) {
    std::filesystem::create_directories(dir.path() + "/TEMP");
    std::filesystem::create_directories(dir.path() + "/BLOCKS");
  }

  // Writes the item file TEMP\name on the host and returns its DOS path.
  std::string Item(const std::string& name, const std::string& bytes) {
    dir.Write("TEMP/" + name, bytes);
    return std::string(kTempDir) + name;
  }
  std::string ItemBytes(const std::string& name) const { return dir.Read("TEMP/" + name); }
  bool BlockThere(int n) const { return std::filesystem::exists(dir.path() + "/BLOCKS/BLOCK." + std::to_string(n)); }
  std::string Block(int n) const { return dir.Read("BLOCKS/BLOCK." + std::to_string(n)); }
  // The names in BLOCKS\.
  std::vector<std::string> BlockDirNames() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir.path() + "/BLOCKS")) {
      names.push_back(e.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }
  platform::DiskFaults& DiskC() { return machine.files().faults(2); }

  // Divides the item into the fixture's block state.
  editor::Division Divide(const std::string& path, editor::DivisionHooks hooks = {}) {
    editor::Division d = editor::DivideItemFile(lib, path, kBlocksDir, hooks);
    if (d.ok) {
      BlockCount = static_cast<int16_t>(d.BlockLines.size());
      WindowBlocks = d.WindowBlocks;
      BlockLimit = d.BlockLimit;
      WindowStart = 0;
      BlockLines = d.BlockLines;
      BlockLength = d.BlockLength;
      WindowCopy = d.WindowCopy;
    }
    return d;
  }
  editor::BlockRefs Refs() {
    return {kBlocksDir, BlockCount, WindowBlocks, BlockLimit, WindowStart, BlockLines, BlockLength, WindowCopy};
  }
  std::string Window() {
    auto text = editor::ReadBlockWindow(lib, Refs());
    EXPECT_TRUE(text.has_value());
    return text.value_or("");
  }

  testing_support::TempDir dir;
  platform::Machine machine;
  util::Library lib;

  int16_t BlockCount = 0;
  int16_t WindowBlocks = 1;
  int32_t BlockLimit = editor::kOneBlockLimit;
  int16_t WindowStart = 0;
  std::vector<int32_t> BlockLines;
  std::vector<int32_t> BlockLength;
  editor::BlockCopy WindowCopy;
};

}  // namespace editor_testing
