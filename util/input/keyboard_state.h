// The shift and toggle states of the BIOS data area, and StuffKeys, which replaces the
// type-ahead buffer's content with keys described by a text.
#pragma once

#include <cstdint>
#include <string_view>

namespace util {

class Library;

// -1 when the state's bits are set, else 0.
int16_t InsertState(Library& lib);
int16_t CapsLockState(Library& lib);
int16_t NumLockState(Library& lib);
int16_t ScrollLockState(Library& lib);
int16_t AltState(Library& lib);
int16_t CtrlState(Library& lib);
int16_t LeftShiftState(Library& lib);
int16_t ShiftState(Library& lib);
int16_t RightShiftState(Library& lib);
int16_t InsertKeyDown(Library& lib);
int16_t CapsLockKeyDown(Library& lib);
int16_t NumLockKeyDown(Library& lib);
int16_t ScrollLockKeyDown(Library& lib);
int16_t SysReqKeyDown(Library& lib);

// Each byte other than 0 is a key with that character; a byte 0 and the byte after it are an
// extended key with that scan code. 0 when every key fits (at most 15); -1 for the empty text
// (the buffer is left alone) or when the keys do not fit (the buffer is left empty).
int16_t StuffKeys(Library& lib, std::string_view keys);

}  // namespace util
