// Directory listings kept between lookups.
#include "platform/filesystem/directory_cache.h"

#include <dirent.h>

#include <vector>

#include "platform/filesystem/cp437.h"
#include "platform/filesystem/short_names.h"

namespace platform {

namespace {

// Keeps directory listings that pair each host name with a DOS name: its own upper-case form when
// that fits 8.3, otherwise a numbered alias. Get compares a stored listing with the directory's
// present state and has Read build a new one when they differ, carrying over the old aliases. Find
// and FindIn look a DOS name up in the result. Added and Removed edit a stored listing in place
// and end with Restamp, so the next Get can still use it. The maps of a listing describe the same
// names and have to change together.
bool SameTime(const struct timespec& a, const struct timespec& b) {
  return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

using Listing = DirectoryCache::Listing;

using Entry = Listing::Entries::iterator;

// Adds a name with its DOS form.
Entry InsertName(Listing& l, const std::string& host_name) {
  std::string dos = DosUpper(Utf8ToCp437(host_name));
  // Host names that differ only in case share one DOS form, such as "Readme" and "README", so each
  // form leads to a set of names. This use of dos must come before the move below.
  l.folded[dos].insert(host_name);
  return l.Add(host_name, std::move(dos));
}

// Whether a DOS name is already shown in the listing, as a real name or as an alias.
bool Taken(const Listing& l, const std::string& dos) { return l.folded.count(dos) || l.aliases.count(dos); }

void SetAlias(Listing& l, Entry entry, std::string alias) {
  // Only the entry's DOS name is replaced. The set in folded keeps the original form, so the file
  // is found by its long name as well as by its alias.
  l.aliases[alias] = entry->first;
  entry->second = std::move(alias);
}

// The next free number of the name's stem. Numbers are never given twice in a listing, so an
// alias that a program holds never comes to mean another file while the directory is listed.
void GiveAlias(Listing& l, Entry entry) {
  // The entry must still hold the name's own DOS form here, since the stem is taken from it.
  AliasStem stem = AliasStemOf(entry->second);
  uint32_t& number = l.next_number[stem.base + "." + stem.extension];
  if (number == 0) number = 1;
  std::string alias = AliasName(stem, number);
  while (Taken(l, alias)) alias = AliasName(stem, ++number);
  // The counter moves past the number just used. If 1 and 2 are taken, the alias gets 3 and the
  // counter is left at 4.
  ++number;
  SetAlias(l, entry, std::move(alias));
}

// The alias a listing gave a host name, or empty.
std::string PreviousAlias(const Listing& l, const std::string& host_name) {
  // The entry's DOS name may be its own form rather than an alias; it counts as an alias only when
  // the alias map leads back to this host name.
  auto e = l.FindEntry(host_name);
  if (e == l.entries.end()) return {};
  auto alias = l.aliases.find(e->second);
  return alias != l.aliases.end() && alias->second == host_name ? e->second : std::string();
}

void Insert(Listing& l, const std::string& host_name) {
  // A name already listed keeps its alias instead of using up another number.
  if (l.Holds(host_name)) return;
  Entry entry = InsertName(l, host_name);
  if (!FitsDos83(entry->second)) GiveAlias(l, entry);
}

}  // namespace

DirectoryCache::Listing::Listing(const Listing& other)
    : entries(other.entries),
      folded(other.folded),
      aliases(other.aliases),
      next_number(other.next_number),
      mtime(other.mtime),
      ctime(other.ctime),
      inode(other.inode),
      device(other.device) {
  // The index holds iterators into entries. Copying it would leave them pointing into the other
  // listing, so it is built anew over the copied entries.
  index.reserve(entries.size());
  for (Entry entry = entries.begin(); entry != entries.end(); ++entry) index.emplace(entry->first, entry);
}

Listing::Entries::const_iterator DirectoryCache::Listing::FindEntry(std::string_view host_name) const {
  auto it = index.find(host_name);
  return it == index.end() ? entries.end() : Entries::const_iterator(it->second);
}

Listing::Entries::iterator DirectoryCache::Listing::FindEntry(std::string_view host_name) {
  auto it = index.find(host_name);
  return it == index.end() ? entries.end() : it->second;
}

Listing::Entries::iterator DirectoryCache::Listing::Add(const std::string& host_name, std::string dos_name) {
  // A name that is already there keeps its old DOS name, and its entry is returned.
  auto [entry, added] = entries.emplace(host_name, std::move(dos_name));
  if (added) index.emplace(entry->first, entry);
  return entry;
}

void DirectoryCache::Listing::Erase(Entries::iterator entry) {
  // The index goes first, because its key is read from the entry that the next line destroys.
  index.erase(entry->first);
  entries.erase(entry);
}

std::shared_ptr<DirectoryCache::Listing> DirectoryCache::Read(const std::string& host_dir,
                                                              const struct stat& st,
                                                              const Listing* previous) {
  DIR* d = host_.OpenDir(host_dir);
  if (!d) return nullptr;
  auto listing = std::make_shared<Listing>();
  Listing& l = *listing;
  while (struct dirent* e = readdir(d)) {
    std::string name = e->d_name;
    if (name == "." || name == "..") continue;
    InsertName(l, name);
  }
  host_.CloseDir(d);
  // Aliases are numbered in host name order, after every real name is known. A directory read
  // again keeps the aliases it gave before for the names that are still there.
  std::vector<Entry> fresh;
  // Keeps the numbers of files deleted since the last reading out of use.
  if (previous) l.next_number = previous->next_number;
  for (Entry entry = l.entries.begin(); entry != l.entries.end(); ++entry) {
    if (FitsDos83(entry->second)) continue;
    std::string kept = previous ? PreviousAlias(*previous, entry->first) : std::string();
    // Real names come first: an old alias is given up when a file now bears that name itself.
    if (!kept.empty() && !Taken(l, kept))
      SetAlias(l, entry, std::move(kept));
    else
      fresh.push_back(entry);
  }
  // New aliases wait until the kept ones are all in place, so they cannot take one of them.
  for (Entry entry : fresh) GiveAlias(l, entry);
  // These times were taken before the directory was read. A change during the reading leaves them
  // behind the directory's newer times, and the next Get reads again.
  listing->mtime = st.st_mtim;
  listing->ctime = st.st_ctim;
  listing->inode = st.st_ino;
  listing->device = st.st_dev;
  return listing;
}

std::shared_ptr<const DirectoryCache::Listing> DirectoryCache::Get(const std::string& host_dir) {
  struct stat st {};
  if (host_.Stat(host_dir, st) != 0 || !S_ISDIR(st.st_mode)) {
    listings_.erase(host_dir);
    return nullptr;
  }
  auto it = listings_.find(host_dir);
  if (it != listings_.end()) {
    const Listing& l = *it->second;
    // Inode and device catch another directory that now stands at the same path, even if its times
    // agree.
    if (SameTime(l.mtime, st.st_mtim) && SameTime(l.ctime, st.st_ctim) && l.inode == st.st_ino &&
        l.device == st.st_dev)
      return it->second;
  }
  auto fresh = Read(host_dir, st, it != listings_.end() ? it->second.get() : nullptr);
  if (!fresh) return nullptr;
  // Replaces the pointer, not the listing behind it, so a search that holds the old one can finish
  // its walk.
  listings_[host_dir] = fresh;
  return fresh;
}

// Does not check the directory, so the listing may be out of date. The pointer holds no share and
// is good only until the listing is replaced or dropped.
const DirectoryCache::Listing* DirectoryCache::Peek(const std::string& host_dir) const {
  auto it = listings_.find(host_dir);
  return it == listings_.end() ? nullptr : it->second.get();
}

std::string DirectoryCache::Find(const std::string& host_dir, std::string_view dos_component) {
  auto listing = Get(host_dir);
  return listing ? FindIn(*listing, dos_component) : std::string();
}

std::string DirectoryCache::FindIn(const Listing& listing, std::string_view dos_component) {
  std::string exact = Cp437ToUtf8(dos_component);
  // An exact match comes before folding, so with "Readme" and "README" both present, "README"
  // finds that very file. Another spelling, such as "readme", gets the first name of the set.
  // Aliases are tried last.
  if (listing.Holds(exact)) return exact;
  auto it = listing.folded.find(DosUpper(dos_component));
  if (it != listing.folded.end() && !it->second.empty()) return *it->second.begin();
  auto alias = listing.aliases.find(DosUpper(dos_component));
  return alias == listing.aliases.end() ? std::string() : alias->second;
}

std::string DirectoryCache::FindHost(const std::string& host_dir, const std::string& host_name) {
  auto listing = Get(host_dir);
  return listing && listing->Holds(host_name) ? host_name : std::string();
}

// Takes over the times that the program's own change gave the directory; without this the next Get
// would read it all again. On failure the listing is dropped and may be destroyed, so callers must
// not touch it afterwards.
void DirectoryCache::Restamp(const std::string& host_dir, Listing& listing) {
  struct stat st {};
  if (host_.Stat(host_dir, st) != 0) {
    listings_.erase(host_dir);
    return;
  }
  listing.mtime = st.st_mtim;
  listing.ctime = st.st_ctim;
}

void DirectoryCache::Added(const std::string& host_dir, const std::string& host_name) {
  auto it = listings_.find(host_dir);
  // With nothing stored there is nothing to update; the next Get will read the new name from the
  // disk.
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
  // Taken after the copy above, so the iterators below belong to the listing that is changed.
  Listing& l = *it->second;
  auto e = l.FindEntry(host_name);
  if (e != l.entries.end()) {
    auto alias = l.aliases.find(e->second);
    if (alias != l.aliases.end() && alias->second == host_name) l.aliases.erase(alias);
    // The form is computed again because the entry may hold an alias instead. An emptied set must
    // go too: Taken looks only for the key and would still count the name as used.
    auto f = l.folded.find(DosUpper(Utf8ToCp437(host_name)));
    if (f != l.folded.end()) {
      f->second.erase(host_name);
      if (f->second.empty()) l.folded.erase(f);
    }
    l.Erase(e);
  }
  Restamp(host_dir, l);
}

// The alias numbers go with the listing, so the next reading starts them from 1 again.
void DirectoryCache::Forget(const std::string& host_dir) { listings_.erase(host_dir); }

}  // namespace platform
