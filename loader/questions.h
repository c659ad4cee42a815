// The loader's message boxes, all titled "TARNIVO". Styles and answers as the forms layer's
// message box knows them.
#pragma once

#include <cstdint>
#include <string_view>

namespace loader {

struct LoaderRun;

enum class BoxStyle : int16_t {
  kOk = 0,
  kYesNoCancel = 3,
  kYesNo = 4,
};
// The loader's questions make the second button the default.
inline constexpr int16_t kSecondButtonDefault = 256;

enum class Answer : int16_t { kOk = 1, kCancel = 2, kYes = 6, kNo = 7 };

// The forms layer's desktop colour table, set first thing.
void ApplyDesktopColours(LoaderRun& run);

void Tell(LoaderRun& run, std::string_view text);
Answer Ask(LoaderRun& run, std::string_view text, BoxStyle style);

}  // namespace loader
