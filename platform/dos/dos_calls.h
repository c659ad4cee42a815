// Typed interrupt 21h calls: each builds the registers, calls through the interrupt table (so
// every hook sees it) and hands back DOS's outcome: DosError::None, or the code that DOS
// returned with the carry flag set. The register-level services stay the only place that
// unpacks registers; callers above the platform use these instead of building registers.
#pragma once

#include <cstdint>

#include "platform/dos/dos_error.h"
#include "platform/machine/far_pointer.h"

namespace platform {

class Machine;

namespace dos {

// Drives and directories. Drive numbers: 0 = A for 0Eh and 19h; 0 = current, 1 = A for 47h
// and 36h.
uint8_t CurrentDrive(Machine& m);                        // 19h
uint8_t SelectDrive(Machine& m, uint8_t drive);          // 0Eh: the number of drives
DosError CurrentDirectory(Machine& m, uint8_t drive, FarPtr buffer);  // 47h: 64 bytes
DosError MakeDirectory(Machine& m, FarPtr name);         // 39h
DosError RemoveDirectory(Machine& m, FarPtr name);       // 3Ah
DosError ChangeDirectory(Machine& m, FarPtr name);       // 3Bh
struct DiskSpace {
  uint16_t sectors_per_cluster = 0, free_clusters = 0, bytes_per_sector = 0, total_clusters = 0;
};
// 36h: InvalidDrive when DOS answers FFFFh.
DosError DiskFree(Machine& m, uint8_t drive, DiskSpace& space);

// Files by handle.
DosError Create(Machine& m, FarPtr name, uint16_t attributes, uint16_t& handle);       // 3Ch
DosError Open(Machine& m, FarPtr name, uint8_t open_byte, uint16_t& handle);           // 3Dh
DosError Close(Machine& m, uint16_t handle);                                           // 3Eh
DosError Read(Machine& m, uint16_t handle, FarPtr buffer, uint16_t count, uint16_t& done);   // 3Fh
DosError Write(Machine& m, uint16_t handle, FarPtr buffer, uint16_t count, uint16_t& done);  // 40h
enum class Whence : uint8_t { Start = 0, Current = 1, End = 2 };
DosError Seek(Machine& m, uint16_t handle, Whence whence, int32_t offset, uint32_t& position);  // 42h
DosError Delete(Machine& m, FarPtr name);                                              // 41h
DosError GetAttributes(Machine& m, FarPtr name, uint16_t& attributes);                 // 4300h
DosError SetAttributes(Machine& m, FarPtr name, uint16_t attributes);                  // 4301h
DosError GetDeviceInfo(Machine& m, uint16_t handle, uint16_t& info);                   // 4400h
DosError SetDeviceInfo(Machine& m, uint16_t handle, uint16_t info);                    // 4401h
// 4407h: 0FFh when the device is ready for output.
DosError OutputStatus(Machine& m, uint16_t handle, uint8_t& status);
DosError Rename(Machine& m, FarPtr from, FarPtr to);                                   // 56h
DosError GetFileTime(Machine& m, uint16_t handle, uint16_t& time, uint16_t& date);     // 5700h
DosError SetFileTime(Machine& m, uint16_t handle, uint16_t time, uint16_t date);       // 5701h
enum class LockAction : uint8_t { Lock = 0, Unlock = 1 };
DosError LockRange(Machine& m, LockAction action, uint16_t handle, uint32_t offset, uint32_t length);  // 5Ch

// Searches and the transfer area.
void SetDta(Machine& m, FarPtr dta);                     // 1Ah
FarPtr GetDta(Machine& m);                               // 2Fh
DosError FindFirst(Machine& m, FarPtr pattern, uint16_t mask);  // 4Eh
DosError FindNext(Machine& m);                           // 4Fh
// 11h with a file control block: true when an entry was found.
bool FcbFindFirst(Machine& m, FarPtr fcb);
// 29h: parses a file name at text into the control block at fcb with the option bits in AL;
// returns where the parse stopped.
FarPtr ParseFileName(Machine& m, uint8_t options, FarPtr text, FarPtr fcb);

// Memory blocks.
// 48h: on NotEnoughMemory, largest holds the largest block DOS could give.
DosError Allocate(Machine& m, uint16_t paragraphs, uint16_t& segment, uint16_t& largest);
DosError Free(Machine& m, uint16_t segment);             // 49h
// 4Ah: on failure, largest holds the largest size the block could take.
DosError Resize(Machine& m, uint16_t segment, uint16_t paragraphs, uint16_t& largest);

// The process.
uint16_t CurrentPsp(Machine& m);                         // 62h
uint16_t CurrentPspOld(Machine& m);                      // 51h
DosError Execute(Machine& m, FarPtr program, FarPtr parameter_block);  // 4B00h
uint8_t ChildExitCode(Machine& m);                       // 4Dh: AL
struct DosVersionNumber {
  uint8_t major = 0, minor = 0;
};
DosVersionNumber Version(Machine& m);                    // 30h
FarPtr GetVector(Machine& m, uint8_t vector);            // 35h
void SetVector(Machine& m, uint8_t vector, FarPtr handler);  // 25h

// Date and time.
struct DosDate {
  uint16_t year = 0;  // 1980 to 2099
  uint8_t month = 0, day = 0;
  uint8_t weekday = 0;  // 0 = Sunday
};
struct DosTime {
  uint8_t hours = 0, minutes = 0, seconds = 0, hundredths = 0;
};
DosDate GetDate(Machine& m);                             // 2Ah
DosTime GetTime(Machine& m);                             // 2Ch

// Country information (38h) into the 34-byte buffer: get (country 0 = current) or set.
DosError GetCountry(Machine& m, FarPtr buffer, uint16_t& country);
DosError SetCountry(Machine& m, uint16_t country);

// 09h: the text at text up to its "$".
void PrintString(Machine& m, FarPtr text);

}  // namespace dos
}  // namespace platform
