/*
 * Makes repeatable random inputs for parser tests and prints them readably when a test fails. The
 * seeds go out first unchanged; each further input is a copy of a randomly picked seed that goes
 * through one to eight random edits. One generator feeds every choice, so the order of the draws
 * is part of the result: adding or removing a draw changes the inputs that come after it, even
 * with the same seed number.
 */
#include "tests/fuzz/fuzz_inputs.h"

#include <charconv>
#include <cstdlib>
#include <random>
#include <string_view>

namespace testing_support {

namespace {

// Bytes that parsers of our files and of terminal input treat specially.
constexpr std::string_view kInterestingBytes = "\r\n\x1a\x1b[;~.\\/:=#@|{}\t \x7f\xff\x80\xc3\x00";

// Half of the draws are aimed at the special bytes, which a uniform choice among 256 values would
// seldom hit.
char PickByte(std::mt19937& random) {
  if (random() % 2 == 0) {
    return kInterestingBytes[random() % kInterestingBytes.size()];
  }
  return static_cast<char>(random() % 256);
}

void MutateOnce(std::string& text, const std::vector<std::string>& seeds, std::mt19937& random) {
  // The position may equal the size, which is valid for inserting and for cutting. Edits that need
  // an existing byte take it modulo the size, so position 5 in a text of 5 bytes becomes 0.
  const std::size_t at = text.empty() ? 0 : random() % (text.size() + 1);
  switch (random() % 6) {
    case 0:  // flip a byte
      if (!text.empty()) text[at % text.size()] = PickByte(random);
      break;
    case 1:  // insert a byte
      text.insert(text.begin() + static_cast<std::ptrdiff_t>(at), PickByte(random));
      break;
    case 2:  // delete a run
      if (!text.empty()) text.erase(at % text.size(), 1 + random() % 8);
      break;
    case 3: {  // repeat a run, sometimes many times (long lines, long numbers)
      if (text.empty()) break;
      const std::size_t from = at % text.size();
      const std::string run = text.substr(from, 1 + random() % 16);
      // One repeat in four is long: up to 400 copies of up to 16 bytes add as much as 6400 bytes.
      const std::size_t times = random() % 4 == 0 ? 1 + random() % 400 : 1;
      for (std::size_t i = 0; i < times; ++i) text.insert(from, run);
      break;
    }
    case 4: {  // splice in a run of another seed
      // Needs at least one seed, or the modulo would divide by zero; FuzzInputs returns before it
      // gets here with none.
      const std::string& other = seeds[random() % seeds.size()];
      if (other.empty()) break;
      const std::size_t from = random() % other.size();
      text.insert(at, other.substr(from, 1 + random() % 32));
      break;
    }
    default:  // cut short
      text.resize(at);
      break;
  }
}

}  // namespace

std::size_t FuzzRunCount(std::size_t default_count) {
  const char* value = std::getenv("TARN_FUZZ_RUNS");
  if (value == nullptr) return default_count;
  const std::string_view text(value);
  std::size_t count = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
  // The whole value must be a number: "12x", "0", "-5" and a number too large for size_t all give
  // the default.
  if (error != std::errc() || end != text.data() + text.size() || count == 0) return default_count;
  return count;
}

std::vector<std::string> FuzzInputs(const std::vector<std::string>& seeds, std::size_t count,
                                    uint32_t seed) {
  std::vector<std::string> inputs(seeds);
  if (seeds.empty()) return inputs;
  std::mt19937 random(seed);
  inputs.reserve(seeds.size() + count);
  for (std::size_t i = 0; i < count; ++i) {
    std::string text = seeds[random() % seeds.size()];
    const std::size_t mutations = 1 + random() % 8;
    for (std::size_t m = 0; m < mutations; ++m) MutateOnce(text, seeds, random);
    inputs.push_back(std::move(text));
  }
  return inputs;
}

std::string Escaped(const std::string& bytes) {
  static constexpr char kHex[] = "0123456789abcdef";
  static constexpr std::size_t kShown = 240;
  std::string out = "\"";
  for (const char c : std::string_view(bytes).substr(0, kShown)) {
    const auto byte = static_cast<unsigned char>(c);
    // Quotes and backslashes also go out as hex, so the result stays one valid literal.
    if (byte >= 0x20 && byte < 0x7f && c != '"' && c != '\\') {
      out += c;
    } else {
      out += "\\x";
      out += kHex[byte >> 4];
      out += kHex[byte & 15];
      out += "\"\"";  // so a following hex digit is not read into the escape
    }
  }
  out += "\"";
  if (bytes.size() > kShown) out += " ... (" + std::to_string(bytes.size()) + " bytes)";
  return out;
}

}  // namespace testing_support
