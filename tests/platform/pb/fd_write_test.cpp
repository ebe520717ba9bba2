// Writing to a pipe or FIFO whose reader has gone: the write fails with
// EPIPE and the program goes on. Left alone, the kernel's SIGPIPE would end
// the program (a display FIFO whose reader leaves between open and write).
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/pb/fd_write.h"
#include "tests/support/pty.h"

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

// Only a descriptor whose write can raise SIGPIPE is worth the guard's
// signal calls; one whose kind fstat cannot tell gets it too.
TEST(DescriptorWrite, OnlyPipesFifosAndSocketsRiskSigpipe) {
  using pb::sigpipe_risk;
  int pipe_ends[2];
  int socket_ends[2];
  ASSERT_EQ(::pipe(pipe_ends), 0);
  ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, socket_ends), 0);
  const std::string fifo = (std::filesystem::temp_directory_path() / ("xov_fifo_" + std::to_string(getpid()))).string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const int fifo_end = ::open(fifo.c_str(), O_RDWR | O_NONBLOCK);
  ::unlink(fifo.c_str());
  std::FILE* regular = std::tmpfile();
  ASSERT_NE(regular, nullptr);
  const int device = ::open("/dev/null", O_WRONLY);
  test_pty pty;
  const int terminal = ::open(pty.slave_path().c_str(), O_WRONLY | O_NOCTTY);
  const int closed = ::dup(device);
  ::close(closed);

  struct row {
    const char* kind;
    int fd;
    sigpipe_risk risk;
  };
  for (const row& r : {row{"pipe", pipe_ends[1], sigpipe_risk::possible},
                       row{"socket", socket_ends[0], sigpipe_risk::possible},
                       row{"FIFO", fifo_end, sigpipe_risk::possible},
                       row{"closed descriptor", closed, sigpipe_risk::possible},
                       row{"regular file", ::fileno(regular), sigpipe_risk::none},
                       row{"character device", device, sigpipe_risk::none},
                       row{"terminal", terminal, sigpipe_risk::none}}) {
    EXPECT_EQ(pb::sigpipe_risk_of(r.fd), r.risk) << r.kind;
  }

  for (const int fd : {pipe_ends[0], pipe_ends[1], socket_ends[0], socket_ends[1], fifo_end, device, terminal}) {
    ::close(fd);
  }
  std::fclose(regular);
}

}  // namespace
