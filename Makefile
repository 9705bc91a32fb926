# Quillmont: `make run` sets up, builds and starts the game; `make test` sets up, builds and runs every test.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: all deps configure run test install-check package bench fuzz screenshots sanitize format \
	format-check clean pot

all: configure
	cmake --build $(BUILD) -j $(JOBS)

deps:
	@scripts/install-deps

configure:
	@test -f $(BUILD)/CMakeCache.txt || cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS)

run: deps all
	$(BUILD)/quillmont

test: deps all
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS) --timeout 300

# Installs into a temporary prefix, validates the desktop files and starts the installed game.
install-check: deps all
	scripts/check-install $(BUILD)

# The Debian package (quillmont_VERSION_ARCH.deb in $(BUILD)), made by CPack from the install.
package: deps all
	cmake --build $(BUILD) --target package

# The ordinary tests under AddressSanitizer and UndefinedBehaviorSanitizer.
sanitize: deps
	cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DQM_SANITIZE=ON
	cmake --build build-asan -j $(JOBS)
	cd build-asan && ctest --output-on-failure -j $(JOBS) --timeout 600

bench: deps
	cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release
	cmake --build build-bench -j $(JOBS) --target quillmont-bench
	build-bench/quillmont-bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true

# The fuzz targets (libFuzzer with clang), with ASan and UBSan, one after the other, each for
# FUZZ_SECONDS (60 by default): the store opener, a slot's record played through the day loop, then
# the settings file's reader.
FUZZ_TARGETS = store-fuzz record-fuzz settings-fuzz
fuzz: deps
	CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=Debug -DQM_FUZZ=ON
	cmake --build build-fuzz -j $(JOBS) --target $(FUZZ_TARGETS)
	for target in $(FUZZ_TARGETS); do \
	  mkdir -p build-fuzz/$$target-corpus && \
	  build-fuzz/$$target -max_total_time=$${FUZZ_SECONDS:-60} -max_len=4096 -close_fd_mask=2 \
	    build-fuzz/$$target-corpus || exit 1; \
	done

# The translation template, po/quillmont.pot, made again from the sources' texts.
pot: configure
	cmake --build $(BUILD) --target pot

screenshots: deps all
	$(BUILD)/quillmont-screenshots $(BUILD)/screenshots

# Every C++ file of the tree, formatted with the root .clang-format.
FORMAT_FILES = $(shell git ls-files '*.cpp' '*.h')
format: deps
	clang-format -i $(FORMAT_FILES)

# Fails (and lists the files) when a file differs from its formatted self.
format-check: deps
	@clang-format --dry-run --Werror $(FORMAT_FILES)

clean:
	rm -rf $(BUILD) build-asan build-bench build-fuzz
