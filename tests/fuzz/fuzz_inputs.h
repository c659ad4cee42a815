// Seeded random inputs for the parsers of outside input: real-looking seeds mutated byte-wise
// with a fixed seed, so a run is repeatable and a failure names the input that caused it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace testing_support {

// How many inputs a fuzz test tries: TARN_FUZZ_RUNS from the environment when it holds a
// positive number, else the given default (small enough for CI under the sanitizers).
std::size_t FuzzRunCount(std::size_t default_count = 2000);

// The seeds themselves first, then `count` mutants of them (bytes flipped, inserted, deleted,
// repeated, runs spliced in from another seed, the text cut short), all from one fixed seed.
std::vector<std::string> FuzzInputs(const std::vector<std::string>& seeds, std::size_t count,
                                    uint32_t seed = 20261227);

// An input as a C string literal (its start, with its length when long), for a failure message.
std::string Escaped(const std::string& bytes);

}  // namespace testing_support
