# k731z: `make run` starts the palette, `make test` builds and runs every test.
# Both first install what a Debian 12 machine lacks. JOBS sets the build's
# and the tests' parallelism (default: every core).

JOBS ?= $(shell nproc)
export JOBS
MAKEFLAGS += --no-print-directory

.PHONY: all deps build run test check soak bench fuzz format tidy clean

all: build

deps:
	@./scripts/install-deps.sh

build: deps
	@cmake --preset dev >/dev/null
	@cmake --build --preset dev -j $(JOBS)

run: build
	@./scripts/run.sh build/k731z

# Every test: format, fuzz, Windows sources, sanitizers, widgets, processes.
test: deps
	@./scripts/test.sh

# The quick loop: unit and widget tests in one tree.
check: deps
	@./scripts/check.sh

# Long statistical runs (hundreds of starts or rounds), apart from make test.
soak: build
	@./scripts/soak.sh

bench: deps
	@./scripts/bench.sh

fuzz: deps
	@./scripts/fuzz.sh 60

format:
	@./scripts/format.sh

tidy: deps
	@./scripts/tidy.sh

clean:
	rm -rf build build-*
