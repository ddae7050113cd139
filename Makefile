# EwaldLab: the two commands a newcomer needs are `make run` and `make test`.
BUILD      ?= build
SANITIZE   ?= build-sanitize
CMAKE_GEN  := -G Ninja
JOBS       ?= $(shell nproc)

PREFIX     ?= /usr/local

.PHONY: all deps configure build run test test-sanitize bench check-cctbx check-dials install package check-package clean

all: build

deps:
	@scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Release >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	@$(BUILD)/app/ewaldlab

test: build
	@ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

test-sanitize: deps
	@cmake -S . -B $(SANITIZE) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Debug -DEWALD_SANITIZE=ON >/dev/null
	@cmake --build $(SANITIZE) -j $(JOBS)
	@ctest --test-dir $(SANITIZE) --output-on-failure -j $(JOBS)

bench: deps
	@cmake -S . -B $(BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Release -DEWALD_BENCH=ON >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)
	@scripts/run-bench $(BUILD)

# Charge flipping (cctbx) solves naphthalene from a complete simulated data set and
# fails from a third of it; too slow and too heavy in packages for every CI run.
check-cctbx: build
	@cmake --build $(BUILD) --target check-cctbx

# Exported detector images processed by DIALS (installed when missing); not part of CI.
check-dials: build
	@scripts/check-dials $(BUILD)

# Honours DESTDIR for a staged install.
install: build
	@cmake --install $(BUILD) --prefix $(PREFIX)

# A Debian package in $(BUILD)/, and its check with lintian.
package: build
	@cd $(BUILD) && cpack

check-package: package
	@scripts/install-deps package
	@scripts/check-package $(BUILD)

clean:
	rm -rf $(BUILD) $(SANITIZE)
