// A small TNC-2-style text interface in front of a link that carries whole frames (a KISS TNC,
// a network feed), so that the station talks to it as to a text-mode TNC: command mode with
// the "cmd:" prompt, MYCALL, UNPROTO with its path, converse mode in which each line typed is
// one UI frame, and one monitor line for each frame heard.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Tnc2Emulation {
 public:
  // Bytes the station typed. What the TNC prints back (prompts, answers, the echo when ECHO is
  // on) is appended to `to_station`; each frame to send is appended to `frames` as its monitor
  // line ("MYCALL>DEST,DIGI1,DIGI2:text").
  void FromStation(std::string_view bytes, std::string* to_station,
                   std::vector<std::string>* frames);
  // A frame heard, as its monitor line: printed with its line end while MONITOR is on (without
  // the digipeaters while MRPT is off), on a line of its own after a prompt.
  void Heard(std::string_view monitor_line, std::string* to_station);

  bool converse() const { return converse_; }
  const std::string& mycall() const { return mycall_; }
  // The station has set MYCALL (until then the call is the power-up "NOCALL").
  bool mycall_given() const { return mycall_given_; }
  // "VEXA VIA RELAY,WIDE" (the destination and path as UNPROTO shows them).
  std::string Unproto() const;

 private:
  void CommandLine(std::string_view line, std::string* out, std::vector<std::string>* frames);
  void ConverseLine(std::string_view line, std::vector<std::string>* frames) const;
  bool SetUnproto(std::string_view arg);
  std::string_view Newline() const { return autolf_ ? "\r\n" : "\r"; }

  bool converse_ = false;
  bool echo_ = false;
  bool autolf_ = true;
  bool monitor_ = true;
  bool mrpt_ = true;
  std::string mycall_ = "NOCALL";
  bool mycall_given_ = false;
  std::string dest_ = "CQ";
  std::vector<std::string> via_;
  std::string line_;
  bool after_prompt_ = false;  // the last text printed was "cmd:" (or typed text echoed)
};

}  // namespace platform
