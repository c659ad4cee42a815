// The 18 screen-wide look settings that each program sets at its start. 3 and 15 are switches
// (-1 on), 7 is the desktop fill character, the others are colours 0-15.
#pragma once

#include <array>
#include <cstdint>

#include "util/forms/cells.h"

namespace forms {

enum class LookIndex : int {
  MenuFore = 0,
  MenuBack = 1,
  AccessKeyFore = 2,
  Shadows = 3,          // switch: shadows under drop-down menus and boxes
  DesktopBack = 4,
  DesktopFore = 5,
  ShadowFore = 6,
  DesktopFill = 7,      // the desktop's fill character
  DisabledFore = 8,
  MenuHighlightBack = 9,
  MenuHighlightFore = 10,
  BoxFore = 11,
  BoxBack = 12,
  BoxButtonFore = 13,
  BoxButtonBack = 14,
  AccessKeys = 15,      // switch: access-key letters drawn in their own colour
  SelectionFore = 16,
  SelectionBack = 17,
};

class Look {
 public:
  static constexpr int kCount = 18;
  Look();

  int Get(int index) const { return index >= 0 && index < kCount ? values_[index] : 0; }
  // Returns false for an index outside 0-17 (nothing changes).
  bool Set(int index, int value);

  int operator[](LookIndex i) const { return values_[static_cast<int>(i)]; }
  bool Switch(LookIndex i) const { return values_[static_cast<int>(i)] != 0; }
  uint8_t Pair(LookIndex fore, LookIndex back) const { return Attr((*this)[fore], (*this)[back]); }

  uint8_t menu() const { return Pair(LookIndex::MenuFore, LookIndex::MenuBack); }
  uint8_t menu_highlight() const { return Pair(LookIndex::MenuHighlightFore, LookIndex::MenuHighlightBack); }
  uint8_t box() const { return Pair(LookIndex::BoxFore, LookIndex::BoxBack); }
  uint8_t box_button() const { return Pair(LookIndex::BoxButtonFore, LookIndex::BoxButtonBack); }
  uint8_t selection() const { return Pair(LookIndex::SelectionFore, LookIndex::SelectionBack); }
  uint8_t desktop() const { return Pair(LookIndex::DesktopFore, LookIndex::DesktopBack); }

 private:
  std::array<int, kCount> values_;
};

}  // namespace forms
