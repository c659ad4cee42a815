// The editor on a headless machine: drive C: on a temporary directory, the program directory
// C:\ED\ (COMSPEC names C:\ED\COMMAND.COM), the work files a test writes there, the forms test
// driver for keys, clicks and boxes.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "editor/editor_state.h"
#include "platform/exec/scripted_children.h"
#include "platform/machine/machine.h"
#include "swapshell/swap_kernel.h"
#include "tests/support/headless_machine.h"
#include "util/forms/forms_test_driver.h"
#include "util/forms/runtime.h"
#include "util/lib/library.h"

namespace testing_support {

// A loaded project as the loader leaves it: modules with their subroutines, each piece's text.
struct Piece {
  std::string name;  // "MAIN" for a module (MAIN.TPS, MAIN.MOD); "~Name" for a subroutine
  std::string text;  // the piece file's bytes
};

class EditorFixture {
 public:
  EditorFixture();
  ~EditorFixture();

  // Writes SUBMAP.DAT, MODLIST.DAT, TARNIVO.DAT and the pieces in TEMP\ for the pieces in order;
  // project "NONE" or a project path.
  void Loaded(const std::vector<Piece>& pieces, const std::string& project = "NONE");

  // Builds the machine and the editor and loads and shows Tarnivo (the start-up runs);
  // before_show scripts the boxes that the start-up shows; prepare runs on the new machine
  // before the editor (to arm faults or fill tables).
  void Start(const std::function<void(forms::FormsTestDriver&)>& before_show = {},
             const std::function<void(platform::Machine&)>& prepare = {});
  // The program's DOS environment; a test may change it before Start.
  std::vector<std::string> environment{"COMSPEC=C:\\ED\\COMMAND.COM"};
  // Changes the machine's profile before Start builds it (printers, drives).
  std::function<void(platform::MachineProfile&)> tweak_profile;
  // Children run as scripts in the machine instead of host programs; call before Start.
  void UseScriptedChildren() { scripted_ = true; }
  platform::ScriptedChildren& children() { return *children_; }
  // Runs the quit routine; true when it ended the program (with exit code 0).
  bool Quit();

  forms::FormsTestDriver& driver() { return *driver_; }
  editor::EditorState& state() { return *state_; }
  platform::Machine& machine() { return *machine_; }
  template <class T>
  T& Get(const std::string& name) {
    return state_->Get<T>(name);
  }

  bool Has(const std::string& relative) const;
  std::string Get(const std::string& relative) const { return dir.Read("ED/" + relative); }
  void Put(const std::string& relative, const std::string& bytes) const { dir.Write("ED/" + relative, bytes); }
  std::vector<std::string> FilesIn(const std::string& relative) const;
  // Arms a write-protect fault on a write (a read fault on a read) by DOS function `function`,
  // met after calls_to_pass such calls pass.
  void FailWrite(uint8_t function, int calls_to_pass = 0) { FailCall(function, calls_to_pass, true); }
  void FailRead(uint8_t function, int calls_to_pass = 0) { FailCall(function, calls_to_pass, false); }
  // Tones played so far, as frequencies.
  std::vector<int> Tones() const;
  size_t ErrorCues() const;

  TempDir dir;

 private:
  void FailCall(uint8_t function, int calls_to_pass, bool writing);
  bool scripted_ = false;
  platform::ScriptedChildren* children_ = nullptr;
  std::unique_ptr<platform::Machine> machine_;
  std::unique_ptr<util::Library> lib_;
  std::unique_ptr<swapshell::SwapKernel> shell_;
  std::unique_ptr<forms::Runtime> ui_;
  std::unique_ptr<forms::FormsTestDriver> driver_;
  std::unique_ptr<editor::EditorState> state_;
};

// Lines each followed by CR LF, then one Ctrl-Z.
std::string ListFile(const std::vector<std::string>& lines);

}  // namespace testing_support
