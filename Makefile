# The two commands of the README, and the benchmarks. Each installs what is
# missing, then configures and builds with CMake.
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: run test bench deps clean

deps:
	bash scripts/install-deps

run: deps
	cmake -S . -B $(BUILD) -DBRAMBLECAST_BUILD_TESTS=OFF
	cmake --build $(BUILD) -j $(JOBS) --target bramblecast
	./$(BUILD)/bramblecast

# From scratch every time: a stale cache must not hide a broken build.
test: deps
	rm -rf $(BUILD)
	cmake -S . -B $(BUILD) -DBRAMBLECAST_BUILD_TESTS=ON
	cmake --build $(BUILD) -j $(JOBS)
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

bench: deps
	cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DBRAMBLECAST_BUILD_TESTS=OFF -DBRAMBLECAST_BUILD_BENCH=ON
	cmake --build build-bench -j $(JOBS)
	bash bench/run-all build-bench

clean:
	rm -rf $(BUILD) build-bench
