// The TNC stand-in's engine as the station's TNC port, in-process on the fake clock: what the
// station types is interpreted as a TNC would, and every frame put on the air is kept with its
// program time.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "RadioRig.h"
#include "TncEngine.h"
#include "vexa/radio/Transmit.h"

namespace vexa::radio_test {

struct AirFrame {
  double at_s = 0;   // program time, seconds
  std::string line;  // the monitor line "SRC>DEST,DIGIS:info"
};

class EngineTnc : public platform::SerialPort, public tncsim::TncEngine::Sink {
 public:
  // `interleave`: the TNC prints the frames it hears in command mode in the middle of its
  // answers (the stand-in's --interleave).
  EngineTnc(platform::Clock& clock, const std::string& mycall, bool interleave = false)
      : clock_(clock), engine_(*this, Options(mycall, interleave)) {}

  // A frame the TNC hears `at_s` program seconds after the port was made (its monitor line;
  // given in time order); it is heard at the first look at the port from then on.
  void HearAt(double at_s, const std::string& monitor_line) {
    if (auto frame = tncsim::ParseMonitorLine(monitor_line)) to_hear_.push_back({at_s, *frame});
  }
  bool all_heard() const { return to_hear_.empty(); }

  // Sink
  void ToSerial(std::string_view bytes) override { out_ += bytes; }
  void Transmit(const tncsim::Frame& frame, double delay_s) override {
    frames.push_back({Now() + delay_s, frame.MonitorLine()});
  }
  // SerialPort
  int Waiting() override {
    Hear();
    engine_.Tick(Now());
    return static_cast<int>(out_.size());
  }
  std::string Read(int count) override {
    const std::string taken = out_.substr(0, static_cast<size_t>(count));
    out_.erase(0, taken.size());
    return taken;
  }
  void Write(std::string_view bytes) override {
    Hear();
    written += bytes;
    engine_.FromSerial(bytes, Now());
  }
  void SetDtr(bool) override {}
  void SetRts(bool) override {}
  bool Dtr() const override { return true; }
  bool Rts() const override { return true; }
  bool Dsr() override { return true; }
  bool TakeOverflow() override { return false; }
  std::string Description() const override { return "engine"; }

  tncsim::TncEngine& engine() { return engine_; }
  double Now() { return static_cast<double>(clock_.Micros()) / 1e6; }

  std::vector<AirFrame> frames;
  std::string written;

 private:
  static tncsim::TncEngine::Options Options(const std::string& mycall, bool interleave) {
    tncsim::TncEngine::Options o;
    o.mycall = mycall;
    o.interleave = interleave;
    return o;
  }
  void Hear() {
    const double now = static_cast<double>(clock_.Micros() - start_us_) / 1e6;
    while (!to_hear_.empty() && to_hear_.front().first <= now) {
      engine_.Heard(to_hear_.front().second, Now());
      to_hear_.pop_front();
    }
  }
  platform::Clock& clock_;
  const int64_t start_us_ = clock_.Micros();
  tncsim::TncEngine engine_;
  std::string out_;
  std::deque<std::pair<double, tncsim::Frame>> to_hear_;
};

// A station whose TNC port leads to the engine, initialised from the shipped file and started
// as the start-up starts it.
struct EngineRig : RadioRig {
  explicit EngineRig(platform::DateTime start = {2026, 6, 15, 12, 0, 0}) : RadioRig(start) {
    Open();
    auto port = std::make_unique<EngineTnc>(tp.clock, "N3XQA-9");
    tnc = port.get();
    st.radio.tnc_port = std::move(port);
    InitTnc(st, true);
    FlushTnc(st);
    RestartAtStartUp(st);
    tnc->frames.clear();
    tnc->written.clear();
  }
  // The information fields of the frames put on the air, in order.
  std::vector<std::string> Infos() const {
    std::vector<std::string> out;
    for (const AirFrame& f : tnc->frames) out.push_back(f.line.substr(f.line.find(':') + 1));
    return out;
  }
  EngineTnc* tnc = nullptr;
};

}  // namespace vexa::radio_test
