// Serial ports for tests.
#include "support/FakeSerial.h"

#include <algorithm>

namespace testing_support {

// Fed bytes wait in a queue ordered by due time and reach the receive buffer only when Waiting or
// Read polls the port. The port set hands out such ports and records each successful open by COM
// number, so a test can look it up afterwards.
void FakeSerialPort::Feed(std::string_view bytes, double delay_s) {
  const int64_t now = clock_ ? clock_->Micros() : 0;
  pending_.emplace_back(now + static_cast<int64_t>(delay_s * 1e6), std::string(bytes));
  // Arrive stops at the first entry not yet due, so order matters; stability keeps feeds with
  // equal times in feeding order.
  std::stable_sort(pending_.begin(), pending_.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
}

void FakeSerialPort::Arrive() {
  // Without a clock everything fed is due at once, whatever its delay.
  const int64_t now = clock_ ? clock_->Micros() : INT64_MAX;
  while (!pending_.empty() && pending_.front().first <= now) {
    buffer_ += pending_.front().second;
    pending_.pop_front();
  }
}

int FakeSerialPort::Waiting() {
  Arrive();
  return static_cast<int>(buffer_.size());
}

std::string FakeSerialPort::Read(int count) {
  Arrive();
  // A negative count becomes 0 before the cast, which would otherwise turn -1 into a huge size and
  // drain the buffer.
  const size_t n = std::min(buffer_.size(), static_cast<size_t>(std::max(count, 0)));
  std::string out = buffer_.substr(0, n);
  buffer_.erase(0, n);
  return out;
}

std::unique_ptr<platform::SerialPort> FakeSerialPorts::Open(int com, int baud, int* error) {
  return OpenFramed(com, baud, platform::Framing{}, error);
}

std::unique_ptr<platform::SerialPort> FakeSerialPorts::OpenFramed(int com, int baud,
                                                                  platform::Framing framing,
                                                                  int* error) {
  *error = 0;
  // A refused open leaves the records of the last successful one untouched.
  if (auto it = failures_.find(com); it != failures_.end()) {
    *error = it->second;
    return nullptr;
  }
  auto port = std::make_unique<FakeSerialPort>(clock_);
  // The caller owns the port; this pointer is valid only while the caller keeps it.
  ports_[com] = port.get();
  bauds_[com] = baud;
  framings_[com] = framing;
  ++opens_[com];
  return port;
}

int FakeSerialPorts::opens(int com) const {
  auto it = opens_.find(com);
  return it == opens_.end() ? 0 : it->second;
}

FakeSerialPort* FakeSerialPorts::Port(int com) const {
  auto it = ports_.find(com);
  return it == ports_.end() ? nullptr : it->second;
}

int FakeSerialPorts::baud(int com) const {
  auto it = bauds_.find(com);
  return it == bauds_.end() ? 0 : it->second;
}

platform::Framing FakeSerialPorts::framing(int com) const {
  auto it = framings_.find(com);
  return it == framings_.end() ? platform::Framing{} : it->second;
}

}  // namespace testing_support
