# make run  — install what is missing, build (Release) and start the game in a window.
# make test — install what is missing, build and run every test.
# make fuzz [FUZZ_SECONDS=600] [FUZZ_JOBS=4] — every fuzz target for that long (tools/fuzz/run).
BUILD_DIR ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS := -DCMAKE_BUILD_TYPE=Release
ifeq ($(CI),true)
CMAKE_FLAGS += -DNUBO_WERROR=ON
endif

FUZZ_SECONDS ?= 600
FUZZ_JOBS ?= 4

.PHONY: run test build bootstrap configure bench clean fuzz

run: build
	./$(BUILD_DIR)/nubo --windowed

test: build
	cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

bench: build
	./$(BUILD_DIR)/nubo_bench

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
