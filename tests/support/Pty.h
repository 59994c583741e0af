// A pseudo-terminal pair for serial tests: the program opens one side as its port, the test
// talks on the other.
#pragma once

#include <string>

namespace testing_support {

class PtyPeer {
 public:
  // Opens a pseudo-terminal; `path()` is the side to give the program.
  PtyPeer();
  ~PtyPeer();
  PtyPeer(const PtyPeer&) = delete;
  PtyPeer& operator=(const PtyPeer&) = delete;
  const std::string& path() const { return path_; }
  void Write(const std::string& bytes);
  // Reads what has arrived within `timeout_ms`, at most until `want` bytes are there.
  std::string Read(size_t want, int timeout_ms);

 private:
  int master_ = -1;
  int slave_keep_ = -1;
  std::string path_;
};

}  // namespace testing_support
