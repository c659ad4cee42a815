// Window loads and write-backs.
#include "editor/block_window.h"

#include <algorithm>
#include <array>

#include "editor/block_files.h"

namespace editor {

namespace {

struct LoadedBlock {
  int32_t number;
  int32_t lines;
  int32_t length;
};

void Fit(const BlockRefs& b, int32_t count) {
  const auto n = static_cast<size_t>(std::max<int32_t>(count, 0));
  if (b.BlockLines.size() < n) b.BlockLines.resize(n, 0);
  if (b.BlockLength.size() < n) b.BlockLength.resize(n, 0);
}

void Record(const BlockRefs& b, int32_t number, int32_t lines, int32_t length) {
  b.BlockLines[static_cast<size_t>(number)] = lines;
  b.BlockLength[static_cast<size_t>(number)] = length;
}

// The number of the window's last block that the item has: a window over fewer than three
// blocks ends at the item's last block.
int32_t LastBlockOfWindow(const BlockRefs& b) {
  if (b.WindowBlocks == 1) return b.WindowStart;
  return std::max<int32_t>(b.WindowStart, std::min<int32_t>(b.WindowStart + 2, b.BlockCount - 1));
}

// The window's text goes into its last block alone; the window's other blocks leave their
// files. The window one block on then still begins with the text that ended this one, so a
// hit across that end stands whole in it, as it does after an even spread.
bool Collapse(util::Library& lib, const BlockRefs& b, std::string_view text) {
  const int32_t last = LastBlockOfWindow(b);
  const std::string target = BlockFileName(b.BlocksDir, last);
  if (text.empty()) {
    if (!RemoveBlockFile(lib, target)) return false;
  } else {
    const std::string scratch = BlockScratchName(b.BlocksDir, 0);
    if (!WriteBlockFile(lib, scratch, text)) {
      RemoveBlockFile(lib, scratch);
      return false;
    }
    if (!RenameOverFile(lib, scratch, target)) return false;
  }
  Record(b, last, BlockTextLines(text), static_cast<int32_t>(text.size()));
  bool ok = true;
  for (int32_t k = b.WindowStart; k < last; ++k) {
    ok = RemoveBlockFile(lib, BlockFileName(b.BlocksDir, k)) && ok;
    Record(b, k, 0, 0);
  }
  return ok;
}

// The window read from its block files.
std::optional<std::string> ReadBlockFiles(util::Library& lib, const BlockRefs& b) {
  std::string text;
  std::vector<LoadedBlock> loaded;
  std::vector<int32_t> missing;
  int32_t start = b.WindowBlocks == 1 ? 0 : b.WindowStart;
  const int32_t span = b.WindowBlocks == 1 ? 1 : 3;
  for (;;) {
    for (int32_t k = start; k < start + span && k < b.BlockCount; ++k) {
      auto lines = ReadBlockLines(lib, BlockFileName(b.BlocksDir, k));
      if (!lines) return std::nullopt;
      if (lines->empty()) {
        missing.push_back(k);
        continue;
      }
      const size_t before = text.size();
      for (const std::string& line : *lines) {
        text += line;
        text += "\r\n";
      }
      loaded.push_back({k, static_cast<int32_t>(lines->size()), static_cast<int32_t>(text.size() - before)});
    }
    if (!loaded.empty() || span == 1 || start + 2 >= b.BlockCount - 1) break;
    start += 3;
  }
  if (!loaded.empty()) {
    text.resize(text.size() - 2);
    loaded.back().length -= 2;
  }
  for (int32_t k : missing) Record(b, k, 0, 0);
  for (const LoadedBlock& l : loaded) Record(b, l.number, l.lines, l.length);
  if (span != 1) b.WindowStart = static_cast<int16_t>(std::max(0, std::min<int32_t>(start, b.BlockCount - 3)));
  return text;
}

// The window written into its block files: collapsed or spread.
bool WriteBlockFiles(util::Library& lib, const BlockRefs& b, std::string_view text) {
  if (b.WindowBlocks == 1 || static_cast<int32_t>(text.size()) < b.BlockLimit) return Collapse(lib, b, text);

  const std::string tmp = RedistributionFileName(b.BlocksDir);
  if (!RemoveBlockFile(lib, tmp) || !WriteBlockFile(lib, tmp, text)) return false;
  const auto lines = ReadBlockLines(lib, tmp);
  if (!lines) return false;
  const size_t per = lines->size() / 3;
  // Fewer than three lines cannot be spread: they stay together in the window's last block.
  if (per == 0) return Collapse(lib, b, text);

  std::array<std::string, 3> texts;
  std::array<int32_t, 3> counts{};
  for (size_t part = 0; part < 3; ++part) {
    const size_t from = part * per;
    const size_t to = part == 2 ? lines->size() : from + per;
    std::vector<std::string> run(lines->begin() + static_cast<ptrdiff_t>(from),
                                 lines->begin() + static_cast<ptrdiff_t>(to));
    texts[part] = JoinLines(run);
    counts[part] = static_cast<int32_t>(run.size());
  }
  for (int part = 0; part < 3; ++part) {
    if (!WriteBlockFile(lib, BlockScratchName(b.BlocksDir, part), texts[static_cast<size_t>(part)])) {
      for (int other = 0; other < 3; ++other) RemoveBlockFile(lib, BlockScratchName(b.BlocksDir, other));
      return false;
    }
  }
  const int32_t s = b.WindowStart;
  // A window over fewer than three blocks gains block numbers up to its third.
  if (b.BlockCount < s + 3) {
    b.BlockCount = static_cast<int16_t>(s + 3);
    Fit(b, b.BlockCount);
  }
  bool ok = true;
  for (int part = 0; part < 3; ++part) {
    ok = RenameOverFile(lib, BlockScratchName(b.BlocksDir, part), BlockFileName(b.BlocksDir, s + part)) && ok;
    Record(b, s + part, counts[static_cast<size_t>(part)], static_cast<int32_t>(texts[static_cast<size_t>(part)].size()));
  }
  return ok;
}

}  // namespace

std::optional<std::string> ReadBlockWindow(util::Library& lib, const BlockRefs& b) {
  Fit(b, b.BlockCount);
  if (b.BlockCount <= 0) return std::string();
  if (b.WindowBlocks == 1 && b.WindowCopy.held) {
    const std::string& text = b.WindowCopy.window;
    Record(b, 0, BlockTextLines(text), static_cast<int32_t>(text.size()));
    return text;
  }
  auto text = ReadBlockFiles(lib, b);
  if (text) {
    b.WindowCopy.window = *text;
    b.WindowCopy.known = true;
    b.WindowCopy.start = b.WindowStart;
  }
  return text;
}

bool WriteBlockWindow(util::Library& lib, const BlockRefs& b, std::string_view text) {
  if (b.BlockCount <= 0 || (text.empty() && b.WindowBlocks == 1)) return true;
  Fit(b, b.BlockCount);
  BlockCopy& copy = b.WindowCopy;
  // The blocks hold this text already: as read, or as last written back.
  if (copy.known && copy.start == b.WindowStart && text == copy.window) return true;
  copy.in_item = false;
  if (b.WindowBlocks == 1 && copy.held) {
    Record(b, 0, BlockTextLines(text), static_cast<int32_t>(text.size()));
  } else if (!WriteBlockFiles(lib, b, text)) {
    copy.known = false;
    return false;
  }
  copy.window = std::string(text);
  copy.known = true;
  copy.start = b.WindowStart;
  return true;
}

void ClampWindowStart(const BlockRefs& b) {
  if (b.WindowStart + 2 > b.BlockCount - 1) b.WindowStart = static_cast<int16_t>(b.BlockCount - 3);
  if (b.WindowStart < 0) b.WindowStart = 0;
}

}  // namespace editor
