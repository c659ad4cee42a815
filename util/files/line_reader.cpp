// ReadLine over per-handle windows.
#include "util/files/line_reader.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/machine/machine.h"
#include "util/files/dos_calls.h"
#include "util/lib/dos_blocks.h"
#include "util/lib/library.h"

namespace util {

namespace {

// Bytes read from the file per fill, one DOS read each.
constexpr uint16_t kWindowBytes = 4096;
constexpr uint16_t kWindowParagraphs = kWindowBytes / 16;
constexpr char kEndMark = 0x1A;

int16_t Fail(Library& lib, int16_t code, int16_t& endFlag) {
  lib.LibError = code;
  lib.ResultString.clear();
  endFlag = -1;
  return code;
}


// Reads the next window's worth of the file behind what the window holds. Returns the code of a
// failure, 0 otherwise.
int16_t Fill(Library& lib, LineWindow& w) {
  w.data.erase(0, w.next);
  w.data_start += static_cast<uint32_t>(w.next);
  w.next = 0;
  CriticalGuard guard(lib);
  uint32_t position = 0;
  // Positioned absolutely each time, so other use of the handle does not disturb the lines.
  if (int16_t e = dos::Seek(lib, static_cast<uint16_t>(w.handle), dos::Whence::Start, static_cast<int32_t>(w.file_position), position))
    return e;
  uint16_t got = 0;
  platform::FarPtr buffer{w.block_segment, 0};
  if (int16_t e = dos::Read(lib, static_cast<uint16_t>(w.handle), buffer, kWindowBytes, got)) return e;
  size_t old = w.data.size();
  w.data.resize(old + got);
  lib.machine().memory().ReadBlock(buffer.Linear(),
                                   std::span(reinterpret_cast<uint8_t*>(w.data.data() + old), got));
  w.file_position += got;
  if (got < kWindowBytes) {
    w.end = true;
    // Only the file's last byte is an end mark.
    if (!w.data.empty() && w.data.back() == kEndMark) w.data.pop_back();
  }
  if (w.skip_lf && w.next < w.data.size()) {
    if (w.data[w.next] == '\n') ++w.next;
    w.skip_lf = false;
  }
  return 0;
}

// The first CR or LF at or after `from`, or npos: one pass over the bytes, 32 at a time where the
// processor has 16-byte compares, so that a line costs a few vector steps; what is left is
// searched with memchr.
size_t FindLineEnd(const std::string& s, size_t from) {
  const char* p = s.data();
  const size_t size = s.size();
  size_t i = from;
#if defined(__SSE2__)
  const __m128i cr_bytes = _mm_set1_epi8('\r');
  const __m128i lf_bytes = _mm_set1_epi8('\n');
  for (; i + 32 <= size; i += 32) {
    __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
    __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i + 16));
    auto low = static_cast<uint32_t>(_mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(a, cr_bytes), _mm_cmpeq_epi8(a, lf_bytes))));
    auto high = static_cast<uint32_t>(_mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(b, cr_bytes), _mm_cmpeq_epi8(b, lf_bytes))));
    if (uint32_t both = low | (high << 16)) return i + static_cast<size_t>(__builtin_ctz(both));
  }
#endif
  // The rest: the first CR, then an LF before it.
  if (i >= size) return std::string::npos;
  const char* rest = p + i;
  const size_t left = size - i;
  const void* cr = std::memchr(rest, '\r', left);
  const size_t span = cr ? static_cast<size_t>(static_cast<const char*>(cr) - rest) : left;
  const void* lf = std::memchr(rest, '\n', span);
  const void* first = lf ? lf : cr;
  return first ? static_cast<size_t>(static_cast<const char*>(first) - p) : std::string::npos;
}

}  // namespace

LineWindow* LineWindowTable::Find(int16_t handle) {
  for (auto& e : entries_)
    if (e && e->handle == handle) return &*e;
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

// The handle's window, made when it has none; nullptr (with the failure recorded) when no entry
// or DOS block is free.
LineWindow* WindowOf(Library& lib, int16_t handle, int16_t& endFlag) {
  if (handle == 0) {
    Fail(lib, 6, endFlag);
    return nullptr;
  }
  LineWindow* w = lib.line_windows.Find(handle);
  if (w) return w;
  std::optional<LineWindow>* slot = lib.line_windows.FreeEntry();
  uint16_t segment = 0;
  if (slot) segment = AllocDosBlock(lib, kWindowParagraphs);
  if (!slot || segment == 0) {
    Fail(lib, -1, endFlag);
    return nullptr;
  }
  slot->emplace();
  w = &**slot;
  w->handle = handle;
  w->block_segment = segment;
  return w;
}

std::string& NextLine(Library& lib, LineWindow* w, int16_t& endFlag) {
  size_t searched = w->next;
  for (;;) {
    size_t at = FindLineEnd(w->data, searched);
    if (at != std::string::npos) {
      lib.ResultString.assign(w->data, w->next, at - w->next);
      w->next = at + 1;
      if (w->data[at] == '\r') {
        if (w->next < w->data.size()) {
          if (w->data[w->next] == '\n') ++w->next;
        } else if (!w->end) {
          w->skip_lf = true;
        }
      }
      endFlag = 0;
      return lib.ResultString;
    }
    if (w->end) {
      if (w->next < w->data.size()) {
        lib.ResultString.assign(w->data, w->next);
        w->next = w->data.size();
        endFlag = 0;
        return lib.ResultString;
      }
      Fail(lib, 10, endFlag);
      return lib.ResultString;
    }
    size_t unread = w->data.size() - w->next;
    if (int16_t e = Fill(lib, *w)) {
      Fail(lib, e, endFlag);
      return lib.ResultString;
    }
    // The fill may have dropped a final end mark from the bytes searched already.
    searched = std::min(std::max(unread, w->next), w->data.size());
  }
}

}  // namespace

std::string& ReadLine(Library& lib, int16_t handle, int16_t& endFlag) {
  lib.LibError = 0;
  LineWindow* w = WindowOf(lib, handle, endFlag);
  if (!w) return lib.ResultString;
  return NextLine(lib, w, endFlag);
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
  if (at >= w->data_start && at - w->data_start <= w->data.size() && at < w->file_position) {
    w->next = at - w->data_start;
  } else {
    w->data.clear();
    w->next = 0;
    w->data_start = at;
    w->file_position = at;
    w->end = false;
  }
  // The line starts here whatever byte came before it.
  w->skip_lf = false;
  return NextLine(lib, w, endFlag);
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
