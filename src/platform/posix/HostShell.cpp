// The DOS shell on the host: the user's own shell on the terminal the program was started from.
#include "platform/posix/HostShell.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

namespace platform {

bool HostShell::RunInteractive() {
  if (!::isatty(STDIN_FILENO) || !::isatty(STDOUT_FILENO)) return false;
  const char* shell = std::getenv("SHELL");
  if (!shell || !*shell) shell = "/bin/sh";
  const pid_t pid = ::fork();
  if (pid < 0) return false;
  if (pid == 0) {
    ::execl(shell, shell, static_cast<char*>(nullptr));
    ::_exit(127);
  }
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
  }
  return true;
}

}  // namespace platform
