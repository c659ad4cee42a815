// The line-end list of a block, on both of its builds: the AVX2 one this processor may run and
// the one processors without AVX2 run, each against a byte-by-byte model, on blocks made to put
// CR LF pairs across the 64-byte words and on seeded random blocks with stray bytes past the end.
#include "util/files/line_ends.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

constexpr size_t kBlock = 4096;

// Every CR, and every LF not right after a CR, among the first `size` bytes.
std::vector<uint16_t> ModelEnds(const std::string& bytes, size_t size) {
  std::vector<uint16_t> ends;
  for (size_t i = 0; i < size; ++i) {
    if (bytes[i] == '\r' || (bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r'))) ends.push_back(static_cast<uint16_t>(i));
  }
  return ends;
}

using ListFunction = uint16_t (*)(const char*, size_t, uint16_t*);

std::vector<uint16_t> Listed(ListFunction list, const std::string& bytes, size_t size) {
  std::vector<uint16_t> ends(kBlock + 2);
  ends.resize(list(bytes.data(), size, ends.data()));
  return ends;
}

// The block's bytes padded to a whole block with `past`, which the list must not show.
std::string Padded(std::string data, char past) {
  data.resize(kBlock, past);
  return data;
}

void ExpectBothAgreeWithModel(const std::string& bytes, size_t size) {
  const std::vector<uint16_t> model = ModelEnds(bytes, size);
  EXPECT_EQ(Listed(util::ListLineEnds, bytes, size), model) << "ListLineEnds";
  EXPECT_EQ(Listed(util::ListLineEndsWithoutAvx2, bytes, size), model) << "ListLineEndsWithoutAvx2";
}

TEST(LineEndsTest, BlocksMadeForTheWordEdgesAgreeWithTheModel) {
  struct Case {
    const char* name;
    std::string data;
    char past;
  };
  const std::string lines_of_63 = [] {
    std::string s;
    while (s.size() < kBlock) s += std::string(61, 'x') + "\r\n";
    return s.substr(0, kBlock);
  }();
  const Case cases[] = {
      {"empty", "", '\r'},
      {"one LF", "\n", '\n'},
      {"one CR, LF past the end", "\r", '\n'},
      {"CR LF across the first word edge", std::string(63, 'a') + "\r\n" + "b", '\r'},
      {"CR at 127, LF at 128", std::string(127, 'a') + "\r\nrest", '\n'},
      {"LF then CR across a word edge", std::string(63, 'a') + "\n\r" + "c", 'x'},
      {"lone CRs and LFs", "\r\r\n\n\r\n\r", 'x'},
      {"every byte a CR", std::string(kBlock, '\r'), '\r'},
      {"every byte an LF", std::string(kBlock, '\n'), '\n'},
      {"alternating CR LF", [] { std::string s; while (s.size() < kBlock) s += "\r\n"; return s; }(), 'x'},
      {"lines of 63 with CR LF", lines_of_63, '\r'},
      {"a last word cut short, CRs past it", std::string(100, 'a') + "\r\n" + std::string(30, 'b'), '\r'},
      {"no line end", std::string(kBlock, 'z'), 'z'},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectBothAgreeWithModel(Padded(c.data, c.past), c.data.size());
  }
}

TEST(LineEndsTest, RandomBlocksAgreeWithTheModel) {
  std::mt19937 random(20261228);
  const char alphabet[] = {'\r', '\n', 'a', ' ', '\x1a', '\0'};
  for (int round = 0; round < 2000; ++round) {
    SCOPED_TRACE(round);
    std::string bytes(kBlock, 'a');
    // Dense rounds put a line end in most words; sparse ones leave whole words without one.
    const int in_hundred = round % 2 == 0 ? 60 : 3;
    for (char& c : bytes) {
      c = static_cast<int>(random() % 100) < in_hundred ? alphabet[random() % 2] : alphabet[2 + random() % 4];
    }
    ExpectBothAgreeWithModel(bytes, random() % (kBlock + 1));
  }
}

}  // namespace
