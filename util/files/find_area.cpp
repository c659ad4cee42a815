// The search transfer area in the work area.
#include "util/files/find_area.h"

#include "platform/machine/machine.h"

namespace util {

// Points DOS at the last bytes of the work area for searches and reads each found entry straight
// from there. The earlier transfer area is fetched in the member list, before the body sets the
// new one.
FindArea::FindArea(Library& lib)
    : lib_(lib),
      area_{lib.work_area().segment, static_cast<uint16_t>(lib.work_area().offset + kLongestName)},
      previous_(dos::GetDta(lib)) {
  dos::SetDta(lib_, area_);
}

FindArea::~FindArea() { dos::SetDta(lib_, previous_); }

std::optional<platform::FarPtr> FindArea::Name(std::string_view name_pattern) {
  while (!name_pattern.empty() && name_pattern.back() == '\0') name_pattern.remove_suffix(1);
  // The added 1 is the NUL; a longer name would run into the search state.
  if (name_pattern.size() + 1 > kLongestName) return std::nullopt;
  return NameForDos(lib_, name_pattern);
}

uint8_t FindArea::attributes() const { return lib_.machine().memory().Read8(area_.Linear() + dos::kFoundAttributes); }

uint32_t FindArea::size() const { return lib_.machine().memory().Read32(area_.Linear() + dos::kFoundSize); }

std::string FindArea::name() const { return lib_.machine().memory().ReadString(area_.Linear() + dos::kFoundName, 13); }

FindArea::Saved FindArea::Save() const {
  Saved s{};
  lib_.machine().memory().ReadBlock(area_.Linear(), s);
  return s;
}

// Brings back what FindNext continues from, so the outer search resumes after its own entry.
void FindArea::Restore(const Saved& saved) { lib_.machine().memory().WriteBlock(area_.Linear(), saved); }

}  // namespace util
