# Set-up commands: `make demo` builds and starts VEXA on the shipped demo installation;
# `make test` builds and runs every test. Missing Debian packages are installed first.

BUILD    ?= build
JOBS     ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS ?=

DEB_PACKAGES := cmake g++ make pkg-config libsdl2-dev libpng-dev zlib1g-dev libgtest-dev \
                libgmock-dev libbenchmark-dev nlohmann-json3-dev gpsd
# A software TNC for the end-to-end test on a KISS port, and the decoder the receive benchmark
# is compared with.
TEST_PACKAGES := direwolf
FUZZ_PACKAGES := clang libclang-rt-14-dev
FORMAT_PACKAGES := clang-format

SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

MAKEFLAGS += --no-print-directory

.PHONY: all deps configure build test demo bench fuzz fuzz-run format clean test-sanitized \
        build-without-tests fuzz-smoke fuzz-minimise format-check

all: build

# Installs the packages of PKGS (the build's by default) that are missing.
PKGS ?= $(DEB_PACKAGES)
deps:
	@missing=""; for p in $(PKGS); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q "install ok installed" || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  echo "Installing:$$missing"; \
	  $(SUDO) env DEBIAN_FRONTEND=noninteractive apt-get update -q && \
	  $(SUDO) env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends $$missing; \
	fi

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

test: build
	@$(MAKE) deps PKGS="$(TEST_PACKAGES)"
	@cd $(BUILD) && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
	  ctest --output-on-failure -j $(JOBS) --timeout 600

demo: build
	@./tools/demo/run-demo.sh $(BUILD)

bench: build
	@$(MAKE) deps PKGS="$(TEST_PACKAGES)"
	@for b in $(BUILD)/bench/bench_*; do [ -x "$$b" ] && "$$b" --benchmark_min_time=0.2; done

# The fuzz targets, one per reader (clang with libFuzzer, address and undefined-behaviour
# sanitizers), outside `make test`.
FUZZERS := intake mapfile maplist config backup portmap keyscript replay serial_lines nmea kiss \
           weather_station df_unit overlay capgrid metar replay_file digitizer track_import map_import
fuzz:
	@$(MAKE) deps PKGS="$(DEB_PACKAGES) $(FUZZ_PACKAGES)"
	@cmake -S . -B $(BUILD)-fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang \
	  -DVEXA_FUZZ=ON -DVEXA_BUILD_SDL=OFF -DVEXA_BUILD_TESTS=OFF -DVEXA_BUILD_BENCH=OFF >/dev/null
	@cmake --build $(BUILD)-fuzz -j $(JOBS) --target $(addprefix fuzz_,$(FUZZERS))

# A fuzzing run of each target (FUZZ_SECONDS each, default 60; FUZZ_RUNS to count inputs
# instead; FUZZERS to choose), each with its own corpus grown from fuzz/seeds/TARGET.
FUZZ_SECONDS ?= 60
FUZZ_RUNS ?= 0
fuzz-run: fuzz
	@for t in $(FUZZERS); do \
	  mkdir -p $(BUILD)-fuzz/corpus/$$t; \
	  dict=""; [ -f fuzz/$$t.dict ] && dict="-dict=fuzz/$$t.dict"; \
	  limit="-max_total_time=$(FUZZ_SECONDS)"; [ "$(FUZZ_RUNS)" != 0 ] && limit="-runs=$(FUZZ_RUNS)"; \
	  echo "== fuzz_$$t"; \
	  $(BUILD)-fuzz/bin/fuzz_$$t $$dict -max_len=4096 $$limit \
	    $(BUILD)-fuzz/corpus/$$t fuzz/seeds/$$t || exit 1; \
	done

# A short run of every fuzz target (FUZZ_SMOKE_SECONDS each) on its corpus in fuzz/seeds, two
# at a time; a finding fails it and leaves the input in $(BUILD)-fuzz/findings.
FUZZ_SMOKE_SECONDS ?= 10
fuzz-smoke: fuzz
	@mkdir -p $(BUILD)-fuzz/findings
	@printf '%s\n' $(FUZZERS) | xargs -P 2 -I{} sh -c '\
	  t={}; rm -rf $(BUILD)-fuzz/smoke/$$t; mkdir -p $(BUILD)-fuzz/smoke/$$t; \
	  dict=""; [ -f fuzz/$$t.dict ] && dict="-dict=fuzz/$$t.dict"; \
	  if $(BUILD)-fuzz/bin/fuzz_$$t $$dict -max_len=4096 -max_total_time=$(FUZZ_SMOKE_SECONDS) \
	       -artifact_prefix=$(BUILD)-fuzz/findings/$$t- \
	       $(BUILD)-fuzz/smoke/$$t fuzz/seeds/$$t > $(BUILD)-fuzz/smoke/$$t.log 2>&1; then \
	    echo "fuzz_$$t: $$(grep -o "#[0-9]*.*DONE.*cov: [0-9]* ft: [0-9]*" $(BUILD)-fuzz/smoke/$$t.log | tail -1)"; \
	  else cat $(BUILD)-fuzz/smoke/$$t.log; echo "fuzz_$$t FAILED"; exit 255; fi'

# Each corpus in fuzz/seeds cut to the inputs that reach something no other one does.
fuzz-minimise: fuzz
	@for t in $(FUZZERS); do \
	  rm -rf $(BUILD)-fuzz/merged/$$t; mkdir -p $(BUILD)-fuzz/merged/$$t; \
	  $(BUILD)-fuzz/bin/fuzz_$$t -merge=1 -max_len=4096 $(BUILD)-fuzz/merged/$$t fuzz/seeds/$$t \
	    > $(BUILD)-fuzz/merged/$$t.log 2>&1 || exit 1; \
	  echo "fuzz_$$t: $$(ls fuzz/seeds/$$t | wc -l) -> $$(ls $(BUILD)-fuzz/merged/$$t | wc -l)"; \
	  rm -rf fuzz/seeds/$$t; mv $(BUILD)-fuzz/merged/$$t fuzz/seeds/$$t; \
	done

# The whole test suite built with the address and undefined-behaviour sanitizers (GCC at -O1).
SANITIZE_BUILD ?= $(BUILD)-sanitize
test-sanitized: deps
	@$(MAKE) deps PKGS="$(TEST_PACKAGES)"
	@cmake -S . -B $(SANITIZE_BUILD) -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS=-O1 \
	  -DVEXA_SANITIZE=address,undefined -DVEXA_BUILD_BENCH=OFF >/dev/null
	@cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	@cd $(SANITIZE_BUILD) && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
	  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --output-on-failure -j $(JOBS) --timeout 900

# Everything but the tests (the programs, the tools and the benchmarks).
build-without-tests: deps
	@cmake -S . -B $(BUILD)-notests -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVEXA_BUILD_TESTS=OFF \
	  >/dev/null
	@cmake --build $(BUILD)-notests -j $(JOBS)

format:
	@$(MAKE) deps PKGS="$(FORMAT_PACKAGES)"
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i

# Every source file as clang-format would write it.
format-check:
	@$(MAKE) deps PKGS="$(FORMAT_PACKAGES)"
	@git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror

clean:
	@rm -rf $(BUILD) $(BUILD)-fuzz $(BUILD)-sanitize $(BUILD)-notests
