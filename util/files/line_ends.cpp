// Lists where the lines of a block of bytes end, a word of 64 bytes at a time.
#include "util/files/line_ends.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace util {

namespace {

// Line ends are found 64 bytes to a word of marks.
constexpr size_t kWordBytes = 64;

// The line ends of a word whose CRs and LFs are marked in `cr` and `lf`: every CR, and every LF
// that does not follow a CR (`after_cr`: the word before ended in one), for an LF after a CR
// belongs to the CR's end.
[[gnu::always_inline]] inline uint64_t WordLineEnds(uint64_t cr, uint64_t lf, uint64_t& after_cr) {
  const uint64_t ends = cr | (lf & ~((cr << 1) | after_cr));
  after_cr = cr >> 63;
  return ends;
}

// Appends the offsets of the line ends marked in `bits`, those of the block's word `word` (bytes
// 64 * word on). Two offsets are written whatever the word holds and the count steps on by the
// word's own number, so that the usual word (lines longer than 32 bytes) costs no branch on its
// ends.
[[gnu::always_inline]] inline void ListWordEnds(uint64_t bits, size_t word, uint16_t* ends, size_t& count) {
  const auto in_word = static_cast<size_t>(__builtin_popcountll(bits));
  const auto base = static_cast<uint16_t>(word * kWordBytes);
  uint16_t* at = ends + count;
  constexpr uint64_t kTop = uint64_t{1} << 63;
  at[0] = static_cast<uint16_t>(base + __builtin_ctzll(bits | kTop));
  bits &= bits - 1;
  at[1] = static_cast<uint16_t>(base + __builtin_ctzll(bits | kTop));
  bits &= bits - 1;
  if (__builtin_expect(bits != 0, 0))
    for (size_t i = 2; bits != 0; ++i, bits &= bits - 1) at[i] = static_cast<uint16_t>(base + __builtin_ctzll(bits));
  count += in_word;
}

// The words are listed whole: what lies past the block's data in its last word (bytes left from
// an earlier fill) may have added offsets, and they come last.
inline uint16_t EndsInData(const uint16_t* ends, size_t count, size_t size) {
  while (count > 0 && ends[count - 1] >= size) --count;
  return static_cast<uint16_t>(count);
}

#if defined(__x86_64__)
__attribute__((target("avx2"))) inline __m256i Equal(__m256i x, __m256i of) { return _mm256_cmpeq_epi8(x, of); }

__attribute__((target("avx2"))) inline uint32_t Marks(__m256i x) { return static_cast<uint32_t>(_mm256_movemask_epi8(x)); }

inline uint32_t Marks(__m128i x, __m128i of) { return static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(x, of))); }

#endif

}  // namespace

#if defined(__x86_64__)
uint16_t ListLineEndsWithoutAvx2(const char* bytes, size_t size, uint16_t* ends) {
  const __m128i cr_bytes = _mm_set1_epi8('\r');
  const __m128i lf_bytes = _mm_set1_epi8('\n');
  uint64_t after_cr = 0;
  size_t count = 0;
  for (size_t word = 0; word * kWordBytes < size; ++word) {
    uint64_t cr = 0;
    uint64_t lf = 0;
    for (size_t i = 0; i < kWordBytes; i += 16) {
      const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + word * kWordBytes + i));
      cr |= uint64_t{Marks(x, cr_bytes)} << i;
      lf |= uint64_t{Marks(x, lf_bytes)} << i;
    }
    ListWordEnds(WordLineEnds(cr, lf, after_cr), word, ends, count);
  }
  return EndsInData(ends, count, size);
}

namespace {

// Built twice: with 32-byte compares and the bit-count instruction where the processor has AVX2
// (chosen at load time), and with the 16-byte compares above. Only a call in this file goes
// through the choice: from elsewhere the name would reach the plain build.
__attribute__((target("avx2,popcnt,bmi"))) uint16_t ListedByWord(const char* bytes, size_t size, uint16_t* ends) {
  if (size == 0) return 0;
  const __m256i cr_bytes = _mm256_set1_epi8('\r');
  const __m256i lf_bytes = _mm256_set1_epi8('\n');
  size_t count = 0;
  // The block's first byte has none before it: the first word takes its CRs and LFs apart.
  const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes));
  const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes + 32));
  const uint64_t cr = Marks(Equal(a, cr_bytes)) | (uint64_t{Marks(Equal(b, cr_bytes))} << 32);
  const uint64_t lf = Marks(Equal(a, lf_bytes)) | (uint64_t{Marks(Equal(b, lf_bytes))} << 32);
  uint64_t after_cr = 0;
  ListWordEnds(WordLineEnds(cr, lf, after_cr), 0, ends, count);
  // Later words compare each byte's neighbour before it, read one byte back, with the CRs.
  auto ends_of = [&](const char* p) __attribute__((target("avx2"))) {
    const __m256i x = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
    const __m256i before = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p - 1));
    return Marks(_mm256_or_si256(Equal(x, cr_bytes), _mm256_andnot_si256(Equal(before, cr_bytes), Equal(x, lf_bytes))));
  };
  for (size_t word = 1; word * kWordBytes < size; ++word) {
    const char* p = bytes + word * kWordBytes;
    ListWordEnds(ends_of(p) | (uint64_t{ends_of(p + 32)} << 32), word, ends, count);
  }
  return EndsInData(ends, count, size);
}

__attribute__((target("default"))) uint16_t ListedByWord(const char* bytes, size_t size, uint16_t* ends) {
  return ListLineEndsWithoutAvx2(bytes, size, ends);
}

}  // namespace

uint16_t ListLineEnds(const char* bytes, size_t size, uint16_t* ends) { return ListedByWord(bytes, size, ends); }
#else
uint16_t ListLineEndsWithoutAvx2(const char* bytes, size_t size, uint16_t* ends) {
  uint64_t after_cr = 0;
  size_t count = 0;
  for (size_t word = 0; word * kWordBytes < size; ++word) {
    uint64_t cr = 0;
    uint64_t lf = 0;
    for (size_t i = 0; i < kWordBytes; ++i) {
      const char c = bytes[word * kWordBytes + i];
      cr |= uint64_t{c == '\r'} << i;
      lf |= uint64_t{c == '\n'} << i;
    }
    ListWordEnds(WordLineEnds(cr, lf, after_cr), word, ends, count);
  }
  return EndsInData(ends, count, size);
}

uint16_t ListLineEnds(const char* bytes, size_t size, uint16_t* ends) { return ListLineEndsWithoutAvx2(bytes, size, ends); }
#endif

}  // namespace util
