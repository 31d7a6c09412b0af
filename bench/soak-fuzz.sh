#!/bin/bash
# The long fuzz run, kept out of `make test`: every harness of tests/fuzz for RUNS inputs (a million unless
# told), one harness at a time and niced, starting from its kept corpus (tests/fuzz/corpora/<harness>).
# Afterwards the kept corpus is replaced by the merge of it and what the run found, minimised to the
# inputs that add coverage, for `make test`'s short runs to start from; commit it when it changed.
# A harness that crashes or hangs leaves its input beside the run's log and makes the script exit 1.
# SOAK_SECONDS, when set, also ends each harness's run after that many seconds, for a machine too loaded
# to reach RUNS in the time there is: the summary line says how many runs it made. A run already going is
# ended the same way by `kill -USR1` of the harness's process: libFuzzer stops after the input it is on,
# prints its figures and exits 0, and what it found is merged as after a whole run.
# SOAK_FLAGS, when set, is given to every harness's run besides the flags below: -entropic=0 makes the
# harnesses with tens of thousands of features (keyboard_document, report_descriptor) run some fifteen times
# as many inputs a second, where the entropic schedule's bookkeeping per feature is most of each run.
#
# The harnesses are those of the fuzz-soak preset: the fuzz preset's sanitizers and asserts, optimised
# (-O1, as libFuzzer advises) for several times as many inputs a second as the unoptimised short runs.
#
# bench/soak-fuzz.sh [RUNS] [HARNESS...]     (run from the repository's root; builds the fuzz-soak preset)
set -u -o pipefail

runs=${1:-1000000}
shift $(($# > 0 ? 1 : 0))
harnesses=("$@")
if [ ${#harnesses[@]} -eq 0 ]; then
    harnesses=(ini_document_fuzz layout_rect_fuzz macro_buffer_fuzz profile_file_fuzz frame_reader_fuzz
               keyboard_document_fuzz report_descriptor_fuzz)
fi

root=$(pwd)
kept=$root/tests/fuzz/corpora
bin=$root/build/fuzz-soak/bin
out=$root/build/fuzz-soak/soak
[ -d "$kept" ] || { echo "run from the repository's root" >&2; exit 2; }

cmake --preset fuzz-soak >/dev/null && nice -n 5 cmake --build --preset fuzz-soak --target fuzzers >/dev/null || exit 1
mkdir -p "$out"

failed=0
for harness in "${harnesses[@]}"; do
    dict=$root/tests/fuzz/${harness%_fuzz}.dict
    work=$(mktemp -d)
    mkdir -p "$kept/$harness"
    cp -rp "$kept/$harness/." "$work"
    log=$out/$harness.log
    started=$(date +%s)
    # shellcheck disable=SC2086  # SOAK_FLAGS holds any number of flags
    nice -n 10 "$bin/$harness" -runs="$runs" -max_total_time="${SOAK_SECONDS:-0}" -use_value_profile=1 -timeout=30 -print_final_stats=1 \
        ${SOAK_FLAGS:-} -dict="$dict" -artifact_prefix="$out/$harness-" "$work" >"$log" 2>&1
    status=$?
    seconds=$(($(date +%s) - started))
    # From the final figures, which an early end prints as well (the "Done" line it does not).
    runs_made=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
    rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -n 1)
    if [ $status -ne 0 ]; then
        failed=1
        echo "$harness: FAILED (exit $status) after ${seconds}s; see $log and $out/$harness-*"
    else
        # The merge keeps the smallest inputs that together reach all the coverage of both folders. Inputs
        # written by hand (named, where libFuzzer's own are named by their hash) stay whatever they add.
        minimised=$(mktemp -d)
        find "$kept/$harness" -maxdepth 1 -type f ! -regex '.*/[0-9a-f]\{40\}' -exec cp -p {} "$minimised" \;
        if nice -n 10 "$bin/$harness" -merge=1 -use_value_profile=1 "$minimised" "$kept/$harness" "$work" \
            >>"$log" 2>&1; then
            rm -rf "${kept:?}/$harness"
            mv "$minimised" "$kept/$harness"
            chmod 755 "$kept/$harness"
        else
            failed=1
            rm -rf "$minimised"
            echo "$harness: the corpus merge failed; see $log"
        fi
        files=$(find "$kept/$harness" -type f | wc -l)
        bytes=$(du -sb "$kept/$harness" | cut -f1)
        echo "$harness: ${runs_made:-?} runs at ${rate:-?}/s; ${seconds}s in all;" \
             "kept corpus $files inputs, $bytes bytes"
    fi
    rm -rf "$work"
done
exit $failed
