// What a run changed, so that an abort undoes only this run: the pieces it wrote and the bytes
// the piece map and the module list had when the run began (kept in scratch copies beside them).
#pragma once

#include <string>
#include <vector>

namespace loader {

struct LoaderRun;

class RunJournal {
 public:
  // Keeps scratch copies of the piece map and the module list as they are now.
  void Begin(LoaderRun& run);
  void AddPiece(std::string path) { pieces_.push_back(std::move(path)); }
  void AddedLines() { changed_lists_ = true; }
  // Deletes this run's pieces and puts the two lists back; then drops the scratch copies.
  void Undo(LoaderRun& run);
  // Drops the scratch copies.
  void Discard(LoaderRun& run);

 private:
  struct Kept {
    std::string file;
    std::string copy;  // empty: the file did not exist
  };
  std::vector<Kept> kept_;
  std::vector<std::string> pieces_;
  bool begun_ = false;
  bool changed_lists_ = false;
};

}  // namespace loader
