// Kept vectors; segment 0 marks one not kept.
#include "util/lib/saved_vectors.h"

#include <array>
#include <cstdint>

#include "platform/dos/dos_calls.h"
#include "platform/machine/machine.h"
#include "util/lib/library.h"

namespace util {

namespace {
// The position in this list is also the slot in lib.saved_lib_vectors, so saving and restoring
// pair up by index: slot 2 belongs to 1Ch.
constexpr std::array<uint8_t, 4> kVectors = {0x21, 0x05, 0x1C, 0x09};
}  // namespace

void SaveLibVectors(Library& lib) {
  for (size_t i = 0; i < kVectors.size(); ++i) {
    // A second call must not replace the start-up vector with one hooked since.
    if (lib.saved_lib_vectors[i].segment != 0) continue;
    lib.saved_lib_vectors[i] = platform::dos::GetVector(lib.machine(), kVectors[i]);
  }
}

void RestoreLibVectors(Library& lib) {
  for (size_t i = 0; i < kVectors.size(); ++i) {
    platform::FarPtr& kept = lib.saved_lib_vectors[i];
    if (kept.segment == 0) continue;
    platform::dos::SetVector(lib.machine(), kVectors[i], kept);
    // With the slot empty, a repeated restore does nothing and a later save reads the vector
    // afresh.
    kept = {};
  }
}

}  // namespace util
