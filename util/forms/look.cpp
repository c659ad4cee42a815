// Defaults until a program sets its own look: the editor's values.
#include "util/forms/look.h"

namespace forms {

Look::Look() : values_{15, 0, 1, 0, 0, 0, 0, 255, 8, 7, 0, 1, 11, 1, 11, -1, 1, 11} {}

bool Look::Set(int index, int value) {
  if (index < 0 || index >= kCount) return false;
  values_[index] = value;
  return true;
}

}  // namespace forms
