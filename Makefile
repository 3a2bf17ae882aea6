# make run  — install what is missing, build the game alone (Release) and start it in a window.
# make test — install what is missing, build and run every test.
# make install PREFIX=DIR — build, then install into DIR (default /usr/local).
# make package — build, then make the Debian package in the build folder.
# make test SANITIZE=1 — the same in build-sanitize, under AddressSanitizer and
#   UndefinedBehaviorSanitizer, with autoplayed runs through every scene.
# make soak — 10 seeds x 10^6 autoplayed frames: crashes, memory growth, entity counts.
# make check-assets — the generators still render exactly the committed assets.
# make check-format — the C++ is as clang-format lays it out (tools/check_format).
ifeq ($(SANITIZE),1)
BUILD_DIR ?= build-sanitize
endif
# make fuzz [FUZZ_SECONDS=600] [FUZZ_JOBS=4] — every fuzz target for that long (tools/fuzz/run).
BUILD_DIR ?= build
JOBS ?= $(shell nproc)
PREFIX ?= /usr/local
CMAKE_FLAGS := -DCMAKE_BUILD_TYPE=Release
ifeq ($(CI),true)
CMAKE_FLAGS += -DNUBO_WERROR=ON
endif
SOAK_FLAGS :=
ifeq ($(SANITIZE),1)
CMAKE_FLAGS += -DNUBO_SANITIZE=ON
# Freed memory waits in the sanitizer's quarantine, so the resident memory says nothing there.
SOAK_FLAGS += --rss-limit-kb 0
endif

FUZZ_SECONDS ?= 600
FUZZ_JOBS ?= 4

.PHONY: run test build bootstrap configure bench soak check-assets check-format clean install package fuzz

# Only the game: the tests, benchmarks and fuzz replays build under `make test`.
run: configure
	cmake --build $(BUILD_DIR) -j $(JOBS) --target nubo
	./$(BUILD_DIR)/nubo --windowed

test: build
	cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

install: build
	cmake --install $(BUILD_DIR) --prefix $(PREFIX)

package: build
	cd $(BUILD_DIR) && cpack -G DEB

bench: build
	./$(BUILD_DIR)/nubo_bench

soak: build
	./tools/soak --nubo $(BUILD_DIR)/nubo $(SOAK_FLAGS)

check-assets:
	@./scripts/bootstrap --tools
	./tools/check_assets

check-format:
	@./scripts/bootstrap --format
	./tools/check_format

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

configure: bootstrap
	cmake -S . -B $(BUILD_DIR) $(CMAKE_FLAGS)

bootstrap:
	@./scripts/bootstrap

fuzz:
	@./scripts/bootstrap --fuzz
	FUZZ_SECONDS=$(FUZZ_SECONDS) FUZZ_JOBS=$(FUZZ_JOBS) tools/fuzz/run

clean:
	rm -rf $(BUILD_DIR)
