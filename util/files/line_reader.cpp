// ReadLine over per-handle windows: line ends listed a block at a time, each line found by one
// look into the list and copied once, out of the DOS block the read filled.
#include "util/files/line_reader.h"

#include <algorithm>
#include <cstring>

#include "platform/machine/machine.h"
#include "util/files/dos_calls.h"
#include "util/files/line_ends.h"
#include "util/lib/dos_blocks.h"
#include "util/lib/library.h"

namespace util {

namespace {

// Bytes read from the file per fill, one DOS read each.
constexpr uint16_t kWindowBytes = LineWindow::kBlockBytes;
constexpr uint16_t kWindowParagraphs = kWindowBytes / 16;
constexpr char kEndMark = 0x1A;

int16_t Fail(Library& lib, int16_t code, int16_t& endFlag) {
  lib.LibError = code;
  lib.ResultString.clear();
  endFlag = -1;
  return code;
}

// Reads the next window's worth of the file into the block, past what the window has taken.
// Returns the code of a failure, 0 otherwise.
int16_t Fill(Library& lib, LineWindow& w) {
  CriticalGuard guard(lib);
  uint32_t position = 0;
  // Positioned absolutely each time, so other use of the handle does not disturb the lines.
  if (int16_t e = dos::Seek(lib, static_cast<uint16_t>(w.handle), dos::Whence::Start, static_cast<int32_t>(w.file_position), position))
    return e;
  uint16_t got = 0;
  const platform::FarPtr block{w.block_segment, 0};
  if (int16_t e = dos::Read(lib, static_cast<uint16_t>(w.handle), block, kWindowBytes, got)) return e;
  // The block is the library's own: nothing else writes it until the next fill.
  w.bytes = reinterpret_cast<const char*>(lib.machine().memory().BlockView(block.Linear(), kWindowBytes, w.spare).data());
  w.block_start = w.file_position;
  w.block_size = got;
  w.next = 0;
  w.file_position += got;
  if (got < kWindowBytes) {
    w.end = true;
    // Only the file's last byte is an end mark; when this read found nothing, that byte came
    // with the last fill and waits in the carried line.
    if (got > 0 && w.bytes[got - 1] == kEndMark) --w.block_size;
    if (got == 0 && !w.carry.empty() && w.carry.back() == kEndMark) w.carry.pop_back();
  }
  w.end_count = ListLineEnds(w.bytes, w.block_size, w.ends.data());
  w.next_end = 0;
  if (w.skip_lf && w.block_size > 0 && w.bytes[0] == '\n') {
    // The LF of a CR LF pair that the fill split: it ends no line of its own.
    w.next = 1;
    w.next_end = 1;
  }
  w.skip_lf = false;
  return 0;
}

}  // namespace

LineWindow* LineWindowTable::Search(int16_t handle) {
  for (size_t i = 0; i < kEntries; ++i) {
    if (entries_[i] && entries_[i]->handle == handle) {
      last_found_ = i;
      return &*entries_[i];
    }
  }
  return nullptr;
}

std::optional<LineWindow>* LineWindowTable::FreeEntry() {
  for (auto& e : entries_)
    if (!e) return &e;
  return nullptr;
}

std::optional<LineWindow>* LineWindowTable::EntryOf(int16_t handle) {
  for (auto& e : entries_)
    if (e && e->handle == handle) return &e;
  return nullptr;
}

namespace {

// A new window for a handle that has none; nullptr (with the failure recorded) for handle 0 or
// when no entry or DOS block is free.
[[gnu::noinline]] LineWindow* NewWindow(Library& lib, int16_t handle, int16_t& endFlag) {
  if (handle == 0) {
    Fail(lib, 6, endFlag);
    return nullptr;
  }
  std::optional<LineWindow>* slot = lib.line_windows.FreeEntry();
  uint16_t segment = 0;
  if (slot) segment = AllocDosBlock(lib, kWindowParagraphs);
  if (!slot || segment == 0) {
    Fail(lib, -1, endFlag);
    return nullptr;
  }
  slot->emplace();
  LineWindow* w = &**slot;
  w->handle = handle;
  w->block_segment = segment;
  w->ends.resize(kWindowBytes + 2);
  return w;
}

// The handle's window, made when it has none (a window never has handle 0).
[[gnu::always_inline]] inline LineWindow* WindowOf(Library& lib, int16_t handle, int16_t& endFlag) {
  LineWindow* w = lib.line_windows.Find(handle);
  return w ? w : NewWindow(lib, handle, endFlag);
}

// The length up to which a line is copied as a fixed run (see NextLine).
constexpr size_t kShortLine = 128;

// The line in ResultString: what was carried, then the block's bytes from `next` up to `to`.
[[gnu::always_inline]] inline void TakeLine(Library& lib, LineWindow& w, size_t to) {
  if (w.carry.empty()) {
    lib.ResultString.assign(w.bytes + w.next, to - w.next);
    return;
  }
  w.carry.append(w.bytes + w.next, to - w.next);
  lib.ResultString.swap(w.carry);
  w.carry.clear();
}

// Passes over the end of the line that ends at the block's byte `at` (a CR or an LF).
[[gnu::always_inline]] inline void PassLineEnd(LineWindow& w, size_t at) {
  w.next = static_cast<uint32_t>(at + 1);
  if (w.bytes[at] == '\r') {
    if (w.next < w.block_size) {
      if (w.bytes[w.next] == '\n') ++w.next;
    } else if (!w.end) {
      w.skip_lf = true;
    }
  }
}

// The line that ends at the next listed end, whatever its length and carried start.
[[gnu::noinline]] std::string& TakeListedLine(Library& lib, LineWindow& w, int16_t& endFlag) {
  const size_t at = w.ends[w.next_end++];
  // Room for the short lines' run, once.
  lib.ResultString.reserve(kShortLine);
  TakeLine(lib, w, at);
  PassLineEnd(w, at);
  endFlag = 0;
  return lib.ResultString;
}

[[gnu::noinline]] std::string& LineBeyondBlock(Library& lib, LineWindow& w, int16_t& endFlag) {
  for (;;) {
    if (w.end) {
      if (w.next < w.block_size || !w.carry.empty()) {
        TakeLine(lib, w, w.block_size);
        w.next = w.block_size;
        endFlag = 0;
        return lib.ResultString;
      }
      Fail(lib, 10, endFlag);
      return lib.ResultString;
    }
    if (w.next < w.block_size) w.carry.append(w.bytes + w.next, w.block_size - w.next);
    w.next = w.block_size;
    if (int16_t e = Fill(lib, w)) {
      Fail(lib, e, endFlag);
      return lib.ResultString;
    }
    if (w.next_end < w.end_count) return TakeListedLine(lib, w, endFlag);
  }
}

[[gnu::always_inline]] inline std::string& NextLine(Library& lib, LineWindow& w, int16_t& endFlag) {
  if (w.next_end >= w.end_count) return LineBeyondBlock(lib, w, endFlag);
#if defined(__cpp_lib_string_resize_and_overwrite)
  const size_t at = w.ends[w.next_end];
  std::string& line = lib.ResultString;
  const char* from = w.bytes + w.next;
  const size_t length = at - w.next;
  if (length > kShortLine || w.next + kShortLine > kWindowBytes || !w.carry.empty() || line.capacity() < kShortLine)
    return TakeListedLine(lib, w, endFlag);
  line.resize_and_overwrite(kShortLine, [from, length](char* p, size_t) {
    std::memcpy(p, from, kShortLine);
    return length;
  });
  ++w.next_end;
  PassLineEnd(w, at);
  endFlag = 0;
  return line;
#else
  return TakeListedLine(lib, w, endFlag);
#endif
}

[[gnu::noinline]] std::string& ReadLineOfNewWindow(Library& lib, int16_t handle, int16_t& endFlag) {
  LineWindow* w = NewWindow(lib, handle, endFlag);
  if (!w) return lib.ResultString;
  return NextLine(lib, *w, endFlag);
}

}  // namespace

std::string& ReadLine(Library& lib, int16_t handle, int16_t& endFlag) {
  lib.LibError = 0;
  LineWindow* w = lib.line_windows.Find(handle);
  if (!w) return ReadLineOfNewWindow(lib, handle, endFlag);
  return NextLine(lib, *w, endFlag);
}

std::string& ReadLineAt(Library& lib, int16_t handle, int32_t position, int16_t& endFlag) {
  lib.LibError = 0;
  if (position < 1) {
    Fail(lib, -2, endFlag);
    return lib.ResultString;
  }
  LineWindow* w = WindowOf(lib, handle, endFlag);
  if (!w) return lib.ResultString;
  const uint32_t at = static_cast<uint32_t>(position - 1);
  if (at >= w->block_start && at - w->block_start <= w->block_size && at < w->file_position) {
    w->next = at - w->block_start;
    const uint16_t* ends = w->ends.data();
    w->next_end = static_cast<uint16_t>(std::lower_bound(ends, ends + w->end_count, w->next) - ends);
  } else {
    w->block_start = at;
    w->block_size = 0;
    w->next = 0;
    w->file_position = at;
    w->end = false;
    w->end_count = 0;
    w->next_end = 0;
  }
  // The line starts here whatever byte came before it.
  w->carry.clear();
  w->skip_lf = false;
  if (w->next > 0 && w->next < w->block_size && w->bytes[w->next] == '\n' && w->bytes[w->next - 1] == '\r') {
    // The LF of a CR LF pair is not listed (the CR ends the line), but a line that starts on it
    // is empty.
    ++w->next;
    lib.ResultString.clear();
    endFlag = 0;
    return lib.ResultString;
  }
  return NextLine(lib, *w, endFlag);
}

void FreeLineWindow(Library& lib, int16_t handle) {
  std::optional<LineWindow>* entry = lib.line_windows.EntryOf(handle);
  if (!entry) return;
  int16_t saved = lib.LibError;
  FreeDosBlock(lib, (*entry)->block_segment);
  lib.LibError = saved;
  entry->reset();
}

}  // namespace util
