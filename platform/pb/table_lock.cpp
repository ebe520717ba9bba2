// The lock that every process counting into a table holds from reading to
// writing (declared in dbase.h).
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <memory>
#include <optional>
#include <system_error>
#include <thread>

#include "platform/pb/clock.h"
#include "platform/pb/dbase.h"
#include "platform/pb/file_problem.h"
#include "platform/pb/resolve_links.h"

namespace pb::dbase {
namespace {

using pb::unique_fd;
using pb::walked_name;

// The lock file "<table>.lck" beside the file the walk found, looked at
// under the walk's rule (another user's lock file in a folder every user may
// write is not taken: holding it, he would stop every count): a new one gets
// the table's group and mode (without execute bits); an existing one is
// opened as it is. Reading is all flock needs. Whoever may write the folder
// may put a pipe, a device or a link there: the open neither waits, nor
// follows a link, nor takes a terminal, and only a regular file serves.
int open_lock_file(const walked_name& table) {
  constexpr int kFlags = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CREAT;
  const std::string name = table.leaf + ".lck";
  std::optional<pb::opened_name> lock = pb::open_what_is_found([&] { return pb::look_beside(table, name); }, kFlags,
                                                               table.found ? 0600 : 0666, pb::file_kinds::regular);
  if (!lock) return -1;
  if (!lock->name.found && table.found) {
    (void)::fchown(lock->fd.get(), static_cast<uid_t>(-1), table.found->st_gid);
    ::fchmod(lock->fd.get(), table.found->st_mode & 0666);
  }
  return lock->fd.release();
}

// How often the caller looks whether the wait has ended.
constexpr uint32_t kLookEveryMs = 2;
// Waits given up on that may still block; beyond them a held lock is given
// up on at once, so a lock that is never let go costs a few threads at most.
constexpr int kMaxAbandonedWaits = 4;
std::atomic<int> abandoned_waits{0};

enum wait_state : int { waiting, got_lock, failed, abandoned };

struct lock_wait {
  explicit lock_wait(int descriptor) : fd(descriptor) {}
  const int fd;
  std::atomic<int> state{waiting};
};

// Waits in the kernel, which wakes the processes waiting for a lock as soon
// as it is let go (waiting by retrying would rarely catch a lock that its
// holder takes again at once). A wait given up on closes the lock file when
// it ends, which lets go of the lock at once.
void wait_in_kernel(const std::shared_ptr<lock_wait>& wait) {
  int rc = 0;
  do {
    rc = ::flock(wait->fd, LOCK_EX);
  } while (rc != 0 && errno == EINTR);
  int expected = waiting;
  if (wait->state.compare_exchange_strong(expected, rc == 0 ? got_lock : failed)) return;
  ::close(wait->fd);
  --abandoned_waits;
}

enum class lock_outcome { locked, busy, failed };

// Takes the lock on fd, waiting at most wait_ms on the program's clock. When
// a wait is given up on, its thread owns fd from then on and fd becomes -1.
lock_outcome lock_within(int& fd, uint32_t wait_ms) {
  if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return lock_outcome::locked;
  if (errno != EWOULDBLOCK && errno != EINTR) return lock_outcome::failed;
  if (wait_ms == 0 || abandoned_waits.load() >= kMaxAbandonedWaits) return lock_outcome::busy;
  auto wait = std::make_shared<lock_wait>(fd);
  try {
    std::thread(wait_in_kernel, wait).detach();
  } catch (const std::system_error&) {
    return lock_outcome::busy;
  }
  const uint32_t start = Cpu();
  while (wait->state.load() == waiting && Cpu() - start < wait_ms) sleep_ms(kLookEveryMs);
  ++abandoned_waits;
  int expected = waiting;
  if (wait->state.compare_exchange_strong(expected, abandoned)) {
    fd = -1;
    return lock_outcome::busy;
  }
  --abandoned_waits;
  return expected == got_lock ? lock_outcome::locked : lock_outcome::failed;
}

}  // namespace

// The lock file lies beside the file the table's name leads to, so that
// processes reaching one table through different links share one lock.
table_lock::table_lock(const std::string& path, uint32_t wait_ms) {
  const std::optional<walked_name> table = resolve_links(path);
  if (!table) {
    fail("the table", path);
    return;
  }
  const std::string lock_file = full_name(*table) + ".lck";
  int fd = open_lock_file(*table);
  if (fd < 0) {
    fail("the lock file", lock_file);
    return;
  }
  const lock_outcome outcome = lock_within(fd, wait_ms);
  if (outcome == lock_outcome::locked) {
    fd_ = fd;
    return;
  }
  busy_ = outcome == lock_outcome::busy;
  if (!busy_) fail("the lock file", lock_file);
  if (fd >= 0) ::close(fd);
}

void table_lock::fail(const std::string& what, const std::string& name) {
  error_ = errno;
  const file_problem problem = describe_file_problem(name, error_);
  failure_ = what + " " + problem.name + " cannot be used: " + problem.reason;
  errno = error_;
}

table_lock::~table_lock() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace pb::dbase
