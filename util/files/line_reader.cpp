// ReadLine over per-handle windows: line ends marked a block at a time, each line found by a
// bit scan and copied once, out of the DOS block the read filled.
#include "util/files/line_reader.h"

#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "platform/machine/machine.h"
#include "util/files/dos_calls.h"
#include "util/lib/dos_blocks.h"
#include "util/lib/library.h"

namespace util {

namespace {

// Bytes read from the file per fill, one DOS read each.
constexpr uint16_t kWindowBytes = LineWindow::kBlockBytes;
constexpr uint16_t kWindowParagraphs = kWindowBytes / 16;
// Line ends are marked 64 bytes to a word; the block is a whole number of words.
constexpr size_t kWordBytes = 64;
constexpr size_t kBlockWords = kWindowBytes / kWordBytes;
constexpr char kEndMark = 0x1A;

int16_t Fail(Library& lib, int16_t code, int16_t& endFlag) {
  lib.LibError = code;
  lib.ResultString.clear();
  endFlag = -1;
  return code;
}

// Clears the marks past the block's first `size` bytes, whose words run up to `word`.
inline void ClearPastData(size_t size, size_t word, uint64_t* end_bits) {
  if (size % kWordBytes != 0) end_bits[size / kWordBytes] &= (uint64_t{1} << (size % kWordBytes)) - 1;
  for (; word < kBlockWords; ++word) end_bits[word] = 0;
}

// Marks the CR and LF bytes among the block's first `size` bytes, bit i of word i / 64 for byte
// i; the words past them are cleared. Built twice: with 32-byte compares where the processor
// has AVX2 (chosen at load time), and with 16-byte ones.
#if defined(__x86_64__)
__attribute__((target("avx2"))) void MarkLineEnds(const char* bytes, size_t size, uint64_t* end_bits) {
  const __m256i cr_bytes = _mm256_set1_epi8('\r');
  const __m256i lf_bytes = _mm256_set1_epi8('\n');
  size_t word = 0;
  for (; word * kWordBytes < size; ++word) {
    const char* p = bytes + word * kWordBytes;
    const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
    const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 32));
    const auto low = static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_or_si256(_mm256_cmpeq_epi8(a, cr_bytes), _mm256_cmpeq_epi8(a, lf_bytes))));
    const auto high = static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_or_si256(_mm256_cmpeq_epi8(b, cr_bytes), _mm256_cmpeq_epi8(b, lf_bytes))));
    end_bits[word] = low | (uint64_t{high} << 32);
  }
  ClearPastData(size, word, end_bits);
}

__attribute__((target("default"))) void MarkLineEnds(const char* bytes, size_t size, uint64_t* end_bits) {
  const __m128i cr_bytes = _mm_set1_epi8('\r');
  const __m128i lf_bytes = _mm_set1_epi8('\n');
  size_t word = 0;
  for (; word * kWordBytes < size; ++word) {
    uint64_t bits = 0;
    for (size_t i = 0; i < kWordBytes; i += 16) {
      const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + word * kWordBytes + i));
      const auto found = static_cast<uint32_t>(_mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(x, cr_bytes), _mm_cmpeq_epi8(x, lf_bytes))));
      bits |= uint64_t{found} << i;
    }
    end_bits[word] = bits;
  }
  ClearPastData(size, word, end_bits);
}
#else
void MarkLineEnds(const char* bytes, size_t size, uint64_t* end_bits) {
  size_t word = 0;
  for (; word * kWordBytes < size; ++word) {
    uint64_t bits = 0;
    for (size_t i = 0; i < kWordBytes; ++i) {
      const char c = bytes[word * kWordBytes + i];
      bits |= uint64_t{c == '\r' || c == '\n'} << i;
    }
    end_bits[word] = bits;
  }
  ClearPastData(size, word, end_bits);
}
#endif

// The offset of the first CR or LF at or after `from` among the block's `size` bytes, or npos.
// The 128 bits from `from` on are looked at without a branch, so that a line shorter than that
// costs no mispredicted jump; longer ones go on word by word.
[[gnu::always_inline]] inline size_t FindLineEnd(const uint64_t* end_bits, size_t from, size_t size) {
  if (from >= size) return std::string::npos;
  const size_t word = from / kWordBytes;
  const unsigned shift = from % kWordBytes;
  // (x << 1) << (63 - shift) is x << (64 - shift), also for a shift of 0.
  const uint64_t low = (end_bits[word] >> shift) | ((end_bits[word + 1] << 1) << (63 - shift));
  const uint64_t high = (end_bits[word + 1] >> shift) | ((end_bits[word + 2] << 1) << (63 - shift));
  // With the top bit set neither count meets a zero; 127 is thus also "none in the 128 bits".
  constexpr uint64_t kTop = uint64_t{1} << 63;
  const int in_low = __builtin_ctzll(low | kTop);
  const int in_high = static_cast<int>(kWordBytes) + __builtin_ctzll(high | kTop);
  // in_low where low has a bit, else in_high, chosen by a mask rather than a jump.
  const int none_low = -static_cast<int>(low == 0);
  const int n = in_low ^ ((in_low ^ in_high) & none_low);
  if (n < 2 * static_cast<int>(kWordBytes) - 1) return from + static_cast<size_t>(n);
  uint64_t bits = end_bits[word] & (~uint64_t{0} << shift);
  for (size_t i = word; i < kBlockWords; bits = end_bits[++i])
    if (bits != 0) return i * kWordBytes + static_cast<size_t>(__builtin_ctzll(bits));
  return std::string::npos;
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
  MarkLineEnds(w.bytes, w.block_size, w.end_bits.data());
  if (w.skip_lf && w.block_size > 0 && w.bytes[0] == '\n') w.next = 1;
  w.skip_lf = false;
  return 0;
}

}  // namespace

LineWindow* LineWindowTable::Find(int16_t handle) {
  // A loop of ReadLine asks for one handle again and again.
  if (entries_[last_found_] && entries_[last_found_]->handle == handle) return &*entries_[last_found_];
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
  return w;
}

// The handle's window, made when it has none (a window never has handle 0).
[[gnu::always_inline]] inline LineWindow* WindowOf(Library& lib, int16_t handle, int16_t& endFlag) {
  LineWindow* w = lib.line_windows.Find(handle);
  return w ? w : NewWindow(lib, handle, endFlag);
}

// Most lines are short: they are copied as a fixed run of bytes, which costs neither a call nor
// a branch on the length (a copy of the exact length pays both, per line), and the string is
// then cut to the line. The run is read inside the block, past the line where need be.
constexpr size_t kShortLine = 128;

[[gnu::always_inline]] inline void CopyLine(std::string& to, const char* from, size_t length, bool run_in_block) {
#if defined(__cpp_lib_string_resize_and_overwrite)
  if (length <= kShortLine && run_in_block) {
    to.resize_and_overwrite(kShortLine, [from, length](char* p, size_t) {
      std::memcpy(p, from, kShortLine);
      return length;
    });
    return;
  }
#else
  (void)run_in_block;
#endif
  to.assign(from, length);
}

// The line in ResultString: what was carried, then the block's bytes from `next` up to `to`.
[[gnu::always_inline]] inline void TakeLine(Library& lib, LineWindow& w, size_t to) {
  if (w.carry.empty()) {
    CopyLine(lib.ResultString, w.bytes + w.next, to - w.next, w.next + kShortLine <= kWindowBytes);
    return;
  }
  w.carry.append(w.bytes + w.next, to - w.next);
  lib.ResultString.swap(w.carry);
  w.carry.clear();
}

// The line that ends at the block's byte `at` (a CR or an LF), with its end passed over.
[[gnu::always_inline]] inline std::string& TakeLineEndingAt(Library& lib, LineWindow& w, size_t at, int16_t& endFlag) {
  TakeLine(lib, w, at);
  w.next = static_cast<uint32_t>(at + 1);
  if (w.bytes[at] == '\r') {
    if (w.next < w.block_size) {
      if (w.bytes[w.next] == '\n') ++w.next;
    } else if (!w.end) {
      w.skip_lf = true;
    }
  }
  endFlag = 0;
  return lib.ResultString;
}

// The next line when the block holds no more line ends: it runs on into the next fills, or is
// the last line, or the data has ended. Kept apart from NextLine so that the common case stays
// short.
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
    const size_t at = FindLineEnd(w.end_bits.data(), w.next, w.block_size);
    if (at != std::string::npos) return TakeLineEndingAt(lib, w, at, endFlag);
  }
}

[[gnu::always_inline]] inline std::string& NextLine(Library& lib, LineWindow& w, int16_t& endFlag) {
  const size_t at = FindLineEnd(w.end_bits.data(), w.next, w.block_size);
  if (at == std::string::npos) return LineBeyondBlock(lib, w, endFlag);
  return TakeLineEndingAt(lib, w, at, endFlag);
}

}  // namespace

std::string& ReadLine(Library& lib, int16_t handle, int16_t& endFlag) {
  lib.LibError = 0;
  LineWindow* w = WindowOf(lib, handle, endFlag);
  if (!w) return lib.ResultString;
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
  } else {
    w->block_start = at;
    w->block_size = 0;
    w->next = 0;
    w->file_position = at;
    w->end = false;
  }
  // The line starts here whatever byte came before it.
  w->carry.clear();
  w->skip_lf = false;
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
