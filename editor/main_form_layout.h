// The main form Tarnivo as tables that read like the form: every control of the main screen,
// every dialog panel at its load position with the inner controls the start-up touches, and the
// whole menu tree with captions and shortcuts. DescribeTarnivo builds the form from them.
#pragma once

#include <span>
#include <string_view>

#include "util/forms/menu.h"

namespace editor {

struct EditorState;

// TextBox is the multi-line edit box kind; TextField a one-line text box.
enum class ControlType {
  TextBox, TextField, PictureBox, Frame, Label, ListBox, Timer, OptionButton, CheckBox,
  CommandButton, DriveListBox, DirListBox, FileListBox
};

// One control: Left, Top, Width, Height in cells of its container's inner area. A fore or back
// colour of -1 keeps the control type's default; border -1 likewise.
struct ControlRow {
  std::string_view name;
  ControlType type;
  std::string_view container;  // "" = the form
  int left, top, width, height;
  int fore, back;
  std::string_view caption;
  int border = -1;
};

// One menu entry: a title has no parent. A caption with a shortcut holds a TAB and the key's name.
struct MenuRow {
  std::string_view name;
  std::string_view parent;
  std::string_view caption;
  forms::Shortcut shortcut{};
};

std::span<const ControlRow> MainScreenControls();
std::span<const ControlRow> DialogPanels();
std::span<const MenuRow> MenuTree();

// Registers the form's description with the forms layer: controls and menus from the tables,
// the handlers bound by name, Form_Load as its Load handler.
void DescribeTarnivo(EditorState& s);

}  // namespace editor
