// errno to DOS error codes. DOS has far fewer codes than Linux: most refusals become access
// denied, as they would on a DOS disk.
#include "platform/filesystem/errno_table.h"

#include <cerrno>

namespace platform {

namespace {

struct Mapping {
  int error_number;
  DosError dos;
};

constexpr Mapping kTable[] = {
    {ENOENT, DosError::FileNotFound},    {ENOTDIR, DosError::PathNotFound},
    {ENAMETOOLONG, DosError::PathNotFound}, {ELOOP, DosError::PathNotFound},
    {EACCES, DosError::AccessDenied},    {EPERM, DosError::AccessDenied},
    {EEXIST, DosError::AccessDenied},    {ENOTEMPTY, DosError::AccessDenied},
    {EISDIR, DosError::AccessDenied},    {EBUSY, DosError::AccessDenied},
    {EXDEV, DosError::NotSameDevice},    {EROFS, DosError::WriteProtect},
    {EMFILE, DosError::TooManyOpenFiles}, {ENFILE, DosError::TooManyOpenFiles},
    {EBADF, DosError::InvalidHandle},    {ENOMEM, DosError::NotEnoughMemory},
    {ENOSPC, DosError::HandleDiskFull},  {EDQUOT, DosError::HandleDiskFull},
    {EIO, DosError::GeneralFailure},     {EINVAL, DosError::AccessDenied},
    {ETXTBSY, DosError::SharingViolation}, {EAGAIN, DosError::LockViolation},
    {ENXIO, DosError::NotReady},         {ENODEV, DosError::NotReady},
};

}  // namespace

DosError DosErrorFromErrno(int error_number) {
  for (const Mapping& m : kTable)
    if (m.error_number == error_number) return m.dos;
  return DosError::AccessDenied;
}

}  // namespace platform
