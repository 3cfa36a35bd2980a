#!/usr/bin/env bash
# Sets up, builds (Debug, with AddressSanitizer and UndefinedBehaviorSanitizer) and runs every test,
# then every fuzzer for a short while (scripts/fuzz.sh runs them longer).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh

# A rebuild on the same machine, or of another clone of the project, takes what the compiler cache
# already holds; the cache keys paths relative to the clone, so its place does not matter.
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
# Line tables are all the sanitizers' reports need, and lld links the many test programs in a
# third of the time.
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKAVRIN_SANITIZE=ON -DKAVRIN_BUILD_TESTS=ON \
  -DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DCMAKE_EXE_LINKER_FLAGS=-fuse-ld=lld
cmake --build build/test

# Many tests wait on files, sockets and child processes, so the fuzz tree builds beside them, at
# a lower priority than theirs.
mkdir -p build
setsid nice -n 10 bash scripts/fuzz.sh --build-only >build/fuzz-build.log 2>&1 &
fuzz_build=$!
trap 'kill -- -"$fuzz_build" 2>/dev/null || true' EXIT
ctest --test-dir build/test --output-on-failure -j "$(nproc)"
if ! wait "$fuzz_build"; then
  cat build/fuzz-build.log
  exit 1
fi
trap - EXIT
bash scripts/fuzz.sh 6
