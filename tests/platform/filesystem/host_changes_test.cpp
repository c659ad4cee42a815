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

#include "tests/platform/filesystem/dos_fixture.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

class HostChangesTest : public DosFixture {
 protected:
  // Runs the change in a child process of its own, as another program on the host would.
  static void InAnotherProcess(const std::function<void()>& change) {
    std::fflush(nullptr);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      change();
      _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }

  // Creates NAME with the bytes through DOS: create, write, close.
  void MakeDos(const std::string& name, const std::string& bytes) {
    int h = CreateDos(name);
    ASSERT_GE(h, 0) << name;
    ASSERT_EQ(WriteDos(h, bytes), static_cast<int>(bytes.size()));
    ASSERT_GE(CloseDos(h), 0);
  }

  // The whole file read through DOS, or "error N".
  std::string ReadWhole(const std::string& name) {
    int h = OpenDos(name, 0);
    if (h < 0) return "error " + std::to_string(-h);
    std::string bytes = ReadDos(h, 4096);
    CloseDos(h);
    return bytes;
  }

  uint32_t SizeByEnd(const std::string& name) {
    int h = OpenDos(name, 0);
    if (h < 0) return 0;
    Registers r;
    r.ax = 0x4202;
    r.bx = static_cast<uint16_t>(h);
    r = Call(r);
    CloseDos(h);
    return (uint32_t{r.dx} << 16) | r.ax;
  }

  std::string host(const std::string& relative) const { return dir.path() + "/" + relative; }
};

TEST_F(HostChangesTest, AChangeBetweenTwoDosCallsIsSeenByTheSecond) {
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
    std::function<void()> change;
    std::function<void()> second;
  };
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
         EXPECT_EQ(ByName(0x43, "C:\\WORK\\LOCKED.TXT"), 0);
       }},
      {"a directory removed by another process is no path any more",
       [&] { MakeDos("C:\\WORK\\SUB\\IN.TXT", "x"); EXPECT_EQ(ReadWhole("C:\\WORK\\SUB\\IN.TXT"), "x"); },
       [&] { fs::remove_all(host("WORK/SUB")); },
       [&] {
         EXPECT_EQ(OpenDos("C:\\WORK\\SUB\\IN.TXT", 0), -3);
         EXPECT_EQ(CreateDos("C:\\WORK\\SUB\\NEW.TXT"), -3);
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
    fs::remove_all(host("WORK"));
    fs::create_directories(host("WORK/SUB"));
    fs::create_directories(host("WORK/OLD"));
    c.first();
    InAnotherProcess(c.change);
    c.second();
  }
  if (xattrs) {
    SCOPED_TRACE("a file hidden by another process drops out of a plain search");
    MakeDos("C:\\WORK\\SHOWN.TXT", "x");
    EXPECT_EQ(FindNames("C:\\WORK\\SHOWN.TXT", 0), std::vector<std::string>{"SHOWN.TXT"});
    InAnotherProcess([&] {
      const char hidden = 0x02;
      setxattr(host("WORK/SHOWN.TXT").c_str(), "user.dos.attributes", &hidden, 1, 0);
    });
    EXPECT_TRUE(FindNames("C:\\WORK\\SHOWN.TXT", 0).empty());
    EXPECT_EQ(FindNames("C:\\WORK\\SHOWN.TXT", 0x02), std::vector<std::string>{"SHOWN.TXT"});
  }
}

}  // namespace
}  // namespace platform
