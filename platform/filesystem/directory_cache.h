// Listings of host directories kept between lookups, so that a name in a directory of 10,000
// files costs one stat rather than a scan; checked against the directory's change time, updated
// in place by our own writes, and holding the short aliases of names that DOS cannot hold.
#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/filesystem/host_files.h"

namespace platform {

class DirectoryCache {
 public:
  explicit DirectoryCache(HostFiles& host) : host_(host) {}

  struct Listing {
    using Entries = std::map<std::string, std::string>;
    Listing() = default;
    // A copy's index points at its own entries.
    Listing(const Listing& other);
    Listing& operator=(const Listing&) = delete;

    // Host name (UTF-8) to the DOS name a search shows: its DOS form in upper case when that is
    // a valid 8.3 name, else its alias. Ordered by host name; changed only through Add and Erase.
    Entries entries;
    // The entry of a host name, found by its hash rather than a walk of the ordered names.
    Entries::const_iterator FindEntry(std::string_view host_name) const;
    Entries::iterator FindEntry(std::string_view host_name);
    bool Holds(std::string_view host_name) const { return index.count(host_name) != 0; }
    // Adds a name with its DOS form (nothing when the name is there) and gives its entry.
    Entries::iterator Add(const std::string& host_name, std::string dos_name);
    void Erase(Entries::iterator entry);
    // Each entry by its name (the views point into the entries' own keys).
    std::unordered_map<std::string_view, Entries::iterator> index;
    // DOS upper-case form to the host names that fold to it, in name order.
    std::unordered_map<std::string, std::set<std::string>> folded;
    // Alias to its host name.
    std::unordered_map<std::string, std::string> aliases;
    // Per alias stem ("BASE.EXT"), the number the next alias of that stem starts from.
    std::unordered_map<std::string, uint32_t> next_number;
    struct timespec mtime {};
    struct timespec ctime {};
    ino_t inode = 0;
    dev_t device = 0;
  };

  // The listing of a host directory, read again when the directory changed behind our back;
  // nullptr when it cannot be read.
  std::shared_ptr<const Listing> Get(const std::string& host_dir);
  // The listing as it was last read or kept in step, without looking at the host: a hint of
  // what a lookup will find, which the caller must prove on the host before it relies on it.
  const Listing* Peek(const std::string& host_dir) const;

  // The host name in host_dir for a DOS component: an exact match of its UTF-8 spelling first,
  // then the first name in name order that is equal ignoring case, then the name whose alias
  // it is (so a real name spelled like an alias wins). Empty when none.
  std::string Find(const std::string& host_dir, std::string_view dos_component);
  static std::string FindIn(const Listing& listing, std::string_view dos_component);
  // host_name itself when host_dir holds it, else empty.
  std::string FindHost(const std::string& host_dir, const std::string& host_name);

  // The platform's own writes: keep the listing in step without reading it again.
  void Added(const std::string& host_dir, const std::string& host_name);
  void Removed(const std::string& host_dir, const std::string& host_name);
  void Forget(const std::string& host_dir);
  void ForgetAll() { listings_.clear(); }

 private:
  std::shared_ptr<Listing> Read(const std::string& host_dir, const struct stat& st, const Listing* previous);
  void Restamp(const std::string& host_dir, Listing& listing);
  HostFiles& host_;
  std::unordered_map<std::string, std::shared_ptr<Listing>> listings_;
};

}  // namespace platform
