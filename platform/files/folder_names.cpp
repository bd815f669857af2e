#include "platform/files/folder_names.h"

#include <dirent.h>
#include <sys/stat.h>

#include <ctime>
#include <mutex>
#include <unordered_map>

namespace platform {
namespace {

// What a listing was read from: a folder replaced, or changed by adding,
// removing or renaming an entry, no longer matches (the change time too, as
// a program may set the modification time back).
struct FolderStamp {
  dev_t device = 0;
  ino_t inode = 0;
  timespec modified{};
  timespec changed{};

  static bool same(const timespec& a, const timespec& b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
  }
  bool operator==(const FolderStamp& o) const {
    return device == o.device && inode == o.inode && same(modified, o.modified) && same(changed, o.changed);
  }
};

struct FolderListing {
  FolderStamp stamp;
  // Lower-case name -> the first entry the folder lists under it.
  std::unordered_map<std::string, std::string> names;
};

// Enough for the folders one game run reads from; a test process that makes
// thousands of folders starts again when it has more.
constexpr std::size_t MAX_FOLDERS = 256;
// A folder changed this recently may change again within the same tick of
// the file system's clock without its time moving: its listing is not kept.
constexpr long SETTLED_NS = 100'000'000;

std::mutex folders_mutex;
std::unordered_map<std::string, FolderListing> folders;

std::string lower(const std::string& s) {
  std::string out = s;
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

bool stamp_of(const std::string& dir, FolderStamp& stamp) {
  struct stat st;
  if (stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
  stamp = {st.st_dev, st.st_ino, st.st_mtim, st.st_ctim};
  return true;
}

bool settled(const FolderStamp& stamp) {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  const long long age_ns = (static_cast<long long>(now.tv_sec) - stamp.modified.tv_sec) * 1'000'000'000LL +
                           (now.tv_nsec - stamp.modified.tv_nsec);
  return age_ns > SETTLED_NS;
}

bool list_folder(const std::string& dir, FolderListing& listing) {
  DIR* d = opendir(dir.c_str());
  if (!d) return false;
  while (dirent* e = readdir(d)) listing.names.try_emplace(lower(e->d_name), e->d_name);
  closedir(d);
  return true;
}

bool look_up(const FolderListing& listing, const std::string& key, std::string& found) {
  auto hit = listing.names.find(key);
  if (hit == listing.names.end()) return false;
  found = hit->second;
  return true;
}

}  // namespace

bool find_name_without_case(const std::string& dir, const std::string& want, std::string& found) {
  FolderStamp stamp;
  if (!stamp_of(dir, stamp)) return false;
  const std::string key = lower(want);
  std::lock_guard<std::mutex> lock(folders_mutex);
  auto kept = folders.find(dir);
  if (kept == folders.end() || !(kept->second.stamp == stamp)) {
    FolderListing listing{stamp, {}};
    if (!list_folder(dir, listing)) return false;
    if (kept != folders.end()) folders.erase(kept);
    if (!settled(stamp)) return look_up(listing, key, found);
    if (folders.size() >= MAX_FOLDERS) folders.clear();
    kept = folders.emplace(dir, std::move(listing)).first;
  }
  return look_up(kept->second, key, found);
}

}  // namespace platform
