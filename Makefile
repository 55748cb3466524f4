# Thin wrapper over CMake presets.
#   make play       install deps, build release, make demo data if missing, run the game
#   make test       install deps, build debug (sanitizers), run every test
#   make bench      build release and run the benchmarks
#   make demo-data  (re)build the demo data folder
#   make fuzz       run every fuzz target for FUZZ_SECONDS seconds (default 60), JOBS at a time

JOBS ?= $(shell nproc)
# The game-scene tests take over a gigabyte each under the sanitizers: at
# most one test per 2 GB of memory, so that a full run is not OOM-killed.
MEM_GB := $(shell awk '/MemTotal/ {print int($$2 / 1048576)}' /proc/meminfo 2>/dev/null)
TEST_JOBS ?= $(shell n=$(JOBS); m=$$(( $(or $(MEM_GB),8) / 2 )); [ $$m -lt 1 ] && m=1; [ $$m -lt $$n ] && n=$$m; echo $$n)
DEMO_DIR ?= build/demo-data
FUZZ_SECONDS ?= 60
PLAY_ARGS ?=

.PHONY: deps play test bench demo-data fuzz release debug clean

deps:
	bash scripts/install-deps.sh

release: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS)

debug: deps
	cmake --preset debug
	cmake --build --preset debug -j $(JOBS)

$(DEMO_DIR)/VESSA2: | release
	./build/release/tools/make-demo-data/make-demo-data $(DEMO_DIR)

demo-data: release
	rm -rf $(DEMO_DIR)
	./build/release/tools/make-demo-data/make-demo-data $(DEMO_DIR)

play: release $(DEMO_DIR)/VESSA2
	./build/release/app/korvanmere --data $(DEMO_DIR) $(PLAY_ARGS)

test: debug
	cd build/debug && ctest --output-on-failure -j $(TEST_JOBS)

bench: release
	cmake --build --preset release --target run_benchmarks

fuzz: deps
	cmake --preset fuzz
	cmake --build --preset fuzz -j $(JOBS)
	FUZZ_JOBS=$(JOBS) bash scripts/run-fuzzers.sh $(FUZZ_SECONDS) build/fuzz

clean:
	rm -rf build
