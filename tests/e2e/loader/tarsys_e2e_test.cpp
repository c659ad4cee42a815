// The real TARSYS.EXE run from a temporary program directory, with a stand-in TARNIVO.EXE that
// records how it was started; the work files and every piece compared byte for byte.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/temp_dir.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

std::string ListFile(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const auto& line : lines) bytes += line + "\r\n";
  return bytes + "\x1A";
}

// The DOS form of a host path on drive C: (the host root), as the platform shows it.
std::string DosPath(const std::string& host) {
  std::string dos = "C:";
  for (char c : host) dos += c == '/' ? '\\' : static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
  return dos;
}

const std::string kMain =
    "; main module\r\nPRINTLN \"START\"\r\n\r\nSUB A\r\n\tPRINTLN \"A\"\r\nEND SUB\r\n\r\n"
    "SUB B\r\n  PRINTLN \"B\"\r\nEND SUB\r\n";
const std::string kMainMod = "; main module\r\nPRINTLN \"START\"\r\n";
const std::string kASub = "SUB A\r\n     PRINTLN \"A\"\r\nEND SUB\r\n";
const std::string kBSub = "SUB B\r\n  PRINTLN \"B\"\r\nEND SUB\r\n";
const std::string kNotes = "Some notes\r\n\tindented\r\n";
const std::size_t kMainPieces = kMainMod.size() + kASub.size() + kBSub.size();

class TarsysE2e : public ::testing::Test {
 protected:
  void SetUp() override {
    prog = dir.path() + "/PROG";
    fs::create_directories(prog);
    fs::copy_file(std::string(TARN_PROGRAM_DIR) + "/TARSYS.EXE", prog + "/TARSYS.EXE");
    WriteStandIn();
    dos_prog = DosPath(fs::canonical(prog).string()) + "\\";
  }

  void WriteStandIn() {
    Put("TARNIVO.EXE",
        "#!/bin/sh\n"
        "{ echo \"args:$#:$*\"; echo \"entry:$TARN_COMMAND_TAIL\"; } > \"$(dirname \"$0\")/STARTED.LOG\"\n");
    fs::permissions(prog + "/TARNIVO.EXE", fs::perms::owner_all);
  }

  void Put(const std::string& name, const std::string& bytes) {
    fs::create_directories(fs::path(prog + "/" + name).parent_path());
    std::ofstream(prog + "/" + name, std::ios::binary) << bytes;
  }
  std::string Get(const std::string& name) {
    std::ifstream in(prog + "/" + name, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
  }
  bool Has(const std::string& name) { return fs::exists(prog + "/" + name); }

  // Runs TARSYS.EXE with the arguments in the program directory; its exit status.
  int Run(std::vector<std::string> args) {
    std::vector<char*> argv;
    std::string exe = prog + "/TARSYS.EXE";
    argv.push_back(exe.data());
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() > until) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        ADD_FAILURE() << "TARSYS.EXE did not end";
        return -1;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  std::string State(const std::string& project, const std::string& start, std::size_t files,
                    std::size_t bytes) {
    return ListFile({dos_prog, project, start, std::to_string(files), std::to_string(bytes), " ", " ", " ",
                     " ", " "});
  }

  void ExpectEditorStartedEmpty() {
    const std::string host_editor = fs::canonical(prog + "/TARNIVO.EXE").string();
    EXPECT_EQ(Get("STARTED.LOG"), "args:0:\nentry:" + host_editor + "\n\n");
  }

  testing_support::TempDir dir;
  std::string prog;
  std::string dos_prog;
};

TEST_F(TarsysE2e, ProjectNamedByItsHostPathHandsOverToTheEditor) {
  Put("MYPROJ.PRJ", "MAIN.TPS\r\nNOTES.TXT\r\n");
  Put("MAIN.TPS", kMain);
  Put("NOTES.TXT", kNotes);
  EXPECT_EQ(Run({prog + "/MYPROJ.PRJ"}), 0);
  ExpectEditorStartedEmpty();
  EXPECT_EQ(Get("SUBMAP.DAT"), ListFile({"MAIN.TPS", "~A", "~B", "NOTES.TXT"}));
  EXPECT_EQ(Get("MODLIST.DAT"), ListFile({"MAIN.TPS", "NOTES.TXT"}));
  EXPECT_EQ(Get("TEMP/MAIN.MOD"), kMainMod);
  EXPECT_EQ(Get("TEMP/A.SUB"), kASub);
  EXPECT_EQ(Get("TEMP/B.SUB"), kBSub);
  EXPECT_EQ(Get("TEMP/NOTES.TXT"), kNotes);
  EXPECT_EQ(Get("TARNIVO.DAT"), State(dos_prog + "MYPROJ.PRJ", "MAIN.TPS", 4, kMainPieces + kNotes.size()));
}

TEST_F(TarsysE2e, BareNameWithProjectAndModuleLoadsTheProject) {
  Put("MAIN.PRJ", "main.tps\r\n");
  Put("MAIN.TPS", kMain);
  EXPECT_EQ(Run({"MAIN"}), 0);
  ExpectEditorStartedEmpty();
  EXPECT_EQ(Get("SUBMAP.DAT"), ListFile({"MAIN.TPS", "~A", "~B"}));
  EXPECT_EQ(Get("TARNIVO.DAT"), State(dos_prog + "MAIN.PRJ", "main.tps", 3, kMainPieces));
}

TEST_F(TarsysE2e, LowerCaseFullPathAndTrailingDot) {
  Put("WORK/MAIN.TPS", kMain);
  std::string lower = dos_prog + "WORK\\MAIN";
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const std::string& arg : {lower, dos_prog + "WORK\\MAIN."}) {
    SCOPED_TRACE(arg);
    fs::remove_all(prog + "/TEMP");
    fs::remove(prog + "/SUBMAP.DAT");
    fs::remove(prog + "/MODLIST.DAT");
    EXPECT_EQ(Run({arg}), 0);
    EXPECT_EQ(Get("SUBMAP.DAT"), ListFile({"MAIN.TPS", "~A", "~B"}));
    EXPECT_EQ(Get("MODLIST.DAT"), ListFile({dos_prog + "WORK\\MAIN.TPS"}));
    EXPECT_EQ(Get("TEMP/A.SUB"), kASub);
    EXPECT_FALSE(Has("MAIN.TPS"));
    EXPECT_EQ(Get("TARNIVO.DAT"), State("NONE", "MAIN.TPS", 3, kMainPieces));
  }
}

TEST_F(TarsysE2e, EditorStyleSwitches) {
  Put("MAIN.TPS", kMain);
  Put("NOTES.TXT", kNotes);
  Put("TEMP/OLD.MOD", "old\r\n");
  Put("SUBMAP.DAT", ListFile({"OLD.TPS"}));
  EXPECT_EQ(Run({"/NP:MAIN.TPS"}), 0);
  EXPECT_FALSE(Has("STARTED.LOG"));
  EXPECT_FALSE(Has("TEMP/OLD.MOD"));
  EXPECT_EQ(Get("SUBMAP.DAT"), ListFile({"MAIN.TPS", "~A", "~B"}));
  EXPECT_EQ(Get("MODLIST.DAT"), ListFile({dos_prog + "MAIN.TPS"}));

  EXPECT_EQ(Run({"/A:NOTES.TXT"}), 0);
  EXPECT_EQ(Get("SUBMAP.DAT"), ListFile({"MAIN.TPS", "~A", "~B", "NOTES.TXT"}));
  EXPECT_EQ(Get("MODLIST.DAT"), ListFile({dos_prog + "MAIN.TPS", dos_prog + "NOTES.TXT"}));
  EXPECT_EQ(Get("TARNIVO.DAT"), State("NONE", "MAIN.TPS", 4, kMainPieces + kNotes.size()));

  EXPECT_EQ(Run({"-M:MAIN.TPS"}), 0);
  EXPECT_EQ(Get("SUBMAP.DAT"), ListFile({"NOTES.TXT"}));
  EXPECT_EQ(Get("MODLIST.DAT"), ListFile({"NOTES.TXT"}));
  EXPECT_FALSE(Has("TEMP/MAIN.MOD"));
  EXPECT_FALSE(Has("TEMP/A.SUB"));
  EXPECT_EQ(Get("TARNIVO.DAT"), State("NONE", "NOTES.TXT", 1, kNotes.size()));
  EXPECT_FALSE(Has("STARTED.LOG"));
}

TEST_F(TarsysE2e, EmptyCommandLineStartsTheEditorOnTheDefaultState) {
  EXPECT_EQ(Run({}), 0);
  ExpectEditorStartedEmpty();
  EXPECT_EQ(Get("TARNIVO.DAT"), ListFile({dos_prog, "NONE", "Untitled", "0", " ", " ", " ", " ", " ", " "}));
}

TEST_F(TarsysE2e, MissingEditorDeletesTheWorkFiles) {
  fs::remove(prog + "/TARNIVO.EXE");
  Put("MAIN.TPS", kMain);
  EXPECT_EQ(Run({"MAIN"}), 0);
  EXPECT_FALSE(Has("TARNIVO.DAT"));
  EXPECT_FALSE(Has("SUBMAP.DAT"));
  EXPECT_FALSE(Has("MODLIST.DAT"));
  EXPECT_FALSE(Has("TEMP"));
  EXPECT_FALSE(Has("STARTED.LOG"));
}

}  // namespace
