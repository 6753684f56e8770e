# The two commands of the README: `make play` and `make test`.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
ifdef CI
CMAKE_FLAGS += -DVQ_WERROR=ON
endif
# What `build` builds: everything, or only what the tests need (TARGETS=velquor_tests).
TARGETS ?= all

.PHONY: play test sanitize clang bench build deps fuzz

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

# Each fuzz target of fuzz/ built with libFuzzer and run for FUZZ_SECONDS, from its corpus
# in fuzz/corpus/<name>/; what it finds stays in build-fuzz/ (crash-* files and new inputs).
FUZZ_SECONDS ?= 60
fuzz: deps
	@cmake -S fuzz -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ >/dev/null
	@cmake --build build-fuzz -j $(JOBS)
	@for target in build-fuzz/*_fuzz; do \
	  name=$$(basename $$target _fuzz); mkdir -p build-fuzz/corpus/$$name build-fuzz/found/$$name; \
	  echo "fuzz: $$name for $(FUZZ_SECONDS) s"; \
	  $$target -max_total_time=$(FUZZ_SECONDS) -artifact_prefix=build-fuzz/found/$$name/ \
	    build-fuzz/corpus/$$name fuzz/corpus/$$name || exit 1; \
	done
