# The README's commands. Each one installs what is missing (as root), configures and builds.
SHELL := /bin/bash
JOBS ?= $(shell nproc)
PACKAGES := cmake ninja-build g++ make libsqlite3-dev libgtest-dev libgmock-dev libbenchmark-dev libcli11-dev ccache

# Let ccache reuse objects compiled in another checkout of the same sources (CI clones afresh).
export CCACHE_BASEDIR := $(CURDIR)
export CCACHE_NOHASHDIR := 1

TEST_DIR  := build/test
DEMO_DIR  := build/demo
BENCH_DIR := build/bench

.PHONY: all deps demo test bench clean

all: test

deps:
	@missing=""; \
	for p in $(PACKAGES); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q "install ok installed" || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  if [ "$$(id -u)" = 0 ]; then \
	    echo "Installing:$$missing"; \
	    apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $$missing; \
	  else \
	    echo "Missing packages. Run as root:"; \
	    echo "  apt-get install -y$$missing"; \
	    exit 1; \
	  fi; \
	fi

$(DEMO_DIR)/build.ninja: | deps
	cmake -S . -B $(DEMO_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBW_BUILD_TESTS=OFF -DBW_BUILD_BENCH=OFF

$(TEST_DIR)/build.ninja: | deps
	cmake -S . -B $(TEST_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DBW_SANITIZE=ON

$(BENCH_DIR)/build.ninja: | deps
	cmake -S . -B $(BENCH_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release -DBW_BUILD_TESTS=OFF

demo: deps $(DEMO_DIR)/build.ninja
	cmake --build $(DEMO_DIR) -j $(JOBS)
	cmake --build $(DEMO_DIR) --target demo

test: deps $(TEST_DIR)/build.ninja
	cmake --build $(TEST_DIR) -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --test-dir $(TEST_DIR) --output-on-failure -j $(JOBS)

bench: deps $(BENCH_DIR)/build.ninja
	cmake --build $(BENCH_DIR) -j $(JOBS)
	@for b in $(BENCH_DIR)/bench/*_bench; do echo "== $$b"; $$b || exit 1; done

clean:
	rm -rf build
