// Loader runs on a headless machine.
#include "tests/loader/loader_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "loader/loader_main.h"
#include "platform/dos/dos_kernel.h"
#include "platform/dos/dos_process.h"
#include "util/forms/forms_test_driver.h"
#include "util/forms/key_codes.h"
#include "util/forms/runtime.h"

namespace testing_support {

LoaderFixture::LoaderFixture() { std::filesystem::create_directories(dir.path() + "/ED"); }

loader::Ending LoaderFixture::Run(const std::string& tail, std::vector<ExpectedBox> boxes,
                                  const std::function<void(platform::Machine&)>& prepare) {
  // The library holds a reference to the old machine, so it has to go before the next line
  // destroys that machine.
  lib_.reset();
  // Each run gets a new machine on the same directory: files carry over from run to run, memory
  // and hooks do not.
  machine_ = std::make_unique<platform::Machine>(TestProfile(dir.path()));
  machine_->dos().process().Start(platform::ProcessSetup{"C:\\ED\\TARSYS.EXE", {}, tail});
  if (prepare) prepare(*machine_);
  lib_ = std::make_unique<util::Library>(*machine_);
  forms::Runtime forms_layer(*lib_);
  forms::FormsTestDriver driver(forms_layer);
  for (const ExpectedBox& box : boxes) driver.ExpectMessage("TARNIVO", box.text, box.style, box.answer);
  // Queued after the scripted boxes, so the spare keys are left for boxes that come later.
  for (int i = 0; i < spare_enters; ++i) driver.Key(forms::bios_key::kEnter);
  driver.on_stall = [](const std::string& what) { ADD_FAILURE() << "box waits for a key: " << what; };
  loader::LoaderRun run(*lib_, forms_layer);
  const loader::Ending ending = loader::LoaderMain(run);
  for (const std::string& failure : driver.TakeFailures()) ADD_FAILURE() << failure;
  boxes_left = driver.script_done() ? 0 : 1;
  box_texts.clear();
  for (const forms::BoxRequest& box : driver.boxes()) box_texts.push_back(box.text);
  return ending;
}

bool LoaderFixture::Has(const std::string& relative) const {
  return std::filesystem::exists(dir.path() + "/ED/" + relative);
}

std::vector<std::string> LoaderFixture::Pieces() const {
  std::vector<std::string> names;
  const std::string temp = dir.path() + "/ED/TEMP";
  if (!std::filesystem::exists(temp)) return names;
  for (const auto& entry : std::filesystem::directory_iterator(temp)) {
    names.push_back(entry.path().filename().string());
  }
  // The host lists a directory in no fixed order, and tests compare the whole vector.
  std::sort(names.begin(), names.end());
  return names;
}

std::string LoaderFixture::ScreenRow(int row) const {
  std::string text;
  // Colour text memory: 80 cells of two bytes a row, the character first and its attribute after
  // it. Row 18 starts at 0xB8000 + 2720. A run must have come before, since the machine is made
  // there.
  const uint32_t base = 0xB8000 + static_cast<uint32_t>(row - 1) * 160;
  for (int c = 0; c < 80; ++c) text += static_cast<char>(machine_->memory().Read8(base + c * 2));
  return text;
}

int LoaderFixture::Attribute(int row, int column) const {
  // Row 18, column 27 gives 17 * 160 + 26 * 2 + 1 = 2773, the odd byte of that cell.
  return machine_->memory().Read8(0xB8000 + static_cast<uint32_t>(row - 1) * 160 + (column - 1) * 2 + 1);
}

}  // namespace testing_support
