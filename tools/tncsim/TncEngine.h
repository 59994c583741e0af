// The TNC itself: a TNC-2-style command interpreter with the "cmd:" prompt, converse mode
// (each line typed is one UI frame to the UNPROTO destination), the monitor printout of every
// frame heard, the BTEXT beacon and digipeating for MYCALL and MYALIAS.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "Digipeater.h"
#include "Frame.h"

namespace tncsim {

class TncEngine {
 public:
  // Where the TNC's output goes.
  class Sink {
   public:
    virtual ~Sink() = default;
    // Bytes to the computer on the serial side.
    virtual void ToSerial(std::string_view bytes) = 0;
    // A frame to put on the air, `delay_s` from now.
    virtual void Transmit(const Frame& frame, double delay_s) = 0;
  };

  struct Options {
    std::string mycall = "NOCALL";
    double beacon_unit_s = 10;  // one count of "BEACON EVERY n"
    double digipeat_delay_s = 0.1;
    // Frames heard in command mode are held and printed in the middle of the answers to the
    // computer's commands: before an answer, between an answer and its prompt, and right
    // after a "cmd:" prompt (no line end between), as a busy TNC-2 prints them. A frame held
    // longer than `interleave_hold_s` is printed anyway, and all on the way to converse mode.
    bool interleave = false;
    double interleave_hold_s = 0.5;
  };

  TncEngine(Sink& sink, Options options);

  // The sign-on text and the first prompt, as at power-up (and at every new TCP connection).
  void SignOn();
  // Bytes typed by the computer.
  void FromSerial(std::string_view bytes, double now_s);
  // A frame heard on the channel.
  void Heard(const Frame& frame, double now_s);
  // Timed work (the beacon); call at least as often as NextDue() says.
  void Tick(double now_s);
  // When Tick next has work, or a large value when nothing is due.
  double NextDue() const;

  bool converse() const { return converse_; }
  // The current value of a parameter by its full name ("MYCALL", "ECHO", ...).
  std::string Value(const std::string& name) const;

 private:
  enum class Kind { kFlag, kText, kCall, kAliases, kNumber, kUnproto, kBeacon, kAction };
  struct Param {
    const char* name = "";
    size_t min_abbrev = 1;
    Kind kind = Kind::kFlag;
  };

  void CommandChar(char c, double now_s);
  void ConverseChar(char c, double now_s);
  void EchoChar(char c);
  void RunCommand(std::string line, double now_s);
  void SendConverse(const std::string& line);
  bool SetUnproto(std::string_view arg);
  std::string UnprotoText() const;
  Frame MakeFrame(const Address& dest, std::string info) const;
  void Reply(const std::string& text);
  std::string Newline() const;
  bool Flag(const std::string& name) const;
  const Param* Find(const std::string& word) const;
  void Prompt();
  void Out(std::string_view text);
  void MonitorOut(const std::string& text, double now_s);
  // One held frame is printed here (interleave); `all` prints every one.
  void ReleaseHeld(bool all = false);

  Sink& sink_;
  Options options_;
  std::vector<Param> table_;
  std::map<std::string, std::string> values_;
  bool converse_ = false;
  std::string line_;
  std::string stream_;  // the last port switch ("|A", "~a", "|0"), kept for DISPLAY
  Address unproto_dest_;
  std::vector<Address> unproto_via_;
  double beacon_period_s_ = 0;
  double next_beacon_s_ = 0;
  int output_column_ = 0;                // for the SCREENLN wrap
  std::map<std::string, double> heard_;  // MHEARD: call -> last heard
  Digipeater digi_;
  struct HeldLine {
    double since_s = 0;
    std::string text;
  };
  std::vector<HeldLine> held_;  // interleave: monitor lines waiting for a place in an answer
};

}  // namespace tncsim
