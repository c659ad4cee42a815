// Trimming of NUL, TAB and blank at the ends of a text. The results are pieces of the argument,
// so they do not pass through the work area and have no length limit.
#pragma once

#include <string>
#include <string_view>

namespace util {

std::string TrimLeft(std::string_view text);
std::string TrimRight(std::string_view text);
std::string TrimText(std::string_view text);

}  // namespace util
