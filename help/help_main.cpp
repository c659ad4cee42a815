// The viewer from start to end.
#include "help/help_main.h"

#include "help/help_startup.h"
#include "help/help_state.h"
#include "help/input_events.h"
#include "help/key_loop.h"
#include "help/screen_cells.h"
#include "help/utility_form.h"
#include "util/files/handle_registry.h"
#include "util/input/delays.h"
#include "util/lib/lib_startup.h"
#include "util/screen/cursor.h"
#include "util/screen/screen_output.h"

namespace help {

void Quit(HelpState& state) {
  FlushKeyboard(state);
  util::CloseAllRegistered(state.lib);
  state.help_channel = 0;
  state.HelpLineOffsets.resize(1);
  state.AuxLineOffsets.resize(1);
  util::ClearScreen(state.lib, kPlainAttr);
  util::ReleaseTimeSlice(state.lib);
  util::BiosOutputOn(state.lib);
  util::LibShutdown(state.lib);
}

void HelpMain(HelpState& state) {
  if (!HelpStartup(state)) {
    util::LibShutdown(state.lib);
    return;
  }
  RunHelpPages(state);
  Quit(state);
}

void RunHelpPages(HelpState& state) {
  DescribeUtilityForm(state);
  while (HelpKeyLoop(state) == LoopExit::UtilityForm) {
    RunUtilityForm(state);
    // The page, the legend and the cursor as they were when F2 was pressed.
    RestoreScreen(state);
  }
}

}  // namespace help
