# The two commands of the README. Everything else is plain CMake under build/.
BUILD  ?= build
JOBS   ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: test run setup configure build

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

run: build
	scripts/make-demo $(BUILD) demo
	cd demo/RVD25 && exec ../../$(BUILD)/app/vemo

setup:
	scripts/setup

configure: setup
	cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD) -j $(JOBS)
