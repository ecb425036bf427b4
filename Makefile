# The two commands a newcomer needs: `make run` and `make test`. Everything else is for developers.
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
ifeq ($(CI),true)
  WERROR := ON
else
  WERROR := OFF
endif

.PHONY: run test storm build bench fuzz fuzz-check setup sprites sounds clips docs clean web web-run web-test web-bench

setup:
	@./scripts/setup

build: setup
	@cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release $(CMAKE_FLAGS) >/dev/null
	@cmake --build build/release -j $(JOBS)

run: build
	./build/release/knockabout $(ARGS)

TEST_CONFIGURE := cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKA_TESTS=ON -DKA_SANITIZE=ON \
	  -DKA_WERROR=$(WERROR) $(CMAKE_FLAGS) >/dev/null

test: setup
	@$(TEST_CONFIGURE)
	@cmake --build build/test -j $(JOBS)
	@cd build/test && ctest --output-on-failure -j $(JOBS)

# A long seeded storm of play (tests/game/storm, docs/storm.md) in the sanitizer build:
# make storm STORM_EVENTS=100000 STORM_SEED=7 (a failure prints how to replay it).
STORM_EVENTS ?= 100000
STORM_SEED ?= 1
storm: setup
	@$(TEST_CONFIGURE)
	@cmake --build build/test -j $(JOBS) --target test_game_storm
	@cd build/test && SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy KA_STORM_EVENTS=$(STORM_EVENTS) \
	  KA_STORM_SEED=$(STORM_SEED) ./test_game_storm --gtest_filter='Storm.*'

bench: setup
	@cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DKA_BENCH=ON $(CMAKE_FLAGS) >/dev/null
	@cmake --build build/bench -j $(JOBS)
	@for b in build/bench/bench_*; do echo "== $$b"; $$b; done

# The browser build: build/web is the whole page (index.html, knockabout.js/.wasm/.data, the
# manifest, icons and service worker), ready for any static web server. The libraries are built
# for WebAssembly from Debian's sources once, into build/web-deps.
WEB_ENV := NODE_PATH=/usr/share/nodejs
web:
	@./scripts/setup web
	@JOBS=$(JOBS) ./scripts/web-deps
	@$(WEB_ENV) emcmake cmake -S . -B build/web-build -G Ninja -DCMAKE_BUILD_TYPE=Release \
	  -DKA_WERROR=$(WERROR) $(CMAKE_FLAGS) >/dev/null
	@$(WEB_ENV) cmake --build build/web-build -j $(JOBS)

web-run: web
	@node scripts/web-serve.mjs build/web

# The browser tests (headless Chromium playing the page by touch) and the browser benchmark. A
# scenario runs in the desktop game too, for comparison: KNOCKABOUT_EXE names which one.
KNOCKABOUT_EXE ?= build/release/knockabout
web-test: web
	@[ -x $(KNOCKABOUT_EXE) ] || $(MAKE) build
	@./scripts/setup web-test
	@cd tests/web && npm ci --no-audit --no-fund --loglevel=error
	@KNOCKABOUT_EXE=$(abspath $(KNOCKABOUT_EXE)) node --test --test-concurrency=1 tests/web/

web-bench: web
	@./scripts/setup web-test
	@cd tests/web && npm ci --no-audit --no-fund --loglevel=error
	@node bench/web/frame_times.mjs

# The loaders' fuzz targets (clang's libFuzzer, with the sanitizers) into build/fuzz; run one with
# its seed corpus, e.g. build/fuzz/fuzz_templates -max_total_time=60 tests/fuzz/corpus/templates
# FUZZ_BUILD=Debug builds them unoptimised, in half the time: enough for CI's few seconds a target.
FUZZ_BUILD ?= RelWithDebInfo
fuzz:
	@./scripts/setup fuzz
	@cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=$(FUZZ_BUILD) -DCMAKE_CXX_COMPILER=clang++ -DKA_FUZZ=ON \
	  -DKA_WERROR=$(WERROR) $(CMAKE_FLAGS) >/dev/null
	@cmake --build build/fuzz -j $(JOBS) --target fuzz

# CI's look at the fuzzing: every target fuzzes for FUZZ_SECONDS from its seed corpus, so a target
# that no longer builds or falls over on its own seeds fails the run. What it finds goes to
# build/fuzz/check, never into the corpus in the tree; a fault's log is printed.
FUZZ_SECONDS ?= 3
fuzz-check: fuzz
	@for target in build/fuzz/fuzz_*; do \
	  feed=$${target#build/fuzz/fuzz_}; found=build/fuzz/check/$$feed; \
	  rm -rf $$found && mkdir -p $$found; \
	  $$target -max_total_time=$(FUZZ_SECONDS) -timeout=10 -close_fd_mask=1 -dict=tests/fuzz/json.dict \
	    -artifact_prefix=$$found/ $$found tests/fuzz/corpus/$$feed >$$found.log 2>&1 \
	    || { tail -n 40 $$found.log; echo "fuzz-check: fuzz_$$feed failed, input in $$found"; exit 1; }; \
	  echo "fuzz_$$feed: $$(grep -o 'Done [0-9]* runs' $$found.log)"; \
	done

# Re-makes the PNGs from their pixel-art sources, and the interface sounds.
sprites: build
	./build/release/pixelart --all assets/sprites
	./build/release/pixelart --scale 6 web/icon.px web/icon-192.png
	./build/release/pixelart --scale 16 web/icon.px web/icon-512.png

sounds: build
	./build/release/soundsynth assets/sounds

# Re-records the video guide's clips from the scenarios in tools/clips (into assets/clips).
clips: build
	@for s in tools/clips/*.json; do echo "== $$s"; ./build/release/knockabout --headless --scenario $$s || exit 1; done

# docs/components.md lists every component type with its fields; make test checks it is current.
docs: build
	./build/release/knockabout --list-types > docs/components.md

clean:
	rm -rf build
