// Writing to a pipe or FIFO whose reader has gone: the write fails with
// EPIPE and the program goes on. Left alone, the kernel's SIGPIPE would end
// the program (a display FIFO whose reader leaves between open and write).
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "platform/pb/fd_write.h"

namespace {

bool sigpipe_pending() {
  sigset_t pending;
  sigemptyset(&pending);
  sigpending(&pending);
  return sigismember(&pending, SIGPIPE) == 1;
}

bool sigpipe_blocked() {
  sigset_t mask;
  pthread_sigmask(SIG_BLOCK, nullptr, &mask);
  return sigismember(&mask, SIGPIPE) == 1;
}

// Runs `body` in a child process with SIGPIPE at its default action and
// answers how the child ended: its exit status, or 128 + the signal.
template <typename Body>
int in_child(Body body) {
  const pid_t pid = fork();
  if (pid == 0) {
    ::signal(SIGPIPE, SIG_DFL);
    _exit(body());
  }
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return -1;
  return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
}

TEST(DescriptorWrite, ReaderGoneFailsTheWriteWithoutEndingTheProgram) {
  const int ended = in_child([] {
    int ends[2];
    if (::pipe(ends) != 0) return 10;
    ::close(ends[0]);
    errno = 0;
    if (pb::write_all(ends[1], "\xFF\x07\r\n")) return 11;
    if (errno != EPIPE) return 12;
    if (sigpipe_pending() || sigpipe_blocked()) return 13;  // nothing left behind for later
    return 0;
  });
  EXPECT_EQ(ended, 0) << "128 + " << SIGPIPE << " is the program ended by SIGPIPE";
}

// A SIGPIPE that was already waiting when the write began stays for its
// owner, and a caller's own blocked mask is kept.
TEST(DescriptorWrite, CallersPendingSignalAndMaskAreKept) {
  const int ended = in_child([] {
    sigset_t pipe_only;
    sigemptyset(&pipe_only);
    sigaddset(&pipe_only, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe_only, nullptr);
    ::raise(SIGPIPE);
    int ends[2];
    if (::pipe(ends) != 0) return 10;
    ::close(ends[0]);
    if (pb::write_all(ends[1], "x")) return 11;
    if (!sigpipe_pending() || !sigpipe_blocked()) return 13;
    return 0;
  });
  EXPECT_EQ(ended, 0);
}

}  // namespace
