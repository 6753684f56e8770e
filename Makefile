# The two commands of the README: `make play` and `make test`.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
ifdef CI
CMAKE_FLAGS += -DVQ_WERROR=ON
endif
# What `build` builds: everything, or only what the tests need (TARGETS=velquor_tests).
TARGETS ?= all

.PHONY: play test sanitize clang bench build deps

deps:
	@scripts/install-deps

build: deps
	@cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(BUILD) -j $(JOBS) --target $(TARGETS)

play: build
	$(BUILD)/velquor $(ARGS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The tests again under AddressSanitizer and UndefinedBehaviorSanitizer.
sanitize:
	$(MAKE) test BUILD=build-sanitize TARGETS=velquor_tests CMAKE_FLAGS="$(CMAKE_FLAGS) -DVQ_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug"

# The tests again built with Clang, the compiler of the Android toolchain.
clang:
	$(MAKE) test BUILD=build-clang TARGETS=velquor_tests CMAKE_FLAGS="$(CMAKE_FLAGS) -DCMAKE_CXX_COMPILER=clang++"

bench: build
	$(BUILD)/velquor_bench
