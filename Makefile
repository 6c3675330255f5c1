# A thin wrapper over CMake: every target installs what it needs first.
BUILD_DIR ?= build
SANITIZE_DIR ?= build-sanitize
THREAD_DIR ?= build-thread
FUZZ_DIR ?= build-fuzz
JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 60
# Warnings stop the build (CI keeps this); WERROR=OFF lets a newer compiler's new warnings through.
WERROR ?= ON
GAME := $(BUILD_DIR)/src/app/rollworks
WEB_DIR ?= build-web
# Debian's emcc needs Debian's python and its acorn module (under /usr/share/nodejs).
WEB_ENV := EMSDK_PYTHON=/usr/bin/python3 NODE_PATH=/usr/share/nodejs

.PHONY: deps configure build run test test-sanitize test-thread bench fuzz fuzz-configure fuzz-replay format format-check \
	clean web-deps web run-web test-web bench-web

deps:
	@scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DROLLWORKS_WERROR=$(WERROR) > /dev/null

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
	@cmake -S . -B $(SANITIZE_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DROLLWORKS_SANITIZE=ON -DROLLWORKS_BENCH=OFF -DROLLWORKS_WERROR=$(WERROR) > /dev/null
	@cmake --build $(SANITIZE_DIR) -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
		ctest --test-dir $(SANITIZE_DIR) -j $(JOBS) --output-on-failure

# The tests whose code runs on more than one thread, built with ThreadSanitizer: the render
# thread, the background save writer, the build geometry made beside the game and handed over,
# the content loaded by side-by-side helpers, and the real game run in-process and as the
# executable. A data race or a lock-order inversion fails the test that met it.
THREAD_TARGETS := app_tests game_save_tests first_run_tests content_scene_tests autoplay_tests autoplay_e2e_tests rollworks
THREAD_TESTS := RenderThreadTest|BackgroundSaves|SaveWriteLogTest|KilledWrites|BuildsOnShow|GameSceneTest|CommandLineTest|RealGameTest

test-thread: deps
	@cmake -S . -B $(THREAD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DROLLWORKS_THREAD_SANITIZE=ON \
		-DROLLWORKS_BENCH=OFF -DROLLWORKS_WERROR=$(WERROR) > /dev/null
	@cmake --build $(THREAD_DIR) -j $(JOBS) --target $(THREAD_TARGETS)
	TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 \
		ctest --test-dir $(THREAD_DIR) -j $(JOBS) --output-on-failure -R '$(THREAD_TESTS)'

bench: build
	@for b in $(BUILD_DIR)/bench/*/*_bench; do echo "== $$b"; $$b --benchmark_min_time=0.2 || exit 1; done

FUZZ_TARGETS := $(patsubst fuzz/%/CMakeLists.txt,%_fuzz,$(wildcard fuzz/*/CMakeLists.txt))

fuzz-configure: deps
	@CC=clang CXX=clang++ cmake -S . -B $(FUZZ_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
		-DROLLWORKS_FUZZ=ON -DROLLWORKS_SANITIZE=ON -DROLLWORKS_BENCH=OFF -DROLLWORKS_WERROR=$(WERROR) > /dev/null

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

web-deps:
	@scripts/web-deps

# The browser game in $(WEB_DIR)/: the native build makes the sounds it packs.
web: configure web-deps
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target rollworks_sounds
	@mkdir -p $(WEB_DIR)
	@$(WEB_ENV) emcmake cmake -S . -B $(WEB_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release \
		-DROLLWORKS_NATIVE_GENERATED_DIR=$(abspath $(BUILD_DIR))/generated > $(WEB_DIR)/configure.log 2>&1 \
		|| { cat $(WEB_DIR)/configure.log; exit 1; }
	@$(WEB_ENV) cmake --build $(WEB_DIR) -j $(JOBS)

run-web: web
	@scripts/serve-web $(WEB_DIR) $(WEB_PORT)

# The browser tests drive Debian's Chromium; they read saves with the native game.
test-web: web build
	@node tests/web/run.mjs --build $(WEB_DIR) --game $(GAME)

# The browser build's figures beside the native game's (docs/performance.md).
bench-web: web build
	@node tests/web/bench.mjs --build $(WEB_DIR) --game $(GAME)

format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i

# Fails, naming each file and line, when a tracked source is not as `make format` leaves it.
format-check:
	@git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror

clean:
	rm -rf $(BUILD_DIR) $(SANITIZE_DIR) $(THREAD_DIR) $(FUZZ_DIR) $(WEB_DIR)
