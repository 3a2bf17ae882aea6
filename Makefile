# make run  — install what is missing, build (Release) and start the game in a window.
# make test — install what is missing, build and run every test.
# make install PREFIX=DIR — build, then install into DIR (default /usr/local).
# make package — build, then make the Debian package in the build folder.
BUILD_DIR ?= build
JOBS ?= $(shell nproc)
PREFIX ?= /usr/local
CMAKE_FLAGS := -DCMAKE_BUILD_TYPE=Release
ifeq ($(CI),true)
CMAKE_FLAGS += -DNUBO_WERROR=ON
endif

.PHONY: run test build bootstrap configure bench clean install package

run: build
	./$(BUILD_DIR)/nubo --windowed

test: build
	cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

install: build
	cmake --install $(BUILD_DIR) --prefix $(PREFIX)

package: build
	cd $(BUILD_DIR) && cpack -G DEB

bench: build
	./$(BUILD_DIR)/nubo_bench

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

configure: bootstrap
	cmake -S . -B $(BUILD_DIR) $(CMAKE_FLAGS)

bootstrap:
	@./scripts/bootstrap

clean:
	rm -rf $(BUILD_DIR)
