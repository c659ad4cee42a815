// A small form of the test suite on the real terminal: a name box, a list, a check box and
// two buttons. "&Show" tells in a message box what the form holds; "E&xit" unloads the form,
// which ends the loop; the program writes its last line straight to the screen.
#include <string>

#include "platform/host/program_host.h"
#include "platform/machine/machine.h"
#include "platform/terminal/terminal_console.h"
#include "util/forms/buttons.h"
#include "util/forms/containers.h"
#include "util/forms/label.h"
#include "util/forms/list_box.h"
#include "util/forms/runtime.h"
#include "util/forms/text_box.h"
#include "util/lib/display_record.h"
#include "util/lib/lib_startup.h"
#include "util/lib/library.h"
#include "util/screen/screen_output.h"

namespace {

void Body(platform::Machine& machine) {
  util::Library lib(machine);
  util::DisplayRecord display{};
  util::LibStartup(lib, display);
  forms::Runtime ui(lib);
  const int look[18] = {15, 0, 14, -1, 1, 7, 8, 176, 8, 7, 0, 0, 7, 0, 3, -1, 15, 1};
  for (int i = 0; i < 18; ++i) ui.SetLook(i, look[i]);
  ui.Describe("Demo", [&](forms::Form& f) {
    f.Move(0, 0, 80, 25);
    f.SetCaption("FORMS DEMO");
    f.SetForeColor(15);
    f.SetBackColor(1);
    forms::Menu& file = f.AddMenu("zenuFile", "&File");
    f.AddMenu("zfcExit", "E&xit", &file).on_click = [&f] { f.Unload(); };
    auto& name_label = f.Add<forms::Label>("lblName", 1, 1, 10, 1);
    name_label.SetCaption("&Name:");
    name_label.SetForeColor(15);
    name_label.SetBackColor(1);
    auto& name = f.Add<forms::TextBox>("txtName", 12, 0, 30, 3);
    name.SetForeColor(0);
    name.SetBackColor(7);
    auto& list = f.Add<forms::ListBox>("lstColour", 1, 4, 20, 6);
    for (const char* c : {"Red", "Green", "Blue", "Yellow"}) list.AddItem(c);
    list.SetForeColor(0);
    list.SetBackColor(3);
    auto& frame = f.Add<forms::Frame>("Frame1", 24, 4, 30, 6);
    frame.SetCaption("Options");
    frame.SetForeColor(15);
    frame.SetBackColor(1);
    auto& loud = f.Add<forms::CheckBox>("chkLoud", 1, 1, 26, 1, &frame);
    loud.SetCaption("&Loud");
    loud.SetForeColor(15);
    loud.SetBackColor(1);
    auto& status = f.Add<forms::Label>("lblStatus", 1, 12, 60, 1);
    status.SetForeColor(14);
    status.SetBackColor(1);
    auto& show = f.Add<forms::CommandButton>("cmdShow", 1, 14, 12, 3);
    show.SetCaption("&Show");
    auto& exit = f.Add<forms::CommandButton>("cmdExit", 15, 14, 12, 3);
    exit.SetCaption("E&xit");
    list.on_click = [&] { status.SetCaption("Colour: " + list.Text()); };
    loud.on_click = [&] { status.SetCaption(loud.Value() == 1 ? "Loud is on" : "Loud is off"); };
    show.on_click = [&] {
      std::string text = "Name: " + name.Text() + "\rColour: " + list.Text() +
                         (loud.Value() == 1 ? "\rLoud" : "\rQuiet");
      int answer = ui.MsgBox(text, forms::box::kOkCancel, "DEMO");
      status.SetCaption(answer == forms::box::kAnswerOk ? "Answer: OK" : "Answer: Cancel");
    };
    exit.on_click = [&f] { f.Unload(); };
  });
  ui.Show("Demo");
  ui.Run();
  // No form is left: the desktop shows, and the screen is the program's again.
  util::PrintAt(lib, "FORMS DEMO ENDED", 12, 32, 0x1F);
  util::LibShutdown(lib);
}

}  // namespace

int main(int argc, char** argv) {
  platform::ProgramHostOptions options;
  options.attach_terminal = platform::AttachTerminal;
  return platform::RunProgram(argc, argv, Body, options);
}
