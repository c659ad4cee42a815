// Direct painting works in the record's own video segment, columns and snow guard, with the
// library's write page; BIOS painting shows the write page and keeps the cursor where it was.
#include "util/screen/paint_region.h"

#include "util/lib/display_record.h"
#include "util/lib/library.h"
#include "util/screen/bios_cells.h"
#include "util/screen/direct_cells.h"
#include "util/screen/video_calls.h"
#include "util/screen/video_memory.h"

namespace util {

int16_t PaintRegion(Library& lib, const DisplayRecord& record) {
  const DisplayRecord& r = record;
  // Equal corners pass and paint a single cell. The check comes before any BIOS call, so a bad
  // rectangle changes neither the page nor the cursor.
  if (r.Row1 < 1 || r.Col1 < 1 || r.Row2 < 1 || r.Col2 < 1 || r.Row2 < r.Row1 || r.Col2 < r.Col1)
    return -1;
  const int32_t width = int32_t{r.Col2} - r.Col1 + 1;
  const uint8_t character = static_cast<uint8_t>(r.FillChar);
  const uint8_t attr = static_cast<uint8_t>(r.FillAttr);
  const ScreenState& s = lib.screen;
  if (s.bios_output) {
    const uint8_t page = static_cast<uint8_t>(s.write_page);
    BiosSelectPage(lib, page);
    const BiosCursor kept = BiosGetCursor(lib, page);
    // The 32-bit row lets the loop end even when Row2 is 32767.
    for (int32_t row = r.Row1; row <= r.Row2; ++row) {
      // The repeated write leaves the cursor in place, so each row has to set its own start.
      BiosSetCursor(lib, page, static_cast<uint8_t>(row - 1), static_cast<uint8_t>(r.Col1 - 1));
      RepeatCellViaBios(lib, width, character, attr);
    }
    BiosSetCursor(lib, page, kept.row, kept.column);
    return 0;
  }
  const uint16_t cell = static_cast<uint16_t>((attr << 8) | character);
  for (int32_t row = r.Row1; row <= r.Row2; ++row) {
    // Segment, columns and snow guard come from the record, so SetScreenVars need not have run;
    // only the page offset is the library's.
    const VideoPlace at{static_cast<uint16_t>(r.VideoSegment),
                        CellOffset(row, r.Col1, r.ScreenColumns, s.page_offset), r.SnowGuard != 0};
    FillCellsOnRetrace(lib, at, width, cell);
  }
  return 0;
}

// The write page and its offset stay as they are. SetWritePage works the offset out from columns
// and rows, so a page other than 0 has to be set again after these change.
void SetScreenVars(Library& lib, const DisplayRecord& record) {
  lib.screen.video_segment = static_cast<uint16_t>(record.VideoSegment);
  lib.screen.snow_guard = record.SnowGuard;
  lib.screen.columns = record.ScreenColumns;
  lib.screen.rows = record.ScreenRows;
}

}  // namespace util
