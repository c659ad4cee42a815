// The panel rule: showing and hiding each dialog panel, its Visible, and where the focus goes.
#include <gtest/gtest.h>

#include <string>

#include "editor/main_form.h"
#include "tests/editor/editor_fixture.h"
#include "util/forms/list_box.h"
#include "util/forms/text_box.h"

namespace {

using testing_support::EditorFixture;

// A panel that takes the focus or uncovers a list could fire the list's click or focus handler and
// so load another text. The test counts those events while each panel is shown and hidden.
TEST(Panels, ShowingAndHidingEachPanelFiresNoListHandler) {
  struct Case {
    const char* panel;
    int text1_left, text1_top, text1_height;  // the edit box while the panel is shown
  };
  // The edit box makes room in two ways: left 81 or top 30 puts it outside the 80 by 25 screen,
  // and height 11 leaves it visible above or below the panel.
  const Case cases[] = {
      {"Picture4", 0, 30, 20}, {"Frame2", 0, 0, 11}, {"Frame3", 81, 0, 20},
      {"Frame6", 81, 0, 20},   {"Frame9", 0, 0, 11}, {"Frame10", 81, 0, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.panel);
    EditorFixture ed;
    ed.Loaded({{"MAIN", "PROC\r\n"}, {"~A", "SUB A()\r\nEND SUB\r\n"}, {"SECOND", "X\r\n"}});
    ed.Start();
    ed.driver().Run();
    int list_events = 0;
    for (const char* name : {"List1", "List2"}) {
      forms::ListBox& list = ed.Get<forms::ListBox>(name);
      for (auto* handler : {&list.on_click, &list.on_got_focus}) {
        *handler = [&list_events, old = *handler] {
          ++list_events;
          if (old) old();
        };
      }
    }
    forms::Control& panel = ed.Get<forms::Control>(c.panel);
    forms::TextBox& text1 = ed.Get<forms::TextBox>("Text1");
    // A known starting point: hiding the panel has to bring the focus back here.
    text1.SetFocus();
    editor::ShowPanel(ed.state(), c.panel);
    ed.driver().Run();
    EXPECT_TRUE(panel.Visible());
    EXPECT_EQ(text1.Left(), c.text1_left);
    EXPECT_EQ(text1.Top(), c.text1_top);
    EXPECT_EQ(text1.Height(), c.text1_height);
    forms::Control* focus = ed.state().form->ActiveControl();
    ASSERT_NE(focus, nullptr);
    EXPECT_NE(focus->Name(), "List1");
    EXPECT_NE(focus->Name(), "List2");
    editor::HidePanel(ed.state(), c.panel);
    ed.driver().Run();
    EXPECT_FALSE(panel.Visible());
    EXPECT_EQ(text1.Left(), 0);
    EXPECT_EQ(text1.Top(), 0);
    EXPECT_EQ(text1.Height(), 20);
    EXPECT_EQ(ed.state().form->ActiveControl(), &text1);
    EXPECT_EQ(list_events, 0);
    // Still the text of the first module, so no list entry was opened on the way.
    EXPECT_EQ(ed.Get<forms::TextBox>("Text1").Text(), "PROC");
  }
}

}  // namespace
