// Character cells and rectangles of the 80 x 25 text screen, and the canvas the layer composes
// its forms into before they go to video memory.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

namespace forms {

struct Cell {
  uint8_t ch = ' ';
  uint8_t attr = 0x07;
  friend bool operator==(Cell, Cell) = default;
};

// An attribute from a foreground 0-15 and a background 0-15 (8-15 set the blink bit, which the
// adapter shows as a bright background or as blinking).
constexpr uint8_t Attr(int fore, int back) {
  return static_cast<uint8_t>(((back & 0x0F) << 4) | (fore & 0x0F));
}
constexpr uint8_t Inverse(uint8_t attr) {
  return static_cast<uint8_t>(((attr & 0x0F) << 4) | ((attr >> 4) & 0x0F));
}

struct Rect {
  int left = 0, top = 0, width = 0, height = 0;

  int right() const { return left + width; }    // one past the last column
  int bottom() const { return top + height; }   // one past the last row
  bool empty() const { return width <= 0 || height <= 0; }
  bool Contains(int row, int col) const {
    return row >= top && row < bottom() && col >= left && col < right();
  }
  Rect Intersect(const Rect& o) const {
    int l = std::max(left, o.left), t = std::max(top, o.top);
    int r = std::min(right(), o.right()), b = std::min(bottom(), o.bottom());
    return Rect{l, t, std::max(0, r - l), std::max(0, b - t)};
  }
  Rect Inset(int by) const { return Rect{left + by, top + by, width - 2 * by, height - 2 * by}; }
  friend bool operator==(const Rect&, const Rect&) = default;
};

// A cell buffer with a clip rectangle: everything drawn outside the clip is dropped, so a
// control never paints over its container's edge or off the screen.
class Canvas {
 public:
  Canvas(int rows, int columns) : rows_(rows), columns_(columns), cells_(rows * columns) {
    clip_ = Rect{0, 0, columns, rows};
  }

  int rows() const { return rows_; }
  int columns() const { return columns_; }
  Rect bounds() const { return Rect{0, 0, columns_, rows_}; }
  const Rect& clip() const { return clip_; }
  // Sets the clip to r within the screen; returns the previous clip.
  Rect SetClip(const Rect& r) {
    Rect old = clip_;
    clip_ = r.Intersect(bounds());
    return old;
  }

  void Put(int row, int col, uint8_t ch, uint8_t attr) {
    if (clip_.Contains(row, col)) cells_[row * columns_ + col] = Cell{ch, attr};
  }
  void PutAttr(int row, int col, uint8_t attr) {
    if (clip_.Contains(row, col)) cells_[row * columns_ + col].attr = attr;
  }
  // Bytes are code page 437 glyphs, every one of the 256.
  void Text(int row, int col, std::string_view text, uint8_t attr) {
    for (size_t i = 0; i < text.size(); ++i)
      Put(row, col + static_cast<int>(i), static_cast<uint8_t>(text[i]), attr);
  }
  void Fill(const Rect& r, uint8_t ch, uint8_t attr) {
    Rect c = r.Intersect(clip_);
    for (int y = c.top; y < c.bottom(); ++y)
      for (int x = c.left; x < c.right(); ++x) cells_[y * columns_ + x] = Cell{ch, attr};
  }
  // A single (double = false) or double line frame around r.
  void Frame(const Rect& r, uint8_t attr, bool double_line);
  Cell At(int row, int col) const { return cells_[row * columns_ + col]; }
  const std::vector<Cell>& cells() const { return cells_; }

 private:
  int rows_, columns_;
  std::vector<Cell> cells_;
  Rect clip_;
};

inline void Canvas::Frame(const Rect& r, uint8_t attr, bool double_line) {
  if (r.width < 2 || r.height < 2) return;
  // Code page 437 box-drawing characters.
  const uint8_t h = double_line ? 0xCD : 0xC4, v = double_line ? 0xBA : 0xB3;
  const uint8_t tl = double_line ? 0xC9 : 0xDA, tr = double_line ? 0xBB : 0xBF;
  const uint8_t bl = double_line ? 0xC8 : 0xC0, br = double_line ? 0xBC : 0xD9;
  for (int x = r.left + 1; x < r.right() - 1; ++x) {
    Put(r.top, x, h, attr);
    Put(r.bottom() - 1, x, h, attr);
  }
  for (int y = r.top + 1; y < r.bottom() - 1; ++y) {
    Put(y, r.left, v, attr);
    Put(y, r.right() - 1, v, attr);
  }
  Put(r.top, r.left, tl, attr);
  Put(r.top, r.right() - 1, tr, attr);
  Put(r.bottom() - 1, r.left, bl, attr);
  Put(r.bottom() - 1, r.right() - 1, br, attr);
}

}  // namespace forms
