// The message box and the input box. Each saves the cells it will cover (and the cursor),
// draws itself centred on the screen, waits for its answer without running any other handler
// or timer, and puts the cells back. Text lines break at CR or CR LF, keep their leading blanks
// and are wrapped at a blank (or cut) to fit the screen; lines beyond the screen's height are
// left out.
#include <algorithm>
#include <string>
#include <vector>

#include "util/forms/key_codes.h"
#include "util/forms/runtime.h"
#include "util/forms/text_model.h"

namespace forms {

namespace {

// Both boxes are built in the same steps: wrap the text, size and centre the box, save the cells
// below it, then draw into a private canvas and copy that to the screen. After that each loops by
// itself, taking a waiting key first, then a mouse sample, and calling Idle when there was neither
// a key nor a press. A reply from box_hook_ ends the box before the loop starts. Since
// CoveredCells is a local of each function, leaving by any return puts the screen back.
constexpr int kMaxTextWidth = 74;  // a box of 78 columns: border and one blank each side

std::vector<std::string> BoxLines(std::string_view text, size_t max_lines) {
  std::vector<std::string> raw;
  std::string cur;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r') {
      raw.push_back(cur);
      cur.clear();
      // CR LF counts as one break; a LF without a CR before it stays in the line as a character.
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      cur.push_back(text[i]);
    }
  }
  // Pushed even when empty, so an empty text still gives one line and a trailing CR adds a blank
  // one.
  raw.push_back(cur);
  std::vector<std::string> lines;
  for (std::string line : raw) {
    while (static_cast<int>(line.size()) > kMaxTextWidth) {
      // The search includes index 74, so a blank right after 74 characters still allows a full
      // line. A blank that belongs to the line's indent is refused, because cutting there would
      // give an empty-looking line; the text is then cut at 74 characters.
      size_t cut = line.rfind(' ', kMaxTextWidth);
      while (cut != std::string::npos && cut > 0 && line.find_first_not_of(' ') > cut) cut = std::string::npos;
      if (cut == std::string::npos || cut == 0) {
        lines.push_back(line.substr(0, kMaxTextWidth));
        line.erase(0, kMaxTextWidth);
      } else {
        lines.push_back(line.substr(0, cut));
        // The blank at the cut is dropped: 80 characters with the last usable blank at index 70
        // become lines of 70 and 9.
        line.erase(0, cut + 1);
      }
    }
    lines.push_back(line);
  }
  // This limit keeps the box within the 25 screen rows; the callers choose it to match the rows
  // they add around the text.
  if (lines.size() > max_lines) lines.resize(max_lines);
  return lines;
}

struct Button {
  std::string label;
  int answer;
  int left = 0;  // screen column of its first cell
  // The 4 extra columns are the brackets and blanks that DrawButtons puts round the label, so "OK"
  // takes 6.
  int width() const { return static_cast<int>(label.size()) + 4; }
};

std::vector<Button> ButtonsFor(int style) {
  // Only the low byte picks the set of buttons, and any other value gives a lone OK. The order
  // matters: a message box starts on index 0 or 1, and the input box relies on OK being 0 and
  // Cancel 1.
  switch (style & 0xFF) {
    case box::kOkCancel: return {{"OK", box::kAnswerOk}, {"Cancel", box::kAnswerCancel}};
    case box::kYesNoCancel:
      return {{"Yes", box::kAnswerYes}, {"No", box::kAnswerNo}, {"Cancel", box::kAnswerCancel}};
    case box::kYesNo: return {{"Yes", box::kAnswerYes}, {"No", box::kAnswerNo}};
    default: return {{"OK", box::kAnswerOk}};
  }
}

int ButtonsWidth(const std::vector<Button>& b) {
  int w = 0;
  for (const Button& x : b) w += x.width() + 2;
  // The loop counts a gap of 2 after each button, so the last one is taken off: OK and Cancel give
  // 8 + 12 - 2 = 18. The list must not be empty.
  return w - 2;
}

void PlaceButtons(std::vector<Button>& b, const Rect& box) {
  // For a box 44 wide at column 18, OK and Cancel start at 18 + (44 - 18) / 2 = 31 and at 39.
  int x = box.left + (box.width - ButtonsWidth(b)) / 2;
  for (Button& btn : b) {
    btn.left = x;
    x += btn.width() + 2;
  }
}

// Saves the cells under a box and its shadow, and the cursor; puts them back when it goes,
// also when a test driver gives up waiting.
class CoveredCells {
 public:
  // Clipped to the screen, because the shadow of a wide or tall box reaches past its edge.
  CoveredCells(ScreenPort& screen, Rect area) : screen_(screen), area_(area.Intersect(Rect{0, 0, 80, 25})) {
    cursor_ = screen_.Cursor();
    for (int y = area_.top; y < area_.bottom(); ++y)
      for (int x = area_.left; x < area_.right(); ++x) cells_.push_back(screen_.Read(y, x));
  }
  ~CoveredCells() {
    size_t i = 0;
    // Must walk the cells in the same order as the constructor, since cells_ holds them without
    // positions.
    for (int y = area_.top; y < area_.bottom(); ++y)
      for (int x = area_.left; x < area_.right(); ++x) screen_.Write(y, x, cells_[i++]);
    screen_.RestoreCursor(cursor_);
  }
  Cell Under(int row, int col) const {
    // The cell must lie inside area_; nothing is checked here, so callers test the screen bounds
    // first.
    return cells_[static_cast<size_t>((row - area_.top) * area_.width + (col - area_.left))];
  }

 private:
  ScreenPort& screen_;
  Rect area_;
  std::vector<Cell> cells_;
  CursorState cursor_;
};

Rect WithShadow(const Rect& r) { return Rect{r.left, r.top, r.width + 2, r.height + 1}; }

void DrawFrame(Canvas& c, const Rect& box, std::string_view title, uint8_t attr) {
  c.Fill(box, ' ', attr);
  c.Frame(box, attr, true);
  if (!title.empty()) {
    std::string t(1, ' ');
    t.append(title).push_back(' ');
    // Leaves room for both corners of the frame when the title is too long.
    if (static_cast<int>(t.size()) > box.width - 2) t.resize(static_cast<size_t>(box.width - 2));
    c.Text(box.top, box.left + (box.width - static_cast<int>(t.size())) / 2, t, attr);
  }
}

void DrawButtons(Canvas& c, const std::vector<Button>& buttons, int row, int focus, const Look& look) {
  for (size_t i = 0; i < buttons.size(); ++i) {
    // A focus of -1 matches no button, which is how the input box shows both plain while its field
    // has the focus.
    uint8_t a = static_cast<int>(i) == focus ? Inverse(look.box_button()) : look.box_button();
    std::string shown("[ ");
    shown.append(buttons[i].label).append(" ]");
    c.Text(row, buttons[i].left, shown, a);
  }
}

// Writes the box's cells (and its shadow over what lies under it) to the screen.
void Present(ScreenPort& screen, const Canvas& c, const Rect& box, const CoveredCells& under, const Look& look) {
  for (int y = box.top; y < box.bottom(); ++y)
    for (int x = box.left; x < box.right(); ++x)
      if (Rect{0, 0, 80, 25}.Contains(y, x)) screen.Write(y, x, c.At(y, x));
  if (!look.Switch(LookIndex::Shadows)) return;
  const uint8_t shadow = Attr(look[LookIndex::ShadowFore], 0);
  auto shade = [&](int y, int x) {
    // A box 78 wide covers columns 1 to 78, so its shadow falls on 79 and 80, and column 80 is
    // dropped here.
    if (!Rect{0, 0, 80, 25}.Contains(y, x)) return;
    // The character comes from the saved cells and only its colour changes, so drawing the box
    // again gives the same shadow.
    Cell cell = under.Under(y, x);
    cell.attr = shadow;
    screen.Write(y, x, cell);
  };
  for (int y = box.top + 1; y <= box.bottom(); ++y)
    for (int x = box.right(); x < box.right() + 2; ++x) shade(y, x);
  for (int x = box.left + 2; x < box.right(); ++x) shade(box.bottom(), x);
}

int ButtonAt(const std::vector<Button>& buttons, int button_row, int row, int col) {
  if (row != button_row) return -1;
  for (size_t i = 0; i < buttons.size(); ++i)
    if (col >= buttons[i].left && col < buttons[i].left + buttons[i].width()) return static_cast<int>(i);
  return -1;
}

}  // namespace

int Runtime::MsgBox(std::string_view text, int style, std::string_view title) {
  Flush();
  // 20 lines and the 5 rows of border, spacing and buttons fill the 25 rows of the screen.
  std::vector<std::string> lines = BoxLines(text, 20);
  std::vector<Button> buttons = ButtonsFor(style);
  int width = std::max(ButtonsWidth(buttons), static_cast<int>(title.size()) + 2);
  for (const std::string& l : lines) width = std::max(width, static_cast<int>(l.size()));
  // The 4 columns are the border and one blank on each side. For "Save changes?" with Yes, No and
  // Cancel the buttons decide: 27 + 4 = 31 columns, starting at column 24.
  width = std::min(78, width + 4);
  const int height = static_cast<int>(lines.size()) + 5;
  const Rect box{(80 - width) / 2, (25 - height) / 2, width, height};
  PlaceButtons(buttons, box);
  const int button_row = box.bottom() - 2;
  // The second button is the default only if there is one; a lone OK keeps the focus.
  int focus = (style & box::kSecondDefault) && buttons.size() > 1 ? 1 : 0;

  // Has to come before the first draw, or the box itself would be saved as the background.
  CoveredCells under(screen_, WithShadow(box));
  cursor_known_ = false;
  Canvas c(25, 80);
  auto draw = [&] {
    DrawFrame(c, box, title, look_.box());
    for (size_t i = 0; i < lines.size(); ++i) c.Text(box.top + 2 + static_cast<int>(i), box.left + 2, lines[i], look_.box());
    DrawButtons(c, buttons, button_row, focus, look_);
    Present(screen_, c, box, under, look_);
  };
  draw();
  screen_.HideCursor();

  // Called with the box already on the screen; without a reply the box goes on to wait for keys
  // and mouse as usual.
  if (box_hook_) {
    BoxRequest req;
    req.kind = BoxRequest::Kind::Message;
    req.title = std::string(title);
    req.text = std::string(text);
    req.style = style;
    if (auto reply = box_hook_(req)) return reply->answer;
  }

  for (;;) {
    Feed();
    if (auto k = keys_.Take()) {
      // Esc answers Cancel whatever the buttons are, so a caller that offers just Yes and No can
      // get it too.
      if (k->code == key::kEscape) return box::kAnswerCancel;
      if (k->code == key::kEnter || (k->has_char && k->ch == ' ')) return buttons[static_cast<size_t>(focus)].answer;
      const int n = static_cast<int>(buttons.size());
      if (k->code == key::kRight || k->code == key::kDown || (k->code == key::kTab && !(k->shift & shift::kShift))) {
        focus = (focus + 1) % n;
        draw();
      } else if (k->code == key::kLeft || k->code == key::kUp || k->code == key::kTab) {
        focus = (focus + n - 1) % n;
        draw();
      } else {
        // A button's first letter chooses it, with or without Alt.
        uint8_t ch = k->has_char ? k->ch : AltAccessChar(*k);
        for (const Button& b : buttons)
          if (SameAccessChar(ch, static_cast<uint8_t>(b.label[0]))) return b.answer;
      }
      continue;
    }
    MouseSample m = mouse_.Sample(mouse_state_);
    mouse_state_ = m.now;
    // A press outside the buttons is ignored and the box stays open.
    if (m.pressed) {
      int i = ButtonAt(buttons, button_row, m.press_row, m.press_col);
      if (i >= 0) return buttons[static_cast<size_t>(i)].answer;
      continue;
    }
    Idle();
  }
}

std::string Runtime::InputBox(std::string_view prompt, std::string_view title, std::string_view default_text) {
  Flush();
  // The field needs 2 more rows than a message box, so 18 lines and 7 rows fill the screen.
  std::vector<std::string> lines = BoxLines(prompt, 18);
  std::vector<Button> buttons = ButtonsFor(box::kOkCancel);
  // The minimum of 40 makes the box at least 44 wide and the field at least 40.
  int width = std::max({ButtonsWidth(buttons), static_cast<int>(title.size()) + 2, 40});
  for (const std::string& l : lines) width = std::max(width, static_cast<int>(l.size()));
  width = std::min(78, width + 4);
  const int height = static_cast<int>(lines.size()) + 7;
  const Rect box{(80 - width) / 2, (25 - height) / 2, width, height};
  PlaceButtons(buttons, box);
  const int button_row = box.bottom() - 2;
  const Rect field{box.left + 2, box.bottom() - 4, box.width - 4, 1};

  TextModel text;
  text.SetText(default_text);
  // The selection lies between anchor and caret, whichever comes first, and is empty when they are
  // equal. Starting with all the text selected lets the first typed character replace it.
  int32_t anchor = 0, caret = text.length();  // the default text stands selected
  int scroll = 0;
  int focus = -1;  // -1 the field, else a button

  CoveredCells under(screen_, WithShadow(box));
  cursor_known_ = false;
  Canvas c(25, 80);
  auto draw = [&] {
    DrawFrame(c, box, title, look_.box());
    for (size_t i = 0; i < lines.size(); ++i) c.Text(box.top + 2 + static_cast<int>(i), box.left + 2, lines[i], look_.box());
    const uint8_t fattr = Inverse(look_.box());
    c.Fill(field, ' ', fattr);
    // Scrolls as little as needed to keep the caret in the field: with a width of 40 and the caret
    // at 45, scroll becomes 6 and the cursor stands on the last cell.
    if (caret < scroll) scroll = caret;
    if (caret >= scroll + field.width) scroll = caret - field.width + 1;
    const int32_t s0 = std::min(anchor, caret), s1 = std::max(anchor, caret);
    for (int x = 0; x < field.width && scroll + x < text.length(); ++x) {
      int32_t p = scroll + x;
      c.Put(field.top, field.left + x, static_cast<uint8_t>(text.text()[static_cast<size_t>(p)]),
            p >= s0 && p < s1 ? look_.selection() : fattr);
    }
    DrawButtons(c, buttons, button_row, focus, look_);
    Present(screen_, c, box, under, look_);
    if (focus < 0) {
      screen_.PlaceCursor(field.top, field.left + (caret - scroll));
      screen_.SetCursorShape(normal_cursor_shape_);
    } else {
      screen_.HideCursor();
    }
  };
  draw();

  if (box_hook_) {
    BoxRequest req;
    req.kind = BoxRequest::Kind::Input;
    req.title = std::string(title);
    req.text = std::string(prompt);
    req.default_text = std::string(default_text);
    if (auto reply = box_hook_(req)) return reply->text;
  }

  // Typing, Backspace and Delete all edit through here. With nothing selected, Backspace and
  // Delete first move the anchor by one so that the neighbouring character becomes the selection.
  auto replace_selection = [&](std::string_view with) {
    int32_t s0 = std::min(anchor, caret), s1 = std::max(anchor, caret);
    text.Replace(s0, s1 - s0, with);
    caret = anchor = s0 + static_cast<int32_t>(with.size());
  };
  for (;;) {
    Feed();
    if (auto k = keys_.Take()) {
      const bool extend = (k->shift & shift::kShift) != 0;
      if (k->code == key::kEscape) return "";
      // Cancel and Esc return an empty string, which the caller cannot tell from an empty field
      // accepted with OK.
      if (k->code == key::kEnter) return focus == 1 ? std::string() : text.text();
      if (k->code == key::kTab) {
        // Tab goes round field, OK and Cancel; Shift+Tab from the field gives (0 + 2) % 3 = 2,
        // which is Cancel.
        int order[] = {-1, 0, 1};
        int at = focus + 1;
        at = extend ? (at + 2) % 3 : (at + 1) % 3;
        focus = order[at];
      } else if (focus >= 0) {
        if (k->has_char && k->ch == ' ') return focus == 1 ? std::string() : text.text();
        if (k->code == key::kLeft || k->code == key::kRight) focus = 1 - focus;
      } else if (k->code == key::kLeft) {
        caret = std::max(0, caret - 1);
        // Without Shift the anchor follows the caret and the selection ends; with Shift it stays
        // and the selection grows or shrinks.
        if (!extend) anchor = caret;
      } else if (k->code == key::kRight) {
        caret = std::min(text.length(), caret + 1);
        if (!extend) anchor = caret;
      } else if (k->code == key::kHome || k->code == key::kEnd) {
        caret = k->code == key::kHome ? 0 : text.length();
        if (!extend) anchor = caret;
      } else if (k->code == key::kBackspace && k->scan() != 0) {
        if (anchor == caret && caret > 0) anchor = caret - 1;
        replace_selection("");
      } else if (k->code == key::kDelete && !k->has_char) {
        if (anchor == caret && caret < text.length()) anchor = caret + 1;
        replace_selection("");
      } else if (k->has_char && (k->scan() == 0 || k->ch >= 0x20)) {
        // With insert off, the character under the caret is selected first and so overwritten; at
        // the end of the text the new one is simply added.
        if (anchor == caret && !keys_.InsertOn() && caret < text.length()) anchor = caret + 1;
        replace_selection(std::string(1, static_cast<char>(k->ch)));
      }
      draw();
      continue;
    }
    MouseSample m = mouse_.Sample(mouse_state_);
    mouse_state_ = m.now;
    if (m.pressed) {
      int i = ButtonAt(buttons, button_row, m.press_row, m.press_col);
      if (i == 0) return text.text();
      if (i == 1) return "";
      if (field.Contains(m.press_row, m.press_col)) {
        focus = -1;
        // A press past the end of the text puts the caret at the end. With scroll at 6, a press on
        // the field's fourth cell puts it at 9.
        caret = anchor = std::min(text.length(), scroll + (m.press_col - field.left));
        draw();
      }
      continue;
    }
    Idle();
  }
}

}  // namespace forms
