// DOS error codes as DOS returns them in AX with the carry flag set, and the device error codes
// that DOS hands to the critical-error handler (interrupt 24h) in the low byte of DI.
#pragma once

#include <cstdint>

namespace platform {

enum class DosError : uint16_t {
  None = 0,
  InvalidFunction = 1,
  FileNotFound = 2,
  PathNotFound = 3,
  TooManyOpenFiles = 4,
  AccessDenied = 5,
  InvalidHandle = 6,
  ArenaTrashed = 7,
  NotEnoughMemory = 8,
  InvalidBlock = 9,
  BadEnvironment = 10,
  BadFormat = 11,
  InvalidAccess = 12,
  InvalidData = 13,
  InvalidDrive = 15,
  CurrentDirectory = 16,
  NotSameDevice = 17,
  NoMoreFiles = 18,
  WriteProtect = 19,
  BadUnit = 20,
  NotReady = 21,
  BadCommand = 22,
  Crc = 23,
  BadLength = 24,
  Seek = 25,
  NotDosDisk = 26,
  SectorNotFound = 27,
  OutOfPaper = 28,
  WriteFault = 29,
  ReadFault = 30,
  GeneralFailure = 31,
  SharingViolation = 32,
  LockViolation = 33,
  WrongDisk = 34,
  FcbUnavailable = 35,
  SharingBufferExceeded = 36,
  HandleEof = 38,
  HandleDiskFull = 39,
  NotSupported = 50,
  NetworkBusy = 54,
  SharingPaused = 70,
  FileExists = 80,
  CannotMake = 82,
  FailOnInt24 = 83,
};

// Device error codes of the critical-error interrupt.
enum class DeviceError : uint8_t {
  WriteProtect = 0,
  UnknownUnit = 1,
  DriveNotReady = 2,
  UnknownCommand = 3,
  DataError = 4,
  BadRequestLength = 5,
  SeekError = 6,
  UnknownMedia = 7,
  SectorNotFound = 8,
  OutOfPaper = 9,
  WriteFault = 10,
  ReadFault = 11,
  GeneralFailure = 12,
  InvalidDiskChange = 15,
};

// The critical-error handler's answer in AL.
enum class CriticalAction : uint8_t { Ignore = 0, Retry = 1, Abort = 2, Fail = 3 };

}  // namespace platform
