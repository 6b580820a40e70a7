# k731z: `make run` starts the palette, `make test` builds and runs every test.
# Both first install what a Debian 12 machine lacks.

BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: all deps build run test bench fuzz format tidy clean

all: build

deps:
	@./scripts/install-deps.sh

build: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	@./scripts/run.sh $(BUILD)/k731z

test: deps
	@./scripts/test.sh

bench: deps
	@./scripts/bench.sh

fuzz: deps
	@./scripts/fuzz.sh 60

format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf $(BUILD) build-*

tidy: deps
	@cmake -S . -B build-tidy -DCMAKE_EXPORT_COMPILE_COMMANDS=ON -DK731_TESTS=OFF >/dev/null
	@cmake --build build-tidy -j $(JOBS) >/dev/null
	@git ls-files 'app/*.cpp' 'palette/*.cpp' 'platform/*.cpp' 'settings/*.cpp' 'store/*.cpp' 'text/*.cpp' \
		| grep -v _win32 | xargs clang-tidy -p build-tidy --quiet
