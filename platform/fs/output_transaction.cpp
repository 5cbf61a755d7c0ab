/*
 * Keeps a per-thread chain of transactions through a thread-local pointer. Each new transaction
 * remembers the previous one and, when nested, forwards Stage, NoteCreated and AfterPublish to the
 * outermost, which alone publishes or discards. Stage records whether the target existed at that
 * moment, so a failed Publish removes only the files it newly created. Publish moves files in two
 * passes, plain staged files first and then linking pages. After the first failure it moves
 * nothing more and deletes the remaining temporaries.
 */
#include "platform/fs/output_transaction.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/com/bstr.h"
#include "platform/fs/files.h"

namespace tabulyx::fs {
namespace {

thread_local OutputTransaction* t_active = nullptr;

// Uses lstat, so a dangling symbolic link still counts as an existing name.
bool PathExists(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0;
}

// A created folder goes only when nothing else is in it by now.
void RemoveCreated(const std::string& path) {
  struct stat st;
  // Uses lstat, so a symbolic link is removed itself rather than followed.
  if (::lstat(path.c_str(), &st) != 0) return;
  if (S_ISDIR(st.st_mode)) (void)::rmdir(path.c_str());
  else (void)::unlink(path.c_str());
}

}  // namespace

OutputTransaction::OutputTransaction() : previous_(t_active) {
  // previous_->owner_ is already the outermost transaction, so any depth of nesting points
  // straight at it.
  if (previous_) owner_ = previous_->owner_;
  t_active = this;
}

OutputTransaction::~OutputTransaction() {
  if (owner_ == this) Discard();
  t_active = previous_;
}

OutputTransaction* OutputTransaction::Active() { return t_active; }

void OutputTransaction::Stage(std::string temporary, std::string target, bool overwrite, bool links_others) {
  if (owner_ != this) return owner_->Stage(std::move(temporary), std::move(target), overwrite, links_others);
  // Existence is sampled at staging time, not when the file is published.
  const bool existed = PathExists(target);
  (links_others ? linking_ : staged_).push_back(Staged{std::move(temporary), std::move(target), overwrite, existed});
}

void OutputTransaction::NoteCreated(std::string path) {
  if (owner_ != this) return owner_->NoteCreated(std::move(path));
  created_.push_back(std::move(path));
}

void OutputTransaction::AfterPublish(std::function<void()> action) {
  if (owner_ != this) return owner_->AfterPublish(std::move(action));
  after_publish_.push_back(std::move(action));
}

void OutputTransaction::PublishOne(const Staged& file, std::vector<std::string>& created, com::HRESULT& failure,
                                   std::string* failed_path) {
  // After a failure, the remaining temporaries are only deleted.
  if (com::Failed(failure)) {
    (void)::unlink(file.temporary.c_str());
    return;
  }
  int err = 0;
  if (file.overwrite) {
    if (::rename(file.temporary.c_str(), file.target.c_str()) != 0) err = errno;
  } else {
    // Create-only: a file that appeared under the name meanwhile is kept.
    if (::link(file.temporary.c_str(), file.target.c_str()) != 0 && errno != EEXIST) err = errno;
    (void)::unlink(file.temporary.c_str());
  }
  if (err != 0) {
    (void)::unlink(file.temporary.c_str());
    failure = HresultFromErrno(err);
    if (failed_path) *failed_path = file.target;
    return;
  }
  // Replaced targets are not listed: a rollback cannot bring back their old content, so it leaves
  // them in place.
  if (!file.existed) created.push_back(file.target);
}

com::HRESULT OutputTransaction::Publish(std::string* failed_path) {
  if (owner_ != this) return com::S_OK;
  com::HRESULT failure = com::S_OK;
  std::vector<std::string> published;  // created by publishing, undone on a failure
  for (const Staged& file : staged_) PublishOne(file, published, failure, failed_path);
  for (const Staged& file : linking_) PublishOne(file, published, failure, failed_path);
  staged_.clear();
  linking_.clear();
  if (com::Failed(failure)) {
    // Removed newest first, the reverse of the publishing order.
    for (auto it = published.rbegin(); it != published.rend(); ++it) (void)::unlink(it->c_str());
    Discard();
    return failure;
  }
  // Published output no longer counts as created, so the destructor's Discard leaves it alone.
  created_.clear();
  std::vector<std::function<void()>> actions = std::move(after_publish_);
  // Cleared after the move because a moved-from vector is valid but in an unspecified state.
  after_publish_.clear();
  for (const auto& action : actions) action();
  return com::S_OK;
}

void OutputTransaction::Discard() {
  if (owner_ != this) return;
  for (const Staged& file : staged_) (void)::unlink(file.temporary.c_str());
  for (const Staged& file : linking_) (void)::unlink(file.temporary.c_str());
  staged_.clear();
  linking_.clear();
  // The latest first: the files in a folder before the folder.
  for (auto it = created_.rbegin(); it != created_.rend(); ++it) RemoveCreated(*it);
  created_.clear();
  after_publish_.clear();
}

void NoteCreated(std::u16string_view path) {
  if (OutputTransaction* transaction = OutputTransaction::Active()) transaction->NoteCreated(com::Narrow(path));
}

}  // namespace tabulyx::fs
