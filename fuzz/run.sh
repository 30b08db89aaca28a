#!/usr/bin/env bash
# Builds the fuzz target for the number texts with clang and libFuzzer and runs
# it for a while (60 seconds unless told otherwise):
#   bash fuzz/run.sh            # a minute, as the tests do
#   bash fuzz/run.sh 3600       # an hour, by hand
# Inputs that find new paths go to the build directory's corpus, which later
# runs start from; the committed seeds in fuzz/corpus/numtext stay as they are.
# A broken law stops the run with the input that broke it, saved as crash-*.
set -euo pipefail
cd "$(dirname "$0")/.."

SECONDS_TO_RUN=${1:-60}
FUZZ_BUILD_DIR=${TALLISK_FUZZ_DIR:-build-fuzz}

cmake -S fuzz -B "$FUZZ_BUILD_DIR" -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$FUZZ_BUILD_DIR" -j2
mkdir -p "$FUZZ_BUILD_DIR/corpus"
# Every new path found is a line; only the summary and any failure matter.
set +e
"$FUZZ_BUILD_DIR/numtext_fuzz" -max_total_time="$SECONDS_TO_RUN" -print_final_stats=1 \
  -dict=fuzz/numtext.dict -artifact_prefix="$FUZZ_BUILD_DIR/" \
  "$FUZZ_BUILD_DIR/corpus" fuzz/corpus/numtext 2>&1 |
  grep -vE '^#[0-9]+[[:space:]]+(NEW|REDUCE|pulse)'
status=${PIPESTATUS[0]}
set -e
exit "$status"
