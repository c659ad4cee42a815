// TARSYS's entry: the loader runs on the program's machine on the real terminal; when it hands
// over to the editor, this process is replaced by TARNIVO.EXE once the machine has ended and the
// terminal has been given back with the last screen left standing.
#include <cstdio>
#include <optional>
#include <string>

#include "loader/loader_main.h"
#include "platform/dos/dos_kernel.h"
#include "platform/exec/replace_process.h"
#include "platform/filesystem/dos_file_system.h"
#include "platform/host/program_host.h"
#include "platform/machine/machine.h"
#include "platform/terminal/terminal_console.h"
#include "util/forms/runtime.h"
#include "util/lib/library.h"

int main(int argc, char** argv) {
  std::optional<std::string> editor;
  const int code = platform::RunProgram(argc, argv, [&editor](platform::Machine& machine) {
    util::Library lib(machine);
    forms::Runtime forms_layer(lib);
    loader::LoaderRun run(lib, forms_layer);
    const loader::Ending ending = loader::LoaderMain(run);
    if (ending.start_editor) editor = machine.files().DosToHostPath(ending.editor_path);
    platform::TerminateProgram(machine, 0);
  }, platform::ProgramHostOptions{platform::AttachTerminal});
  if (!editor) return code;
  platform::ReplaceProcess(*editor, "");
  std::perror("TARSYS.EXE: cannot start TARNIVO.EXE");
  return 1;
}
