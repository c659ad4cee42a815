// One body for the three array routines; the entry fixes the mode.
#include "util/files/text_arrays.h"

#include <algorithm>
#include <span>

#include "platform/machine/machine.h"
#include "util/files/dos_calls.h"
#include "util/lib/library.h"

namespace util {

namespace {

enum class Mode { Append, Save, Load };

constexpr uint8_t kEndMark = 0x1A;
constexpr uint32_t kPieceBytes = 32768;

// The smallest offset that reaches the address: 0x12345 becomes 1234:0005. An offset of at most 15
// leaves nearly the whole segment for the transfer that starts there.
platform::FarPtr FromLinear(uint32_t linear) {
  return {static_cast<uint16_t>(linear >> 4), static_cast<uint16_t>(linear & 0x0F)};
}

// Closes the file and keeps the first failure's code.
int16_t Finish(Library& lib, uint16_t handle) {
  int16_t e = lib.LibError;
  dos::Close(lib, handle);
  // With no earlier failure, the code that a failed close leaves in LibError stands and makes the
  // result -1.
  if (e != 0) lib.LibError = e;
  return lib.LibError == 0 ? 0 : -1;
}

// Writes the buffered bytes through the work area and counts what reached the file; false on a
// failure or a short write (LibError 11).
bool Drain(Library& lib, uint16_t handle, std::string& out, uint64_t& flushed) {
  std::string_view bytes = out;
  while (!bytes.empty()) {
    auto piece = static_cast<uint16_t>(std::min<size_t>(bytes.size(), kWorkAreaSize));
    lib.machine().memory().WriteBlock(lib.work_area().Linear(),
                                      std::span(reinterpret_cast<const uint8_t*>(bytes.data()), piece));
    uint16_t written = 0;
    if (dos::Write(lib, handle, lib.work_area(), piece, written) != 0) return false;
    // Counted before the short-write test, so that the bytes of a partial write also help decide
    // which elements are complete.
    flushed += written;
    if (written < piece) {
      lib.LibError = 11;
      return false;
    }
    bytes.remove_prefix(piece);
  }
  out.clear();
  return true;
}

int16_t SaveStrings(Library& lib, uint16_t handle, uint32_t n, ArrayArg& array, int32_t& count) {
  std::string out;
  uint64_t produced = 0, flushed = 0;
  // Where each element's CR LF ends in the file's new bytes: an element counts as written
  // when all of it reached the file.
  std::vector<uint64_t> ends;
  bool ok = true;
  for (uint32_t i = 0; i < n && ok; ++i) {
    const std::string& text = (*array.strings)[i];
    out += text;
    out += "\r\n";
    produced += text.size() + 2;
    ends.push_back(produced);
    // Text is gathered until it fills at least one work area, so that short elements do not each
    // cost a DOS write.
    if (out.size() >= kWorkAreaSize) ok = Drain(lib, handle, out, flushed);
  }
  if (ok) {
    out.push_back(static_cast<char>(kEndMark));
    // The result needs no test: a failure is in LibError, which Finish turns into -1.
    Drain(lib, handle, out, flushed);
  }
  // Counts the ends at or below flushed. For "AB" and "C" the ends are 4 and 7: 5 bytes written
  // give 1 element, and all 8, end mark included, give 2.
  count = static_cast<int32_t>(std::upper_bound(ends.begin(), ends.end(), flushed) - ends.begin());
  return Finish(lib, handle);
}

// A line may span several reads, so `line` and `after_cr` outlive each piece: the first holds the
// text so far, the second tells that a CR was the piece's last byte and an LF opening the next one
// belongs to it.
int16_t LoadStrings(Library& lib, uint16_t handle, ArrayArg& array, int32_t& count) {
  std::vector<std::string>& elements = *array.strings;
  std::vector<uint8_t> piece(kWorkAreaSize);
  std::string line;
  bool after_cr = false;
  bool at_end = false;
  int32_t stored = 0;
  auto store = [&](std::string text) {
    // Checked only when there is a line to store, so a file with exactly as many lines as the
    // array has elements loads without an error.
    if (static_cast<size_t>(stored) >= elements.size()) {
      lib.LibError = -4;
      return false;
    }
    elements[static_cast<size_t>(stored++)] = std::move(text);
    return true;
  };
  std::string data;
  char last = 0;
  while (!at_end) {
    uint16_t got = 0;
    if (dos::Read(lib, handle, lib.work_area(), kWorkAreaSize, got) != 0) break;
    lib.machine().memory().ReadBlock(lib.work_area().Linear(), std::span(piece.data(), got));
    data.assign(reinterpret_cast<const char*>(piece.data()), got);
    // A short read marks the end of the file; a file whose size is a multiple of the work area
    // takes one more read, which gets 0 bytes and leaves `last` as it was.
    if (got < kWorkAreaSize) at_end = true;
    if (got > 0) last = data.back();
    size_t i = 0;
    if (after_cr && !data.empty() && data[0] == '\n') i = 1;
    if (!data.empty()) after_cr = false;
    bool full = false;
    while (i < data.size()) {
      size_t e = data.find_first_of("\r\n", i);
      if (e == std::string::npos) {
        line.append(data, i);
        break;
      }
      line.append(data, i, e - i);
      if (!store(std::move(line))) {
        full = true;
        break;
      }
      line.clear();
      i = e + 1;
      if (data[e] == '\r') {
        if (i < data.size()) {
          if (data[i] == '\n') ++i;
        } else {
          after_cr = true;
        }
      }
    }
    if (full) break;
  }
  // Only the file's last byte is an end mark; it is the last byte of the unfinished line.
  if (last == static_cast<char>(kEndMark) && !line.empty()) line.pop_back();
  // An unterminated last line is still an element, but not after a failed read or a full array.
  // After "A", CR LF and an end mark, the line is empty by now and adds no element.
  if (lib.LibError == 0 && !line.empty()) store(std::move(line));
  count = stored;
  return Finish(lib, handle);
}

int16_t MoveFixed(Library& lib, Mode mode, uint16_t handle, uint32_t bytes, ArrayArg& array,
                  int32_t& count) {
  uint32_t moved = 0;
  uint32_t linear = array.storage.Linear();
  while (moved < bytes) {
    uint32_t in_segment = (linear + moved) & 0xFFFF;
    // The first piece runs up to the next 64 KB boundary and later ones are 32768 bytes, so no
    // transfer wraps round its segment. From 0x12345, 100000 bytes go as 56507, 32768 and 10725.
    uint32_t piece = moved == 0 ? (in_segment == 0 ? kPieceBytes : 0x10000 - in_segment) : kPieceBytes;
    piece = std::min(piece, bytes - moved);
    piece = std::min<uint32_t>(piece, 0xFFFF);
    uint16_t done = 0;
    platform::FarPtr at = FromLinear(linear + moved);
    int16_t e = mode == Mode::Load ? dos::Read(lib, handle, at, static_cast<uint16_t>(piece), done)
                                   : dos::Write(lib, handle, at, static_cast<uint16_t>(piece), done);
    if (e != 0) break;
    moved += done;
    if (done < piece) {
      lib.LibError = mode == Mode::Load ? 10 : 11;
      break;
    }
  }
  // Only whole elements count: 10 bytes moved with 4-byte elements give 2. ArrayBody has already
  // refused an element size of 0 for fixed arrays.
  count = static_cast<int32_t>(moved / array.element_size);
  return Finish(lib, handle);
}

int16_t ArrayBody(Library& lib, Mode mode, int32_t& count, ArrayArg& array, std::string_view name) {
  lib.LibError = 0;
  int32_t asked = count;
  // count carries the request in and the result out; clearing it here makes every early return
  // report 0 elements.
  count = 0;
  uint64_t elements = 1;
  for (uint32_t d : array.dimensions) elements *= d;
  if (array.kind == ArrayArg::Kind::Strings) {
    if (!array.strings || array.dimensions.size() != 1 || !array.near_data) {
      lib.LibError = -3;
      return -1;
    }
    elements = std::min<uint64_t>(elements, array.strings->size());
  }
  // A request of 0 or less means the whole array, and a larger one than the array holds is cut to
  // its size.
  uint64_t n = asked <= 0 ? elements : std::min<uint64_t>(elements, static_cast<uint64_t>(asked));
  uint64_t bytes = 0;
  if (array.kind == ArrayArg::Kind::Fixed) {
    if (array.element_size == 0) {
      lib.LibError = -3;
      return -1;
    }
    bytes = n * array.element_size;
    // 65536 bytes or more need a huge array: 40000 elements of 2 bytes make 80000 and are refused
    // without it.
    if (bytes >= 0x10000 && !array.huge) {
      lib.LibError = -3;
      return -1;
    }
  }
  if (name.empty()) {
    lib.LibError = -2;
    return -1;
  }
  CriticalGuard guard(lib);
  std::optional<platform::FarPtr> dos_name = NameForDos(lib, name);
  if (!dos_name) {
    lib.LibError = -2;
    return -1;
  }
  uint16_t handle = 0;
  bool appending = mode == Mode::Append;
  if (mode == Mode::Load) {
    if (dos::Open(lib, *dos_name, 0x00, handle) != 0) return -1;
  } else if (mode == Mode::Append) {
    if (dos::Open(lib, *dos_name, 0x02, handle) != 0) {
      // Only a missing file is created; any other open failure is returned. The code must be
      // cleared first, since Finish would report it as a failure of the whole call.
      if (dos::DosCode(lib) != platform::DosError::FileNotFound) return -1;
      lib.LibError = 0;
      appending = false;
      if (dos::Create(lib, *dos_name, 0, handle) != 0) return -1;
    }
  } else if (dos::Create(lib, *dos_name, 0, handle) != 0) {
    return -1;
  }

  uint32_t size = 0;
  if (appending || mode == Mode::Load) {
    // For an append this also places the file pointer where the new data goes; for a load it only
    // measures the file, and a seek back to the start follows.
    if (dos::Seek(lib, handle, dos::Whence::End, 0, size) != 0) return Finish(lib, handle);
  }
  if (appending && array.kind == ArrayArg::Kind::Strings && size > 0) {
    // Step back over a final end mark so that the first write replaces it.
    uint32_t position = 0;
    uint16_t got = 0;
    // Reading the byte moves the pointer back to the end, so a file without a mark is appended to
    // from there, and only a mark needs the second seek. Fixed arrays skip this, as their last
    // byte may be data of any value.
    if (dos::Seek(lib, handle, dos::Whence::Start, static_cast<int32_t>(size - 1), position) != 0 ||
        dos::Read(lib, handle, lib.work_area(), 1, got) != 0)
      return Finish(lib, handle);
    if (got == 1 && lib.machine().memory().Read8(lib.work_area()) == kEndMark &&
        dos::Seek(lib, handle, dos::Whence::Start, static_cast<int32_t>(size - 1), position) != 0)
      return Finish(lib, handle);
  }
  if (array.kind == ArrayArg::Kind::Strings) {
    if (mode == Mode::Load) {
      uint32_t position = 0;
      if (dos::Seek(lib, handle, dos::Whence::Start, 0, position) != 0) return Finish(lib, handle);
      return LoadStrings(lib, handle, array, count);
    }
    return SaveStrings(lib, handle, static_cast<uint32_t>(n), array, count);
  }
  if (mode == Mode::Load) {
    // A shorter file is no error, and count tells how much came. With 20 bytes wanted, a 15-byte
    // file of 2-byte elements gives 7 and LibError 0, while a 30-byte file fills all 10 and ends
    // with -4.
    if (size < bytes) bytes = size;
    else if (size > bytes) lib.LibError = -4;
    uint32_t position = 0;
    if (dos::Seek(lib, handle, dos::Whence::Start, 0, position) != 0) return Finish(lib, handle);
    // The -4 is set aside during the transfer, because Finish treats whatever LibError holds as
    // the first failure. It is put back only when the move and the close succeeded, so a real read
    // error takes precedence.
    int16_t too_much = lib.LibError;
    lib.LibError = 0;
    int16_t r = MoveFixed(lib, mode, handle, static_cast<uint32_t>(bytes), array, count);
    if (lib.LibError == 0 && too_much != 0) {
      lib.LibError = too_much;
      r = -1;
    }
    return r;
  }
  return MoveFixed(lib, mode, handle, static_cast<uint32_t>(bytes), array, count);
}

}  // namespace

// Strings go in over a final end mark, fixed data after the last byte; a missing file is created.
int16_t AppendArray(Library& lib, int32_t& count, ArrayArg& array, std::string_view name) {
  return ArrayBody(lib, Mode::Append, count, array, name);
}

// Creating the file empties one that already exists, so its old contents are gone even when a
// later write fails.
int16_t SaveArray(Library& lib, int32_t& count, ArrayArg& array, std::string_view name) {
  return ArrayBody(lib, Mode::Save, count, array, name);
}

// Elements beyond the returned count keep the values they had, except that a failed fixed read may
// leave part of one changed.
int16_t LoadArray(Library& lib, int32_t& count, ArrayArg& array, std::string_view name) {
  return ArrayBody(lib, Mode::Load, count, array, name);
}

}  // namespace util
