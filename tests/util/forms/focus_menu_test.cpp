// Focus, tab order, controls off the screen, access keys and the menu bar.
#include <gtest/gtest.h>

#include <optional>

#include "tests/util/forms/forms_fixture.h"
#include "util/forms/buttons.h"
#include "util/forms/containers.h"
#include "util/forms/label.h"
#include "util/forms/menu_popup.h"
#include "util/forms/text_box.h"

namespace forms_testing {
namespace {

using namespace forms;

// Build makes a form with a menu bar, controls on the screen and controls placed off it, and
// handlers that log focus changes and clicks in one string. Tests queue keys or clicks, call
// driver.Run() and then check the log, the active control or the open drop-down. The form owns
// what the pointers refer to.
class FocusAndMenus : public FormsFixture {
 protected:
  void Build() {
    form = &ShowForm("Main", [this](Form& f) {
      f.SetCaption("TARNIVO");
      Menu& about = f.AddMenu("zenuAbout", "&\xF0");
      about.on_click = [this] { log += "About;"; };
      Menu& file = f.AddMenu("zenuFile", "&File");
      f.AddMenu("zfcOpenProject", "&Open Project...", &file).on_click = [this] { log += "Open;"; };
      // The text after the tab is only shown beside the item. What binds the key is the last
      // argument, so the two have to be kept in step.
      f.AddMenu("zfcSaveProject", "Sa&ve Project\tF2", &file, Shortcut::F(2)).on_click = [this] { log += "Save;"; };
      f.AddMenu("SepF1", "-", &file);
      f.AddMenu("zfcExit", "E&xit", &file).on_click = [this] { log += "Exit;"; };
      Menu& edit = f.AddMenu("zenuEdit", "&Edit");
      f.AddMenu("zecPaste", "&Paste\tCtrl+P", &edit, Shortcut::Ctrl('p')).on_click = [this] { log += "Paste;"; };
      f.AddMenu("zecUndo", "&Undo", &edit).on_click = [this] { log += "Undo;"; };
      // This title has no items, so choosing it raises its own Click instead of opening a list.
      f.AddMenu("zenuActiveAttributes", "&[ Untitled ]").on_click = [this] { log += "Attr;"; };

      text = &f.Add<TextBox>("Text1", 0, 0, 52, 20);
      text->SetMultiLine(true);
      // Top 30 lies below the 25 rows of the screen and takes Text2, which is inside the panel,
      // out of reach as well. The button at Left 81 is out of reach to the right.
      panel = &f.Add<PictureBox>("Picture4", 0, 30, 52, 20);
      inner = &f.Add<TextBox>("Text2", 0, 1, 50, 3, panel);
      away = &f.Add<CommandButton>("cmdAway", 81, 0, 10, 3);
      done = &f.Add<CommandButton>("cmdDone", 60, 0, 12, 3);
      done->SetCaption("&Done");
      done->on_click = [this] { log += "Done;"; };
      label = &f.Add<Label>("lblEdit", 60, 4, 12, 1);
      label->SetCaption("&Edit here");  // its access key loses to the Edit menu
      after = &f.Add<TextBox>("Text3", 60, 5, 12, 3);
      // Text3 is left out, so focus moving to it or from it adds nothing to the log. Several
      // expected strings below depend on that.
      for (Control* c : {static_cast<Control*>(text), static_cast<Control*>(inner), static_cast<Control*>(away),
                         static_cast<Control*>(done)}) {
        // The control is captured by value, as each handler outlives its pass of the loop and must
        // keep its own control.
        c->on_got_focus = [this, c] { log += "Got" + c->Name() + ";"; };
        c->on_lost_focus = [this, c] { log += "Lost" + c->Name() + ";"; };
      }
    });
    driver.Run();
    log.clear();
  }
  Control* Focus() const { return form->ActiveControl(); }

  Form* form = nullptr;
  TextBox *text = nullptr, *inner = nullptr, *after = nullptr;
  PictureBox* panel = nullptr;
  CommandButton *away = nullptr, *done = nullptr;
  Label* label = nullptr;
  std::string log;
};

TEST_F(FocusAndMenus, ShowingFocusesTheFirstReachableControl) {
  Build();
  EXPECT_EQ(Focus(), text);
}

TEST_F(FocusAndMenus, TabSkipsControlsOffTheScreen) {
  Build();
  driver.Key(bios_key::kTab);
  driver.Run();
  EXPECT_EQ(Focus(), done) << "the panel at Top 30 and the button at Left 81 are skipped";
  EXPECT_EQ(log, "LostText1;GotcmdDone;");
  // From the button the first Tab passes over the label to Text3 and the second wraps round to
  // Text1. Shift+Tab then wraps the other way.
  driver.Key(bios_key::kTab);
  driver.Key(bios_key::kTab);
  driver.Run();
  EXPECT_EQ(Focus(), text);
  driver.Key(bios_key::kShiftTab);
  driver.Run();
  EXPECT_EQ(Focus(), after);
}

TEST_F(FocusAndMenus, SetFocusOnAControlOffTheScreenDoesNothing) {
  Build();
  // Both calls are ignored, the second because the control's container is off the screen. The
  // empty log shows that Text1 was not even told it lost the focus.
  away->SetFocus();
  inner->SetFocus();
  EXPECT_EQ(Focus(), text);
  EXPECT_EQ(log, "");
}

TEST_F(FocusAndMenus, AMovedPanelBecomesReachableAndTheMovedOutControlLosesTheFocus) {
  Build();
  // The file panel's way in: the edit box to Top 30, the panel to Top 0.
  text->SetTop(30);
  panel->SetTop(0);
  driver.Run();
  EXPECT_NE(Focus(), text);
  // Only the first ten characters, the length of "LostText1;", are compared: which control takes
  // the focus next is not part of this check.
  EXPECT_EQ(log.substr(0, 10), "LostText1;");
  inner->SetFocus();
  EXPECT_EQ(Focus(), inner);
  driver.Type("C:\\WORK");
  driver.Run();
  EXPECT_EQ(inner->Text(), "C:\\WORK");
  // Back out again: nothing of the panel can be clicked.
  panel->SetTop(30);
  text->SetTop(0);
  driver.Run();
  // The rectangle is taken after the panel has moved out, so the click goes to where the control
  // now lies, below the last row.
  Rect where = inner->ScreenRect();
  driver.Click(where.top + 1, where.left + 1);
  driver.Run();
  EXPECT_NE(Focus(), inner);
}

TEST_F(FocusAndMenus, ClicksFocusAndPressButtons) {
  Build();
  Rect b = done->ScreenRect();
  driver.Click(b.top + 1, b.left + 2);
  driver.Run();
  EXPECT_EQ(Focus(), done);
  // The focus events come before the button's Click, so a Click handler finds the focus already on
  // the button.
  EXPECT_EQ(log, "LostText1;GotcmdDone;Done;");
}

TEST_F(FocusAndMenus, GotFocusTellsWhetherAMousePressMovedTheFocus) {
  Build();
  std::string seen;
  // These handlers replace the logging ones set by Build.
  for (Control* c : {static_cast<Control*>(text), static_cast<Control*>(done)})
    c->on_got_focus = [this, &seen] { seen += ui.FocusComesFromMouse() ? "mouse;" : "keys;"; };
  Rect b = done->ScreenRect();
  driver.Click(b.top + 1, b.left + 2);
  driver.Run();
  // The answer holds only while the press is moving the focus and is false again afterwards. A
  // later SetFocus made by the program therefore counts as "keys".
  EXPECT_FALSE(ui.FocusComesFromMouse());
  text->SetFocus();
  driver.Click(b.top + 1, b.left + 2);
  driver.Run();
  EXPECT_EQ(seen, "mouse;keys;mouse;");
}

TEST_F(FocusAndMenus, MenuShortcutsChooseTheirItems) {
  Build();
  driver.Key(bios_key::F(2));
  driver.Key(bios_key::CtrlLetter('p'), bios_flags::kCtrl);
  driver.Key(bios_key::F(3));  // bound to nothing
  driver.Run();
  EXPECT_EQ(log, "Save;Paste;");
  form->FindMenu("zfcSaveProject")->SetEnabled(false);
  // Paste itself stays enabled. Disabling its title is enough to switch off the shortcut.
  form->FindMenu("zenuEdit")->SetEnabled(false);
  log.clear();
  driver.Key(bios_key::F(2));
  driver.Key(bios_key::CtrlLetter('p'), bios_flags::kCtrl);
  driver.Run();
  EXPECT_EQ(log, "") << "a disabled item, or an item of a disabled title, is not chosen";
}

TEST_F(FocusAndMenus, AKeyDownHandlerSeesShortcutKeysAndCanCancelThem) {
  Build();
  std::string seen;
  // KeyDown comes before the shortcut is looked up. F2 arrives as 113 and is cancelled by the 0,
  // so Save is not chosen, while Ctrl+P passes as 16 with shift 2 and still reaches Paste.
  text->on_key_down = [&](int& code, int shift) {
    seen += std::to_string(code) + "/" + std::to_string(shift) + ";";
    if (code == key::F(2)) code = 0;
  };
  driver.Key(bios_key::F(2));
  driver.Key(bios_key::CtrlLetter('p'), bios_flags::kCtrl);
  driver.Run();
  EXPECT_EQ(seen, "113/0;16/2;");
  EXPECT_EQ(log, "Paste;");
}

TEST_F(FocusAndMenus, AltWithATitlesAccessKeyDropsItDownAndMenuKeysWin) {
  Build();
  driver.Key(bios_key::AltLetter('e'), bios_flags::kAlt);
  driver.Run();
  auto* popup = dynamic_cast<MenuPopup*>(ui.popup());
  ASSERT_NE(popup, nullptr) << "Alt+E opens the Edit menu, not the label's access key";
  EXPECT_EQ(popup->title()->Name(), "zenuEdit");
  EXPECT_EQ(Focus(), text);
  EXPECT_TRUE(driver.Find("Paste"));
  EXPECT_TRUE(driver.Find("Ctrl+P"));
  // The drop-down opens with Paste, its first item, highlighted, so one Down leads to Undo.
  driver.Key(bios_key::kDown);
  driver.Key(bios_key::kEnter);
  driver.Run();
  EXPECT_EQ(log, "Undo;");
  EXPECT_EQ(ui.popup(), nullptr);
  EXPECT_FALSE(driver.Find("Ctrl+P")) << "the drop-down is gone from the screen";
}

TEST_F(FocusAndMenus, TitlesOfSymbolsAnswerAltWithTheirSymbol) {
  struct Case {
    const char* name;
    uint16_t word;
    uint8_t flags;
    std::string log;
    std::string typed;  // what reached the edit box
  } cases[] = {
      {"Alt+[", 0x1A00, bios_flags::kAlt, "Attr;", ""},
      {"character 240 typed with Alt held", 0x00F0, bios_flags::kAlt, "About;", ""},
      {"character 240 typed alone is text", 0x00F0, 0, "", "\xF0"},
  };
  Build();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log.clear();
    text->SetText("");
    driver.Press(c.word, c.flags);
    EXPECT_EQ(log, c.log);
    EXPECT_EQ(text->Text(), c.typed);
    EXPECT_EQ(ui.popup(), nullptr);
  }
  // With a drop-down open, Alt with a symbol moves to that title.
  driver.Press(bios_key::AltLetter('f'), bios_flags::kAlt);
  // With no drop-down open this key fires the title's Click at once. With one open it only moves
  // there, and Click waits for Enter.
  driver.Press(0x1A00, bios_flags::kAlt);
  auto* popup = dynamic_cast<MenuPopup*>(ui.popup());
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->title()->Name(), "zenuActiveAttributes");
}

TEST_F(FocusAndMenus, DropDownNavigationSkipsSeparatorsAndMovesBetweenTitles) {
  Build();
  driver.Key(bios_key::AltLetter('f'), bios_flags::kAlt);
  // The list opens on its first item, so Up wraps round to the last.
  driver.Key(bios_key::kUp);  // from Open Project up to Exit, past nothing
  driver.Run();
  auto* popup = dynamic_cast<MenuPopup*>(ui.popup());
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->highlighted()->Name(), "zfcExit");
  driver.Key(bios_key::kUp);  // over the separator
  driver.Run();
  EXPECT_EQ(popup->highlighted()->Name(), "zfcSaveProject");
  // Right moves the open drop-down to the next title. The pointer taken earlier is used again
  // below, so the same object has to stay open.
  driver.Key(bios_key::kRight);
  driver.Run();
  EXPECT_EQ(popup->title()->Name(), "zenuEdit");
  driver.Key(bios_key::Char('p'));  // an item's access key chooses it
  driver.Run();
  EXPECT_EQ(log, "Paste;");
}

TEST_F(FocusAndMenus, ATitleWithoutItemsFiresItsOwnClick) {
  Build();
  driver.Key(bios_key::AltLetter('f'), bios_flags::kAlt);
  // A title without items can be the current one while a drop-down is open, and Enter then raises
  // its Click.
  driver.Key(bios_key::kLeft);  // onto the title of character 240
  driver.Key(bios_key::kEnter);
  driver.Run();
  EXPECT_EQ(log, "About;");
  // A click on a title without items.
  auto spans = form->TitleSpans();
  // The position comes from the last span, so this check makes sure that it belongs to the title
  // meant before the click is placed by it.
  ASSERT_EQ(spans.back().menu->Name(), "zenuActiveAttributes");
  driver.Click(form->MenuBarRow(), spans.back().start + 1);
  driver.Run();
  EXPECT_EQ(log, "About;Attr;");
  EXPECT_EQ(ui.popup(), nullptr);
}

TEST_F(FocusAndMenus, TheMenuBarShowsItsCaptionsInCodePage437) {
  Build();
  std::string bar = driver.Row(form->MenuBarRow());
  // The access key marks are gone from the bar, and two blanks separate the titles.
  EXPECT_NE(bar.find("\xF0  File  Edit  [ Untitled ]"), std::string::npos) << bar;
  form->FindMenu("zenuActiveAttributes")->SetCaption("&[ PROJECT.PRJ ]");
  driver.Run();
  EXPECT_NE(driver.Row(form->MenuBarRow()).find("[ PROJECT.PRJ ]"), std::string::npos);
}

TEST_F(FocusAndMenus, ALabelsAccessKeyFocusesTheNextControlInTabOrder) {
  Build();
  // The label's first letter, E, belongs to the Edit menu, so it gets a free one here.
  label->SetCaption("Na&me");
  driver.Key(bios_key::AltLetter('m'), bios_flags::kAlt);
  driver.Key(bios_key::AltLetter('d'), bios_flags::kAlt);  // the button's access key presses it
  driver.Run();
  // Alt+M went to Text3 first, which logs nothing, so only the loss by Text1 and the events of the
  // button appear.
  EXPECT_EQ(log, "LostText1;GotcmdDone;Done;");
  driver.Key(bios_key::AltLetter('m'), bios_flags::kAlt);
  driver.Run();
  EXPECT_EQ(Focus(), after);
}

TEST_F(FocusAndMenus, SetFocusInsideAFocusHandlerTakesEffectAfterIt) {
  Build();
  // The inner SetFocus is held back until this handler ends, but it is carried out before the
  // outer call returns. The checks below therefore need no driver.Run().
  done->on_got_focus = [this] {
    log += "GotcmdDone;";
    after->SetFocus();
  };
  done->SetFocus();
  EXPECT_EQ(Focus(), after);
  EXPECT_EQ(log, "LostText1;GotcmdDone;LostcmdDone;");
}

TEST_F(FocusAndMenus, ItemsBelowTheScreenEdgeAreNeitherShownNorChosen) {
  // A drop-down of 30 items from the menu bar on row 1 has room for 21 of them (rows 3 to 23)
  // above its bottom line on row 24.
  std::string chosen;
  ShowForm("Tall", [&](Form& f) {
    Menu& title = f.AddMenu("zenuTall", "&Tall");
    for (int i = 0; i < 30; ++i)
      f.AddMenu("Item" + std::to_string(i), "Item " + std::to_string(i), &title).on_click = [&chosen, i] {
        chosen += "Item" + std::to_string(i) + ";";
      };
  });
  driver.Run();
  struct Case {
    const char* name;
    std::vector<uint16_t> keys;
    std::optional<std::pair<int, int>> click;
    std::string chosen;
  };
  const Case cases[] = {
      {"a click on the bottom line", {}, std::make_pair(24, 5), ""},
      {"Up from the first item wraps to the last one shown", {bios_key::kUp, bios_key::kEnter}, std::nullopt, "Item20;"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    chosen.clear();
    driver.Key(bios_key::AltLetter('t'), bios_flags::kAlt);
    driver.Run();
    auto* popup = dynamic_cast<MenuPopup*>(ui.popup());
    ASSERT_NE(popup, nullptr);
    // The bottom is one past the last row, so 25 means that the bottom line is on row 24.
    EXPECT_EQ(popup->BoxRect().bottom(), 25);
    for (uint16_t k : c.keys) driver.Key(k);
    if (c.click) driver.Click(c.click->first, c.click->second);
    driver.Run();
    EXPECT_EQ(chosen, c.chosen);
    // The click on the bottom line may leave the drop-down open. It has to be closed so that Alt+T
    // opens a fresh one, highlighted at the first item, for the next case.
    if (ui.popup()) {
      driver.Press(bios_key::kEscape);
    }
  }
  // Down through the shown items comes back to the first.
  driver.Key(bios_key::AltLetter('t'), bios_flags::kAlt);
  // Items 0 to 20 are shown. Twenty Downs lead from Item0 to Item20, and the twenty-first wraps to
  // Item0 instead of going on to the hidden Item21.
  for (int i = 0; i < 21; ++i) driver.Key(bios_key::kDown);
  driver.Run();
  auto* popup = dynamic_cast<MenuPopup*>(ui.popup());
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->highlighted()->Name(), "Item0");
  driver.Press(bios_key::kEscape);
}


TEST_F(FocusAndMenus, ThePanelHoldingTheFocusWinsAnAccessKeyOverTheScreenAroundIt) {
  // A label of the main screen comes first in tab order with the letter that an option of a
  // dialog panel shares; Alt with it goes to the panel while the focus is in the panel.
  OptionButton* global = nullptr;
  TextBox *edit = nullptr, *find = nullptr, *next = nullptr;
  Form& f = ShowForm("Panels", [&](Form& form) {
    edit = &form.Add<TextBox>("Text1", 0, 0, 52, 10);
    auto& label = form.Add<Label>("lblGotoBlock", 40, 21, 12, 1);
    label.SetCaption("&Goto Block");
    // Added right after the label, this box is what the label's access key leads to, so focus here
    // means that the label won.
    next = &form.Add<TextBox>("Text9", 60, 21, 10, 1);
    auto& panel = form.Add<PictureBox>("Frame3", 0, 11, 60, 8);
    find = &form.Add<TextBox>("txtFindText", 0, 0, 50, 1, &panel);
    global = &form.Add<OptionButton>("Option9", 0, 2, 20, 1, &panel);
    global->SetCaption("&Global");
    form.Add<OptionButton>("Option6", 0, 3, 20, 1, &panel).SetCaption("&Window");
  });
  driver.Run();
  find->SetFocus();
  driver.Key(bios_key::AltLetter('g'), bios_flags::kAlt);
  driver.Run();
  // The access key chooses the option as well as moving the focus to it.
  EXPECT_TRUE(global->Value());
  EXPECT_EQ(f.ActiveControl(), global);
  // From the screen outside the panel the label's key is the first in tab order again.
  edit->SetFocus();
  // The same key now has the other result, so the container that holds the focus decides and not
  // the order alone.
  driver.Key(bios_key::AltLetter('g'), bios_flags::kAlt);
  driver.Run();
  EXPECT_EQ(f.ActiveControl(), next);
}

}  // namespace
}  // namespace forms_testing
