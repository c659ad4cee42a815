// Speaker tunes: the sound switch, ToneTable playing, the built-in tunes and the sweeps.
// A ToneTable is 16-bit words: a note count, then per note a frequency in hertz (below 19: the
// note is skipped, no sound and no pause) and a duration (0: the calibrated default; 1 to 19:
// timer ticks; 20 and more: rounds of an empty delay loop).
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace util {

class Library;

using ToneTable = std::vector<uint16_t>;

// The two cues that the editor and the help viewer keep.
inline const ToneTable kSuccessTone{1, 3500, 1};
inline const ToneTable kErrorTone{1, 80, 2};

void SoundOn(Library& lib);
void SoundOff(Library& lib);

// With the sound switch off a tune takes the same time and is silent. A table shorter than its
// count says plays the notes it holds.
void PlayTune(Library& lib, std::span<const uint16_t> table);
// Tunes 1 to 11; any other number plays nothing.
void PlayBuiltInTune(Library& lib, int16_t n);
// Plays start, then every step up to but not including end.
void PlaySweep(Library& lib, uint16_t start, uint16_t end, int16_t step, uint16_t duration);
void Sweep800to350(Library& lib, uint16_t duration);
void Sweep1500to200(Library& lib, uint16_t duration);
void Sweep350to800(Library& lib, uint16_t duration);
void Sweep200to1500(Library& lib, uint16_t duration);

// The timer divisor that a note of that frequency programs.
uint16_t ToneDivisor(uint16_t frequency_hz);

}  // namespace util
