# k731z: `make run` starts the palette, `make test` builds and runs every test.
# Each first installs the Debian 12 packages the machine lacks: make run only
# what building and running the program needs, make test the rest. JOBS sets
# the build's and the tests' parallelism (default: every core).

JOBS ?= $(shell nproc)
export JOBS
MAKEFLAGS += --no-print-directory
PREFIX ?= $(HOME)/.local/opt/k731z

.PHONY: all deps deps-test deps-windows build windows run install uninstall package test check soak bench fuzz format tidy clean

all: build

deps:
	@./scripts/install-deps.sh run

deps-test:
	@./scripts/install-deps.sh test

deps-windows:
	@./scripts/install-deps.sh windows

# The program alone; the tests build in make test and make check.
build: deps
	@cmake --preset dev >/dev/null
	@cmake --build --preset dev -j $(JOBS) --target k731z

# k731z.exe for Windows, cross-built with mingw-w64: build-windows/k731z.exe.
windows: deps-windows
	@cmake --preset windows >/dev/null
	@cmake --build --preset windows -j $(JOBS) --target k731z

run: build
	@./scripts/run.sh build/k731z

# PREFIX as an absolute path, a leading ~ taken as the home, into $prefix.
absolute_prefix = prefix="$(PREFIX)" && case "$$prefix" in "~" | "~/"*) prefix="$$HOME$${prefix\#"~"}" ;; esac \
	&& prefix=$$(realpath -m -- "$$prefix")

# A portable folder of its own (PREFIX), which the program's files lie in,
# linked from ~/.local/bin, with a launcher, icons and the manual page.
install: build
	@$(absolute_prefix) && cmake --install build --prefix "$$prefix" --strip \
		&& echo "k731z is installed in $$prefix, and its files will lie there." \
		&& echo "Start it from the applications menu (k731 Rectangle Palette) or with ~/.local/bin/k731z."

# What make install of PREFIX made; the user's two files stay unless PURGE=1.
uninstall:
	@$(absolute_prefix) && cmake -DK731_PREFIX="$$prefix" -DK731_PURGE="$(PURGE)" -P app/Uninstall.cmake

# The portable folder as build/package/k731z-*.tar.gz, to unpack anywhere the user can write,
# and k731z.exe with its readme as build/package/k731z-*-windows.zip.
package: build windows
	@./scripts/package.sh build
	@./scripts/package-windows.sh build-windows build/package

# Every test: format, fuzz, Windows sources, sanitizers, widgets, processes, install.
test: deps-test
	@./scripts/test.sh

# The quick loop: unit and widget tests in one tree.
check: deps-test
	@./scripts/check.sh

# Long statistical runs (hundreds of starts or rounds), apart from make test.
soak: deps-test
	@cmake --preset dev >/dev/null
	@cmake --build --preset dev -j $(JOBS)
	@./scripts/soak.sh

bench: deps-test
	@./scripts/bench.sh

fuzz: deps-test
	@./scripts/fuzz.sh 60

format:
	@./scripts/format.sh

tidy: deps-test
	@./scripts/tidy.sh

clean:
	rm -rf build build-*
