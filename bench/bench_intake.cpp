// Speed of the frame intake: 100,000 varied monitor lines through DoRcvPkt and UpdateStation,
// with the screen quiet and with the received lines shown, and the heap allocations per line
// counted by a global operator new.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <random>
#include <string>
#include <vector>

#include "platform/headless/FakeClock.h"
#include "platform/headless/ScriptKeyboard.h"
#include "platform/headless/ScriptMouse.h"
#include "platform/headless/SilentSpeaker.h"
#include "platform/posix/HostDosFs.h"
#include "support/Allocations.h"
#include "support/FakeSerial.h"
#include "support/TestPlatform.h"
#include "vexa/Station.h"
#include "vexa/decode/Intake.h"
#include "vexa/stations/StationTable.h"

namespace {

// Builds two fixed sets of synthetic monitor lines and feeds them one by one to a station wired to
// headless devices. RunIntake is the common body: it sets up a new station, picks the screen and
// CW state, replays a whole set untimed, then times further whole passes over the same lines. The
// registered benchmarks differ only in the flags they hand it. The line sets are shared between
// runs, while the station and its tables live for one RunIntake call and carry over from pass to
// pass.
struct BenchStation {
  BenchStation()
      : keyboard(clock),
        fs(dir.path()),
        platform{screen, keyboard, mouse, speaker, clock, serial, fs, printer, shell},
        st(platform) {
    screen.SetMode(9);
    st.tables.lines[0] = "N0CALL    @151200z4000.00N/07500.00W-Own station";
    st.core.zulu_stamp = "151200z";
    st.core.local_stamp = "150800 ";
    st.settings.other_bcns = vexa::kOff;  // OTHR: every frame is decoded
  }

  // Members are built in this order, whatever the initializer list says: dir before fs, clock
  // before keyboard, every device before platform, and st last because it takes platform.
  // Destruction runs backwards, so st goes first.
  testing_support::TempDir dir;
  platform::Screen screen;
  platform::FakeClock clock{{2026, 6, 15, 12, 0, 0}};
  platform::ScriptKeyboard keyboard;
  platform::ScriptMouse mouse;
  platform::SilentSpeaker speaker;
  testing_support::FakeSerialPorts serial;
  platform::HostDosFs fs;
  testing_support::PrinterStub printer;
  testing_support::ShellStub shell;
  platform::Platform platform;
  vexa::Station st;
};

// The kinds of lines a busy channel carries, each with its share.
std::vector<std::string> MonitorLines(int count, bool all_texts_new) {
  // The fixed seed draws the same numbers on every run, which keeps results comparable. pick(n)
  // gives 0 to n - 1 and needs n above zero.
  std::mt19937 rng(8081);
  auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  std::vector<std::string> calls;
  // The second and third letters encode i % 26 and i / 26, so all 120 calls differ. For i = 27 the
  // result is K7BBH-13.
  for (int i = 0; i < 120; ++i) {
    std::string c = "K";
    c += static_cast<char>('0' + i % 10);
    c += static_cast<char>('A' + i % 26);
    c += static_cast<char>('A' + (i / 26) % 26);
    c += static_cast<char>('A' + (i * 7) % 26);
    if (i % 3 == 0) c += "-" + std::to_string(1 + i % 15);
    calls.push_back(c);
  }
  const char* paths[] = {">APVX,WIDE1-1,WIDE2-1", ">APVX,RELAY*,WIDE", ">VEX808,WIDE2*",
                         ">APU25N,TCPIP*",        ">BEACON",           ">ID"};
  std::vector<std::string> lines;
  lines.reserve(static_cast<size_t>(count));
  char buf[256];
  for (int i = 0; i < count; ++i) {
    const int who = pick(120);
    const std::string& call = calls[static_cast<size_t>(who)];
    // A station's status and beacon texts mostly repeat; one in ten is new.
    const int text = all_texts_new || pick(10) == 0 ? 1000 + i : who;
    const std::string head = call + paths[pick(5)];
    // Hundredths of a minute, 1000 to 5999: 1234 prints as 12.34, so whole minutes stay between 10
    // and 59.
    const int lat_min = 1000 + pick(5000);
    const int lon_min = 1000 + pick(5000);
    // Each value is worth 5 percent of the lines, so stacked labels set a kind's share: four
    // labels make 20 percent. The default branch takes only 19.
    switch (pick(20)) {
      case 0:
      case 1:
      case 2:
      case 3:
        std::snprintf(buf, sizeof buf, "%s:!49%02d.%02dN/072%02d.%02dW>Mobile %d", head.c_str(),
                      lat_min / 100, lat_min % 100, lon_min / 100, lon_min % 100, i);
        break;
      case 4:
      case 5:
      case 6:
        std::snprintf(buf, sizeof buf, "%s:@1512%02dz42%02d.%02dN/071%02d.%02dW>%03d/%03d",
                      head.c_str(), pick(60), lat_min / 100, lat_min % 100, lon_min / 100,
                      lon_min % 100, pick(360), pick(90));
        break;
      case 7:
        std::snprintf(buf, sizeof buf, "%s:=41%02d.%02dN/073%02d.%02dW-Home PHG2360", head.c_str(),
                      lat_min / 100, lat_min % 100, lon_min / 100, lon_min % 100);
        break;
      // The varied character runs from '!' to 'p', so it stays printable.
      case 8:
        std::snprintf(buf, sizeof buf, "%s:@151200z/gP%c`q8$>Compressed", head.c_str(),
                      static_cast<char>('!' + pick(80)));
        break;
      // Mic-E carries latitude in the destination address, so this line starts from the bare call
      // with its own destination instead of using head.
      case 9:
        std::snprintf(buf, sizeof buf, "%s>S32U6T,WIDE1-1:`d0%c(<O>/]=", call.c_str(),
                      static_cast<char>('(' + pick(60)));
        break;
      case 10:
      case 11:
        // A repeated text carries the sender's index, 0 to 119, and a new one 1000 + i, so the two
        // can't coincide.
        std::snprintf(buf, sizeof buf, "%s:>Net tonight at %d", head.c_str(), text);
        break;
      case 12:
        std::snprintf(buf, sizeof buf, "%s:VEXA station in town, %d watts", head.c_str(), text);
        break;
      case 13:
        std::snprintf(buf, sizeof buf, "%s::W2XYZ    :Hello there{%d", head.c_str(), pick(99));
        break;
      case 14:
        // The object name is padded to nine characters before the '*', and the three digits give
        // 100 different names.
        std::snprintf(buf, sizeof buf, "%s:;EVENT%03d *151200z43%02d.%02dN/072%02d.%02dW-Fair",
                      head.c_str(), pick(100), lat_min / 100, lat_min % 100, lon_min / 100,
                      lon_min % 100);
        break;
      case 15:
        std::snprintf(buf, sizeof buf, "%s:[FN%d%dAB]Grid", head.c_str(), pick(10), pick(10));
        break;
      case 16:
        std::snprintf(buf, sizeof buf,
                      "%s:@151200z44%02d.%02dN/070%02d.%02dW_220/004g005t077r000p000h50b10150",
                      head.c_str(), lat_min / 100, lat_min % 100, lon_min / 100, lon_min % 100);
        break;
      case 17:
        // The sender here is GATE1; the picked station's call appears only inside the relayed
        // packet after '}'.
        std::snprintf(buf, sizeof buf, "GATE1>APVX,WIDE:}%s>APVX,TCPIP:>relayed %d", call.c_str(),
                      text);
        break;
      case 18:
        std::snprintf(buf, sizeof buf, "xy%s:>after junk %d", head.c_str(), text);
        break;
      default:
        std::snprintf(buf, sizeof buf, "%s APVX no header %d", call.c_str(), i);
        break;
    }
    lines.emplace_back(buf);
  }
  return lines;
}

const std::vector<std::string>& Lines(bool all_texts_new) {
  // Both sets are built on the first call, whichever is asked for. RunIntake makes that call
  // before its timed loop, so generation counts neither as time nor as allocations.
  static const std::vector<std::string> lines = MonitorLines(100'000, false);
  // More than the texts differ from the first set: with the flag true, || skips pick(10), so the
  // random sequence shifts and later stations, kinds and coordinates change too.
  static const std::vector<std::string> new_texts = MonitorLines(100'000, true);
  return all_texts_new ? new_texts : lines;
}

// One received line as the serial layer hands it on, decoded into one result kept for the run.
void Receive(vexa::Station& st, const std::string& line) {
  static vexa::Decoded found;
  found.Clear();
  vexa::DoRcvPkt(st, line, found);
  vexa::ApplyDecoded(st, found);
}

void RunIntake(benchmark::State& state, bool screen_on, bool cw_mode, bool all_texts_new) {
  BenchStation b;
  vexa::Station& st = b.st;
  // With the CW mode on every new status text is announced in Morse, seconds of speaker time
  // each; the throughput runs have it off, a third run shows what it costs.
  st.settings.cw_enabled = cw_mode ? vexa::kOn : vexa::kOff;
  if (screen_on) {
    st.core.current_screen = vexa::ScreenShown::kMap;
  } else {
    st.core.current_screen =
        vexa::ScreenShown::kOtherText;  // a text screen: nothing drawn on a map
    st.tables.hooked = 0;               // a hooked station keeps the bottom row quiet
  }
  const std::vector<std::string>& lines = Lines(all_texts_new);
  for (const std::string& line : lines) Receive(st, line);  // the table fills first

  long long allocations = 0;
  long long processed = 0;
  for (auto _ : state) {
    const long long before = bench_support::Allocations();
    for (const std::string& line : lines) Receive(st, line);
    allocations += bench_support::Allocations() - before;
    processed += static_cast<long long>(lines.size());
  }
  state.SetItemsProcessed(processed);
  state.counters["lines_per_s"] =
      benchmark::Counter(static_cast<double>(processed), benchmark::Counter::kIsRate);
  state.counters["allocs_per_line"] =
      static_cast<double>(allocations) / static_cast<double>(processed);
  state.counters["stations"] = st.tables.count;
}

void BM_IntakeScreenOff(benchmark::State& state) {
  RunIntake(state, false, false, false);
}
// The reported time is for a whole pass of 100,000 lines: 250 ms means 2.5 microseconds per line.
BENCHMARK(BM_IntakeScreenOff)->Unit(benchmark::kMillisecond);

void BM_IntakeScreenOn(benchmark::State& state) {
  RunIntake(state, true, false, false);
}
BENCHMARK(BM_IntakeScreenOn)->Unit(benchmark::kMillisecond);

// Every status and beacon text new: each goes to the chronological list, which shifts its 78
// lines once it is full.
void BM_IntakeScreenOffAllTextsNew(benchmark::State& state) {
  RunIntake(state, false, false, true);
}
BENCHMARK(BM_IntakeScreenOffAllTextsNew)->Unit(benchmark::kMillisecond);

void BM_IntakeScreenOffCwMode(benchmark::State& state) {
  // Same lines and screen state as BM_IntakeScreenOff, so the difference between the two is the
  // cost of the CW mode.
  RunIntake(state, false, true, false);
}
BENCHMARK(BM_IntakeScreenOffCwMode)->Unit(benchmark::kMillisecond);

}  // namespace

// This defines main, so it must stand outside the unnamed namespace.
BENCHMARK_MAIN();
