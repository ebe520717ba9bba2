#include "platform/win32/last_error.h"

#include <cerrno>

#include "platform/win32/win32_types.h"

namespace win32 {
namespace {
// One value per thread, as the platform keeps it: a call on one thread
// never changes what another reads after its own call.
thread_local uint32_t last_error = ERROR_SUCCESS;
}  // namespace

uint32_t GetLastError() { return last_error; }

void SetLastError(uint32_t error) { last_error = error; }

uint32_t error_from_errno(int errno_value) {
  switch (errno_value) {
    case 0: return ERROR_SUCCESS;
    case ENOENT: return ERROR_FILE_NOT_FOUND;
    case ENOTDIR: return ERROR_PATH_NOT_FOUND;
    case EACCES:
    case EPERM:
    case EROFS: return ERROR_ACCESS_DENIED;
    case EBADF: return ERROR_INVALID_HANDLE;
    case EBUSY:
    case EWOULDBLOCK: return ERROR_SHARING_VIOLATION;
    case EEXIST: return ERROR_ALREADY_EXISTS;
    case EINVAL: return ERROR_INVALID_PARAMETER;
    case ENOTTY:
    case ENOTSUP: return ERROR_NOT_SUPPORTED;
    case ETIMEDOUT: return ERROR_TIMEOUT;
    case EIO: return ERROR_WRITE_FAULT;
    default: return ERROR_GEN_FAILURE;
  }
}

void set_last_error_from_errno(int errno_value) { SetLastError(error_from_errno(errno_value)); }

}  // namespace win32
