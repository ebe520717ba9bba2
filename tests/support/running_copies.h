#pragma once
// Test support: running copies of a small program (sleep) under a chosen file
// name, as the process list shows other copies of the program; they are
// ended with the object. Some may be ended early and left unreaped, as a
// copy whose parent has not yet waited for it.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace xov_test {

class running_copies {
 public:
  running_copies(const std::filesystem::path& dir, const std::string& file_name, int count) {
    const std::filesystem::path program = dir / file_name;
    std::filesystem::copy_file("/bin/sleep", program, std::filesystem::copy_options::overwrite_existing);
    for (int i = 0; i < count; ++i) {
      std::string path = program.string();
      char seconds[] = "60";
      char* argv[] = {path.data(), seconds, nullptr};
      pid_t pid = 0;
      if (::posix_spawn(&pid, path.c_str(), nullptr, nullptr, argv, environ) == 0) pids_.push_back(pid);
    }
  }
  ~running_copies() {
    for (pid_t pid : pids_) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, nullptr, 0);
    }
  }
  running_copies(const running_copies&) = delete;
  running_copies& operator=(const running_copies&) = delete;

  std::size_t size() const { return pids_.size(); }

  // Ends the first `count` copies and waits until each has ended, without
  // reaping it (its /proc entry stays, in state Z); true when all have.
  bool end_unreaped(std::size_t count) {
    for (std::size_t i = 0; i < count && i < pids_.size(); ++i) {
      ::kill(pids_[i], SIGKILL);
      siginfo_t info{};
      if (::waitid(P_PID, static_cast<id_t>(pids_[i]), &info, WEXITED | WNOWAIT) != 0) return false;
    }
    return count <= pids_.size();
  }

 private:
  std::vector<pid_t> pids_;
};

}  // namespace xov_test
