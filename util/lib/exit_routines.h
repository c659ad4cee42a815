// Routines run at program end, kept by the run time's list.
#pragma once

#include <functional>

namespace util {

class Library;

// Non-zero on success, 0 when the run time's list is full.
int RegisterExitRoutine(Library& lib, std::function<void()> routine);

}  // namespace util
