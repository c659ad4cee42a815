// Directory listings kept between lookups.
#include "platform/filesystem/directory_cache.h"

#include <dirent.h>

#include "platform/filesystem/cp437.h"

namespace platform {

namespace {

bool SameTime(const struct timespec& a, const struct timespec& b) {
  return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

void Insert(DirectoryCache::Listing& l, const std::string& host_name) {
  std::string dos = DosUpper(Utf8ToCp437(host_name));
  l.folded[dos].insert(host_name);
  l.entries.emplace(host_name, std::move(dos));
}

}  // namespace

std::shared_ptr<DirectoryCache::Listing> DirectoryCache::Read(const std::string& host_dir,
                                                              const struct stat& st) {
  DIR* d = opendir(host_dir.c_str());
  if (!d) return nullptr;
  auto listing = std::make_shared<Listing>();
  while (struct dirent* e = readdir(d)) {
    std::string name = e->d_name;
    if (name == "." || name == "..") continue;
    Insert(*listing, name);
  }
  closedir(d);
  listing->mtime = st.st_mtim;
  listing->ctime = st.st_ctim;
  listing->inode = st.st_ino;
  listing->device = st.st_dev;
  return listing;
}

std::shared_ptr<const DirectoryCache::Listing> DirectoryCache::Get(const std::string& host_dir) {
  struct stat st {};
  if (stat(host_dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
    listings_.erase(host_dir);
    return nullptr;
  }
  auto it = listings_.find(host_dir);
  if (it != listings_.end()) {
    const Listing& l = *it->second;
    if (SameTime(l.mtime, st.st_mtim) && SameTime(l.ctime, st.st_ctim) && l.inode == st.st_ino &&
        l.device == st.st_dev)
      return it->second;
  }
  auto fresh = Read(host_dir, st);
  if (!fresh) return nullptr;
  listings_[host_dir] = fresh;
  return fresh;
}

std::string DirectoryCache::Find(const std::string& host_dir, std::string_view dos_component) {
  auto listing = Get(host_dir);
  if (!listing) return {};
  std::string exact = Cp437ToUtf8(dos_component);
  if (listing->entries.count(exact)) return exact;
  auto it = listing->folded.find(DosUpper(dos_component));
  if (it == listing->folded.end() || it->second.empty()) return {};
  return *it->second.begin();
}

std::string DirectoryCache::FindHost(const std::string& host_dir, const std::string& host_name) {
  auto listing = Get(host_dir);
  return listing && listing->entries.count(host_name) ? host_name : std::string();
}

void DirectoryCache::Restamp(const std::string& host_dir, Listing& listing) {
  struct stat st {};
  if (stat(host_dir.c_str(), &st) != 0) {
    listings_.erase(host_dir);
    return;
  }
  listing.mtime = st.st_mtim;
  listing.ctime = st.st_ctim;
}

void DirectoryCache::Added(const std::string& host_dir, const std::string& host_name) {
  auto it = listings_.find(host_dir);
  if (it == listings_.end()) return;
  // A search may still walk the old listing: change a copy then.
  if (it->second.use_count() > 1) it->second = std::make_shared<Listing>(*it->second);
  Insert(*it->second, host_name);
  Restamp(host_dir, *it->second);
}

void DirectoryCache::Removed(const std::string& host_dir, const std::string& host_name) {
  auto it = listings_.find(host_dir);
  if (it == listings_.end()) return;
  if (it->second.use_count() > 1) it->second = std::make_shared<Listing>(*it->second);
  Listing& l = *it->second;
  auto e = l.entries.find(host_name);
  if (e != l.entries.end()) {
    auto f = l.folded.find(e->second);
    if (f != l.folded.end()) {
      f->second.erase(host_name);
      if (f->second.empty()) l.folded.erase(f);
    }
    l.entries.erase(e);
  }
  Restamp(host_dir, l);
}

void DirectoryCache::Forget(const std::string& host_dir) { listings_.erase(host_dir); }

}  // namespace platform
