# The two commands a newcomer needs: `make run` and `make test`. Everything else is for developers.
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
ifeq ($(CI),true)
  WERROR := ON
else
  WERROR := OFF
endif

.PHONY: run test build bench setup sprites sounds clips docs clean

setup:
	@./scripts/setup

build: setup
	@cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release $(CMAKE_FLAGS) >/dev/null
	@cmake --build build/release -j $(JOBS)

run: build
	./build/release/knockabout $(ARGS)

test: setup
	@cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKA_TESTS=ON -DKA_SANITIZE=ON \
	  -DKA_WERROR=$(WERROR) $(CMAKE_FLAGS) >/dev/null
	@cmake --build build/test -j $(JOBS)
	@cd build/test && ctest --output-on-failure -j $(JOBS)

bench: setup
	@cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DKA_BENCH=ON $(CMAKE_FLAGS) >/dev/null
	@cmake --build build/bench -j $(JOBS)
	@for b in build/bench/bench_*; do echo "== $$b"; $$b; done

# Re-makes the PNGs from their pixel-art sources, and the interface sounds.
sprites: build
	./build/release/pixelart --all assets/sprites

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
