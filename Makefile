# The two commands that matter, each doing all the set-up on a fresh machine:
#   make play   installs what is missing, builds, and starts the game in a window
#   make test   installs what is missing, builds, and runs every test
# A sanitizer build of the same tests:  make test-asan
# The fuzz targets (clang + libFuzzer), each for FUZZ_SECONDS:  make fuzz  (CI: FUZZ_SECONDS=60)
# The autoplay bot's campaign over every stage, five seeds, into build/campaign.md:  make prove
# The metainfo's screenshots, taken by the game headless, into packaging/screenshots:  make screenshots
# CI adds WERROR=ON so a new warning fails the build.

BUILD      ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
# How long each fuzz target runs; long runs for hunting, a minute each in CI.
FUZZ_SECONDS ?= 600
WERROR     ?= OFF
JOBS       ?= $(shell nproc 2>/dev/null || echo 2)
GENERATOR  := $(shell command -v ninja >/dev/null 2>&1 && echo "-G Ninja")
PLAY_ARGS  ?=

.PHONY: deps build play test test-asan fuzz prove screenshots install package clean

deps:
	@./tools/install-deps

$(BUILD)/CMakeCache.txt: | deps
	cmake -S . -B $(BUILD) $(GENERATOR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DJADE_WERROR=$(WERROR)

build: deps $(BUILD)/CMakeCache.txt
	cmake -DJADE_WERROR=$(WERROR) $(BUILD) >/dev/null
	cmake --build $(BUILD) -j $(JOBS)

# Only the game and its resources: the tests and benchmarks wait for `make test`.
play: deps $(BUILD)/CMakeCache.txt
	cmake -DJADE_WERROR=$(WERROR) $(BUILD) >/dev/null
	cmake --build $(BUILD) -j $(JOBS) --target jadedash
	./$(BUILD)/jadedash $(PLAY_ARGS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS) --timeout 600

test-asan: deps
	cmake -S . -B $(ASAN_BUILD) $(GENERATOR) -DCMAKE_BUILD_TYPE=Debug -DJADE_SANITIZE=ON \
	      -DJADE_BENCH=OFF -DJADE_WERROR=$(WERROR)
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
	    LSAN_OPTIONS=suppressions=$(CURDIR)/tools/lsan.supp:print_suppressions=0 \
	    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	    ctest --output-on-failure -j $(JOBS) --timeout 900

fuzz: deps
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) $(GENERATOR) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	      -DJADE_FUZZ=ON -DJADE_BENCH=OFF -DJADE_WERROR=$(WERROR)
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target jade_fuzzers
	./tools/run-fuzzers $(FUZZ_BUILD) $(FUZZ_SECONDS)

# The campaign proof: the autoplay bot plays every stage through the real menus with five seeds and
# writes the table to $(BUILD)/campaign.md.
prove: build
	cmake --build $(BUILD) --target prove_campaign
	./$(BUILD)/prove_campaign --seeds 5 --jobs $(JOBS) --out $(BUILD)/campaign.md $(BUILD)/Res; status=$$?; \
	    cat $(BUILD)/campaign.md; exit $$status

# The metainfo's pictures (the cover, a run, the shop, a won stage's result board), played by the game
# itself from packaging/screenshots/screenshots.script; commit them with the script.
screenshots: deps $(BUILD)/CMakeCache.txt
	cmake -DJADE_WERROR=$(WERROR) $(BUILD) >/dev/null
	cmake --build $(BUILD) -j $(JOBS) --target screenshots

# The installed layout (binary, share/jadedash/Res, desktop entry, icons, metainfo, man page).
PREFIX ?= /usr/local
install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

# A Debian package of that layout, in $(BUILD)/, with its debug symbols in a -dbgsym.ddeb beside it.
# The maintainer: cmake -DJADE_PACKAGE_MAINTAINER="Full Name <address>" $(BUILD), or the environment
# variable of that name (by default the builder's DEBFULLNAME and DEBEMAIL, or git identity).
package: build
	cd $(BUILD) && cpack -G DEB

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD)
