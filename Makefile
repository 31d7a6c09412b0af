# The two commands of README.md: `make run` and `make test`. Both install the Debian packages the build
# needs when any is missing, then configure and build.

SHELL := /bin/bash
PACKAGES := cmake ninja-build g++ clang libclang-rt-dev ccache pkg-config qt6-base-dev libgtest-dev \
            libgmock-dev libbenchmark-dev nlohmann-json3-dev fonts-dejavu-core librsvg2-bin help2man \
            desktop-file-utils appstream dpkg-dev xvfb xdotool libwayland-dev libwayland-bin sway qt6-wayland \
            dbus-daemon nodejs libxcb1-dev python3 clang-format clang-tidy
BIN := build/debug/bin
EMU_STATE := $(or $(XDG_STATE_HOME),$(HOME)/.local/state)/tx90-emu/state.json
# Expanded when a recipe runs, after deps has had the chance to install ccache.
LAUNCHER = $(if $(shell command -v ccache),-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
# What `make run` needs: the programs, the stand-in library and the skin (the language and help files are
# copied beside them when the build is configured). `make test` builds everything else.
RUN_TARGETS := tessel tesselctl tx90-emu tx90-update Korvid tessel_skin
# Fastest on two cores: the ui and e2e tests spend much of their time waiting for the processes they
# start, but with four at once a loaded machine stretched some of them to the time-out.
TEST_JOBS := 3

# $(call build,PRESET[,TARGET]): configure the preset's build tree and build all of it, or only TARGET.
build = cmake --preset $(1) $(LAUNCHER) >/dev/null && cmake --build --preset $(1) $(if $(2),--target $(2))

.PHONY: run test deps build-run build-debug build-release build-asan build-fuzz test-asan test-tsan test-fuzz style \
        tidy format package clean

run: build-run
	@if ! $(BIN)/tx90-emu dump >/dev/null 2>&1; then \
	    mkdir -p "$(dir $(EMU_STATE))"; \
	    echo "Starting the emulated keyboard (state in $(EMU_STATE))"; \
	    nohup $(BIN)/tx90-emu serve --state "$(EMU_STATE)" >/dev/null 2>&1 & \
	    for i in $$(seq 50); do $(BIN)/tx90-emu dump >/dev/null 2>&1 && break; sleep 0.1; done; \
	fi
	$(BIN)/tessel

# The house layout and checks first, so a finding is known before the long runs (the checks build every
# target optimised, so the benchmarks keep compiling), then every test once under ASan+UBSan, the threaded
# ones once under ThreadSanitizer, and a short run of every fuzz harness.
test: style tidy test-asan test-tsan test-fuzz

deps:
	@missing=$$(for p in $(PACKAGES); do \
	    dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q 'install ok installed' || echo $$p; done); \
	if [ -n "$$missing" ]; then \
	    echo "Installing missing packages:" $$missing; \
	    if [ "$$(id -u)" = 0 ]; then sudo=; else sudo=sudo; fi; \
	    $$sudo apt-get update -qq && \
	    DEBIAN_FRONTEND=noninteractive $$sudo apt-get install -y -qq --no-install-recommends $$missing; \
	fi

build-run: deps
	$(call build,debug,$(RUN_TARGETS))

build-debug: deps
	$(call build,debug)

build-release: deps
	$(call build,release)

build-asan: deps
	$(call build,asan)

build-fuzz: deps
	$(call build,fuzz,fuzzers)

test-asan: build-asan
	ctest --preset asan -j $(TEST_JOBS)

# Only the test programs with threads of the program's own are built and run (tests/CMakeLists.txt).
test-tsan: deps
	$(call build,tsan,threaded_tests)
	ctest --preset tsan -L ^threads- -j $(TEST_JOBS)

test-fuzz: build-fuzz
	ctest --preset fuzz -j $$(nproc)

# The layout (.clang-format) of every file the release build compiles and the headers beside them; a
# difference fails.
STYLE := python3 tools/style/house_style.py
style: deps
	cmake --preset release $(LAUNCHER) >/dev/null
	$(STYLE) format build/release

# The checks of .clang-tidy over the files the release build compiles; a finding fails. It needs the build
# and ninja's record of what each compile read. Clean files are remembered under ~/.cache/tessel-tidy, so a
# run checks again only what changed: a first run takes some ten seconds of CPU a file, about an hour on two
# cores; a run with nothing changed, seconds.
tidy: build-release
	$(STYLE) tidy build/release

# Rewrites the same files in the house layout.
format: deps
	cmake --preset release $(LAUNCHER) >/dev/null
	$(STYLE) format --fix build/release

# The Debian package, from the release build: build/release/tessel_<version>_<arch>.deb
package: deps
	$(call build,release,deb_package)

clean:
	rm -rf build
