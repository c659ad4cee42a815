// Directory searches: set and get the disk transfer area (1Ah, 2Fh), find first and next by
// handle-style search (4Eh, 4Fh) and by file control block (11h, 12h, used for volume labels),
// and file-name parsing into a file control block (29h).
#include <sys/stat.h>

#include "platform/dos/dos_kernel.h"
#include "platform/filesystem/cp437.h"
#include "platform/filesystem/dos_file_system.h"
#include "platform/filesystem/file_control_block.h"
#include "platform/filesystem/short_names.h"
#include "platform/machine/machine.h"

namespace platform {

namespace {

// Layout of the disk transfer area after a find: 21 bytes that are DOS's own (here: the drive,
// the mask, the search number and a mark that says the number is ours), then the entry.
constexpr uint32_t kDtaDrive = 0;
constexpr uint32_t kDtaMask = 12;
constexpr uint32_t kDtaSearch = 13;
constexpr uint32_t kDtaMark = 17;
constexpr uint32_t kDtaAttributes = 21;
constexpr uint32_t kDtaTime = 22;
constexpr uint32_t kDtaDate = 24;
constexpr uint32_t kDtaSize = 26;
constexpr uint32_t kDtaName = 30;
constexpr uint32_t kDtaNameBytes = 13;
constexpr uint32_t kSearchMark = 0x48435253;  // "SRCH"

// Attribute bits that an entry must share with the mask to be returned.
constexpr uint8_t kSpecialBits = Bit(DosAttribute::Hidden) | Bit(DosAttribute::System) |
                                 Bit(DosAttribute::VolumeLabel) | Bit(DosAttribute::Directory);

// The label as a find result shows it: a dot after its eighth character.
std::string LabelAsName(const std::string& label) {
  if (label.size() <= 8) return label;
  return label.substr(0, 8) + "." + label.substr(8);
}

}  // namespace

void DosFileSystem::RegisterSearchServices() {
  DosKernel& dos = machine_.dos();
  dos.Provide(0x1A, [this](Registers& r) { SetDta(FarPtr{r.ds, r.dx}); });
  dos.Provide(0x2F, [this](Registers& r) {
    r.es = dta().segment;
    r.bx = dta().offset;
  });
  dos.Provide(0x4E, [this](Registers& r) {
    DosError e = FindFirst(ReadName({r.ds, r.dx}), r.cx);
    if (e != DosError::None) return DosKernel::Fail(r, e);
    DosKernel::Succeed(r);
  });
  dos.Provide(0x4F, [this](Registers& r) {
    DosError e = FindNext();
    if (e != DosError::None) return DosKernel::Fail(r, e);
    DosKernel::Succeed(r);
  });
  dos.Provide(0x11, [this](Registers& r) { r.set_al(FcbFindFirst(FarPtr{r.ds, r.dx}) ? 0x00 : 0xFF); });
  dos.Provide(0x12, [this](Registers& r) { r.set_al(FcbFindNext() ? 0x00 : 0xFF); });
  dos.Provide(0x29, [this](Registers& r) {
    ParseResult p = ParseFileName(machine_.memory(), FarPtr{r.ds, r.si}, FarPtr{r.es, r.di}, r.al(),
                                  [this](uint8_t drive) { return drives_.DriveExists(drive); });
    r.si = static_cast<uint16_t>(r.si + p.consumed);
    r.set_al(p.result);
  });
}

bool DosFileSystem::StartSearch(std::string_view name_pattern, uint8_t mask, Search& search,
                                DosError& error) {
  FlushAll();
  DosPath parsed;
  if ((error = drives_.Parse(name_pattern, parsed)) != DosError::None) return false;
  if ((error = CheckDrive(parsed.drive, false)) != DosError::None) return false;
  if (parsed.components.empty() || parsed.trailing_separator) {
    error = DosError::FileNotFound;
    return false;
  }
  const std::string spelled = parsed.components.back();
  const std::string pattern = DosUpper(spelled);
  const size_t parents = parsed.components.size() - 1;
  const bool root = parents == 0;
  const bool plain = !HasWildcards(pattern);
  search = Search{};
  search.drive = parsed.drive;
  search.mask = mask;
  std::shared_ptr<const DirectoryCache::Listing> listing;
  for (int attempt = 0; attempt < 2; ++attempt) {
    bool kept = false;
    if ((error = drives_.ResolveDirectory(parsed, parents, search.host_dir, kept)) != DosError::None) return false;
    // A plain 8.3 name that the listing last held as spelled is proved by its own stat, which
    // also proves the directory; anything else needs the listing, checked against the host.
    const std::string exact = Cp437ToUtf8(spelled);
    const DirectoryCache::Listing* hint = drives_.cache().Peek(search.host_dir);
    if (plain && mask != Bit(DosAttribute::VolumeLabel) && hint && hint->Holds(exact) &&
        FitsDos83(pattern) && !labels_.count(parsed.drive)) {
      struct stat st {};
      if (host_.Lstat(JoinHost(search.host_dir, exact), st) == 0) {
        search.names.push_back({exact, DosUpper(Utf8ToCp437(exact)), st});
        return true;
      }
    }
    listing = drives_.cache().Get(search.host_dir);
    if (listing || !kept) break;
    drives_.ForgetDirectory(parsed, parents);
  }
  if (!listing) {
    error = DosError::PathNotFound;
    return false;
  }
  auto label = labels_.find(parsed.drive);
  bool has_label = root && label != labels_.end() && !label->second.empty() &&
                   DosNameMatches(pattern, DosUpper(LabelAsName(label->second)));
  if (mask == Bit(DosAttribute::VolumeLabel)) {
    // A search for labels alone finds the label and nothing else.
    if (has_label) search.names.push_back({});
    return true;
  }
  if (has_label && (mask & Bit(DosAttribute::VolumeLabel))) search.names.push_back({});
  if (!root && (mask & Bit(DosAttribute::Directory))) {
    for (const char* dots : {".", ".."})
      if (DosNameMatches(pattern, dots)) search.names.push_back({dots, dots});
  }
  if (plain) {
    // A plain name resolves as a path would: its exact spelling first, an alias last.
    std::string found = DirectoryCache::FindIn(*listing, spelled);
    auto entry = found.empty() ? listing->entries.end() : listing->FindEntry(found);
    if (entry != listing->entries.end()) search.names.push_back({found, entry->second});
    return true;
  }
  // Patterns match the names DOS sees: the aliases of names that are no 8.3 names.
  for (const auto& [host_name, dos_name] : listing->entries)
    if (DosNameMatches(pattern, dos_name)) search.names.push_back({host_name, dos_name});
  return true;
}

bool DosFileSystem::NextEntry(Search& search, FoundEntry& entry) {
  while (search.next < search.names.size()) {
    const Search::Name& found = search.names[search.next++];
    const std::string& name = found.host;
    entry = FoundEntry{};
    if (name.empty()) {
      entry.attributes = Bit(DosAttribute::VolumeLabel);
      entry.name = LabelAsName(labels_[search.drive]);
      return true;
    }
    std::string host = name == "." ? search.host_dir
                       : name == ".." ? JoinHost(search.host_dir, "..")
                                      : JoinHost(search.host_dir, name);
    struct stat st {};
    if (found.st) st = *found.st;
    else if (host_.Lstat(host, st) != 0) continue;
    if (S_ISLNK(st.st_mode)) {
      // A link shows as a plain file: whoever walks a tree deletes the link, never what it
      // points at.
      struct stat target {};
      bool file = host_.Stat(host, target) == 0 && S_ISREG(target.st_mode);
      entry.attributes = 0;
      entry.size = file ? static_cast<uint32_t>(std::min<off_t>(target.st_size, 0xFFFFFFFF)) : 0;
      PackDosTime(file ? target.st_mtime : st.st_mtime, entry.time, entry.date);
    } else {
      entry.attributes = attributes_.Get(host, st);
      if (!S_ISDIR(st.st_mode)) entry.size = static_cast<uint32_t>(std::min<off_t>(st.st_size, 0xFFFFFFFF));
      PackDosTime(st.st_mtime, entry.time, entry.date);
    }
    if ((entry.attributes & kSpecialBits & ~search.mask) != 0) continue;
    entry.name = found.dos;
    return true;
  }
  return false;
}

DosError DosFileSystem::FindFirst(std::string_view name_pattern, uint16_t attributes) {
  Search search;
  DosError error;
  if (!StartSearch(name_pattern, static_cast<uint8_t>(attributes), search, error)) return error;
  FoundEntry entry;
  if (!NextEntry(search, entry)) return DosError::FileNotFound;
  uint8_t drive = search.drive;
  uint8_t mask = search.mask;
  uint32_t id = searches_.Start(std::move(search));
  MemoryImage& m = machine_.memory();
  const uint32_t at = dta().Linear();
  m.Fill(at, kDtaAttributes, ' ');
  m.Write8(at + kDtaDrive, static_cast<uint8_t>(drive + 1));
  m.Write8(at + kDtaMask, mask);
  m.Write32(at + kDtaSearch, id);
  m.Write32(at + kDtaMark, kSearchMark);
  WriteFoundEntry(entry);
  return DosError::None;
}

DosError DosFileSystem::FindNext() {
  const uint32_t at = dta().Linear();
  MemoryImage& m = machine_.memory();
  Search* search = m.Read32(at + kDtaMark) == kSearchMark ? searches_.Get(m.Read32(at + kDtaSearch)) : nullptr;
  if (!search) return DosError::NoMoreFiles;
  FlushAll();
  FoundEntry entry;
  if (!NextEntry(*search, entry)) {
    searches_.End(m.Read32(at + kDtaSearch));
    return DosError::NoMoreFiles;
  }
  WriteFoundEntry(entry);
  return DosError::None;
}

void DosFileSystem::WriteFoundEntry(const FoundEntry& entry) {
  MemoryImage& m = machine_.memory();
  const uint32_t at = dta().Linear();
  m.Write8(at + kDtaAttributes, entry.attributes);
  m.Write16(at + kDtaTime, entry.time);
  m.Write16(at + kDtaDate, entry.date);
  m.Write32(at + kDtaSize, entry.size);
  // Every name is 8.3 by now (host names that are not show their aliases).
  std::string name = entry.name.substr(0, kDtaNameBytes - 1);
  m.Fill(at + kDtaName, kDtaNameBytes, 0);
  m.WriteString(at + kDtaName, name);
}

bool DosFileSystem::FcbFindFirst(FarPtr fcb) {
  FcbSearchRequest request = ReadFcbSearch(machine_.memory(), fcb);
  uint8_t drive = request.drive == 0 ? drives_.current_drive() : static_cast<uint8_t>(request.drive - 1);
  if (!drives_.DriveExists(drive)) return false;
  std::string name_pattern = std::string(1, static_cast<char>('A' + drive)) + ":" + request.pattern;
  // Without the root prefix the pattern would be looked up in the current directory.
  if (request.attributes == Bit(DosAttribute::VolumeLabel))
    name_pattern = std::string(1, static_cast<char>('A' + drive)) + ":\\" + request.pattern;
  Search search;
  DosError error;
  if (!StartSearch(name_pattern, request.attributes, search, error)) return false;
  fcb_search_ = searches_.Start(std::move(search));
  fcb_extended_ = request.extended;
  return FcbFindNext();
}

bool DosFileSystem::FcbFindNext() {
  Search* search = searches_.Get(fcb_search_);
  if (!search) return false;
  FoundEntry entry;
  if (!NextEntry(*search, entry)) {
    searches_.End(fcb_search_);
    return false;
  }
  WriteFcbEntry(machine_.memory(), dta(), fcb_extended_, static_cast<uint8_t>(search->drive + 1), entry);
  return true;
}

}  // namespace platform
