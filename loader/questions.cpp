// Message boxes and the desktop colour table through the forms layer.
#include "loader/questions.h"

#include <array>

#include "loader/loader_messages.h"
#include "loader/loader_run.h"
#include "util/forms/runtime.h"

namespace loader {

namespace {
// The forms layer's 18 screen-wide settings as the loader sets them.
constexpr std::array<int, 18> kDesktopColours = {15, 5, 11, -1, 0, 9, 1, 178, 1, 11, 0, 1, 11, 1, 11, -1, 1, 11};
}  // namespace

void ApplyDesktopColours(LoaderRun& run) {
  for (std::size_t i = 0; i < kDesktopColours.size(); ++i) {
    run.forms.SetLook(static_cast<int>(i), kDesktopColours[i]);
  }
}

void Tell(LoaderRun& run, std::string_view text) { run.forms.MsgBox(text, forms::box::kOk, kBoxTitle); }

Answer Ask(LoaderRun& run, std::string_view text, BoxStyle style) {
  return static_cast<Answer>(
      run.forms.MsgBox(text, static_cast<int>(style) + kSecondButtonDefault, kBoxTitle));
}

}  // namespace loader
