# Thin wrapper over CMake presets.
#   make play       install deps, build release, make demo data if missing, run the game
#   make test       install deps, build debug (sanitizers), run every test
#   make bench      build release and run the benchmarks
#   make demo-data  (re)build the demo data folder
#   make fuzz       run every fuzz target for FUZZ_SECONDS seconds (default 60), JOBS at a time

JOBS ?= $(shell nproc)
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
	cd build/debug && ctest --output-on-failure -j $(JOBS)

bench: release
	cmake --build --preset release --target run_benchmarks

fuzz: deps
	cmake --preset fuzz
	cmake --build --preset fuzz -j $(JOBS)
	FUZZ_JOBS=$(JOBS) bash scripts/run-fuzzers.sh $(FUZZ_SECONDS) build/fuzz

clean:
	rm -rf build
