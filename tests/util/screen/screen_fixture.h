// A headless machine with the library's screen variables set for its adapter, and readers of
// the cells in video memory.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "platform/machine/machine.h"
#include "tests/support/headless_machine.h"
#include "tests/support/temp_dir.h"
#include "util/lib/library.h"

namespace screen_test {

class ScreenFixture : public ::testing::Test {
 protected:
  ScreenFixture() { Build(platform::Adapter::VgaColour); }

  // A fresh machine with the adapter, and the library's screen variables for it.
  void Build(platform::Adapter adapter, uint8_t mode = 0xFF) {
    platform::MachineProfile p = testing_support::TestProfile(dir_.path());
    p.adapter = adapter;
    const bool mono = adapter == platform::Adapter::Mda || adapter == platform::Adapter::Hercules ||
                      adapter == platform::Adapter::EgaMono || adapter == platform::Adapter::VgaMono;
    p.video_mode = mode != 0xFF ? mode : (mono ? 7 : 3);
    lib_.reset();
    machine_ = std::make_unique<platform::Machine>(p);
    lib_ = std::make_unique<util::Library>(*machine_, platform::FarPtr{0x2000, 0});
    lib_->screen.video_segment = mono ? 0xB000 : 0xB800;
    lib_->screen.columns = (p.video_mode <= 1) ? 40 : 80;
    lib_->screen.rows = 25;
  }

  platform::Machine& machine() { return *machine_; }
  util::Library& lib() { return *lib_; }

  uint32_t Linear(int row, int column, uint16_t page_offset = 0) const {
    return (uint32_t{lib_->screen.video_segment} << 4) + page_offset +
           static_cast<uint32_t>(((row - 1) * lib_->screen.columns + column - 1) * 2);
  }
  uint8_t Char(int row, int column, uint16_t page_offset = 0) const {
    return machine_->memory().Read8(Linear(row, column, page_offset));
  }
  uint8_t Attr(int row, int column, uint16_t page_offset = 0) const {
    return machine_->memory().Read8(Linear(row, column, page_offset) + 1);
  }
  // The characters of count cells from (row, column).
  std::string Chars(int row, int column, int count, uint16_t page_offset = 0) const {
    std::string s;
    for (int i = 0; i < count; ++i)
      s.push_back(static_cast<char>(machine_->memory().Read8(Linear(row, column, page_offset) + 2u * i)));
    return s;
  }
  // Every cell of a page := character and attribute.
  void FillScreen(uint8_t character, uint8_t attr, uint16_t page_offset = 0) {
    for (int r = 1; r <= lib_->screen.rows; ++r)
      for (int c = 1; c <= lib_->screen.columns; ++c) {
        machine_->memory().Write8(Linear(r, c, page_offset), character);
        machine_->memory().Write8(Linear(r, c, page_offset) + 1, attr);
      }
  }

  testing_support::TempDir dir_;
  std::unique_ptr<platform::Machine> machine_;
  std::unique_ptr<util::Library> lib_;
};

}  // namespace screen_test
