// The bounded syntax report.
#include "editor/syntax_report.h"

#include <utility>

namespace editor {
namespace {

// Room kept free for the line that says the report was cut, so the whole stays within capacity.
constexpr std::size_t kCutLineRoom = 96;

}  // namespace

SyntaxReport::SyntaxReport(std::string item_name, int32_t file_size_bytes)
    : item_name_(std::move(item_name)), file_size_bytes_(file_size_bytes) {}

void SyntaxReport::Add(int32_t row, int32_t column, std::string_view message) {
  ++findings_;
  std::string lines;
  if (findings_ == 1) {
    lines = item_name_ + "  File Size: " + std::to_string(file_size_bytes_) + "\r\n";
  }
  lines += "Row: " + std::to_string(row) + "  Approx. Col: " + std::to_string(column) + " [ ";
  lines.append(message);
  lines += " ]\r\n";
  if (left_out_ > 0 || text_.size() + lines.size() > kCapacity - kCutLineRoom) {
    ++left_out_;
    return;
  }
  text_ += lines;
}

std::string SyntaxReport::Text() const {
  if (left_out_ == 0) return text_;
  return text_ + "The report was cut here: " + std::to_string(left_out_) +
         (left_out_ == 1 ? " more error is" : " more errors are") + " not listed.\r\n";
}

}  // namespace editor
