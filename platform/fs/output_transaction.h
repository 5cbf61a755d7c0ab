// The files one export writes, put in place together once it has
// succeeded.
//
// While a transaction is active on a thread, every ReplacingFile (and so
// every StreamedFile and package file) committed on that thread is staged:
// complete and flushed, but still under its hidden temporary name beside
// its target. Files and folders the export made otherwise (the empty file
// that claims a name in the temporary folder, a folder for pictures) are
// noted. Publish puts the staged files in place, the pages that link the
// others last, so that a reader never follows a link to a page that is not
// there yet. Discard, or the end of a transaction that was not published,
// removes every staged file and everything noted: a failed or interrupted
// export leaves the disk as it found it.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/com/hresult.h"

namespace tabulyx::fs {

class OutputTransaction {
 public:
  // Becomes the calling thread's active transaction. Inside another one it
  // only passes through: what it is given belongs to the outer one, which
  // publishes or discards it.
  OutputTransaction();
  // Discards what was not published and gives the thread back its previous
  // transaction. Must run on the thread that made it.
  ~OutputTransaction();
  OutputTransaction(const OutputTransaction&) = delete;
  OutputTransaction& operator=(const OutputTransaction&) = delete;

  // The calling thread's active transaction; null when there is none.
  static OutputTransaction* Active();

  // A complete file under `temporary` that is to become `target`. With
  // `overwrite` false the target is only created: a file that appeared
  // there meanwhile is kept and ours is dropped. `links_others`: a page
  // that links the other files, published after all of them.
  void Stage(std::string temporary, std::string target, bool overwrite, bool links_others);
  // A file or folder the export created; a folder is removed by Discard
  // only when it is empty by then.
  void NoteCreated(std::string path);
  // Runs once the files are in place (opening the output for the user).
  void AfterPublish(std::function<void()> action);

  // Puts the staged files in place, in the order they were completed and
  // the linking pages last, then runs the AfterPublish actions. On a
  // failure the files not yet in place are removed, as are the ones put in
  // place that did not exist before, and `failed_path` names the file.
  com::HRESULT Publish(std::string* failed_path = nullptr);
  // Removes every staged file and everything noted as created.
  void Discard();

 private:
  struct Staged {
    std::string temporary;
    std::string target;
    bool overwrite;
    bool existed;  // the target was there before: it is replaced, not created
  };
  void PublishOne(const Staged& file, std::vector<std::string>& created, com::HRESULT& failure,
                  std::string* failed_path);

  OutputTransaction* previous_ = nullptr;
  OutputTransaction* owner_ = this;  // the outer transaction when nested
  std::vector<Staged> staged_;
  std::vector<Staged> linking_;
  std::vector<std::string> created_;
  std::vector<std::function<void()>> after_publish_;
};

// Notes `path` as created by the active transaction's export (no-op without one).
void NoteCreated(std::u16string_view path);

}  // namespace tabulyx::fs
