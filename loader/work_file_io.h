// The loader's file steps over the library routines: existence, the copy of a piece or working
// copy, and writing a piece with every write and the close checked.
#pragma once

#include <string>
#include <string_view>

namespace util {
class Library;
}

namespace loader {

bool Exists(util::Library& lib, std::string_view path);

// A byte copy that the loader owns (a piece, a working copy): the source's read-only, hidden and
// system bits are not carried over, so the editor can write it and the loader delete it. False
// when the copy failed (LibError says why).
[[nodiscard]] bool CopyWorkFile(util::Library& lib, std::string_view source, std::string_view destination);

// Creates the file and writes the bytes (which end in CR LF, or are empty); false when a create,
// write or close failed, with LibError of the first failure.
[[nodiscard]] bool WritePiece(util::Library& lib, std::string_view path, std::string_view text);

}  // namespace loader
