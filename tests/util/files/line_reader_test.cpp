// The line readers over one table of files: ReadLine, LineCount and LoadArray agree on every
// line end, end mark and buffer edge.
#include "util/files/line_reader.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/dos/dos_kernel.h"
#include "tests/util/files/files_fixture.h"
#include "util/files/file_handles.h"
#include "util/files/line_count.h"
#include "util/files/line_writer.h"
#include "util/files/text_arrays.h"

namespace util {
namespace {

class LineReaderTest : public FilesFixture {
 public:
  std::vector<std::string> ReadAllLines(const std::string& dos, int16_t& last_error) {
    std::vector<std::string> lines;
    int16_t h = OpenRead(lib, 64, dos);
    EXPECT_GE(h, 0);
    int16_t flag = 0;
    for (;;) {
      std::string line = ReadLine(lib, h, flag);
      if (flag != 0) break;
      lines.push_back(line);
      if (lines.size() > 100000) break;
    }
    last_error = lib.LibError;
    EXPECT_EQ(CloseFile(lib, h), 0);
    return lines;
  }
};

std::string Line(size_t n, char c) { return std::string(n, c); }

std::string Repeat(const std::string& text, size_t times) {
  std::string out;
  for (size_t i = 0; i < times; ++i) out += text;
  return out;
}

// `times` copies of `line`, then the lines after them.
std::vector<std::string> Lines(size_t times, const std::string& line, const std::vector<std::string>& after) {
  std::vector<std::string> lines(times, line);
  lines.insert(lines.end(), after.begin(), after.end());
  return lines;
}

std::string NextOrEnd(Library& lib, int16_t h) {
  int16_t flag = 0;
  std::string line = ReadLine(lib, h, flag);
  return flag == 0 ? line : "<end>";
}


struct ReaderCase {
  std::string label;
  std::string bytes;
  std::vector<std::string> lines;
};

// ReadLine, LineCount and LoadArray must all give these lines.
void ExpectReadersAgree(LineReaderTest& t, Library& lib, const testing_support::TempDir& dir,
                        const std::vector<ReaderCase>& cases) {
  for (const ReaderCase& c : cases) {
    SCOPED_TRACE(c.label);
    dir.Write("T.TXT", c.bytes);
    int16_t error = 0;
    std::vector<std::string> lines = t.ReadAllLines("C:\\T.TXT", error);
    EXPECT_EQ(lines, c.lines);
    EXPECT_EQ(error, 10);

    int32_t count = LineCount(lib, "C:\\T.TXT");
    if (c.lines.empty()) {
      EXPECT_EQ(count, -1);
      EXPECT_EQ(lib.LibError, -1);
    } else {
      EXPECT_EQ(count, static_cast<int32_t>(c.lines.size()));
      EXPECT_EQ(lib.LibError, 0);
    }

    // The array dimensioned by LineCount takes every line, with no -4 for a last line.
    std::vector<std::string> array(c.lines.size(), "unset");
    ArrayArg arg = ArrayArg::Of(array);
    int32_t n = 0;
    EXPECT_EQ(LoadArray(lib, n, arg, "C:\\T.TXT"), 0);
    EXPECT_EQ(lib.LibError, 0);
    EXPECT_EQ(n, static_cast<int32_t>(c.lines.size()));
    EXPECT_EQ(array, c.lines);
  }
}

TEST_F(LineReaderTest, ReadersAgreeOnLineEndsEndMarksAndBufferEdges) {
  ExpectReadersAgree(*this, lib, dir, {
      {"CR LF", "A\r\nB\r\n", {"A", "B"}},
      {"lone LF ends a line", "A\nB\n", {"A", "B"}},
      {"LF CR is two ends", "A\n\rB", {"A", "", "B"}},
      {"empty lines", "\r\n\r\nA\r\n", {"", "", "A"}},
      {"final Ctrl-Z is the end mark", "A\r\nB\r\n\x1A", {"A", "B"}},
      {"only an end mark", "\x1A", {}},
      {"empty file", "", {}},
      {"4095-byte line", Line(4095, 'x') + "\r\n" + "y\r\n", {Line(4095, 'x'), "y"}},
      {"4095-byte line starting mid-window", "ab\r\n" + Line(4095, 'q') + "\r\n", {"ab", Line(4095, 'q')}},
      {"CR LF split across a ReadLine window", Line(4095, 'a') + "\r\n" + "b\r\n", {Line(4095, 'a'), "b"}},
      {"CR LF split across an 8192-byte read", Line(8191, 'c') + "\r\nd\r\n", {Line(8191, 'c'), "d"}},
      {"lone LF at an 8192-byte edge", Line(8191, 'c') + "\nd\n", {Line(8191, 'c'), "d"}},
      {"LF opening the second read after CR LF", Line(8190, 'e') + "\r\n\nf\r\n", {Line(8190, 'e'), "", "f"}},
      {"size a multiple of 8192 with end mark", Line(8189, 'g') + "\r\n\x1A", {Line(8189, 'g')}},
      {"size a multiple of 8192 without end mark", Line(8190, 'g') + "\r\n", {Line(8190, 'g')}},
      // The last window's few bytes lie where the window before held line ends.
      {"a short last window after a full one", Repeat("ab\r\n", 1024) + "tail", Lines(1024, "ab", {"tail"})},
      {"a short last window of line ends", Repeat("a\r\n", 1365) + "b\n\r\n", Lines(1365, "a", {"b", ""})},
  });
}

// Lines of every length up to 140 bytes, ended in turn by CR LF, LF and a lone CR, so that a
// line end falls on every place of the blocks in which the readers search (a CR LF pair split
// between two of them included), and many ends fall in one block.
TEST_F(LineReaderTest, ReadersFindLineEndsAtEveryPlaceOfTheirSearchBlocks) {
  const char* const ends[] = {"\r\n", "\n", "\r"};
  ReaderCase c{"every length and end", "", {}};
  for (size_t length = 0; length <= 140; ++length) {
    c.lines.push_back(Line(length, static_cast<char>('a' + length % 26)));
    c.bytes += c.lines.back() + ends[length % 3];
  }
  ExpectReadersAgree(*this, lib, dir, {c});
}

// Where the older reading rules let the readers differ or cut lines, the decisions on faults hold:
// a lone CR ends a line and keeps the byte after it, only a final Ctrl-Z is an end mark, a last
// line without an end is a line for every reader (LineCount included), and lines of 4096 bytes
// and more come back whole.
TEST_F(LineReaderTest, DecisionOnFaultsLoneCrMidFileCtrlZUnterminatedAndLongLines) {
  ExpectReadersAgree(*this, lib, dir, {
      {"lone CR keeps the next byte", "A\rBC\r\n", {"A", "BC"}},
      {"lone CR at an 8192-byte edge", Line(8191, 'c') + "\rd\r\n", {Line(8191, 'c'), "d"}},
      {"Ctrl-Z in the middle is a character", "A\r\n\x1A" "B\r\n", {"A", "\x1A" "B"}},
      {"last line without an end", "A\r\nB", {"A", "B"}},
      {"a file without any line end", "abc", {"abc"}},
      {"final Ctrl-Z after an unterminated line", "A\r\nB\x1A", {"A", "B"}},
      {"4096-byte line", Line(4096, 'x') + "\r\n" + "y\r\n", {Line(4096, 'x'), "y"}},
      {"unterminated 5000-byte last line", "a\r\n" + Line(5000, 'z'), {"a", Line(5000, 'z')}},
      {"a line of 20000 bytes", Line(20000, 'L') + "\r\nend", {Line(20000, 'L'), "end"}},
  });
}

// A fill that fails in the middle of a line longer than the window loses nothing: the next
// ReadLine returns the whole line, and the lines after it.
TEST_F(LineReaderTest, AFailedFillInsideALongLineIsReadAgainWhole) {
  dir.Write("L.TXT", "first\r\n" + Line(9000, 'w') + "\r\nlast");
  int16_t h = OpenRead(lib, 64, "C:\\L.TXT");
  int16_t flag = 0;
  EXPECT_EQ(ReadLine(lib, h, flag), "first");
  // The third window's read (DOS read 3Fh), inside the long line, meets a device error.
  machine.dos().faults().InjectDeviceError(platform::DeviceFault{.function = 0x3F, .calls_to_pass = 1});
  EXPECT_EQ(ReadLine(lib, h, flag), "");
  EXPECT_EQ(flag, -1);
  EXPECT_NE(lib.LibError, 0);
  EXPECT_EQ(ReadLine(lib, h, flag), Line(9000, 'w'));
  EXPECT_EQ(flag, 0);
  EXPECT_EQ(ReadLine(lib, h, flag), "last");
  EXPECT_EQ(NextOrEnd(lib, h), "<end>");
  EXPECT_EQ(CloseFile(lib, h), 0);
}

TEST_F(LineReaderTest, ReadLineFailures) {
  int16_t flag = 0;
  EXPECT_EQ(ReadLine(lib, 0, flag), "");
  EXPECT_EQ(flag, -1);
  EXPECT_EQ(lib.LibError, 6);
  // Eleven handles read by lines at once: the eleventh finds no window.
  dir.Write("M.TXT", "line\r\n");
  std::vector<int16_t> handles;
  for (int i = 0; i < 11; ++i) handles.push_back(OpenRead(lib, 64, "C:\\M.TXT"));
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(ReadLine(lib, handles[static_cast<size_t>(i)], flag), "line");
    EXPECT_EQ(flag, 0);
  }
  EXPECT_EQ(ReadLine(lib, handles[10], flag), "");
  EXPECT_EQ(flag, -1);
  EXPECT_EQ(lib.LibError, -1);
  EXPECT_EQ(CloseFile(lib, handles[0]), 0);  // its window is freed for another
  EXPECT_EQ(ReadLine(lib, handles[10], flag), "line");
  for (size_t i = 1; i < handles.size(); ++i) EXPECT_EQ(CloseFile(lib, handles[i]), 0);
}

TEST_F(LineReaderTest, LineCountFailures) {
  EXPECT_EQ(LineCount(lib, "C:\\MISSING.TXT"), -1);
  EXPECT_EQ(lib.LibError, 258);
  EXPECT_EQ(LineCount(lib, ""), -1);
  EXPECT_EQ(lib.LibError, -2);
}

TEST_F(LineReaderTest, ReadLineStartsAtTheFileStartWhereverTheHandleStands) {
  dir.Write("P.TXT", "one\r\ntwo\r\n");
  int16_t h = OpenRead(lib, 64, "C:\\P.TXT");
  uint32_t position = 0;
  fs().Seek(static_cast<uint16_t>(h), 0, 5, position);
  int16_t flag = 0;
  EXPECT_EQ(ReadLine(lib, h, flag), "one");
  EXPECT_EQ(CloseFile(lib, h), 0);
}

TEST_F(LineReaderTest, WriteLineWritesCrLfAndAShortWriteGives11) {
  int16_t h = CreateFile(lib, 0, 64, "C:\\W.TXT");
  EXPECT_EQ(WriteLine(lib, h, ""), 0);
  EXPECT_EQ(WriteLine(lib, h, "text"), 0);
  EXPECT_EQ(WriteLine(lib, h, std::string(10000, 'z')), 0);
  EXPECT_EQ(CloseFile(lib, h), 0);
  EXPECT_EQ(dir.Read("W.TXT"), "\r\ntext\r\n" + std::string(10000, 'z') + "\r\n");
  h = CreateFile(lib, 0, 64, "C:\\W.TXT");
  fs().faults(2).quota_free_bytes = 3;
  EXPECT_EQ(WriteLine(lib, h, "abcdef"), -1);
  EXPECT_EQ(lib.LibError, 11);
  EXPECT_EQ(CloseFile(lib, h), 0);
}

struct AtCase {
  std::string label;
  std::string bytes;
  int32_t position;
  std::string line;  // the line at the position
  std::string next;  // what ReadLine gives after it ("<end>" at the end of the data)
};

TEST_F(LineReaderTest, ReadLineAtTakesTheLineStartingAtAPosition) {
  const std::string long_first = std::string(5000, 'a') + "\r\n";
  const std::vector<AtCase> cases = {
      {"first line", "one\r\ntwo\r\n", 1, "one", "two"},
      {"second line", "one\r\ntwo\r\n", 6, "two", "<end>"},
      {"inside a line: from there on", "one\r\ntwo\r\n", 2, "ne", "two"},
      {"lone LF and lone CR end lines", "a\nb\rc", 3, "b", "c"},
      {"unterminated last line", "a\r\nlast", 4, "last", "<end>"},
      {"final end mark is not text", "a\r\nz\x1A", 4, "z", "<end>"},
      {"Ctrl-Z inside is text", "a\x1A b\r\n", 1, "a\x1A b", "<end>"},
      {"beyond the first window", long_first + "far\r\nnext\r\n", 5003, "far", "next"},
      {"at an LF after a CR: an empty line", "a\r\nb\r\n", 3, "", "b"},
  };
  for (const AtCase& c : cases) {
    SCOPED_TRACE(c.label);
    dir.Write("A.TXT", c.bytes);
    int16_t h = OpenRead(lib, 64, "C:\\A.TXT");
    int16_t flag = 1;
    EXPECT_EQ(ReadLineAt(lib, h, c.position, flag), c.line);
    EXPECT_EQ(flag, 0);
    EXPECT_EQ(NextOrEnd(lib, h), c.next);
    EXPECT_EQ(CloseFile(lib, h), 0);
  }
}

TEST_F(LineReaderTest, ReadLineAtJumpsBackAndForthThroughALineIndex) {
  std::string bytes;
  std::vector<int32_t> starts;
  for (int i = 0; i < 3000; ++i) {
    starts.push_back(static_cast<int32_t>(bytes.size()) + 1);
    bytes += "line " + std::to_string(i) + (i % 2 ? "\n" : "\r\n");
  }
  dir.Write("I.TXT", bytes);
  int16_t h = OpenRead(lib, 64, "C:\\I.TXT");
  int16_t flag = 0;
  for (int i : {2999, 0, 1500, 1501, 1499, 7, 2998}) {
    SCOPED_TRACE(i);
    EXPECT_EQ(ReadLineAt(lib, h, starts[static_cast<size_t>(i)], flag), "line " + std::to_string(i));
  }
  EXPECT_EQ(CloseFile(lib, h), 0);
}

// The line that starts at 0-based `at` and the line after it, as ReadLine ends lines (CR LF,
// a lone CR, a lone LF); "<end>" past the data.
std::pair<std::string, std::string> LineAtAndNext(const std::string& bytes, size_t at) {
  auto line_from = [&bytes](size_t& from) -> std::string {
    if (from >= bytes.size()) return "<end>";
    const size_t end = std::min(bytes.find_first_of("\r\n", from), bytes.size());
    std::string line = bytes.substr(from, end - from);
    from = end + 1;
    if (end < bytes.size() && bytes[end] == '\r' && from < bytes.size() && bytes[from] == '\n') ++from;
    return line;
  };
  std::string line = line_from(at);
  return {line, line_from(at)};
}

// A position inside the bytes the window already holds (found there) gives the same lines as
// one that the window must read afresh, at every kind of byte: either side of each line end, on
// the LF of a CR LF pair, and about the window's edge, where a CR LF pair is split.
TEST_F(LineReaderTest, ReadLineAtInsideTheWindowAgreesWithAFreshRead) {
  std::string bytes = "ab\r\ncd\ref\ngh\n\rij\r\n\r\nkl";
  bytes += "\r\n" + Line(4093 - bytes.size(), 'm') + "\r\nno\nlast";
  ASSERT_EQ(bytes.substr(4095, 2), "\r\n");
  dir.Write("W.TXT", bytes);
  std::vector<size_t> positions;
  for (size_t at = 0; at < 40; ++at) positions.push_back(at);
  for (size_t at = 4088; at < bytes.size(); ++at) positions.push_back(at);
  for (size_t at : positions) {
    SCOPED_TRACE(at);
    const auto [line, next] = LineAtAndNext(bytes, at);
    int16_t flag = 0;
    // Afresh: a new handle's window holds nothing yet.
    int16_t fresh = OpenRead(lib, 64, "C:\\W.TXT");
    EXPECT_EQ(ReadLineAt(lib, fresh, static_cast<int32_t>(at) + 1, flag), line);
    EXPECT_EQ(flag, 0);
    EXPECT_EQ(NextOrEnd(lib, fresh), next);
    EXPECT_EQ(CloseFile(lib, fresh), 0);
    // Inside the window: the block that holds the position is read first.
    int16_t held = OpenRead(lib, 64, "C:\\W.TXT");
    EXPECT_EQ(ReadLineAt(lib, held, at < 4096 ? 1 : 4097, flag), LineAtAndNext(bytes, at < 4096 ? 0 : 4096).first);
    EXPECT_EQ(ReadLineAt(lib, held, static_cast<int32_t>(at) + 1, flag), line);
    EXPECT_EQ(flag, 0);
    EXPECT_EQ(NextOrEnd(lib, held), next);
    EXPECT_EQ(CloseFile(lib, held), 0);
  }
}

TEST_F(LineReaderTest, ReadLineAtFailures) {
  dir.Write("F.TXT", "one\r\n");
  int16_t h = OpenRead(lib, 64, "C:\\F.TXT");
  int16_t flag = 0;
  EXPECT_EQ(ReadLineAt(lib, h, 0, flag), "");
  EXPECT_EQ(flag, -1);
  EXPECT_EQ(lib.LibError, -2);
  EXPECT_EQ(ReadLineAt(lib, h, 6, flag), "");
  EXPECT_EQ(flag, -1);
  EXPECT_EQ(lib.LibError, 10);
  EXPECT_EQ(ReadLineAt(lib, 0, 1, flag), "");
  EXPECT_EQ(lib.LibError, 6);
  machine.dos().faults().InjectDeviceError(platform::DeviceFault{});
  EXPECT_EQ(ReadLineAt(lib, h, 1, flag), "");
  EXPECT_EQ(flag, -1);
  EXPECT_NE(lib.LibError, 0);
  EXPECT_EQ(ReadLineAt(lib, h, 1, flag), "one");
  EXPECT_EQ(flag, 0);
  EXPECT_EQ(CloseFile(lib, h), 0);
}

}  // namespace
}  // namespace util
