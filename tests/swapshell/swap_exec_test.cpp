// SwapExec: refusals before anything is written, the swap file during and after the child, the
// image and the arena after the call, a full disk, a missing program and the fatal path.
#include <gtest/gtest.h>

#include "platform/filesystem/dos_file_system.h"
#include "platform/machine/program_exit.h"
#include "tests/swapshell/swap_fixture.h"

namespace swapshell {
namespace {

using platform::ScriptedChild;

// The tests here call Enter themselves, because one of them needs a kernel whose entry stub has
// not run. The usual order is Enter, an optional SetSwapFile, then SwapExec. What holds during the
// call is recorded in variables by the child's lambda and checked after the return.
class SwapExecTest : public SwapFixture {};

TEST_F(SwapExecTest, ProgramPathAndArgumentLengths) {
  Enter();
  // The drive and root take three characters, so 61 more make the longest path allowed, 64. The
  // child is registered under the full path.
  scripts->Add("C:\\" + std::string(61, 'P'), [](ScriptedChild&) { return uint8_t{0}; });
  struct Case {
    const char* name;
    std::string program;
    std::string arguments;
    int16_t result;
    int16_t lib_error;
    size_t runs;
  };
  const Case cases[] = {
      {"64 characters run", "C:\\" + std::string(61, 'P'), "", 0, 0, 1},
      {"65 characters are refused", "C:\\" + std::string(62, 'P'), "", -1, -11, 0},
      {"an empty path is refused", "", "", -1, -11, 0},
      {"126 characters of arguments run", "C:\\" + std::string(61, 'P'), std::string(126, 'a'), 0, 0, 1},
      {"127 characters of arguments are refused", "C:\\" + std::string(61, 'P'), std::string(127, 'a'), -1,
       -11, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The list of started children grows over all cases, so each case compares the difference.
    size_t before = scripts->started().size();
    int16_t code = -99;
    EXPECT_EQ(kernel->SwapExec(c.program, c.arguments, code), c.result);
    EXPECT_EQ(lib->LibError, c.lib_error);
    EXPECT_EQ(scripts->started().size() - before, c.runs);
    if (c.runs) {
      EXPECT_EQ(scripts->started().back().tail, c.arguments);
    }
  }
}

TEST_F(SwapExecTest, EmptyArgumentsGiveAZeroLengthTailWithCr) {
  Enter();
  // Both start with values other than the expected ones, so a child that never ran can't pass the
  // checks below.
  uint8_t length = 0xFF, end = 0;
  scripts->Add("CHILD.EXE", [&](ScriptedChild& c) {
    // The command tail stands at offset 80h of the child's prefix: a length byte, the text, then a
    // carriage return that the length does not count.
    uint32_t tail = (uint32_t{c.request().psp_segment} << 4) + 0x80;
    length = c.machine().memory().Read8(tail);
    end = c.machine().memory().Read8(tail + 1);
    return uint8_t{0};
  });
  int16_t code = 0;
  ASSERT_EQ(kernel->SwapExec("C:\\CHILD.EXE", "", code), 0);
  EXPECT_EQ(length, 0);
  EXPECT_EQ(end, 0x0D);
}

TEST_F(SwapExecTest, WithoutTheEntryStubNothingRuns) {
  scripts->Add("CHILD.EXE", [](ScriptedChild&) { return uint8_t{0}; });
  // Setting the swap file works without the entry stub; it is SwapExec that refuses with -4.
  ASSERT_EQ(kernel->SetSwapFile("SSHELL.TMP"), 0);
  int16_t code = 0;
  EXPECT_EQ(kernel->SwapExec("C:\\CHILD.EXE", "", code), -1);
  EXPECT_EQ(lib->LibError, -4);
  EXPECT_TRUE(scripts->started().empty());
  // The swap file made for the call and not used is gone.
  EXPECT_FALSE(kernel->swap_file_set());
  EXPECT_EQ(HostSize("SSHELL.TMP"), -1);
}

class Dos2SwapExecTest : public SwapFixture {
 protected:
  // Only the DOS major version differs from the other fixtures; the refusal at version 2 is -7.
  Dos2SwapExecTest() : SwapFixture(2) {}
};

TEST_F(Dos2SwapExecTest, DosOlderThanThreeIsRefused) {
  Enter();
  scripts->Add("CHILD.EXE", [](ScriptedChild&) { return uint8_t{0}; });
  int16_t code = 0;
  EXPECT_EQ(kernel->SwapExec("C:\\CHILD.EXE", "", code), -1);
  EXPECT_EQ(lib->LibError, -7);
  EXPECT_TRUE(scripts->started().empty());
}

TEST_F(SwapExecTest, SwapFileHoldsWholeBlocksDuringTheChildAndIsGoneAfter) {
  Enter();
  FillProgram();
  uint32_t region = 0, end = 0;
  std::vector<uint8_t> image;
  off_t size_during = -1;
  bool overwritten = false;
  scripts->Add("CHILD.EXE", [&](ScriptedChild& c) {
    // The size has to be taken inside the child, since the file is deleted before SwapExec
    // returns.
    size_during = HostSize("SSHELL.TMP");
    region = uint32_t{kernel->region_segment()} << 4;
    end = (uint32_t{psp()} + kernel->program_paragraphs()) << 4;
    // The test takes 0xC9 inside the region as the mark that the memory was given up and written
    // over while the child ran.
    overwritten = c.machine().memory().Read8(region + 0x200) == 0xC9;
    return uint8_t{9};
  });
  auto arena_before = machine.dos().arena().Blocks();
  uint32_t from = (uint32_t{psp()} + kResidentParagraphs) << 4;
  // The end of the swapped region is learned only in the child, so the copy made beforehand
  // reaches to the end of the program's block.
  uint32_t to_max = (uint32_t{psp()} + machine.dos().process().program_block_paragraphs()) << 4;
  std::vector<uint8_t> before = Bytes(from, to_max);

  ASSERT_EQ(kernel->SetSwapFile("SSHELL.TMP"), 0);
  EXPECT_EQ(kernel->swap_file_path(), "C:\\SSHELL.TMP");
  int16_t code = 0;
  ASSERT_EQ(kernel->SwapExec("C:\\CHILD.EXE", "", code), 0);
  EXPECT_EQ(code, 9);
  // The file grows by whole blocks of 16384 bytes: three blocks, for example, make 49152 bytes,
  // even if the image ends inside the third.
  EXPECT_EQ(size_during, kernel->blocks() * 16384);
  EXPECT_GT(kernel->blocks(), 0);
  EXPECT_TRUE(overwritten);
  EXPECT_EQ(HostSize("SSHELL.TMP"), -1);
  EXPECT_FALSE(kernel->swap_file_set());
  // The image is back: the region as it was, and the arena as it was.
  ASSERT_EQ(region, from);
  std::vector<uint8_t> after = Bytes(from, end);
  // Only the bytes up to the region's end are compared; the earlier copy may be longer, so its end
  // is not used.
  EXPECT_TRUE(std::equal(after.begin(), after.end(), before.begin()));
  auto arena_after = machine.dos().arena().Blocks();
  ASSERT_EQ(arena_after.size(), arena_before.size());
  // Segment, size and owner must all match, since a block left split or with a changed owner would
  // upset the program's later allocations.
  for (size_t i = 0; i < arena_after.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(arena_after[i].segment, arena_before[i].segment);
    EXPECT_EQ(arena_after[i].paragraphs, arena_before[i].paragraphs);
    EXPECT_EQ(arena_after[i].owner, arena_before[i].owner);
  }
}

TEST_F(SwapExecTest, MergedArenaSwapsTheProgramsOtherBlocksToo) {
  Enter();
  // A block that the program allocated above its own goes out with the image.
  platform::Registers a;
  // DOS function 48h takes the size in paragraphs: 0x400 of them are 0x4000 bytes, the length
  // filled and compared below.
  a.set_ah(0x48);
  a.bx = 0x400;
  machine.Interrupt(0x21, a);
  ASSERT_FALSE(a.carry());
  uint32_t extra = uint32_t{a.ax} << 4;
  // The pattern leaves 5 * 13 = 65 at offset 5, so a 0xC9 found there by the child can't be the
  // program's own data.
  for (uint32_t i = 0; i < 0x4000; ++i) machine.memory().Write8(extra + i, static_cast<uint8_t>(i * 13));
  std::vector<uint8_t> before = Bytes(extra, extra + 0x4000);
  auto arena_before = machine.dos().arena().Blocks();
  bool overwritten = false;
  scripts->Add("CHILD.EXE", [&](ScriptedChild& c) {
    overwritten = c.machine().memory().Read8(extra + 5) == 0xC9;
    return uint8_t{0};
  });
  ASSERT_EQ(kernel->SetSwapFile("SSHELL.TMP"), 0);
  int16_t code = 0;
  ASSERT_EQ(kernel->SwapExec("C:\\CHILD.EXE", "", code), 0);
  EXPECT_TRUE(overwritten);
  EXPECT_EQ(Bytes(extra, extra + 0x4000), before);
  auto arena_after = machine.dos().arena().Blocks();
  ASSERT_EQ(arena_after.size(), arena_before.size());
  for (size_t i = 0; i < arena_after.size(); ++i) {
    EXPECT_EQ(arena_after[i].segment, arena_before[i].segment);
    EXPECT_EQ(arena_after[i].paragraphs, arena_before[i].paragraphs);
  }
}

TEST_F(SwapExecTest, DiskTooSmallGivesMinusTenAndPerCallSettingsAreGone) {
  Enter();
  // 0 means that the shell never ran, 1 that it was ended within 20 ticks, and 2 that it outlived
  // them.
  int ticks_seen = 0;
  scripts->Add("SHELL.COM", [&](ScriptedChild& c) {
    // With a time-out left over, the shell would be ended after 5 ticks.
    ticks_seen = c.WaitForExit(20) ? 1 : 2;
    return uint8_t{0};
  });
  ASSERT_EQ(kernel->SetSwapFile("SSHELL.TMP"), 0);
  // Drive 2 counts from A: as 0, so this is C:. The quota holds one block of 16384 bytes but not
  // two, which would need 32768.
  machine.files().faults(2).quota_free_bytes = 20000;
  // These two settings belong to the next call only. The refused call must use them up, or the
  // second one would inherit the time-out of 5 ticks.
  kernel->SetShellTimeout(5);
  kernel->SetShellReservedLines(2);
  int16_t code = 0;
  EXPECT_EQ(kernel->SwapExec("C:\\SHELL.COM", "", code), -1);
  EXPECT_EQ(lib->LibError, -10);
  EXPECT_TRUE(scripts->started().empty());
  EXPECT_EQ(HostSize("SSHELL.TMP"), -1);
  EXPECT_FALSE(kernel->swap_file_set());

  machine.files().faults(2).quota_free_bytes.reset();
  // No swap file is set for this call, since the refused one gave it up.
  EXPECT_EQ(kernel->SwapExec("C:\\SHELL.COM", "", code), 0);
  EXPECT_EQ(ticks_seen, 2);
}

TEST_F(SwapExecTest, MissingProgramGives258AndEverythingIsPutBack) {
  Enter();
  FillProgram();
  uint32_t from = (uint32_t{psp()} + kResidentParagraphs) << 4;
  std::vector<uint8_t> before = Bytes(from, from + 0x8000);
  auto vectors_before = machine.GetVector(0x21);
  ASSERT_EQ(kernel->SetSwapFile("SSHELL.TMP"), 0);
  // A value that no child returned shows that SwapExec writes the code even when it fails.
  int16_t code = 77;
  EXPECT_EQ(kernel->SwapExec("C:\\NOWHERE.EXE", "", code), -1);
  // DOS errors are reported with 256 added: 256 + 2 is file not found.
  EXPECT_EQ(lib->LibError, 258);
  EXPECT_EQ(code, 0);  // the previous child's code: none ran yet
  EXPECT_EQ(Bytes(from, from + 0x8000), before);
  EXPECT_EQ(machine.GetVector(0x21), vectors_before);
  EXPECT_EQ(HostSize("SSHELL.TMP"), -1);
}

TEST_F(SwapExecTest, DriveAndDirectoryComeBackWhateverTheChildChanged) {
  Enter();
  // The temporary host directory serves as drive C:, so this makes C:\WORK.
  ASSERT_EQ(::mkdir((dir.path() + "/WORK").c_str(), 0755), 0);
  ASSERT_EQ(::mkdir((dir.path() + "/OTHER").c_str(), 0755), 0);
  ASSERT_EQ(machine.files().ChangeDirectory("C:\\WORK"), platform::DosError::None);
  scripts->Add("CHILD.EXE", [](ScriptedChild& c) {
    EXPECT_TRUE(c.ChangeDirectory("C:\\OTHER"));
    return uint8_t{0};
  });
  int16_t code = 0;
  ASSERT_EQ(kernel->SwapExec("C:\\CHILD.EXE", "", code), 0);
  std::string now;
  // Drive 0 is the current one, and the answer comes without a drive letter or leading backslash.
  machine.files().CurrentDirectory(0, now);
  EXPECT_EQ(now, "WORK");
}

TEST_F(SwapExecTest, SwapFileNamesFollowTheCurrentDirectory) {
  Enter();
  ASSERT_EQ(::mkdir((dir.path() + "/WORK").c_str(), 0755), 0);
  ASSERT_EQ(::mkdir((dir.path() + "/T").c_str(), 0755), 0);
  struct Case {
    const char* name;
    const char* directory;
    const char* file;
    const char* path;
  };
  const Case cases[] = {
      {"relative name in a directory", "C:\\WORK", "X.TMP", "C:\\WORK\\X.TMP"},
      {"relative name in the root", "C:\\", "X.TMP", "C:\\X.TMP"},
      {"a path with a drive stays", "C:\\WORK", "C:\\T\\X.TMP", "C:\\T\\X.TMP"},
      {"a drive letter in lower case", "C:\\WORK", "c:Y.TMP", "C:\\WORK\\Y.TMP"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(machine.files().ChangeDirectory(c.directory), platform::DosError::None);
    // The name is made a full path at this call, not at SwapExec, so a later change of directory
    // can't move the file. In the last case "c:Y.TMP" has a drive but no directory, and takes both
    // the upper case letter and the current directory.
    EXPECT_EQ(kernel->SetSwapFile(c.file), 0);
    EXPECT_EQ(kernel->swap_file_path(), c.path);
  }
  // This refusal is told by the result alone: LibError stays 0, so a caller has to look at the
  // return value.
  EXPECT_EQ(kernel->SetSwapFile(""), -2);
  EXPECT_EQ(lib->LibError, 0);
}

TEST_F(SwapExecTest, SwapFileSetAgainGivesUpTheEarlierOne) {
  Enter();
  ASSERT_EQ(kernel->SetSwapFile("FIRST.TMP"), 0);
  // Any size from 0 up means that the file exists; HostSize gives -1 for a missing one.
  EXPECT_GE(HostSize("FIRST.TMP"), 0);
  ASSERT_EQ(kernel->SetSwapFile("SECOND.TMP"), 0);
  EXPECT_EQ(HostSize("FIRST.TMP"), -1);
  EXPECT_GE(HostSize("SECOND.TMP"), 0);
  // The same file made again stays.
  ASSERT_EQ(kernel->SetSwapFile("SECOND.TMP"), 0);
  EXPECT_GE(HostSize("SECOND.TMP"), 0);
}

TEST_F(SwapExecTest, ImageStaysInMemoryWithoutSwapFileOrExpandedMemory) {
  Enter();
  // With no swap file set either, the image has nowhere to go, and the child must run beside it
  // instead of being refused.
  kernel->DisableEmsSwap();
  FillProgram();
  uint32_t from = (uint32_t{psp()} + kResidentParagraphs) << 4;
  std::vector<uint8_t> before = Bytes(from, from + 0x4000);
  bool untouched = false;
  scripts->Add("CHILD.EXE", [&](ScriptedChild& c) {
    // The child sees the program's own byte still in place, which shows that the region was not
    // given up.
    untouched = c.machine().memory().Read8(from + 0x100) == before[0x100];
    return uint8_t{0};
  });
  int16_t code = 0;
  ASSERT_EQ(kernel->SwapExec("C:\\CHILD.EXE", "", code), 0);
  EXPECT_TRUE(untouched);
  EXPECT_EQ(Bytes(from, from + 0x4000), before);
}

TEST_F(SwapExecTest, ChildThatDeletesTheSwapFileEndsTheProgramWithCodeTwo) {
  Enter();
  scripts->Add("CHILD.EXE", [](ScriptedChild& c) {
    // The only copy of the image goes with this file, so there is no program left to return to.
    // SwapExec must leave by ProgramExit and not come back to its caller.
    EXPECT_TRUE(c.DeleteFile("C:\\SSHELL.TMP"));
    return uint8_t{0};
  });
  platform::FarPtr dos_before = machine.GetVector(0x21);
  ASSERT_EQ(kernel->SetSwapFile("SSHELL.TMP"), 0);
  int16_t code = 0;
  try {
    kernel->SwapExec("C:\\CHILD.EXE", "", code);
    // Reached only if SwapExec returns, which would mean running on over a lost image.
    ADD_FAILURE() << "the program went on";
  } catch (const platform::ProgramExit& exit) {
    EXPECT_EQ(exit.code, 2);
  }
  // The five vectors of the resident handlers are put back.
  EXPECT_EQ(machine.GetVector(0x21), dos_before);
}

}  // namespace
}  // namespace swapshell

namespace swapshell {
namespace {

// These tests disturb memory around a normal call, so the entry stub is always run in the
// constructor.
class SwapExecMemoryTest : public SwapFixture {
 protected:
  SwapExecMemoryTest() { Enter(); }
};

TEST_F(SwapExecMemoryTest, ProgramLeftResidentAboveTheKernelStopsTheImageComingBack) {
  // The child cuts its own block down and leaves a block of its own behind it, as a resident
  // program does: the program's block cannot grow over the region again.
  uint16_t resident = 0;
  scripts->Add("TSR.EXE", [&](ScriptedChild& c) {
    platform::Registers cut;
    // Function 4Ah changes the size of the block named in ES. Cut to 0x40 paragraphs, or 1024
    // bytes, the child leaves room behind itself for the block taken next.
    cut.set_ah(0x4A);
    cut.es = c.request().psp_segment;
    cut.bx = 0x40;
    c.Dos(cut);
    platform::Registers take;
    take.set_ah(0x48);
    take.bx = 0x100;
    // Dos hands back the registers after the call; AX then holds the segment of the new block.
    take = c.Dos(take);
    resident = take.ax;
    c.machine().memory().Fill(uint32_t{resident} << 4, 0x1000, 0x77);
    return uint8_t{0};
  });
  ASSERT_EQ(kernel->SetSwapFile("SSHELL.TMP"), 0);
  int16_t code = 0;
  // Stays -1 if SwapExec returns normally, so the check for 2 also proves that the program was
  // ended.
  int exit_code = -1;
  try {
    kernel->SwapExec("C:\\TSR.EXE", "", code);
  } catch (const platform::ProgramExit& exit) {
    exit_code = exit.code;
  }
  EXPECT_EQ(exit_code, 2);
  ASSERT_NE(resident, 0);
  // The image was not written over the resident program.
  EXPECT_EQ(machine.memory().Read8((uint32_t{resident} << 4) + 0x800), 0x77);
  bool shown = false;
  for (int row = 0; row < 25; ++row) shown = shown || Row(row).find("Can't open disk file") != std::string::npos;
  EXPECT_TRUE(shown);
}

TEST_F(SwapExecMemoryTest, ProgramDataOverTheKernelBetweenCallsDoesNoHarm) {
  // With a small image the library's data segment (and its work area) shares the kernel's
  // bytes: what the program writes there between the calls must not matter.
  scripts->Add("CHILD.EXE", [](ScriptedChild&) { return uint8_t{4}; });
  ASSERT_EQ(kernel->SetSwapFile("SSHELL.TMP"), 0);
  // The fill comes after both the entry stub and SetSwapFile, so neither may keep anything in
  // these bytes that SwapExec relies on. The code 4 and the deleted swap file show that the call
  // still ran in full.
  machine.memory().Fill((uint32_t{psp()} << 4) + 0x100, kKernelBytes, 0x5A);
  int16_t code = 0;
  ASSERT_EQ(kernel->SwapExec("C:\\CHILD.EXE", "", code), 0);
  EXPECT_EQ(code, 4);
  EXPECT_EQ(HostSize("SSHELL.TMP"), -1);
}

TEST_F(SwapExecMemoryTest, NoProbeBlockRefusesWithInsufficientMemory) {
  // The far heap is all in use and the rest of memory belongs to someone else.
  platform::ProgramRunTime& run_time = machine.dos().run_time();
  // With the far heap marked as full, the kernel can't take its probe block from there.
  run_time.SetFarHeapUsedBytes(run_time.far_heap_size_bytes());
  platform::Registers ask;
  ask.set_ah(0x48);
  // No block can be this large, so the request fails and DOS returns the size of the largest free
  // block in BX. The second request then takes exactly that.
  ask.bx = 0xFFFF;
  machine.Interrupt(0x21, ask);
  platform::Registers take;
  take.set_ah(0x48);
  take.bx = ask.bx;
  machine.Interrupt(0x21, take);
  ASSERT_FALSE(take.carry());
  // The arena header is one paragraph below the block, with the owner's word at offset 1. A
  // changed owner keeps the kernel from counting the block among the program's own, which it would
  // swap out with the image.
  machine.memory().Write16(((uint32_t{take.ax} - 1) << 4) + 1, 0x0008);
  scripts->Add("CHILD.EXE", [](ScriptedChild&) { return uint8_t{0}; });
  ASSERT_EQ(kernel->SetSwapFile("SSHELL.TMP"), 0);
  int16_t code = 0;
  EXPECT_EQ(kernel->SwapExec("C:\\CHILD.EXE", "", code), -1);
  // DOS error 8, insufficient memory, with 256 added.
  EXPECT_EQ(lib->LibError, 256 + 8);
  EXPECT_TRUE(scripts->started().empty());
  EXPECT_EQ(HostSize("SSHELL.TMP"), -1);
}

}  // namespace
}  // namespace swapshell
