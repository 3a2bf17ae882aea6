# make run  — install what is missing, build the game alone (Release) and start it in a window.
# make test — install what is missing, build and run every test.
# make install PREFIX=DIR — build, then install into DIR (default /usr/local).
# make package — build, then make the Debian package in the build folder.
# make test SANITIZE=1 — the same in build-sanitize, built by clang under AddressSanitizer and
#   UndefinedBehaviorSanitizer and for the fuzzer, with autoplayed runs through every scene.
# make soak — 10 seeds x 10^6 autoplayed frames: crashes, memory growth, entity counts.
# make check-assets — the generators still render exactly the committed assets.
# make check-format — the C++ is as clang-format lays it out (tools/check_format).
# make windows — install what is missing, cross-build the libraries once into WIN_CACHE, then
#   nubo.exe, its tests and benchmarks in build-windows, with the zip and the installer.
# make test-windows — every test of the Windows build under Wine, the autoplayed trace compared
#   with the Linux program's, and a silent install and uninstall under Wine.
ifeq ($(SANITIZE),1)
BUILD_DIR ?= build-sanitize
endif
# make fuzz [FUZZ_SECONDS=600] [FUZZ_JOBS=4] — every fuzz target for that long (tools/fuzz/run),
#   built in build-fuzz; with SANITIZE=1, those of the sanitizer build (CI runs them so).
BUILD_DIR ?= build
JOBS ?= $(shell nproc)
PREFIX ?= /usr/local
CMAKE_FLAGS := -DCMAKE_BUILD_TYPE=Release
ifeq ($(CI),true)
CMAKE_FLAGS += -DNUBO_WERROR=ON
endif
SOAK_FLAGS :=
BOOTSTRAP_FLAGS :=
FUZZ_BUILD_DIR := build-fuzz
FUZZ_NEEDS :=
ifeq ($(SANITIZE),1)
# One clang build serves the sanitized tests and the fuzz targets: every file is compiled once
# under the checkers and for the fuzzer's coverage, the tests linked as ever and the fuzzers with
# libFuzzer.
CMAKE_FLAGS += -DCMAKE_CXX_COMPILER=clang++ -DNUBO_SANITIZE=ON -DNUBO_FUZZ=ON
BOOTSTRAP_FLAGS += --fuzz
FUZZ_BUILD_DIR := $(BUILD_DIR)
FUZZ_NEEDS := configure
# Freed memory waits in the sanitizer's quarantine, so the resident memory says nothing there.
SOAK_FLAGS += --rss-limit-kb 0
endif

WIN_BUILD_DIR ?= build-windows
WIN_CACHE ?= /var/cache/nubo
# Cross-building shares this machine with other builds: at most 8 compilers at once.
WIN_JOBS ?= $(shell n=$$(nproc); [ $$n -gt 8 ] && n=8; echo $$n)
WIN_CMAKE_FLAGS := -DCMAKE_BUILD_TYPE=Release
ifeq ($(CI),true)
WIN_CMAKE_FLAGS += -DNUBO_WERROR=ON
endif

FUZZ_SECONDS ?= 600
FUZZ_JOBS ?= 4

.PHONY: run test build bootstrap configure bench soak check-assets check-format clean install \
	package fuzz windows test-windows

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
	@./scripts/bootstrap $(BOOTSTRAP_FLAGS)

fuzz: $(FUZZ_NEEDS)
	@./scripts/bootstrap --fuzz
	FUZZ_SECONDS=$(FUZZ_SECONDS) FUZZ_JOBS=$(FUZZ_JOBS) FUZZ_BUILD_DIR=$(FUZZ_BUILD_DIR) \
	  tools/fuzz/run

windows:
	@./scripts/bootstrap --windows
	@deps=$$(JOBS=$(WIN_JOBS) ./scripts/windows-deps --cache $(WIN_CACHE) | tail -1) && \
	cmake -S . -B $(WIN_BUILD_DIR) -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
	  -DNUBO_WINDOWS_DEPS=$$deps $(WIN_CMAKE_FLAGS) && \
	cmake --build $(WIN_BUILD_DIR) -j $(WIN_JOBS)

# Wine's server is started once for all the tests, which would otherwise race to start it.
test-windows: windows build
	@deps=$$(./scripts/windows-deps --cache $(WIN_CACHE) | tail -1) && \
	./scripts/wine-run --deps $$deps $(WIN_BUILD_DIR)/nubo.exe --help >/dev/null && \
	{ WINEPREFIX=$(CURDIR)/$(WIN_BUILD_DIR)/wine wineserver -p 30 2>/dev/null || true; } && \
	(cd $(WIN_BUILD_DIR) && ctest --output-on-failure -j $(WIN_JOBS)) && \
	./scripts/test-windows --deps $$deps $(WIN_BUILD_DIR) $(BUILD_DIR)

clean:
	rm -rf $(BUILD_DIR)
