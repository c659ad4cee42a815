// The built-in tunes. 32000 Hz is a pause: too high to hear, but a note that takes its time.
#include "util/input/built_in_tunes.h"

#include <array>

namespace util {

namespace {

constexpr uint16_t Id(int n) { return static_cast<uint16_t>(-n); }

constexpr std::array<uint16_t, 70> kTunes{
    Id(1),  4, 300, 3, 250, 1,     200, 3, 300, 5,
    Id(2),  5, 50,  7, 32000, 2,   70, 4,  110, 4, 50, 8,
    Id(3),  1, 136, 10,
    Id(4),  3, 500, 4, 32000, 1,   400, 6,
    Id(5),  4, 680, 1, 530, 1,     680, 1, 580, 1,
    Id(6),  1, 150, 6,
    Id(7),  1, 350, 6,
    Id(8),  1, 550, 6,
    Id(9),  1, 750, 6,
    Id(10), 1, 850, 6,
    Id(11), 2, 884, 1, 702, 1,
};

}  // namespace

std::span<const uint16_t> FindBuiltInTune(int16_t n) {
  // Ids are looked for only at the heads of records: a negative n would otherwise find its
  // value among the durations and play from the middle of a tune.
  const std::span<const uint16_t> all(kTunes);
  for (size_t at = 0; at + 1 < all.size(); at += 2 + 2 * size_t{all[at + 1]}) {
    if (n > 0 && all[at] == Id(n)) return all.subspan(at + 1, 1 + 2 * size_t{all[at + 1]});
  }
  return {};
}

}  // namespace util
