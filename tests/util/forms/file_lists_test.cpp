// The drive, directory and file lists over a temporary drive C:.
#include "util/forms/file_lists.h"

#include <gtest/gtest.h>

#include "tests/util/forms/forms_fixture.h"

namespace forms_testing {
namespace {

using namespace forms;

// Build lays out a small directory tree in the temporary directory that serves as drive C: and
// shows three lists over it. The lists are not tied to each other: their handlers only log, so a
// test hands the path from one to the next itself. Setters raise their events during the call,
// while keys and clicks need driver.Run().
class FileLists : public FormsFixture {
 protected:
  // Until the DOS file services answer find first, there is no disk to list.
  void Build() {
    // The files must exist before the form is shown, because a list keeps the entries it has read
    // until its path or pattern is set or it is refreshed.
    dir.Write("WORK/ALPHA.TPS", "a");
    dir.Write("WORK/BETA.TPS", "b");
    dir.Write("WORK/NOTES.TXT", "n");
    dir.Write("WORK/PROJ.PRJ", "p");
    dir.Write("WORK/SUB/INNER.TPS", "i");
    dir.Write("WORK/OTHER/X.TXT", "x");
    dir.Write("ROOT.TXT", "r");
    ShowForm("Main", [this](Form& f) {
      drive = &f.Add<DriveListBox>("Drive1", 25, 4, 25, 1);
      dirs = &f.Add<DirListBox>("Dir1", 25, 5, 25, 7);
      files = &f.Add<FileListBox>("File1", 0, 4, 25, 8);
      drive->on_change = [this] { log += "Drive:" + drive->Drive() + ";"; };
      dirs->on_change = [this] { log += "Dir:" + dirs->Path() + ";"; };
      dirs->on_click = [this] { log += "DirClick:" + dirs->List(dirs->ListIndex()) + ";"; };
      files->on_path_change = [this] { log += "Path:" + files->Path() + ";"; };
      files->on_pattern_change = [this] { log += "Pattern:" + files->Pattern() + ";"; };
    });
    driver.Run();
    log.clear();
  }
  // Counting from 0 leaves out the open directory and its parents, which the directory list keeps
  // at negative indexes.
  std::vector<std::string> Items(const ListBox& l, int from = 0) {
    std::vector<std::string> v;
    for (int i = from; i < l.ListCount(); ++i) v.push_back(l.List(i));
    return v;
  }

  DriveListBox* drive = nullptr;
  DirListBox* dirs = nullptr;
  FileListBox* files = nullptr;
  std::string log;
};

TEST_F(FileLists, TheListsStartAtTheCurrentDriveAndDirectory) {
  Build();
  EXPECT_EQ(drive->Drive(), "C:");
  EXPECT_EQ(dirs->Path(), "C:\\");
  EXPECT_EQ(dirs->ListIndex(), -1);
  // Index -1 is the open directory itself and -2 its parent, while the subdirectories start at 0.
  EXPECT_EQ(dirs->List(-1), "C:\\");
  EXPECT_EQ(Items(*dirs), (std::vector<std::string>{"C:\\WORK"}));
  EXPECT_EQ(Items(*files), (std::vector<std::string>{"ROOT.TXT"}));
}

TEST_F(FileLists, SettingPathAndPatternRaisesTheirEvents) {
  Build();
  dirs->SetPath("C:\\WORK");
  // The directory list does not pass its path on, so the file list is set by hand, and the log
  // shows one event from each.
  files->SetPath(dirs->Path());
  EXPECT_EQ(log, "Dir:C:\\WORK;Path:C:\\WORK;");
  EXPECT_EQ(dirs->List(-2), "C:\\");
  // SUB was created before OTHER, so this order comes from sorting by name.
  EXPECT_EQ(Items(*dirs), (std::vector<std::string>{"C:\\WORK\\OTHER", "C:\\WORK\\SUB"}));
  EXPECT_EQ(Items(*files), (std::vector<std::string>{"ALPHA.TPS", "BETA.TPS", "NOTES.TXT", "PROJ.PRJ"}));

  log.clear();
  files->SetPattern("*.TPS");
  EXPECT_EQ(log, "Pattern:*.TPS;");
  EXPECT_EQ(Items(*files), (std::vector<std::string>{"ALPHA.TPS", "BETA.TPS"}));
  files->SetPattern("*.PRJ;*.TXT");
  // A semicolon separates patterns. The result is ordered by name and not by pattern, so NOTES.TXT
  // comes first although *.PRJ was given first.
  EXPECT_EQ(Items(*files), (std::vector<std::string>{"NOTES.TXT", "PROJ.PRJ"}));

  log.clear();
  dirs->SetPath("C:\\WORK");
  EXPECT_EQ(log, "Dir:C:\\WORK;") << "the path it already has raises Change as well";
  log.clear();
  dirs->SetPath("C:\\NOWHERE");
  EXPECT_EQ(dirs->Path(), "C:\\WORK") << "a directory that does not exist changes nothing";
  EXPECT_EQ(log, "");
  // The list stands at C:\WORK, but the drive's current directory is still the root. Starting from
  // the list's own path would give C:\WORK\WORK\SUB, which does not exist.
  dirs->SetPath("WORK\\SUB");
  EXPECT_EQ(dirs->Path(), "C:\\WORK\\SUB") << "a relative path starts at the drive's current directory";
}

TEST_F(FileLists, SettingTheDriveRaisesChange) {
  Build();
  // The letter is turned into upper case, and setting the drive already chosen raises Change too.
  drive->SetDrive("c:");
  EXPECT_EQ(log, "Drive:C:;");
  log.clear();
  drive->SetDrive("Q:");
  EXPECT_EQ(log, "") << "a drive DOS does not know";
  EXPECT_EQ(drive->Drive(), "C:");
  // A drive without a directory means the current directory of that drive, here the root.
  dirs->SetPath(drive->Drive());
  EXPECT_EQ(dirs->Path(), "C:\\");
}

TEST_F(FileLists, FilesAppearAfterRefresh) {
  Build();
  dirs->SetPath("C:\\WORK");
  files->SetPath("C:\\WORK");
  dir.Write("WORK/GAMMA.TPS", "g");
  // The new file is on the disk but the list still holds the four names it read when its path was
  // set.
  EXPECT_EQ(files->ListCount(), 4);
  files->Refresh();
  EXPECT_EQ(files->ListCount(), 5);
}

TEST_F(FileLists, KeysAndClicksInTheDirectoryList) {
  Build();
  dirs->SetPath("C:\\WORK");
  dirs->SetFocus();
  log.clear();
  driver.Key(bios_key::kDown);  // from the open directory to its first subdirectory
  driver.Run();
  EXPECT_EQ(log, "DirClick:C:\\WORK\\OTHER;");
  EXPECT_EQ(dirs->Path(), "C:\\WORK") << "choosing an entry does not open it";
  Rect r = dirs->InnerRect();
  log.clear();
  // Inside the border the rows are C:\, WORK, OTHER and SUB, numbered from 0, so SUB is at top +
  // 3.
  driver.DoubleClick(r.top + 3, r.left + 3);  // the row of SUB
  driver.Run();
  EXPECT_EQ(dirs->Path(), "C:\\WORK\\SUB");
}

TEST(DriveList, AClickDropsTheDrivesDownAndChoosingOneRaisesChange) {
  // A second drive has to be in the profile before the machine is built from it, so this test sets
  // up its own. The objects are declared in the order they depend on each other and go away in
  // reverse, the driver before the runtime it uses.
  testing_support::TempDir c, d;
  platform::MachineProfile profile = testing_support::TestProfile(c.path());
  profile.drives['D'] = d.path();
  platform::Machine machine(profile);
  util::Library lib(machine, platform::FarPtr{0x2000, 0});
  forms::Runtime ui(lib);
  forms::FormsTestDriver driver(ui);
  forms::DriveListBox* drive = nullptr;
  std::string log;
  ui.Describe("Main", [&](forms::Form& f) {
    drive = &f.Add<forms::DriveListBox>("Drive1", 25, 4, 25, 1);
    drive->on_change = [&] { log += drive->Drive() + ";"; };
  });
  ui.Show("Main");
  driver.Run();
  ASSERT_EQ(drive->ListCount(), 2);
  EXPECT_EQ(drive->List(1), "D:");
  forms::Rect r = drive->ScreenRect();
  driver.Click(r.top, r.left + 1);
  driver.Run();
  ASSERT_NE(ui.popup(), nullptr);
  // The drop-down opens below the control: its top line is at top + 1, C: at top + 2 and D: at top
  // + 3.
  EXPECT_EQ(driver.Row(r.top + 3).substr(static_cast<size_t>(r.left + 1), 2), "D:");
  driver.Click(r.top + 3, r.left + 1);  // the drop-down's second row
  driver.Run();
  EXPECT_EQ(ui.popup(), nullptr);
  EXPECT_EQ(log, "D:;");
  EXPECT_EQ(drive->Drive(), "D:");
  // With the drop-down closed, an arrow changes the drive at once, with no Enter to confirm it.
  driver.Key(forms::bios_key::kUp);  // Up steps back to C:
  driver.Run();
  EXPECT_EQ(log, "D:;C:;");
  // There is no fixture here, so the test reports the driver's failures itself.
  for (const std::string& f : driver.failures()) ADD_FAILURE() << f;
}

TEST(DriveList, RowsOfTheDropDownBelowTheScreenEdgeCannotBeChosen) {
  testing_support::TempDir c, d;
  platform::MachineProfile profile = testing_support::TestProfile(c.path());
  profile.drives['D'] = d.path();
  platform::Machine machine(profile);
  util::Library lib(machine, platform::FarPtr{0x2000, 0});
  forms::Runtime ui(lib);
  forms::FormsTestDriver driver(ui);
  forms::DriveListBox* drive = nullptr;
  std::string log;
  ui.Describe("Main", [&](forms::Form& f) {
    f.Move(0, 0, 80, 25);
    // On screen row 22: the drop-down has rows 23 and 24 for its two lines and no room for a drive.
    drive = &f.Add<forms::DriveListBox>("Drive1", 25, 21, 25, 1);
    drive->on_change = [&] { log += drive->Drive() + ";"; };
  });
  ui.Show("Main");
  driver.Run();
  ASSERT_EQ(drive->ListCount(), 2);
  // The form's border moves Top 21 to screen row 22. The rest of the test depends on that row, so
  // a change in the layout must stop it here.
  ASSERT_EQ(drive->ScreenRect().top, 22);
  struct Case {
    const char* name;
    std::vector<uint16_t> keys;
    int click_row;  // -1 none
  };
  const Case cases[] = {
      {"a click on the drop-down's bottom line", {}, 24},
      {"Up and Enter", {forms::bios_key::kUp, forms::bios_key::kEnter}, -1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // Starting from D: makes a wrong choice visible, since Up and Enter would otherwise pick C:.
    // SetDrive raises Change itself, so the log is cleared afterwards.
    drive->SetDrive("D:");
    log.clear();
    driver.Click(22, 26);
    driver.Run();
    ASSERT_NE(ui.popup(), nullptr);
    for (uint16_t key : k.keys) driver.Key(key);
    if (k.click_row >= 0) driver.Click(k.click_row, 27);
    driver.Run();
    EXPECT_EQ(log, "") << "no drive is shown, so none is chosen";
    EXPECT_EQ(drive->Drive(), "D:");
    // A case may leave the drop-down open, and it has to be closed before the next case clicks to
    // open it.
    if (ui.popup()) driver.Press(forms::bios_key::kEscape);
  }
  for (const std::string& f : driver.failures()) ADD_FAILURE() << f;
}

}  // namespace
}  // namespace forms_testing
