// Faults injected through the machine at every create, write, close and rename of a load, an
// add, a removal and a new module, and a full disk: each run either completes with the work
// files of a fault-free run, or shows the abort message with the DOS error text and leaves the
// work files as they were before it (a run the user started: none at all, after its farewell).
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>

#include "platform/dos/dos_kernel.h"
#include "platform/filesystem/dos_file_system.h"
#include "platform/machine/machine.h"
#include "tests/loader/loader_fixture.h"

namespace {

using testing_support::ExpectedBox;
using testing_support::LoaderFixture;

constexpr int kYesNo = 4 + 256;
constexpr int kYes = 6;
const std::string kAbortStart = "TARNIVO encountered a problem while loading";
const std::string kWriteFaultText = "\r\nDrive or device write fault (or Disk Full)";

const std::string kMain =
    "; main module\r\nPRINTLN \"START\"\r\n\r\nSUB A\r\n\tPRINTLN \"A\"\r\nEND SUB\r\n\r\n"
    "SUB B\r\n  PRINTLN \"B\"\r\nEND SUB\r\n";

// Every file below the program directory with its bytes. The header of a new module holds the
// time of its run, so its date line (and the size it gives the state file) is left out.
using Snapshot = std::map<std::string, std::string>;

// The text without its line of index n (from 0).
std::string WithoutLine(const std::string& text, int n) {
  std::size_t from = 0;
  for (int i = 0; i < n && from != std::string::npos; ++i) {
    from = text.find("\r\n", from);
    if (from != std::string::npos) from += 2;
  }
  if (from == std::string::npos) return text;
  const auto end = text.find("\r\n", from);
  return end == std::string::npos ? text : text.substr(0, from) + text.substr(end + 2);
}

Snapshot Take(const LoaderFixture& fx, bool timed_header) {
  Snapshot files;
  const std::filesystem::path root = fx.dir.path() + "/ED";
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    if (entry.is_directory()) {
      files[std::filesystem::relative(entry.path(), root).string() + "/"] = "";
      continue;
    }
    const std::string name = std::filesystem::relative(entry.path(), root).string();
    std::string bytes = fx.Get(name);
    if (timed_header && bytes.rfind("; FRESH.TPS\r\n", 0) == 0) {
      const auto end = bytes.find("\r\n", 13);
      bytes.replace(13, end - 13, "; date");
    }
    if (timed_header && name == "TARNIVO.DAT") bytes = WithoutLine(bytes, 4);
    files[name] = bytes;
  }
  return files;
}

struct Scenario {
  const char* name;
  std::function<void(LoaderFixture&)> prepare;  // the files and the runs before the one tested
  std::string tail;
  std::vector<ExpectedBox> questions;  // answered before anything is written
  bool started_by_user;
  bool timed_header;
};

void PutProject(LoaderFixture& fx) {
  fx.Put("TARNIVO.EXE", "stand-in");
  fx.Put("P.PRJ", "MAIN.TPS\r\nNOTES.TXT\r\n");
  fx.Put("MAIN.TPS", kMain);
  fx.Put("NOTES.TXT", "Some notes\r\n");
  fx.Put("OTHER.TPS", "X\r\n\r\nSUB C\r\nEND SUB\r\n");
}

void LoadProject(LoaderFixture& fx) {
  PutProject(fx);
  ASSERT_TRUE(fx.Run("P").start_editor);
}

const Scenario kScenarios[] = {
    {"a load the user started", PutProject, "P", {}, true, false},
    {"an add", LoadProject, "/A:OTHER.TPS", {}, false, false},
    {"a removal", LoadProject, "-M:MAIN.TPS", {}, false, false},
    {"a new module",
     [](LoaderFixture& fx) { fx.Put("TARNIVO.EXE", "stand-in"); },
     "FRESH",
     {{"C:\\ED\\FRESH does not exist, would you like to create it?", kYesNo, kYes}},
     true,
     true},
};

class LoaderFaults : public ::testing::TestWithParam<Scenario> {
 protected:
  // One run with the fault armed by arm; false when the fault was never met.
  bool RunWithFault(const std::function<void(platform::Machine&)>& arm, const Snapshot& completed) {
    const Scenario& s = GetParam();
    LoaderFixture fx;
    s.prepare(fx);
    const Snapshot before = Take(fx, s.timed_header);
    fx.spare_enters = 1;
    platform::Machine* machine = nullptr;
    fx.Run(s.tail, s.questions, [&](platform::Machine& m) {
      machine = &m;
      arm(m);
    });
    const bool met = !machine->dos().faults().armed();
    std::vector<std::string> failures(fx.box_texts.begin() + static_cast<long>(s.questions.size()),
                                      fx.box_texts.end());
    if (failures.empty()) {
      EXPECT_EQ(Take(fx, s.timed_header), completed) << "a run without a message must complete";
      return met;
    }
    EXPECT_EQ(failures.size(), 1u);
    const std::string& text = failures.front();
    EXPECT_EQ(text.rfind(kAbortStart, 0), 0u) << text;
    EXPECT_TRUE(text.size() > kWriteFaultText.size() &&
                text.substr(text.size() - kWriteFaultText.size()) == kWriteFaultText)
        << text;
    Snapshot after = Take(fx, s.timed_header);
    if (s.started_by_user) {
      // The farewell deletes every work file; the user's own files stay, a new module whole.
      for (const char* gone : {"TARNIVO.DAT", "SUBMAP.DAT", "MODLIST.DAT", "TEMP/"}) {
        EXPECT_EQ(after.count(gone), 0u) << gone;
      }
      if (after.count("FRESH.TPS") != 0) {
        EXPECT_EQ(after["FRESH.TPS"], completed.at("FRESH.TPS"));
      }
      after.erase("FRESH.TPS");
      Snapshot kept = before;
      for (const char* gone : {"TARNIVO.DAT", "SUBMAP.DAT", "MODLIST.DAT"}) kept.erase(gone);
      for (auto it = kept.begin(); it != kept.end();) it = it->first.rfind("TEMP/", 0) == 0 ? kept.erase(it) : ++it;
      EXPECT_EQ(after, kept);
    } else {
      EXPECT_EQ(after, before) << "the editor's loaded set must stay as it was";
    }
    return met;
  }

  Snapshot Completed() {
    const Scenario& s = GetParam();
    LoaderFixture fx;
    s.prepare(fx);
    fx.Run(s.tail, s.questions);
    EXPECT_EQ(fx.boxes_left, 0);
    return Take(fx, s.timed_header);
  }
};

TEST_P(LoaderFaults, AFailingCallAtEachStep) {
  const Snapshot completed = Completed();
  struct Call {
    const char* name;
    uint8_t function;
  } calls[] = {{"create", 0x3C}, {"write", 0x40}, {"close", 0x3E}, {"rename", 0x56}};
  for (const Call& call : calls) {
    int met = 0;
    for (int n = 0;; ++n) {
      SCOPED_TRACE(std::string(call.name) + " number " + std::to_string(n + 1));
      platform::DeviceFault fault;
      fault.error = platform::DeviceError::WriteFault;
      fault.writing = true;
      fault.function = call.function;
      fault.calls_to_pass = n;
      if (!RunWithFault([&](platform::Machine& m) { m.dos().faults().InjectDeviceError(fault); }, completed)) break;
      ++met;
      ASSERT_LT(n, 500) << "the sweep does not end";
    }
    EXPECT_GT(met, 0) << call.name;
  }
}

TEST_P(LoaderFaults, AFullDisk) {
  const Snapshot completed = Completed();
  for (uint64_t free_bytes : {0, 1, 12, 40, 100, 200, 400}) {
    SCOPED_TRACE(free_bytes);
    RunWithFault([&](platform::Machine& m) { m.files().faults(2).quota_free_bytes = free_bytes; }, completed);
  }
}

INSTANTIATE_TEST_SUITE_P(Runs, LoaderFaults, ::testing::ValuesIn(kScenarios),
                         [](const ::testing::TestParamInfo<Scenario>& info) {
                           std::string name;
                           for (const char* c = info.param.name; *c; ++c) {
                             if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                           }
                           return name;
                         });

}  // namespace
