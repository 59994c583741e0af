// The PC-speaker signals.
#include "vexa/core/Signals.h"

#include <array>
#include <cctype>
#include <utility>

#include "vexa/Station.h"
#include "vexa/core/StatusLines.h"

namespace vexa {
namespace {

// Turns numbered signals and text into tones and silences on the station's speaker. Beep looks its
// code up in a constant table and plays the notes in order; SendCw takes each character through
// MorseCode and times the elements from the CW speed setting. Both first check the blanking flag
// and the beeps setting, where any value but kOff means quiet.
struct Note {
  double frequency_hz = 0;
  double ticks = 0;
};

// One signal: its notes (up to three) played `repeat` times; `pause_s` of silence after each
// note.
struct Signal {
  int code = 0;
  int repeat = 1;
  // Only the first note_count entries of notes are played, so it must match the notes filled in
  // and stay within 3.
  int note_count = 0;
  std::array<Note, 3> notes{};
  // In seconds, unlike the ticks of a note; Beep converts it for the speaker.
  double pause_s = 0;
};

// Signal 9 is signal 8 played three times: 3 * (3 + 3 + 3) = 27 ticks.
constexpr Signal kSignals[] = {
    {1, 1, 1, {{{700, 1}}}, 0},
    {2, 1, 1, {{{700, 1}}}, 0},
    {7, 1, 3, {{{1000, 1}, {1500, 1}, {2250, 1}}}, 0},
    {8, 1, 3, {{{200, 3}, {700, 3}, {1500, 3}}}, 0},
    {9, 3, 3, {{{200, 3}, {700, 3}, {1500, 3}}}, 0},
    {10, 5, 2, {{{800, 3}, {1600, 3}}}, 0},
    {11, 1, 3, {{{1200, 4}, {2200, 5}, {700, 4}}}, 0},
    {12, 1, 3, {{{800, 2}, {1900, 2}, {500, 2}}}, 0},
    {13, 1, 1, {{{3000, 1}}}, 0},
    {14, 8, 1, {{{2000, 1}}}, 0.1},
};

constexpr std::pair<char, std::string_view> kMorse[] = {
    {'A', ".-"},     {'B', "-..."},   {'C', "-.-."},   {'D', "-.."},   {'E', "."},
    {'F', "..-."},   {'G', "--."},    {'H', "...."},   {'I', ".."},    {'J', ".---"},
    {'K', "-.-"},    {'L', ".-.."},   {'M', "--"},     {'N', "-."},    {'O', "---"},
    {'P', ".--."},   {'Q', "--.-"},   {'R', ".-."},    {'S', "..."},   {'T', "-"},
    {'U', "..-"},    {'V', "...-"},   {'W', ".--"},    {'X', "-..-"},  {'Y', "-.--"},
    {'Z', "--.."},   {'0', "-----"},  {'1', ".----"},  {'2', "..---"}, {'3', "...--"},
    {'4', "....-"},  {'5', "....."},  {'6', "-...."},  {'7', "--..."}, {'8', "---.."},
    {'9', "----."},  {'.', ".-.-.-"}, {',', "--..--"}, {'=', "-...-"}, {'/', "-..-."},
    {'?', "..--.."},
};

constexpr double kCwToneHz = 800;
constexpr float kMinCwWpm = 5;

}  // namespace

void Beep(Station& st, int code) {
  if (st.core.doz) return;
  platform::Speaker& speaker = st.platform.speaker;
  if (st.settings.beeps != kOff) {
    if (code == 1) speaker.Tone(700, 0.3);
    return;
  }
  for (const Signal& s : kSignals) {
    if (s.code != code) continue;
    for (int i = 0; i < s.repeat; ++i) {
      for (int k = 0; k < s.note_count; ++k) {
        const Note& n = s.notes[static_cast<size_t>(k)];
        speaker.Tone(n.frequency_hz, n.ticks);
        if (s.pause_s > 0) speaker.Silence(s.pause_s * platform::kTicksPerSecond);
      }
    }
    return;
  }
}

std::string_view MorseCode(char c) {
  // The table holds capitals only, so small letters are folded first; the cast keeps toupper
  // defined for negative char values.
  const char u = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  for (const auto& [ch, code] : kMorse)
    if (ch == u) return code;
  return {};
}

void SendCw(Station& st, std::string_view text) {
  if (st.core.doz || st.settings.beeps != kOff) return;
  if (text.size() > 3) ShowMessageBox(st, "Paused - Sending CW", 14);
  if (st.settings.cw_speed < kMinCwWpm) st.settings.cw_speed = kMinCwWpm;
  // At 15 words per minute a dot is 1 tick, at the minimum of 5 it is 3.
  const double dot = 15.0 / st.settings.cw_speed;  // clock ticks
  platform::Speaker& speaker = st.platform.speaker;
  for (char c : text) {
    if (c == ' ') {
      // A word gap: three silent elements of three dots, each with its element gap, and the
      // character gap (15 dots in all).
      for (int i = 0; i < 3; ++i) {
        speaker.Silence(3 * dot);
        speaker.Silence(dot);
      }
      speaker.Silence(3 * dot);
      continue;
    }
    const std::string_view code = MorseCode(c);
    if (code.empty()) continue;
    for (char element : code) {
      speaker.Tone(kCwToneHz, element == '-' ? 3 * dot : dot);
      speaker.Silence(dot);
    }
    // Adds to the silent dot after the last element, so 4 dots part two characters: A (.-) takes 1
    // + 1 + 3 + 1 + 3 = 9 dots.
    speaker.Silence(3 * dot);
  }
}

}  // namespace vexa
