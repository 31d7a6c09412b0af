# The two commands of README.md: `make run` and `make test`. Both install the Debian packages the build
# needs when any is missing, then configure and build.

SHELL := /bin/bash
PACKAGES := cmake ninja-build g++ pkg-config qt6-base-dev libgtest-dev libgmock-dev libbenchmark-dev \
            nlohmann-json3-dev fonts-dejavu-core librsvg2-bin help2man desktop-file-utils appstream dpkg-dev
BIN := build/debug/bin
EMU_STATE := $(or $(XDG_STATE_HOME),$(HOME)/.local/state)/tx90-emu/state.json

.PHONY: run test deps build-debug build-asan test-debug test-asan package clean

run: build-debug
	@if ! $(BIN)/tx90-emu dump >/dev/null 2>&1; then \
	    mkdir -p "$(dir $(EMU_STATE))"; \
	    echo "Starting the emulated keyboard (state in $(EMU_STATE))"; \
	    nohup $(BIN)/tx90-emu serve --state "$(EMU_STATE)" >/dev/null 2>&1 & \
	    for i in $$(seq 50); do $(BIN)/tx90-emu dump >/dev/null 2>&1 && break; sleep 0.1; done; \
	fi
	$(BIN)/tessel

test: test-debug test-asan

deps:
	@missing=$$(for p in $(PACKAGES); do \
	    dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q 'install ok installed' || echo $$p; done); \
	if [ -n "$$missing" ]; then \
	    echo "Installing missing packages:" $$missing; \
	    if [ "$$(id -u)" = 0 ]; then sudo=; else sudo=sudo; fi; \
	    $$sudo apt-get update -qq && \
	    DEBIAN_FRONTEND=noninteractive $$sudo apt-get install -y -qq --no-install-recommends $$missing; \
	fi

build-debug: deps
	cmake --preset debug >/dev/null
	cmake --build --preset debug

build-asan: deps
	cmake --preset asan >/dev/null
	cmake --build --preset asan

test-debug: build-debug
	ctest --preset debug -j $$(nproc)

test-asan: build-asan
	ctest --preset asan -j $$(nproc)

# The Debian package, from the release build: build/release/tessel_<version>_<arch>.deb
package: deps
	cmake --preset release >/dev/null
	cmake --build --preset release --target deb_package

clean:
	rm -rf build
