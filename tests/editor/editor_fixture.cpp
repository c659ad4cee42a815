// The editor on a headless machine.
#include "tests/editor/editor_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "editor/main_form.h"
#include "editor/main_form_layout.h"
#include "platform/dos/dos_kernel.h"
#include "platform/dos/dos_process.h"
#include "platform/dos/fault_injector.h"
#include "platform/exec/child_programs.h"
#include "platform/machine/program_exit.h"
#include "platform/sound/speaker.h"

namespace testing_support {

// Runs the whole editor on a machine whose drive C: is a temporary directory. Loaded and Put write
// files there, and have to come before Start if the start-up is to see them. Start then builds
// machine, library, shell, forms runtime, driver and editor state, later ones on earlier ones, and
// shows the form. The accessors and the fault, tone and cue methods work on these objects, so they
// need Start first.
EditorFixture::EditorFixture() { std::filesystem::create_directories(dir.path() + "/ED"); }

EditorFixture::~EditorFixture() {
  // There is no driver if Start never ran. Otherwise failures that the test did not collect itself
  // still fail it here.
  if (driver_) {
    for (const std::string& failure : driver_->TakeFailures()) ADD_FAILURE() << failure;
  }
  // The order is the reverse of Start, because later objects hold references to earlier ones. The
  // machine and then the directory follow as members.
  state_.reset();
  driver_.reset();
  ui_.reset();
  shell_.reset();
  lib_.reset();
}

void EditorFixture::Loaded(const std::vector<Piece>& pieces, const std::string& project) {
  std::vector<std::string> map, modules;
  int files = 0;
  size_t bytes = 0;
  for (const Piece& p : pieces) {
    std::string file;
    if (p.name.front() == '~') {
      map.push_back(p.name);
      file = p.name.substr(1) + ".SUB";
    } else {
      // A name ending in .TXT is kept as it is in both lists and on disk, unlike a module, which
      // gets .TPS in the lists and .MOD on disk. The test is case-sensitive, and a bare ".TXT"
      // counts as a module.
      const bool text = p.name.size() > 4 && p.name.substr(p.name.size() - 4) == ".TXT";
      map.push_back(text ? p.name : p.name + ".TPS");
      modules.push_back(map.back());
      file = text ? p.name : p.name + ".MOD";
    }
    Put("TEMP/" + file, p.text);
    ++files;
    bytes += p.text.size();
  }
  Put("SUBMAP.DAT", ListFile(map));
  Put("MODLIST.DAT", ListFile(modules));
  Put("TARNIVO.DAT", ListFile({"C:\\ED\\", project, map.empty() ? "Untitled" : map.front(), std::to_string(files),
                               std::to_string(bytes), " ", " ", " ", " ", " "}));
}

void EditorFixture::Start(const std::function<void(forms::FormsTestDriver&)>& before_show,
                          const std::function<void(platform::Machine&)>& prepare) {
  platform::MachineProfile profile = TestProfile(dir.path());
  if (tweak_profile) tweak_profile(profile);
  machine_ = std::make_unique<platform::Machine>(profile);
  machine_->dos().process().Start(platform::ProcessSetup{"C:\\ED\\TARNIVO.EXE", environment, ""});
  if (scripted_) {
    auto backend = std::make_unique<platform::ScriptedChildren>(*machine_);
    // The machine takes ownership of the backend; children_ is only a view of it and is valid as
    // long as the machine.
    children_ = backend.get();
    machine_->children().UseBackend(std::move(backend));
  }
  if (prepare) prepare(*machine_);
  lib_ = std::make_unique<util::Library>(*machine_);
  shell_ = std::make_unique<swapshell::SwapKernel>(*machine_, *lib_);
  shell_->EntryStub(machine_->dos().process().current_psp());
  ui_ = std::make_unique<forms::Runtime>(*lib_);
  driver_ = std::make_unique<forms::FormsTestDriver>(*ui_);
  // A box that no test scripted would wait for a key forever; this turns it into a test failure.
  driver_->on_stall = [](const std::string& what) { ADD_FAILURE() << "box waits for a key: " << what; };
  state_ = std::make_unique<editor::EditorState>(*lib_, *ui_, *shell_);
  editor::DescribeTarnivo(*state_);
  // Last chance to script boxes, since Show runs the start-up.
  if (before_show) before_show(*driver_);
  ui_->Show("Tarnivo");
}

bool EditorFixture::Quit() {
  try {
    editor::QuitProgram(*state_);
  } catch (const platform::ProgramExit& exit) {
    // QuitProgram ends the program by throwing ProgramExit. A normal return means the program goes
    // on, which gives false, as does a nonzero exit code.
    return exit.code == 0;
  }
  return false;
}

bool EditorFixture::Has(const std::string& relative) const { return std::filesystem::exists(dir.path() + "/ED/" + relative); }

std::vector<std::string> EditorFixture::FilesIn(const std::string& relative) const {
  std::vector<std::string> names;
  const std::string where = dir.path() + "/ED/" + relative;
  if (!std::filesystem::exists(where)) return names;
  for (const auto& entry : std::filesystem::directory_iterator(where)) names.push_back(entry.path().filename().string());
  // Directory iteration has no fixed order, so the names are sorted to make them comparable.
  std::sort(names.begin(), names.end());
  return names;
}

void EditorFixture::FailCall(uint8_t function, int calls_to_pass, bool writing) {
  platform::DeviceFault fault;
  fault.error = writing ? platform::DeviceError::WriteProtect : platform::DeviceError::ReadFault;
  fault.writing = writing;
  fault.function = function;
  fault.calls_to_pass = calls_to_pass;
  machine_->dos().faults().InjectDeviceError(fault);
}

std::vector<int> EditorFixture::Tones() const {
  std::vector<int> hz;
  // The cast drops the fraction, so that ErrorCues can compare with a whole 80: a tone of 80.4 Hz
  // counts as 80.
  for (const platform::Tone& t : machine_->speaker().tones()) hz.push_back(static_cast<int>(t.frequency_hz()));
  return hz;
}

size_t EditorFixture::ErrorCues() const {
  const std::vector<int> hz = Tones();
  return static_cast<size_t>(std::count(hz.begin(), hz.end(), 80));
}

std::string ListFile(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const auto& line : lines) bytes += line + "\r\n";
  // An empty list still gives one byte, the Ctrl-Z.
  return bytes + "\x1A";
}

}  // namespace testing_support
