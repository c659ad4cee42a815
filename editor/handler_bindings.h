// The one place where the main form's events meet their handlers, by control and menu name.
#pragma once

#include <span>
#include <string_view>

namespace forms {
class Form;
}

namespace editor {

struct EditorState;

enum class Event { Click, Change, GotFocus, LostFocus, Timer, PathChange, PatternChange };

using PlainHandler = void (*)(EditorState&);
using KeyDownHandler = void (*)(EditorState&, int& key_code, int shift);
using KeyUpHandler = void (*)(EditorState&, int key_code, int shift);
using KeyPressHandler = void (*)(EditorState&, int key_ascii);

struct Binding {
  std::string_view name;  // a control or a menu entry
  Event event;
  PlainHandler handler;
};
struct KeyDownBinding {
  std::string_view name;
  KeyDownHandler handler;
};
struct KeyUpBinding {
  std::string_view name;
  KeyUpHandler handler;
};
struct KeyPressBinding {
  std::string_view name;
  KeyPressHandler handler;
};

std::span<const Binding> EventBindings();

// Hooks every binding's handler to the form's control or menu entry of that name; a name the
// form lacks is a fault of the tables and throws.
void BindHandlers(EditorState& s, forms::Form& form);

}  // namespace editor
