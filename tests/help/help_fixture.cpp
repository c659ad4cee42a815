// Help viewer runs on a headless machine.
#include "tests/help/help_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "help/help_main.h"
#include "help/help_startup.h"
#include "help/key_loop.h"
#include "platform/dos/dos_kernel.h"
#include "platform/dos/dos_process.h"
#include "platform/filesystem/cp437.h"
#include "platform/keyboard/keyboard_bios.h"
#include "platform/mouse/mouse_driver.h"
#include "platform/sound/speaker.h"
#include "tests/support/headless_machine.h"

namespace help_testing {

namespace {

// Builds help files from topic lists, puts them on a temporary drive C: and runs the viewer on a
// headless machine. Start creates the machine and the viewer's objects and hooks the idle
// interrupt; the Run functions then fill the script, and the hook hands over one input each time
// the viewer gives up its time slice. An Esc added after the script ends the run. Results are read
// from video memory, the BIOS cursor bytes, the speaker's tones and the files on the drive.
constexpr uint16_t kEscKey = 0x011B;
// Looks at an idle viewer before a test gives up on it: the script is long done by then.
constexpr int kIdleLimit = 100000;

// The size test comes first because the subtraction is unsigned and would wrap for a longer text.
// "12" at width 9 gets seven blanks; a text that is too long stays whole and pushes the later
// columns right.
std::string RightAligned(const std::string& text, size_t width) {
  return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

// "THELP\HPASTE.DAT" becomes root/ED/THELP/HPASTE.DAT. Replacing the backslashes byte by byte
// after the conversion is sound, since no multi-byte UTF-8 character contains that byte.
std::string HostPath(const std::string& root, const std::string& dos_relative) {
  std::string host = platform::Cp437ToUtf8(dos_relative);
  for (char& c : host)
    if (c == '\\') c = '/';
  return root + "/ED/" + host;
}

}  // namespace

std::string IndexLine(const std::string& name, const std::string& first, const std::string& last,
                      const std::string& aux, const std::string& tip) {
  std::string line = "\x11" + name + "\x10";
  // The padding puts the first field at column 60: 9 characters and a blank make the next one
  // start at 70, then 80 and 90. A name of more than 57 characters would be cut, its end mark
  // included.
  line.resize(59, ' ');
  return line + RightAligned(first, 9) + " " + RightAligned(last, 9) + " " + RightAligned(aux, 9) + " " +
         RightAligned(tip, 4);
}

std::string IndexLine(const std::string& name, int32_t first, int32_t last, int aux, int tip) {
  return IndexLine(name, std::to_string(first), std::to_string(last), std::to_string(aux), std::to_string(tip));
}

HelpFiles BuildHelpFiles(const std::vector<Topic>& topics) {
  HelpFiles files;
  std::vector<std::string> index, text;
  std::vector<std::string> aux_text[10];
  const int32_t text_start = static_cast<int32_t>(topics.size()) + 3;  // signature, index, "*"
  for (const Topic& t : topics) {
    // The aux number is used as an array index, so it must lie between 0 and 9.
    std::vector<std::string>& into = t.aux == 0 ? text : aux_text[t.aux];
    const int32_t base = t.aux == 0 ? text_start : 1;
    const int32_t first = base + static_cast<int32_t>(into.size());
    into.insert(into.end(), t.lines.begin(), t.lines.end());
    // The last line is counted inclusively: a topic with one line at 6 is listed as 6 to 6, and
    // one without lines ends before it begins.
    index.push_back(IndexLine(t.name, first, first + static_cast<int32_t>(t.lines.size()) - 1, t.aux, t.tip));
  }
  // An empty list joins to an empty string, which PutHelpFiles takes as the sign to write no
  // auxiliary file.
  auto join = [](const std::vector<std::string>& lines) {
    std::string bytes;
    for (const std::string& l : lines) bytes += l + "\r\n";
    return bytes;
  };
  files.help = "help file of the tests\r\n" + join(index) + "*\r\n" + join(text);
  for (int n = 1; n <= 9; ++n) files.aux[n] = join(aux_text[n]);
  return files;
}

std::vector<std::string> SplitLines(const std::string& bytes) {
  std::vector<std::string> lines;
  size_t at = 0;
  while (at < bytes.size()) {
    size_t end = bytes.find("\r\n", at);
    // A last line without CR LF runs to the end of the bytes. A CR LF at the very end adds no
    // empty line, because the loop stops there.
    if (end == std::string::npos) end = bytes.size();
    lines.push_back(bytes.substr(at, end - at));
    at = end + 2;
  }
  return lines;
}

Input Key(uint16_t word, uint8_t modifiers) {
  Input in{Input::Kind::Key, word};
  in.modifiers = modifiers;
  return in;
}

// The second input, with no button down, is the release; without it the button would stay held for
// the inputs that follow.
std::vector<Input> RightClick(int row, int col) {
  return {Input{Input::Kind::Mouse, 0, row, col, 2}, Input{Input::Kind::Mouse, 0, row, col, 0}};
}

std::vector<Input> LeftClick(int row, int col) {
  return {Input{Input::Kind::Mouse, 0, row, col, 1}, Input{Input::Kind::Mouse, 0, row, col, 0}};
}

HelpRun::HelpRun() { std::filesystem::create_directories(dir.path() + "/ED"); }

// Each object is built on those released after it, so the order matters. Releasing them here also
// keeps the box list and the script, which the hooks use, alive until the viewer is gone; plain
// member destruction would drop those two first.
HelpRun::~HelpRun() {
  state.reset();
  forms_layer.reset();
  lib.reset();
}

void HelpRun::Put(const std::string& dos_relative, const std::string& bytes) const {
  const std::string host = HostPath(dir.path(), dos_relative);
  // Making the parent directory lets a test create THELP merely by putting a file in it.
  std::filesystem::create_directories(std::filesystem::path(host).parent_path());
  // The directory object takes paths relative to its root, so the root and the slash after it are
  // cut off again.
  dir.Write(host.substr(dir.path().size() + 1), bytes);
}

bool HelpRun::Has(const std::string& dos_relative) const {
  return std::filesystem::exists(HostPath(dir.path(), dos_relative));
}

std::string HelpRun::Get(const std::string& dos_relative) const {
  return dir.Read(HostPath(dir.path(), dos_relative).substr(dir.path().size() + 1));
}

void HelpRun::PutHelpFiles(const HelpFiles& files, bool installed) const {
  const std::string where = installed ? "THELP\\" : "";
  Put(where + "\xFF \xFFTHELP.HLP", files.help);
  for (int n = 1; n <= 9; ++n)
    if (!files.aux[n].empty()) Put(where + "\xFF \xFFHAUX.00" + std::to_string(n), files.aux[n]);
}

// May be called again on the same fixture: the files on the drive stay, while the machine and the
// viewer are new.
void HelpRun::Start(const std::string& tail, const std::function<void(platform::MachineProfile&)>& tweak) {
  // The old viewer objects refer to the old machine and must go before it is replaced.
  state.reset();
  forms_layer.reset();
  lib.reset();
  platform::MachineProfile profile = testing_support::TestProfile(dir.path());
  if (tweak) tweak(profile);
  machine = std::make_unique<platform::Machine>(profile);
  machine->dos().process().Start(platform::ProcessSetup{"C:\\ED\\THELP.EXE", {}, tail});
  lib = std::make_unique<util::Library>(*machine);
  forms_layer = std::make_unique<forms::Runtime>(*lib);
  state = std::make_unique<help::HelpState>(*lib, *forms_layer);
  boxes.clear();
  forms_layer->SetBoxHook([this](const forms::BoxRequest& box) -> std::optional<forms::BoxReply> {
    boxes.push_back(box);
    return forms::BoxReply{};
  });
  HookIdle();
}

void HelpRun::HookIdle() {
  // The viewer gives its time slice away after every look that found nothing: then the next
  // input of the script arrives, as if typed while it waited.
  const platform::FarPtr previous = machine->GetVector(0x2F);
  const platform::FarPtr hook =
      machine->RegisterHandler(platform::HandlerKind::Interrupt, "test idle", [this, previous](platform::Registers& r) {
        if (r.ax == 0x1680) {
          // The count stops a test from hanging: past the limit it records a failure and adds an
          // Esc, then starts again from zero.
          if (++idle_calls_ > kIdleLimit) {
            ADD_FAILURE() << "the viewer keeps waiting after its script";
            script_.push_back(Key(kEscKey));
            idle_calls_ = 0;
          }
          // Only one input is delivered per idle call, so the viewer sees a press and its release
          // as two separate events.
          if (!script_.empty()) {
            const Input in = script_.front();
            script_.pop_front();
            if (in.kind == Input::Kind::Key) {
              machine->keyboard().Press(platform::KeyStroke{in.word, in.modifiers});
            } else {
              // Scripts count cells from 1, the mouse driver from 0.
              machine->mouse().Report(
                  platform::MouseCell{static_cast<uint16_t>(in.row - 1), static_cast<uint16_t>(in.col - 1)}, in.buttons);
            }
          }
          // AL = 0 tells the caller that the time-slice call is supported. Other functions of this
          // interrupt go on to the previous handler.
          r.set_al(0);
          return;
        }
        machine->CallInterruptHandler(previous, r);
      });
  machine->SetVector(0x2F, hook);
}

bool HelpRun::Startup() { return help::HelpStartup(*state); }

void HelpRun::RunMain(std::vector<Input> script) {
  script_.assign(script.begin(), script.end());
  script_.push_back(Key(kEscKey));
  help::HelpMain(*state);
}

void HelpRun::RunPages(std::vector<Input> script) {
  script_.assign(script.begin(), script.end());
  script_.push_back(Key(kEscKey));
  help::RunHelpPages(*state);
}

void HelpRun::RunKeyLoop(std::vector<Input> script) {
  // Assigning replaces whatever an earlier run left behind, such as inputs after a click that had
  // already quit the viewer.
  script_.assign(script.begin(), script.end());
  script_.push_back(Key(kEscKey));
  // The key loop can return for reasons other than quitting, so it is entered again until it
  // reports Quit. The viewer's state remains, and a later call goes on from the same page and
  // cursor.
  while (help::HelpKeyLoop(*state) != help::LoopExit::Quit) {
  }
}

std::string HelpRun::Row(int row) const {
  std::string text;
  // A text row takes 160 bytes, a character and an attribute for each of 80 cells; row 25 starts
  // 3840 bytes in. Attr reads the odd bytes.
  const uint32_t base = 0xB8000 + static_cast<uint32_t>(row - 1) * 160;
  for (int c = 0; c < 80; ++c) text += static_cast<char>(machine->memory().Read8(base + c * 2));
  return text;
}

int HelpRun::Attr(int row, int column) const {
  return machine->memory().Read8(0xB8000 + static_cast<uint32_t>(row - 1) * 160 + (column - 1) * 2 + 1);
}

// The BIOS keeps the cursor of page 0 at these two addresses, column first, both counted from 0.
int HelpRun::CursorRow() const { return machine->memory().Read8(0x451) + 1; }
int HelpRun::CursorCol() const { return machine->memory().Read8(0x450) + 1; }

namespace {
int CountTones(const platform::Machine& m, uint32_t hz) {
  int n = 0;
  for (const platform::Tone& t : const_cast<platform::Machine&>(m).speaker().tones())
    if (t.frequency_hz() >= hz - hz / 20 && t.frequency_hz() <= hz + hz / 20) ++n;
  return n;
}
}  // namespace

int HelpRun::ErrorCues() const { return CountTones(*machine, 80); }
int HelpRun::SuccessCues() const { return CountTones(*machine, 3500); }

}  // namespace help_testing
