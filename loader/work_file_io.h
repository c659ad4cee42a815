// The loader's file steps over the library routines: reading a list file's lines, appending one
// line, saving a list afresh, writing a piece with every write and the close checked, and the
// plain delete of the language run time.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace util {
class Library;
}

namespace loader {

bool Exists(util::Library& lib, std::string_view path);
// Deletes a file when it exists (DOS 41h); true when it is gone afterwards.
bool RemoveFile(util::Library& lib, std::string_view path);

// A byte copy that the loader owns (a piece, a working copy): the source's read-only, hidden and
// system bits are not carried over, so the editor can write it and the loader delete it. False
// when the copy failed.
bool CopyWorkFile(util::Library& lib, std::string_view source, std::string_view destination);

// Every line of a text file, as the line reader returns them; nullopt when it cannot be read.
std::optional<std::vector<std::string>> ReadLines(util::Library& lib, std::string_view path);

// One line appended as an array of one element (overwriting the file's end mark).
bool AppendLine(util::Library& lib, std::string_view path, std::string_view line);
// The file deleted and the lines saved as one array (ending in one Ctrl-Z).
bool SaveLines(util::Library& lib, std::string_view path, const std::vector<std::string>& lines);

// Creates the file and writes the bytes (which end in CR LF, or are empty); false when a create,
// write or close failed.
bool WritePiece(util::Library& lib, std::string_view path, std::string_view text);

}  // namespace loader
