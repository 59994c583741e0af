// The receive benchmarks' channels, their station and Dire Wolf's decoder on the same lines.
#include "support/Channel.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>

#include "platform/posix/HostInput.h"
#include "support/Allocations.h"
#include "vexa/maps/MapList.h"
#include "vexa/maps/MapSelect.h"
#include "vexa/symbols/SymbolFiles.h"

namespace bench_support {
namespace {

// The symbols of the stations on a local feed, by the share a channel shows them in: cars,
// houses, digipeaters (with and without an overlay), gateways, trucks, walkers, fixed stations.
constexpr const char* kLocalSymbols[] = {"/>", "/>", "/>", "/-", "/-", "S#", "/#", "\\#",
                                         "I&", "R&", "/k", "/[", "/y", "/r", "/v", "/j"};

// 20,000 distinct stations (the table holds 142), every form the intake reads. On the local
// feed two stations in three report their plain, time-stamped, object and weather positions
// from the view of the Chesapeake Bay map, the plain and time-stamped ones with the symbols of
// a local channel; the others, and every compressed, Mic-E and grid position, lie north of it,
// so that about a third of the stations with a position in the table are drawn on the map.
std::vector<std::string> Corpus(int count, Feed feed) {
  std::mt19937 rng(2812);
  auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  const char* paths[] = {">APVX,WIDE1-1,WIDE2-1", ">APVX,RELAY*,WIDE", ">VEX808,WIDE2*",
                         ">APU25N,TCPIP*",        ">BEACON",           ">ID"};
  std::vector<std::string> lines;
  char buf[256];
  for (int i = 0; i < count; ++i) {
    const int who = pick(20000);
    const bool local = feed == Feed::kLocal && who % 3 != 0;
    const char* symbol = local ? kLocalSymbols[who % 16] : "/>";
    // Degrees of latitude and longitude: on the map 38 N and 76 W (the minutes keep them
    // inside the view), else as the channel always had them.
    auto lat = [&](int far) { return local ? 38 : far; };
    auto lon = [&](int far) { return local ? 76 : far; };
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
        std::snprintf(buf, sizeof buf, "%s:!%02d%02d.%02dN%c%03d%02d.%02dW%cMobile %d",
                      head.c_str(), lat(49), a / 100, a % 100, symbol[0], lon(72), b / 100, b % 100,
                      symbol[1], i);
        break;
      case 4:
      case 5:
        std::snprintf(buf, sizeof buf, "%s:@1512%02dz%02d%02d.%02dN%c%03d%02d.%02dW%c%03d/%03d",
                      head.c_str(), pick(60), lat(42), a / 100, a % 100, symbol[0], lon(71),
                      b / 100, b % 100, symbol[1], pick(360), pick(90));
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
        std::snprintf(buf, sizeof buf, "%s:;EVENT%03d *151200z%02d%02d.%02dN/%03d%02d.%02dW-Fair",
                      head.c_str(), pick(100), lat(43), a / 100, a % 100, lon(72), b / 100,
                      b % 100);
        break;
      case 12:
        std::snprintf(buf, sizeof buf, "%s:[FN%d%dAB]Grid", head.c_str(), pick(10), pick(10));
        break;
      case 13:
        std::snprintf(buf, sizeof buf,
                      "%s:@151200z%02d%02d.%02dN/%03d%02d.%02dW_220/004g005t077r000p000h50b10150",
                      head.c_str(), lat(44), a / 100, a % 100, lon(70), b / 100, b % 100);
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

int64_t SteadyMicros() {
  using namespace std::chrono;
  return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

const std::vector<std::string>& Lines(Feed feed) {
  if (feed == Feed::kLocal) {
    static const std::vector<std::string> local = Corpus(200'000, Feed::kLocal);
    return local;
  }
  static const std::vector<std::string> off_map = Corpus(200'000, Feed::kOffMap);
  return off_map;
}

const char* FeedName(Feed feed) {
  return feed == Feed::kLocal ? "local feed" : "off the map";
}

BenchClock::BenchClock()
    : start_us_(ToMicros({2026, 6, 15, 12, 0, 0})), host_start_us_(SteadyMicros()) {}

int64_t BenchClock::HostMicros() {
  return start_us_ + (SteadyMicros() - host_start_us_);
}

void BenchClock::Wait(double seconds) {
  if (seconds > 0) ::usleep(static_cast<useconds_t>(seconds * 1e6));
}

void BenchClock::Idle() {
  platform::WaitHostInput(5);
}

RunningStation::RunningStation(platform::Clock& station_clock, View view)
    : keyboard(key_clock),
      fs(dir.path()),
      platform{screen, keyboard, mouse, speaker, station_clock, ports, fs, printer, shell},
      st(platform) {
  // As start-up leaves it: EGA, the second page in use, the map screen shown.
  screen.SetMode(9);
  st.core.second_page = screen.SetPages(1, 1);
  st.core.current_screen = vexa::ScreenShown::kMap;
  st.core.zulu_stamp = "151200z";
  st.core.local_stamp = "150800 ";
  st.settings.other_bcns = vexa::kOff;
  if (view == View::kNoMap) {
    st.tables.lines[0] = "N0CALL    @151200z4000.00N/07500.00W-Own station";
    return;
  }
  testing_support::CopyInstallation(dir.path());
  st.tables.lines[0] = "N0CALL    @151200z3858.80N/07629.40W-Own station";
  vexa::LoadOverlayFont(st);
  st.settings.map_lat = 38.6f;
  st.settings.map_lon = 76.4f;
  st.settings.map_range = 32;
  vexa::ReadMapList(st);
  st.maps.label_threshold = st.settings.map_range;
  vexa::SelectAndShowMap(st);
}

void FixedIterations(benchmark::internal::Benchmark* b) {
  if (const char* n = std::getenv("BENCH_ITERATIONS"); n != nullptr && std::atoll(n) > 0)
    b->Iterations(std::atoll(n));
}

void DireWolfDecoderSameLines(benchmark::State& state) {
  const std::string tool = DireWolfDecoder();
  if (tool.empty()) {
    state.SkipWithError("Dire Wolf's decoder is not installed (Debian package direwolf)");
    return;
  }
  const Feed feed = FeedOf(state.range(0));
  testing_support::TempDir dir;
  const std::string path = (dir.path() / "lines.txt").string();
  {
    std::FILE* f = std::fopen(path.c_str(), "w");
    const std::vector<std::string>& lines = Lines(feed);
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
  state.SetLabel(FeedName(feed));
  state.SetItemsProcessed(processed);
  state.counters["lines_per_s"] =
      benchmark::Counter(static_cast<double>(processed), benchmark::Counter::kIsRate);
}

void ReportLines(benchmark::State& state, long long lines, long long allocations) {
  state.SetItemsProcessed(lines);
  state.counters["lines_per_s"] =
      benchmark::Counter(static_cast<double>(lines), benchmark::Counter::kIsRate);
  state.counters["allocs_per_line"] =
      lines > 0 ? static_cast<double>(allocations) / static_cast<double>(lines) : 0;
}

}  // namespace bench_support
