# Thin wrapper over the CMake presets; see README.md.
PREFIX ?= /usr/local
WERROR ?= $(if $(CI),ON,OFF)
JOBS ?= $(shell nproc)
SECONDS ?= 10
SETS ?=

FIGLETDIR ?= $(PREFIX)/share/figlet

.PHONY: all configure run test test-sanitize bench bench-cli install fonts gallery samples fuzz clean

all: configure
	cmake --build --preset default -j $(JOBS)

# A build configured before keeps its options; a WERROR other than the one it was configured
# with configures it again, so that WERROR=ON after a plain make really turns -Werror on.
configured = test -f $(1)/build.ninja && grep -qx 'KALIGRON_WERROR:BOOL=$(WERROR)' $(1)/CMakeCache.txt

configure:
	@$(call configured,build) || cmake --preset default -DKALIGRON_WERROR=$(WERROR) -DCMAKE_INSTALL_PREFIX=$(PREFIX)

run: all
	./build/kaligron

test: all
	ctest --preset default -j $(JOBS)

test-sanitize:
	@$(call configured,build-sanitize) || cmake --preset sanitize -DKALIGRON_WERROR=$(WERROR)
	cmake --build --preset sanitize -j $(JOBS)
	ctest --preset sanitize -j $(JOBS)

bench: all
	./build/kaligron_bench

# The command line against figlet, whole process, pair by pair (needs figlet and /usr/bin/time).
bench-cli: all
	bench/cli_race.py --kaligron build/kaligron

gallery: all
	cmake --build --preset default --target gallery
	@echo "Wrote build/character-sets.txt, build/character-sets.png and build/readme-sets.png"

# Every set as a FIGfont, in build/flf (the program's --export-font).
fonts: configure
	cmake --build --preset default --target fonts -j $(JOBS)
	@echo "Wrote build/flf/kaligron-*.flf"

# One review picture per set named in SETS (every set when empty), in build/samples.
samples: configure
	cmake --build --preset default --target setdata_builder
	./build/setdata_builder --samples fonts build/samples $(SETS)

# The FIGfonts go to FIGLETDIR, PREFIX/share/figlet unless told.
install: configure
	cmake -S . -B build -DCMAKE_INSTALL_PREFIX=$(PREFIX) -DKALIGRON_FIGFONT_INSTALL_DIR=$(FIGLETDIR)
	cmake --build --preset default -j $(JOBS)
	cmake --install build --prefix $(PREFIX)

# Runs every fuzz target for SECONDS seconds (clang's libFuzzer).
fuzz:
	tools/run_fuzzers $(SECONDS)

clean:
	rm -rf build build-sanitize build-fuzz
