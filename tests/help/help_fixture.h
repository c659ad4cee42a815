// A help viewer run on a headless machine: drive C: on a temporary directory, the program
// directory C:\ED\, help files built in the format by the test, input given as a script that
// the viewer receives whenever it waits (at each time-slice release).
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "help/help_state.h"
#include "platform/machine/machine.h"
#include "tests/support/temp_dir.h"
#include "util/forms/runtime.h"
#include "util/lib/library.h"

namespace help_testing {

// One topic of a help file made by a test.
struct Topic {
  std::string name;
  std::vector<std::string> lines;
  int aux = 0;  // 0: text in the help file; 1 to 9: in that auxiliary file
  int tip = 0;
};

// An index line in the layout: the name between the marks, the four fields from columns 60, 70,
// 80 and 90, right-aligned.
std::string IndexLine(const std::string& name, const std::string& first, const std::string& last,
                      const std::string& aux = "0", const std::string& tip = "0");
std::string IndexLine(const std::string& name, int32_t first, int32_t last, int aux = 0, int tip = 0);

// The help file and the auxiliary files of the topics: line 1 a signature, the index lines,
// "*", then the text lines; every line ends in CR LF.
struct HelpFiles {
  std::string help;
  std::string aux[10];
};
HelpFiles BuildHelpFiles(const std::vector<Topic>& topics);

// The lines of a file's bytes, split at CR LF.
std::vector<std::string> SplitLines(const std::string& bytes);

// One input of a script: a key word, or the mouse at a 1-based cell with buttons (bit 0 left,
// bit 1 right).
struct Input {
  enum class Kind { Key, Mouse } kind = Kind::Key;
  uint16_t word = 0;
  int row = 0, col = 0;
  uint8_t buttons = 0;
  uint8_t modifiers = 0;  // keys: the shift flags held with it
};
Input Key(uint16_t word, uint8_t modifiers = 0);
// A press at the cell and the release after it.
std::vector<Input> RightClick(int row, int col);
std::vector<Input> LeftClick(int row, int col);

class HelpRun {
 public:
  HelpRun();
  ~HelpRun();

  // A file below the program directory by its DOS name (CP437 bytes, "\" between parts).
  void Put(const std::string& dos_relative, const std::string& bytes) const;
  bool Has(const std::string& dos_relative) const;
  std::string Get(const std::string& dos_relative) const;
  // The help files, installed in THELP\ or lying in the program directory.
  void PutHelpFiles(const HelpFiles& files, bool installed = true) const;

  // A new machine with the tail as THELP's command tail, the library and the viewer's state.
  void Start(const std::string& tail, const std::function<void(platform::MachineProfile&)>& tweak = {});
  bool Startup();
  // Runs the whole viewer (start-up included) with the input; Esc follows the script.
  void RunMain(std::vector<Input> script);
  // Runs the help pages and the utility form on the started viewer, until Esc after the script.
  void RunPages(std::vector<Input> script);
  // Runs the key loop on the started viewer with the input; Esc follows the script.
  void RunKeyLoop(std::vector<Input> script);

  std::string Row(int row) const;
  int Attr(int row, int column) const;
  // The cursor, 1-based.
  int CursorRow() const;
  int CursorCol() const;
  // The error cues (80 Hz) and success cues (3500 Hz) played so far.
  int ErrorCues() const;
  int SuccessCues() const;

  testing_support::TempDir dir;
  std::unique_ptr<platform::Machine> machine;
  std::unique_ptr<util::Library> lib;
  std::unique_ptr<forms::Runtime> forms_layer;
  std::unique_ptr<help::HelpState> state;
  // Every message box shown (answered OK at once).
  std::vector<forms::BoxRequest> boxes;

 private:
  void HookIdle();
  std::deque<Input> script_;
  int idle_calls_ = 0;
};

}  // namespace help_testing
