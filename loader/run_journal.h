// What a run changed, so that an abort undoes only this run: the pieces it wrote, the pieces it
// set aside for deletion, and the bytes the piece map and the module list had when the run
// began (kept in scratch copies beside them).
#pragma once

#include <string>
#include <vector>

namespace loader {

struct LoaderRun;

class RunJournal {
 public:
  // Keeps scratch copies of the piece map and the module list as they are now; a list that
  // cannot be kept stops the run (abort message) before anything is changed.
  void Begin(LoaderRun& run);
  void AddPiece(std::string path) { pieces_.push_back(std::move(path)); }
  void AddedLines() { changed_lists_ = true; }
  // A piece to be deleted when the run completes: moved out of TEMP\ under a scratch name in
  // the program directory, so that an abort can put it back. A piece that cannot be moved
  // stops the run.
  void SetAside(LoaderRun& run, const std::string& piece);
  // Deletes this run's pieces, puts the set-aside pieces and the two lists back; then drops the
  // scratch copies.
  void Undo(LoaderRun& run);
  // The run completes: deletes the scratch copies and the set-aside pieces.
  void Discard(LoaderRun& run);

 private:
  struct Kept {
    std::string file;
    std::string copy;  // empty: the file did not exist
  };
  std::vector<Kept> kept_;
  std::vector<Kept> set_aside_;
  std::vector<std::string> pieces_;
  bool begun_ = false;
  bool changed_lists_ = false;
};

}  // namespace loader
