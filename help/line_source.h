// Numbered lines of a help file or an auxiliary topic file, as the lookup reads them: the viewer
// reads them through a line index of the open file, tests and the help compiler from memory.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace help {

class LineSource {
 public:
  virtual ~LineSource() = default;
  virtual int32_t Count() = 0;
  // Line number (1-based); nullopt when it cannot be read.
  virtual std::optional<std::string> Line(int32_t number) = 0;
};

class LineVector : public LineSource {
 public:
  explicit LineVector(std::vector<std::string> lines) : lines_(std::move(lines)) {}
  int32_t Count() override { return static_cast<int32_t>(lines_.size()); }
  std::optional<std::string> Line(int32_t number) override;

 private:
  std::vector<std::string> lines_;
};

// Auxiliary topic file n (1 to 9); nullptr when it does not exist.
using AuxFiles = std::function<std::unique_ptr<LineSource>(int n)>;

}  // namespace help
