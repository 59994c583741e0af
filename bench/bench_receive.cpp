// The receive path as the program runs it: monitor lines waiting on a serial port object,
// read by ReceiveFrames (ReadTncLine, the VIEW ring, DoRcvPkt, UpdateStation), with the map
// screen shown on its second page as start-up leaves it, and a full station table that a
// stream of new stations keeps pushing the oldest out of. Backlogs of 1, 1,000 and 100,000
// waiting lines; lines per second and heap allocations per line for each.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <random>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/headless/FakeClock.h"
#include "platform/headless/ScriptKeyboard.h"
#include "platform/headless/ScriptMouse.h"
#include "platform/headless/SilentSpeaker.h"
#include "platform/posix/HostDosFs.h"
#include "support/Allocations.h"
#include "support/TestPlatform.h"
#include "vexa/Station.h"
#include "vexa/decode/Intake.h"
#include "vexa/radio/Tnc.h"

namespace {

// A port whose receive buffer holds a recorded channel: each call of Arrive makes the next
// lines of it wait, as if they had just come in (the text itself is never copied).
class RecordedPort : public platform::SerialPort {
 public:
  explicit RecordedPort(const std::vector<std::string>& lines) {
    for (const std::string& l : lines) {
      text_ += l;
      text_ += '\r';
      ends_.push_back(text_.size());
    }
  }
  // The next `lines` lines arrive (from the start again after the last one).
  void Arrive(size_t lines) {
    if (read_ == text_.size() && next_line_ == ends_.size()) read_ = available_ = next_line_ = 0;
    next_line_ = std::min(ends_.size(), next_line_ + lines);
    available_ = ends_[next_line_ - 1];
  }
  int Waiting() override { return static_cast<int>(available_ - read_); }
  std::string Read(int count) override {
    const size_t n = std::min(available_ - read_, static_cast<size_t>(std::max(count, 0)));
    std::string out = text_.substr(read_, n);
    read_ += n;
    return out;
  }
  int ReadInto(char* out, int count) override {
    const size_t n = std::min(available_ - read_, static_cast<size_t>(std::max(count, 0)));
    std::memcpy(out, text_.data() + read_, n);
    read_ += n;
    return static_cast<int>(n);
  }
  void Write(std::string_view) override {}
  void SetDtr(bool) override {}
  void SetRts(bool) override {}
  bool Dtr() const override { return true; }
  bool Rts() const override { return true; }
  bool Dsr() override { return true; }
  bool TakeOverflow() override { return false; }
  std::string Description() const override { return "recorded"; }

 private:
  std::string text_;
  std::vector<size_t> ends_;
  size_t read_ = 0, available_ = 0, next_line_ = 0;
};

class NoPorts : public platform::SerialPorts {
 public:
  std::unique_ptr<platform::SerialPort> Open(int, int, int* error) override {
    *error = 57;
    return nullptr;
  }
};

// A busy channel: 20,000 distinct stations (the table holds 142), every form the intake reads.
std::vector<std::string> Corpus(int count) {
  std::mt19937 rng(2812);
  auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  const char* paths[] = {">APVX,WIDE1-1,WIDE2-1", ">APVX,RELAY*,WIDE", ">VEX808,WIDE2*",
                         ">APU25N,TCPIP*",        ">BEACON",           ">ID"};
  std::vector<std::string> lines;
  char buf[256];
  for (int i = 0; i < count; ++i) {
    const int who = pick(20000);
    char call[16];
    std::snprintf(call, sizeof call, "%c%d%c%c%c%s", 'K' + who % 3, who % 10, 'A' + who / 10 % 26,
                  'A' + who / 260 % 26, 'A' + who / 6760 % 26, who % 4 == 0 ? "-9" : "");
    const std::string head = std::string(call) + paths[pick(6)];
    const int a = 1000 + pick(5000), b = 1000 + pick(5000);
    switch (pick(16)) {
      case 0:
      case 1:
      case 2:
      case 3:
        std::snprintf(buf, sizeof buf, "%s:!49%02d.%02dN/072%02d.%02dW>Mobile %d", head.c_str(),
                      a / 100, a % 100, b / 100, b % 100, i);
        break;
      case 4:
      case 5:
        std::snprintf(buf, sizeof buf, "%s:@1512%02dz42%02d.%02dN/071%02d.%02dW>%03d/%03d",
                      head.c_str(), pick(60), a / 100, a % 100, b / 100, b % 100, pick(360),
                      pick(90));
        break;
      case 6:
        std::snprintf(buf, sizeof buf, "%s:=/5L%c!<*e7>7P[", head.c_str(), '!' + pick(80));
        break;
      case 7:
        std::snprintf(buf, sizeof buf, "%s:@151200z/gP%c`q8$>Compressed", head.c_str(),
                      '!' + pick(80));
        break;
      case 8:
        std::snprintf(buf, sizeof buf, "%s>S32U6T,WIDE1-1:`d0%c(<O>/`\"4T}_%%", call,
                      '(' + pick(60));
        break;
      case 9:
        std::snprintf(buf, sizeof buf, "%s:>Net tonight at %d", head.c_str(), pick(10) ? who : i);
        break;
      case 10:
        std::snprintf(buf, sizeof buf, "%s::W2XYZ    :Hello there{%d", head.c_str(), pick(99));
        break;
      case 11:
        std::snprintf(buf, sizeof buf, "%s:;EVENT%03d *151200z43%02d.%02dN/072%02d.%02dW-Fair",
                      head.c_str(), pick(100), a / 100, a % 100, b / 100, b % 100);
        break;
      case 12:
        std::snprintf(buf, sizeof buf, "%s:[FN%d%dAB]Grid", head.c_str(), pick(10), pick(10));
        break;
      case 13:
        std::snprintf(buf, sizeof buf,
                      "%s:@151200z44%02d.%02dN/070%02d.%02dW_220/004g005t077r000p000h50b10150",
                      head.c_str(), a / 100, a % 100, b / 100, b % 100);
        break;
      case 14:
        std::snprintf(buf, sizeof buf, "GATE1>APVX,WIDE:}%s>APVX,TCPIP:>relayed %d", call, i);
        break;
      default:
        std::snprintf(buf, sizeof buf, "xy%s:>after junk %d", head.c_str(), i);
        break;
    }
    lines.emplace_back(buf);
  }
  return lines;
}

const std::vector<std::string>& Lines() {
  static const std::vector<std::string> lines = Corpus(200'000);
  return lines;
}

struct RunningStation {
  RunningStation()
      : keyboard(clock),
        fs(dir.path()),
        platform{screen, keyboard, mouse, speaker, clock, ports, fs, printer, shell},
        st(platform) {
    // As start-up leaves it: EGA, the second page in use, the map screen shown.
    screen.SetMode(9);
    st.core.second_page = screen.SetPages(1, 1);
    st.core.current_screen = " MP";
    st.tables.lines[0] = "N0CALL    @151200z4000.00N/07500.00W-Own station";
    st.core.zulu_stamp = "151200z";
    st.core.local_stamp = "150800 ";
    st.settings.other_bcns = vexa::kOff;
    auto p = std::make_unique<RecordedPort>(Lines());
    port = p.get();
    st.radio.tnc_port = std::move(p);
  }

  testing_support::TempDir dir;
  platform::Screen screen;
  platform::FakeClock clock{{2026, 6, 15, 12, 0, 0}};
  platform::ScriptKeyboard keyboard;
  platform::ScriptMouse mouse;
  platform::SilentSpeaker speaker;
  NoPorts ports;
  platform::HostDosFs fs;
  testing_support::PrinterStub printer;
  testing_support::ShellStub shell;
  platform::Platform platform;
  vexa::Station st;
  RecordedPort* port = nullptr;
};

void BM_ReceiveBacklog(benchmark::State& state) {
  RunningStation r;
  const size_t backlog = static_cast<size_t>(state.range(0));
  // The table fills first.
  for (int i = 0; i < 20; ++i) {
    r.port->Arrive(1000);
    vexa::ReceiveFrames(r.st);
  }
  long long allocations = 0, processed = 0;
  for (auto _ : state) {
    r.port->Arrive(backlog);
    const long long before = bench_support::Allocations();
    vexa::ReceiveFrames(r.st);
    allocations += bench_support::Allocations() - before;
    processed += static_cast<long long>(backlog);
  }
  state.SetItemsProcessed(processed);
  state.counters["lines_per_s"] =
      benchmark::Counter(static_cast<double>(processed), benchmark::Counter::kIsRate);
  state.counters["allocs_per_line"] =
      static_cast<double>(allocations) / static_cast<double>(processed);
  state.counters["stations"] = r.st.tables.count;
}
BENCHMARK(BM_ReceiveBacklog)->Arg(1)->Arg(1000)->Arg(100'000)->Unit(benchmark::kMicrosecond);

// Dire Wolf's frame decoder: the program of the Debian package direwolf that reads monitor
// lines on its standard input, found in the package's file list; empty when it is not there.
std::string DireWolfDecoder() {
  std::FILE* list = ::popen("dpkg -L direwolf 2>/dev/null", "r");
  if (list == nullptr) return {};
  std::string found;
  char line[512];
  while (std::fgets(line, sizeof line, list) != nullptr) {
    std::string path(line);
    if (!path.empty() && path.back() == '\n') path.pop_back();
    if (found.empty() && path.rfind("/usr/bin/decode_", 0) == 0 &&
        ::access(path.c_str(), X_OK) == 0)
      found = path;
  }
  ::pclose(list);
  return found;
}

// The same 100,000 lines through Dire Wolf's decoder (one line a frame on its standard input),
// for comparison; skipped when it is not installed.
void BM_DireWolfDecoderSameLines(benchmark::State& state) {
  const std::string tool = DireWolfDecoder();
  if (tool.empty()) {
    state.SkipWithError("Dire Wolf's decoder is not installed (Debian package direwolf)");
    return;
  }
  testing_support::TempDir dir;
  const std::string path = (dir.path() / "lines.txt").string();
  {
    std::FILE* f = std::fopen(path.c_str(), "w");
    const std::vector<std::string>& lines = Lines();
    for (size_t i = 0; i < 100'000; ++i) std::fprintf(f, "%s\n", lines[i].c_str());
    std::fclose(f);
  }
  const std::string command = tool + " < " + path + " > /dev/null 2>&1";
  long long processed = 0;
  for (auto _ : state) {
    if (std::system(command.c_str()) != 0) {
      state.SkipWithError("Dire Wolf's decoder failed");
      return;
    }
    processed += 100'000;
  }
  state.SetItemsProcessed(processed);
  state.counters["lines_per_s"] =
      benchmark::Counter(static_cast<double>(processed), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DireWolfDecoderSameLines)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
