# make run   installs what is missing, builds, writes the data set and starts the game.
# make test  does the same set-up and runs every test under AddressSanitizer and UBSan, with
#            warnings as errors, the layer and format checks and clang-tidy, then each fuzz
#            target of fuzz/ for a short fixed number of runs.
# make fuzz  runs each fuzz target for FUZZ_SECONDS seconds (FUZZ_TARGETS="pcx wav" picks some).
JOBS ?= $(shell nproc 2>/dev/null || echo 4)

# Tests run without a screen or a sound card.
TEST_ENV = SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=1

# The fuzz targets: clang's libFuzzer with AddressSanitizer and UBSan, in a build folder of their own.
FUZZ_SECONDS ?= 60
FUZZ_RUNS ?= 300
FUZZ_TARGETS ?=
FUZZ_DATA ?= build-tests/data

.PHONY: all deps build run editor test check bench clean fuzz fuzz-build fuzz-data

all: build

deps:
	./scripts/install-deps.sh

build: deps
	cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGM_TESTS=OFF
	cmake --build build -j $(JOBS)

run: build
	./build/bin/gridmoor98

# The editor works on the plays of the game's data set.
editor: build
	cd build/data/game/plays && ../../../bin/chalkwright2

# Before the build: includes across the layers and the house format; after the tests: clang-tidy.
test: check
	cmake -S . -B build-tests -DCMAKE_BUILD_TYPE=Debug -DGM_SANITIZE=ON -DGM_BENCH=OFF -DGM_WERROR=ON
	$(TEST_ENV) cmake --build build-tests -j $(JOBS)
	cd build-tests && $(TEST_ENV) ctest --output-on-failure -j $(JOBS)
	JOBS=$(JOBS) ./scripts/run-clang-tidy.sh build-tests
	$(MAKE) fuzz-build
	FUZZ_RUNS=$(FUZZ_RUNS) fuzz/run.sh build-fuzz build-tests/data short

check: deps
	./scripts/check-layers.py
	JOBS=$(JOBS) ./scripts/check-format.sh

bench: deps
	cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DGM_TESTS=OFF
	cmake --build build-bench -j $(JOBS)
	for b in build-bench/bin/bench_*; do [ -x "$$b" ] && "$$b"; done

fuzz-build: deps
	CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGM_FUZZ=ON \
		-DGM_SANITIZE=ON -DGM_TESTS=OFF -DGM_BENCH=OFF -DGM_EDITOR=OFF
	cmake --build build-fuzz --target gm_fuzz -j $(JOBS)

# The seeds come from the data set of the test build; without one the fuzz build writes its own.
fuzz-data: fuzz-build
	@if [ ! -d "$(FUZZ_DATA)" ]; then cmake --build build-fuzz --target gm_dataset -j $(JOBS); fi

fuzz: fuzz-data
	data="$(FUZZ_DATA)"; [ -d "$$data" ] || data=build-fuzz/data; \
	FUZZ_SECONDS=$(FUZZ_SECONDS) fuzz/run.sh build-fuzz "$$data" long $(FUZZ_TARGETS)

clean:
	rm -rf build build-tests build-bench build-fuzz
