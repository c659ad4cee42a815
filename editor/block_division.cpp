// Item file to block files.
#include "editor/block_division.h"

#include "editor/block_files.h"
#include "editor/item_files.h"
#include "util/files/file_handles.h"
#include "util/files/file_search.h"
#include "util/files/file_tree.h"
#include "util/files/line_reader.h"
#include "util/files/line_writer.h"
#include "util/lib/library.h"

namespace editor {

namespace {
constexpr int16_t kDenyNone = 64;
constexpr int16_t kEndOfData = 10;
// Block numbers are 16-bit: a division that goes on past the capacity stops at the last one.
constexpr int32_t kLastBlockNumber = 32766;

// Appends the line and CR LF; true when a tab was expanded, so that the block no longer holds
// the line as the item does.
bool AppendExpanded(std::string& block, const std::string& line, bool expand_tabs) {
  bool expanded = false;
  if (!expand_tabs || line.find('\t') == std::string::npos) {
    block += line;
  } else {
    for (char c : line) {
      if (c == '\t') {
        block.append(5, ' ');
        expanded = true;
      } else {
        block += c;
      }
    }
  }
  block += "\r\n";
  return expanded;
}

// The division's reading and writing, one block text at a time.
class Divider {
 public:
  Divider(util::Library& lib, std::string_view blocks_dir, const DivisionHooks& hooks, Division& out)
      : lib_(lib), blocks_dir_(blocks_dir), hooks_(hooks), out_(out) {}

  // Closes the block text as the next block; false when its file could not be written. The
  // first block is held back until a second one follows: an item of one block needs no file.
  bool Close(std::string& block, int32_t lines) {
    const auto number = static_cast<int32_t>(out_.BlockLines.size());
    const std::string_view text = std::string_view(block).substr(0, block.size() - 2);
    if (number == 0) {
      first_ = std::string(text);
    } else if ((number == 1 && !WriteFirst()) || !WriteBlockFile(lib_, BlockFileName(blocks_dir_, number), text)) {
      return false;
    }
    out_.BlockLines.push_back(lines);
    out_.BlockLength.push_back(static_cast<int32_t>(text.size()));
    block.clear();
    return true;
  }

  // The first block once the division is over: held when it is the item's only block in a
  // one-block window, else written to its file. in_item: the blocks hold what the item holds.
  bool Finish(bool in_item) {
    BlockCopy& copy = out_.WindowCopy;
    copy.in_item = in_item;
    copy.item_size = out_.SplitSize;
    if (out_.BlockLines.size() != 1 || out_.WindowBlocks != 1) return WriteFirst();
    copy.window = std::move(first_);
    copy.known = true;
    copy.held = true;
    return true;
  }

  // Whether the block about to be closed is the one the capacity question stands before.
  bool AtCapacity() const {
    return static_cast<int32_t>(out_.BlockLines.size()) == kCapacityBlocks && hooks_.ask_capacity;
  }
  bool AtLastNumber() const { return static_cast<int32_t>(out_.BlockLines.size()) >= kLastBlockNumber; }

  void Writing() {
    if (hooks_.writing_block) hooks_.writing_block(static_cast<int32_t>(out_.BlockLines.size()));
  }

 private:
  // A first block without text has no file.
  bool WriteFirst() { return first_.empty() || WriteBlockFile(lib_, BlockFileName(blocks_dir_, 0), first_); }

  util::Library& lib_;
  std::string_view blocks_dir_;
  const DivisionHooks& hooks_;
  Division& out_;
  std::string first_;
};

// Hands each further line of the open file to take until it returns false; true when the file
// was read to its end or take stopped, false when a read failed.
template <class Take>
bool EachLine(util::Library& lib, int16_t handle, Take take) {
  for (;;) {
    int16_t end = 0;
    const std::string& line = util::ReadLine(lib, handle, end);
    if (end != 0) return lib.LibError == kEndOfData;
    if (!take(line)) return true;
  }
}

// The lines that the capacity left undivided, each with CR LF, as they stand in the item;
// lines counts them on.
bool KeepRest(util::Library& lib, int16_t item, std::string_view rest_path, int64_t& lines) {
  const int16_t handle = util::CreateFile(lib, 0, kDenyNone, rest_path);
  if (handle == -1) return false;
  bool written = true;
  const bool read = EachLine(lib, item, [&](const std::string& line) {
    ++lines;
    written = util::WriteLine(lib, handle, line) == 0;
    return written;
  });
  return util::CloseFile(lib, handle) == 0 && read && written;
}

// The item opened again with its first lines read past; -1 when that fails.
int16_t ReopenAfter(util::Library& lib, std::string_view item_path, int64_t lines) {
  const int16_t item = util::OpenRead(lib, kDenyNone, item_path);
  if (item == -1) return -1;
  int64_t skipped = 0;
  const bool read = EachLine(lib, item, [&](const std::string&) { return ++skipped < lines; });
  if (read && skipped == lines) return item;
  (void)util::CloseFile(lib, item);  // a file only read
  return -1;
}

}  // namespace

Division DivideItemFile(util::Library& lib, std::string_view item_path, std::string_view blocks_dir,
                        const DivisionHooks& hooks, bool blocks_dir_empty) {
  Division out;
  const std::string rest_path = UndividedRestFileName(blocks_dir);
  // Blocks of an item that was not stored back (the loader replaced it) must not show through
  // a block number that this item leaves without a file.
  if (!blocks_dir_empty && util::DeleteTreeFiles(lib, blocks_dir) != 0) return out;
  const bool expand_tabs = IsTextItemFile(item_path);
  int16_t item = util::OpenRead(lib, kDenyNone, item_path);
  if (item == -1) {
    // Only an item that will not open is looked up: the open itself tells most of the time.
    out.missing = util::FileExists(lib, item_path) == 0;
    return out;
  }
  // The size from the open handle: no second lookup of the name.
  out.SplitSize = util::HandleSize(lib, item);
  if (out.SplitSize < 0) {
    (void)util::CloseFile(lib, item);  // a file only read
    return out;
  }
  if (out.SplitSize > kOneBlockLimit) {
    out.WindowBlocks = kWindowOfThree;
    out.BlockLimit = kBlockLimit;
  }
  Divider divider(lib, blocks_dir, hooks, out);
  std::string block;
  int32_t block_lines = 0;
  int64_t lines_read = 0;
  // What the blocks hold against the item's bytes: each line and CR LF, unless a tab grew.
  int64_t stored_bytes = 0;
  bool expanded = false;
  bool stopped = false;  // the rest of the item stays undivided
  bool ok = true;
  for (;;) {
    int16_t end = 0;
    const std::string& line = util::ReadLine(lib, item, end);
    if (end != 0) {
      ok = lib.LibError == kEndOfData;
      break;
    }
    ++lines_read;
    stored_bytes += static_cast<int64_t>(line.size()) + 2;
    expanded = AppendExpanded(block, line, expand_tabs) || expanded;
    ++block_lines;
    if (static_cast<int32_t>(block.size()) <= out.BlockLimit) continue;
    bool stop = divider.AtLastNumber();
    if (divider.AtCapacity()) {
      // The question may run the quit routine, which removes TEMP\: the item must not be open.
      (void)util::CloseFile(lib, item);  // a file only read
      stop = hooks.ask_capacity() == CapacityAnswer::StopHere;
      item = ReopenAfter(lib, item_path, lines_read);
      if (item == -1) {
        ok = false;
        break;
      }
    }
    if (!stop) divider.Writing();
    if (!divider.Close(block, block_lines)) {
      ok = false;
      break;
    }
    block_lines = 0;
    if (stop) {
      stopped = true;
      ok = KeepRest(lib, item, rest_path, lines_read);
      break;
    }
  }
  out.SplitLines = static_cast<int32_t>(lines_read);
  if (ok && !block.empty()) ok = divider.Close(block, block_lines);
  if (item != -1) (void)util::CloseFile(lib, item);  // a file only read
  if (!ok) return out;
  if (out.BlockLines.empty()) {
    out.BlockLines.push_back(0);
    out.BlockLength.push_back(0);
  }
  if (out.BlockLines.size() > 1) {
    out.WindowBlocks = kWindowOfThree;
    out.BlockLimit = kBlockLimit;
  }
  // Every line end read as CR LF and no end mark dropped, or the same lines at the same size,
  // and nothing left undivided: storing the unchanged blocks would give the item nothing new.
  if (!divider.Finish(!expanded && !stopped && stored_bytes == out.SplitSize)) return out;
  out.ok = true;
  return out;
}

}  // namespace editor
