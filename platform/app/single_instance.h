#pragma once
// Keeps the game to one running copy per game folder: the first copy holds an
// exclusive lock on a lock file for its whole life; a later copy finds the lock
// taken, asks the first copy to bring its window to the front and ends.
#include <string>

namespace platform {

enum class InstanceResult {
  first,          // this copy holds the lock
  other_running,  // another copy holds it
  failed,         // the lock file cannot be opened
};

class SingleInstance {
 public:
  SingleInstance() = default;
  ~SingleInstance();
  SingleInstance(const SingleInstance&) = delete;
  SingleInstance& operator=(const SingleInstance&) = delete;

  // `lock_path` is a real path. On `first` the lock is kept until release()
  // or destruction, and this process answers raise requests from later copies.
  InstanceResult acquire(const std::string& lock_path);
  // On `other_running`: asks the copy holding the lock to raise its window.
  // False when that copy cannot be told (it is then left alone).
  bool ask_holder_to_raise() const;
  void release();

 private:
  int fd_ = -1;
  bool holder_ = false;
};

// True once after another copy asked this one to show its window.
bool take_raise_request();

}  // namespace platform
