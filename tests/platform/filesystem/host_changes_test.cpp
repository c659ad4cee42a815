// Files and directories changed by another host process between two DOS calls: the second call
// sees the change, also where the first call left a listing, a kept descriptor or an attribute
// record behind.
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "tests/platform/filesystem/dos_fixture.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// Checks that DOS calls on drive C: follow the host directory when a second process alters it in
// between, and counts the host calls this takes. Each row of the table test runs DOS calls in this
// process, a host change in a forked child, then DOS calls again. The machine lives on in the
// parent throughout, so whatever it kept from the first calls could give a stale answer in the
// last ones. The cost test runs one ordered chain of DOS calls and compares the growth of the host
// call counters with an expected cost per step.
class HostChangesTest : public DosFixture {
 protected:
  // Runs the change in a child process of its own, as another program on the host would.
  static void InAnotherProcess(const std::function<void()>& change) {
    // The child inherits a copy of stdio's buffers, so pending output is written out first;
    // otherwise it could appear twice.
    std::fflush(nullptr);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      change();
      // Leaves without exit handlers or static destructors, which belong to the parent's test run.
      // The streams in the changes are temporaries, closed at the end of their own statement, so
      // their bytes are already in the file.
      _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    // The assertion returns from this helper only; the caller goes on to its next step even when
    // the child failed.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }

  // Creates NAME with the bytes through DOS: create, write, close.
  void MakeDos(const std::string& name, const std::string& bytes) {
    int h = CreateDos(name);
    ASSERT_GE(h, 0) << name;
    // With no bytes this is a write of count 0, which cuts the file at the current position, here
    // 0, and returns 0, so an empty file still passes.
    ASSERT_EQ(WriteDos(h, bytes), static_cast<int>(bytes.size()));
    // The close is checked too, because a host write that failed after buffering is reported
    // there.
    ASSERT_GE(CloseDos(h), 0);
  }

  // The whole file read through DOS, or "error N".
  std::string ReadWhole(const std::string& name) {
    int h = OpenDos(name, 0);
    if (h < 0) return "error " + std::to_string(-h);
    // One read of at most 4096 bytes, so a longer file would come back cut; the files used here
    // are a few bytes long.
    std::string bytes = ReadDos(h, 4096);
    CloseDos(h);
    return bytes;
  }

  // Takes the size from the position that a seek of 0 from the end returns. A failed open gives 0,
  // the same as an empty file.
  uint32_t SizeByEnd(const std::string& name) {
    int h = OpenDos(name, 0);
    if (h < 0) return 0;
    uint32_t size = SeekDos(h, 2, 0);
    CloseDos(h);
    return size;
  }

  // The position after a seek on an open handle.
  uint32_t SeekDos(int handle, uint8_t whence, int32_t offset) {
    Registers r;
    r.set_ah(0x42);
    r.set_al(whence);
    r.bx = static_cast<uint16_t>(handle);
    // The signed offset travels as CX:DX, high word first. An offset of -1 becomes FFFF:FFFF, and
    // 7 becomes 0000:0007.
    r.cx = static_cast<uint16_t>(static_cast<uint32_t>(offset) >> 16);
    r.dx = static_cast<uint16_t>(offset);
    r = Call(r);
    // The new position comes back in DX:AX; FFFFFFFF stands for an error.
    return r.carry() ? 0xFFFFFFFF : (uint32_t{r.dx} << 16) | r.ax;
  }

  // A line appended as the piece map takes one: open, seek to the end, step back over a final
  // Ctrl-Z read there, write the line with a new Ctrl-Z, close.
  void AppendLine(const std::string& name, const std::string& line) {
    int h = OpenDos(name, 2);
    ASSERT_GE(h, 0) << name;
    uint32_t size = SeekDos(h, 2, 0);
    // An empty file has no last byte to look at, and size - 1 would wrap round.
    if (size > 0) {
      SeekDos(h, 0, static_cast<int32_t>(size - 1));
      // The read leaves the position at the end, which is right when the last byte is not Ctrl-Z.
      // When it is, a second seek goes back so the write covers it. For "first\r\n" and Ctrl-Z,
      // size is 8: read at 7, seek to 7, and the new line starts there.
      if (ReadDos(h, 1) == "\x1A") SeekDos(h, 0, static_cast<int32_t>(size - 1));
    }
    // The 3 counts CR, LF and Ctrl-Z, so "second" must report 9 bytes written.
    ASSERT_EQ(WriteDos(h, line + "\r\n\x1A"), static_cast<int>(line.size() + 3));
    ASSERT_GE(CloseDos(h), 0);
  }

  // Reads past the machine, straight from the host, so bytes still buffered in a DOS handle do not
  // show. Binary mode keeps CR, LF and Ctrl-Z as they are; a file that cannot be opened gives an
  // empty string.
  std::string HostBytes(const std::string& relative) const {
    std::ifstream in(host(relative), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  // The spelling is used as given, so on a case-sensitive host "WORK/case.sub" and "WORK/CASE.SUB"
  // are two different files.
  std::string host(const std::string& relative) const { return dir.path() + "/" + relative; }
};

TEST_F(HostChangesTest, AChangeBetweenTwoDosCallsIsSeenByTheSecond) {
  // Finds out whether the temporary directory's file system takes user attributes, by setting one
  // on a throwaway file. Where it does not, the part on hidden files is skipped.
  const bool xattrs = [&] {
    std::ofstream(host("PROBE")) << "x";
    const char bit = 0x02;
    bool ok = setxattr(host("PROBE").c_str(), "user.dos.attributes", &bit, 1, 0) == 0;
    fs::remove(host("PROBE"));
    return ok;
  }();
  struct Case {
    const char* name;
    // DOS calls that leave a listing, a kept descriptor or an attribute record behind.
    std::function<void()> first;
    // Runs in the child on a copy of memory, so only its effects on host files reach the parent; a
    // variable set here would keep its old value for the second closure.
    std::function<void()> change;
    std::function<void()> second;
  };
  // A handle that the first calls leave open for the second.
  int held = -1;
  // Expected negative results are minus the DOS error: 2 file not found, 3 path not found, 5
  // access denied.
  const Case cases[] = {
      {"a file made by another process is found",
       [&] { EXPECT_EQ(OpenDos("C:\\WORK\\NEW.TXT", 0), -2); },
       [&] { std::ofstream(host("WORK/NEW.TXT")) << "made outside"; },
       [&] { EXPECT_EQ(ReadWhole("C:\\WORK\\NEW.TXT"), "made outside"); }},
      {"a file made by another process is found by a search",
       [&] { EXPECT_TRUE(FindNames("C:\\WORK\\*.LOG", 0).empty()); },
       [&] { std::ofstream(host("WORK/RUN.LOG")) << "x"; },
       [&] { EXPECT_EQ(FindNames("C:\\WORK\\*.LOG", 0), std::vector<std::string>{"RUN.LOG"}); }},
      {"a file deleted by another process after create and close is gone",
       [&] { MakeDos("C:\\WORK\\GONE.TXT", "ours"); },
       [&] { fs::remove(host("WORK/GONE.TXT")); },
       [&] {
         EXPECT_EQ(OpenDos("C:\\WORK\\GONE.TXT", 2), -2);
         EXPECT_TRUE(FindNames("C:\\WORK\\GONE.TXT", 0).empty());
       }},
      {"a file replaced by another process shows the new bytes",
       [&] {
         MakeDos("C:\\WORK\\SWAP.TXT", "old bytes");
         EXPECT_EQ(ReadWhole("C:\\WORK\\SWAP.TXT"), "old bytes");
       },
       [&] {
         std::ofstream(host("WORK/swap.tmp")) << "new bytes from outside";
         // The rename puts a different file under the same name. A descriptor still open on the
         // former one would go on reading "old bytes".
         fs::rename(host("WORK/swap.tmp"), host("WORK/SWAP.TXT"));
       },
       [&] { EXPECT_EQ(ReadWhole("C:\\WORK\\SWAP.TXT"), "new bytes from outside"); }},
      {"bytes appended by another process move the end",
       [&] { MakeDos("C:\\WORK\\GROW.TXT", "12345"); EXPECT_EQ(SizeByEnd("C:\\WORK\\GROW.TXT"), 5u); },
       [&] { std::ofstream(host("WORK/GROW.TXT"), std::ios::app) << "6789"; },
       [&] {
         EXPECT_EQ(SizeByEnd("C:\\WORK\\GROW.TXT"), 9u);
         EXPECT_EQ(ReadWhole("C:\\WORK\\GROW.TXT"), "123456789");
       }},
      {"a file made read-only by another process refuses writing",
       [&] { MakeDos("C:\\WORK\\LOCKED.TXT", "x"); },
       [&] { fs::permissions(host("WORK/LOCKED.TXT"), fs::perms::owner_read | fs::perms::group_read); },
       [&] {
         EXPECT_EQ(OpenDos("C:\\WORK\\LOCKED.TXT", 1), -5);
         // Function 43h with AL 0 only asks for the attributes, which must still work on a file
         // that refuses writing.
         EXPECT_EQ(ByName(0x43, "C:\\WORK\\LOCKED.TXT"), 0);
       }},
      {"a directory removed by another process is no path any more",
       [&] { MakeDos("C:\\WORK\\SUB\\IN.TXT", "x"); EXPECT_EQ(ReadWhole("C:\\WORK\\SUB\\IN.TXT"), "x"); },
       [&] { fs::remove_all(host("WORK/SUB")); },
       [&] {
         // The error is 3 and not 2, since the directory itself is gone; a remembered listing of
         // SUB would give the wrong one.
         EXPECT_EQ(OpenDos("C:\\WORK\\SUB\\IN.TXT", 0), -3);
         EXPECT_EQ(CreateDos("C:\\WORK\\SUB\\NEW.TXT"), -3);
       }},
      {"bytes appended by another process between an open and a seek to the end are counted",
       [&] {
         MakeDos("C:\\WORK\\LATE.TXT", "12345");
         held = OpenDos("C:\\WORK\\LATE.TXT", 2);
         ASSERT_GE(held, 0);
       },
       [&] { std::ofstream(host("WORK/LATE.TXT"), std::ios::app) << "6789"; },
       [&] {
         // The handle was opened when the file had 5 bytes. The seek must take the end from the
         // host's present size: 5 + 4 = 9.
         EXPECT_EQ(SeekDos(held, 2, 0), 9u);
         CloseDos(held);
       }},
      {"a line appended by another process between two appends is kept, before ours",
       [&] {
         MakeDos("C:\\WORK\\MAP.DAT", "");
         AppendLine("C:\\WORK\\MAP.DAT", "first");
       },
       [&] { std::ofstream(host("WORK/MAP.DAT"), std::ios::app) << "other\r\n"; },
       [&] {
         AppendLine("C:\\WORK\\MAP.DAT", "second");
         // The last byte is now the LF of "other", so the append does not step back. The first
         // Ctrl-Z stays in the middle, and the new line begins at 8 + 7 = 15.
         EXPECT_EQ(HostBytes("WORK/MAP.DAT"), "first\r\n\x1A" "other\r\nsecond\r\n\x1A");
       }},
      {"a list replaced by another process between two appends takes the second line",
       [&] {
         MakeDos("C:\\WORK\\MAP.DAT", "");
         AppendLine("C:\\WORK\\MAP.DAT", "first");
       },
       [&] {
         std::ofstream(host("WORK/map.tmp"), std::ios::binary) << "new\r\n\x1A";
         fs::rename(host("WORK/map.tmp"), host("WORK/MAP.DAT"));
       },
       [&] {
         AppendLine("C:\\WORK\\MAP.DAT", "second");
         // The new file ends in Ctrl-Z at offset 5, which "second" overwrites. Going by the former
         // file's size of 8 would put the line in the wrong place.
         EXPECT_EQ(HostBytes("WORK/MAP.DAT"), "new\r\nsecond\r\n\x1A");
       }},
      {"a file replaced by another process between create and open takes the writes",
       [&] { ASSERT_GE(CloseDos(CreateDos("C:\\WORK\\PIECE.SUB")), 0); },
       [&] {
         std::ofstream(host("WORK/piece.tmp")) << "theirs";
         fs::rename(host("WORK/piece.tmp"), host("WORK/PIECE.SUB"));
       },
       [&] {
         // Mode 1 opens for writing without emptying the file, so four bytes at position 0 turn
         // "theirs" into "OURSrs". Writing through the created file's descriptor would leave
         // "theirs" untouched.
         int h = OpenDos("C:\\WORK\\PIECE.SUB", 1);
         ASSERT_GE(h, 0);
         ASSERT_EQ(WriteDos(h, "OURS"), 4);
         ASSERT_GE(CloseDos(h), 0);
         EXPECT_EQ(HostBytes("WORK/PIECE.SUB"), "OURSrs");
       }},
      {"a name made in other case by another process after a search is what a create opens",
       [&] { EXPECT_TRUE(FindNames("C:\\WORK\\CASE.SUB", 0).empty()); },
       [&] { std::ofstream(host("WORK/case.sub")) << "made outside"; },
       [&] {
         // The earlier search found no such name. The create must look again and empty case.sub,
         // not make a second file beside it that differs only in case.
         MakeDos("C:\\WORK\\CASE.SUB", "ours");
         EXPECT_EQ(HostBytes("WORK/case.sub"), "ours");
         EXPECT_FALSE(fs::exists(host("WORK/CASE.SUB")));
       }},
      {"a directory renamed by another process is found under its new name",
       [&] { MakeDos("C:\\WORK\\OLD\\IN.TXT", "moved"); },
       [&] { fs::rename(host("WORK/OLD"), host("WORK/NEW")); },
       [&] {
         EXPECT_EQ(OpenDos("C:\\WORK\\OLD\\IN.TXT", 0), -3);
         EXPECT_EQ(ReadWhole("C:\\WORK\\NEW\\IN.TXT"), "moved");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row starts from a fresh tree, so names such as MAP.DAT can be used again and NEW from
    // the rename does not linger. SUB and OLD are made every time, though few rows use them.
    fs::remove_all(host("WORK"));
    fs::create_directories(host("WORK/SUB"));
    fs::create_directories(host("WORK/OLD"));
    c.first();
    InAnotherProcess(c.change);
    c.second();
  }
  if (!xattrs) return;
  // A file this machine made has no attribute record: hidden by another process at any point
  // after its create, it drops out of a plain search.
  const auto hide = [&] {
    const char hidden = 0x02;
    setxattr(host("WORK/SHOWN.TXT").c_str(), "user.dos.attributes", &hidden, 1, 0);
  };
  struct Moment {
    const char* name;
    std::function<void()> make;
  };
  const Moment moments[] = {
      {"hidden after a search showed it",
       [&] {
         MakeDos("C:\\WORK\\SHOWN.TXT", "x");
         // This search lets the machine record that the file has no attribute, and the change that
         // follows has to make that record invalid.
         EXPECT_EQ(FindNames("C:\\WORK\\SHOWN.TXT", 0), std::vector<std::string>{"SHOWN.TXT"});
         InAnotherProcess(hide);
       }},
      {"hidden between its close and the first search",
       [&] {
         MakeDos("C:\\WORK\\SHOWN.TXT", "x");
         InAnotherProcess(hide);
       }},
      {"hidden between the open that writes it and its close",
       [&] {
         ASSERT_GE(CloseDos(CreateDos("C:\\WORK\\SHOWN.TXT")), 0);
         int h = OpenDos("C:\\WORK\\SHOWN.TXT", 1);
         ASSERT_GE(h, 0);
         ASSERT_EQ(WriteDos(h, "piece"), 5);
         InAnotherProcess(hide);
         // The close writes the five buffered bytes after the hiding, so the machine's own write
         // also moves the change time. That must not lead it to record the file as having no
         // attribute.
         ASSERT_GE(CloseDos(h), 0);
       }},
  };
  for (const Moment& m : moments) {
    SCOPED_TRACE(m.name);
    fs::remove_all(host("WORK"));
    fs::create_directories(host("WORK"));
    m.make();
    EXPECT_TRUE(FindNames("C:\\WORK\\SHOWN.TXT", 0).empty());
    EXPECT_TRUE(FindNames("C:\\WORK\\*.*", 0).empty());
    // A mask with the hidden bit brings the file back, which shows that the empty results above
    // come from its attribute and not from a missing file.
    EXPECT_EQ(FindNames("C:\\WORK\\SHOWN.TXT", 0x02), std::vector<std::string>{"SHOWN.TXT"});
  }
}

// What a piece costs the host, call by call, as the loader makes one: each call is the proof
// that one of the rows above needs, or the work itself.
TEST_F(HostChangesTest, APieceAndItsListLineCostTheirProofsAndNoMore) {
  struct Cost {
    uint64_t stat = 0, lstat = 0, fstat = 0, open = 0, close = 0, read = 0, write = 0, attribute = 0;
    bool operator==(const Cost&) const = default;
    Cost operator-(const Cost& o) const {
      // The values are matched to the fields by position, so this order must follow the
      // declaration above.
      return {stat - o.stat,   lstat - o.lstat, fstat - o.fstat, open - o.open,
              close - o.close, read - o.read,   write - o.write, attribute - o.attribute};
    }
  };
  const auto now = [&] {
    // Here fs() is the fixture's accessor, while fs:: is std::filesystem: before :: the compiler
    // looks only for namespaces and types, so the two do not clash.
    auto n = [&](HostCall kind) { return fs().host_calls(kind); };
    return Cost{n(HostCall::Stat), n(HostCall::Lstat), n(HostCall::Fstat), n(HostCall::Open),
                n(HostCall::Close), n(HostCall::Read),  n(HostCall::Write), n(HostCall::Attribute)};
  };
  fs::create_directories(host("WORK"));
  // Three finished pieces and the list: the machine keeps four closed descriptors, so the next
  // close closes the oldest of them.
  for (const char* name : {"C:\\WORK\\A.SUB", "C:\\WORK\\B.SUB", "C:\\WORK\\C.SUB", "C:\\WORK\\MAP.DAT"})
    MakeDos(name, "");
  // Leaves a line ending in Ctrl-Z in the list before counting starts, so the measured append has
  // a last byte to read.
  AppendLine("C:\\WORK\\MAP.DAT", "first");
  int piece = -1;
  // Whether the host moved the piece's change time from its create to its write: a host whose
  // clock ticks coarser than that keeps the change time, and with it the record of no attribute.
  struct timespec created {};
  // Asks the host directly, outside the machine's counters, so it adds nothing to the cost of a
  // step that calls it.
  const auto change_time = [&] {
    struct stat st {};
    stat(host("WORK/P.SUB").c_str(), &st);
    return st.st_ctim;
  };
  const auto moved = [&] {
    const struct timespec t = change_time();
    return t.tv_sec != created.tv_sec || t.tv_nsec != created.tv_nsec ? 1u : 0u;
  };
  // The steps build on each other through the piece handle and the files, so they hold only in
  // this order.
  struct Step {
    const char* name;
    std::function<void()> dos;
    Cost cost;
    // The attribute record is read when the piece's change time moved.
    bool record_read_if_moved = false;
  };
  // Counts left out of a cost are zero and are checked as well: a step that makes one extra call
  // of another kind fails.
  const Step steps[] = {
      {"a search for the new name: the directory's stat proves the listing",
       [&] { EXPECT_TRUE(FindNames("C:\\WORK\\P.SUB", 0).empty()); }, {.stat = 1}},
      {"its create: the directory's stat proves no other spelling holds it, the open makes it, "
       "the fstat names the descriptor, and a stat of the directory keeps the listing's stamp",
       [&] {
         piece = CreateDos("C:\\WORK\\P.SUB");
         // Taken right after the create, before the piece is written, as the base that moved()
         // compares with later.
         created = change_time();
       },
       {.stat = 2, .fstat = 1, .open = 1}},
      {"its close keeps the descriptor and closes the oldest kept one",
       [&] { EXPECT_GE(CloseDos(piece), 0); }, {.close = 1}},
      {"the open to write: the stat of its path proves the name still holds the created file",
       [&] { piece = OpenDos("C:\\WORK\\P.SUB", 1); }, {.stat = 1}},
      {"the writes wait for the close", [&] { EXPECT_EQ(WriteDos(piece, "SUB P\r\n"), 7); }, {}},
      {"the close writes the piece", [&] { EXPECT_GE(CloseDos(piece), 0); }, {.write = 1}},
      {"the list line: the open's stat, the end's fstat, the last byte's read, the line's write",
       [&] { AppendLine("C:\\WORK\\MAP.DAT", "~P"); }, {.stat = 1, .fstat = 1, .read = 1, .write = 1}},
      {"a search that shows the piece: its lstat, and its attribute record, since the write moved "
       "its change time",
       [&] { EXPECT_EQ(FindNames("C:\\WORK\\P.SUB", 0), std::vector<std::string>{"P.SUB"}); }, {.lstat = 1},
       true},
      {"the next search: the lstat alone, the record kept for that change time",
       [&] { EXPECT_EQ(FindNames("C:\\WORK\\P.SUB", 0), std::vector<std::string>{"P.SUB"}); }, {.lstat = 1}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    Cost expected = step.cost;
    // Worked out here and not in the table, because the piece must have been created and written
    // before its change time can be compared.
    if (step.record_read_if_moved) expected.attribute = moved();
    const Cost before = now();
    step.dos();
    const Cost spent = now() - before;
    // A failed comparison prints the calls spent, and the loop goes on, so one run shows every
    // step that is off.
    EXPECT_TRUE(spent == expected) << "stat " << spent.stat << ", lstat " << spent.lstat << ", fstat "
                                    << spent.fstat << ", open " << spent.open << ", close " << spent.close
                                    << ", read " << spent.read << ", write " << spent.write << ", attribute "
                                    << spent.attribute;
  }
}

}  // namespace
}  // namespace platform
