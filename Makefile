# A thin wrapper over CMake: every target installs what it needs first.
BUILD_DIR ?= build
SANITIZE_DIR ?= build-sanitize
FUZZ_DIR ?= build-fuzz
JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 60
GAME := $(BUILD_DIR)/src/app/rollworks

.PHONY: deps configure build run test test-sanitize bench fuzz fuzz-configure fuzz-replay format clean

deps:
	@scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

# The game's own scene plays by default; RUN_ARGS="--scene showcase" shows the showcase.
RUN_ARGS ?=

run: build
	@if [ -z "$$DISPLAY" ] && [ -z "$$WAYLAND_DISPLAY" ]; then \
		echo "make run: no display here, so the auto-player plays 300 seconds headless instead"; \
		$(GAME) --headless --autoplay --seconds 300 --speed max $(RUN_ARGS); \
	else \
		$(GAME) $(RUN_ARGS); \
	fi

test: build
	ctest --test-dir $(BUILD_DIR) -j $(JOBS) --output-on-failure

test-sanitize: deps
	@cmake -S . -B $(SANITIZE_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DROLLWORKS_SANITIZE=ON -DROLLWORKS_BENCH=OFF > /dev/null
	@cmake --build $(SANITIZE_DIR) -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
		ctest --test-dir $(SANITIZE_DIR) -j $(JOBS) --output-on-failure

bench: build
	@for b in $(BUILD_DIR)/bench/*/*_bench; do echo "== $$b"; $$b --benchmark_min_time=0.2 || exit 1; done

FUZZ_TARGETS := $(patsubst fuzz/%/CMakeLists.txt,%_fuzz,$(wildcard fuzz/*/CMakeLists.txt))

fuzz-configure: deps
	@CC=clang CXX=clang++ cmake -S . -B $(FUZZ_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
		-DROLLWORKS_FUZZ=ON -DROLLWORKS_SANITIZE=ON -DROLLWORKS_BENCH=OFF > /dev/null

fuzz: fuzz-configure
	@cmake --build $(FUZZ_DIR) -j $(JOBS)
	@for f in $(FUZZ_DIR)/fuzz/*/*_fuzz; do \
		name=$$(basename $$f _fuzz); corpus=fuzz/$$name/corpus; work=$(FUZZ_DIR)/corpus/$$name; \
		mkdir -p $$work; echo "== $$name for $(FUZZ_SECONDS) s"; \
		$$f -max_total_time=$(FUZZ_SECONDS) $$(cat fuzz/$$name/flags 2>/dev/null) -artifact_prefix=fuzz/$$name/ \
			$$work $$corpus || exit 1; done

# Every fuzz target once over its committed corpus, kept regression inputs included: seconds. A target's
# fuzz/<name>/flags holds options of its own (memory limits).
fuzz-replay: fuzz-configure
	@cmake --build $(FUZZ_DIR) -j $(JOBS) --target $(FUZZ_TARGETS)
	@for name in $(FUZZ_TARGETS:_fuzz=); do \
		log=$(FUZZ_DIR)/replay-$$name.log; \
		echo "== $$name: replaying $$(ls fuzz/$$name/corpus | wc -l) inputs"; \
		if ! $(FUZZ_DIR)/fuzz/$$name/$${name}_fuzz -runs=0 $$(cat fuzz/$$name/flags 2>/dev/null) fuzz/$$name/corpus \
			> $$log 2>&1; then \
			cat $$log; exit 1; fi; \
		tail -n 1 $$log; done

format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf $(BUILD_DIR) $(SANITIZE_DIR) $(FUZZ_DIR)
