#!/usr/bin/env bash
# Builds the benchmarks (Release, in build/bench) and prints every figure of
# docs/PERFORMANCE.md: Open and Save medians, start-up in one process and of
# the whole process against the bare window, peak memory, and the system
# calls one Open and one Save make on the state file.
#
#   bench/measure.sh            build and measure everything
#   ROUNDS=8 RUNS=10 bench/measure.sh
#                               whole-process timing: rounds, and runs of each
#                               program per round (default 5 and 6)
#   OUT=DIR bench/measure.sh    keep the raw outputs in DIR (default build/bench/results)
#
# Needs cmake, ninja, g++, Qt 6, libbenchmark-dev, strace; hyperfine and GNU time
# (/usr/bin/time) are used when present, with a plain shell loop and the
# programs' own peak-memory report in their place otherwise.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="$ROOT/build/bench"
BIN="$BUILD/bin"
ROUNDS="${ROUNDS:-5}"
RUNS="${RUNS:-6}"
OUT="${OUT:-$BUILD/results}"
TARGETS=(bench_party_file bench_items_file bench_startup_party bench_startup_items
         bench_bare_window bench_party_window bench_items_window
         bench_party_syscalls bench_items_syscalls)

# The measuring tools, from Debian, when they are missing.
missing=()
for p in strace hyperfine time; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
    sudo=""; [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo apt-get update -q
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

export QT_QPA_PLATFORM=offscreen
# Qt warns on every start when there is no runtime folder; give it a private one.
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
    export XDG_RUNTIME_DIR="$BUILD/xdg-runtime"
    mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
fi

section() { printf '\n== %s\n' "$1"; }

# The median of the numbers on standard input, one a line.
median() {
    sort -g | awk '{ v[NR] = $1 } END {
        if (NR == 0) { print "nan"; exit }
        if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# "name real cpu unit" for each median row of a Google Benchmark CSV file.
medians() {
    awk -F, '/_median"/ { n = $1; gsub(/"/, "", n); sub(/\/repeats:[0-9]+_median/, "", n);
                          print n, $3, $4, $5 }' "$1"
}

# ---------------------------------------------------------------- build
section "Build (Release, $BUILD)"
cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$BUILD" --target "${TARGETS[@]}" | tail -n 1
mkdir -p "$OUT"

# ---------------------------------------------------------------- machine
section "Machine"
echo "nproc:        $(nproc)"
echo "CPU:          $(awk -F': ' '/^model name/ { print $2; exit }' /proc/cpuinfo)"
echo "kernel:       $(uname -sr)"
echo "Qt:           $(qtpaths6 --qt-version 2>/dev/null || echo unknown)"
echo "benchmark:    $(dpkg-query -W -f='${Version}' libbenchmark-dev 2>/dev/null || echo unknown)"
echo "compiler:     $(c++ --version | head -n 1)"
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg) (at the start)"

# ---------------------------------------------------------------- Open / Save
run_benchmark() { # program -> CSV in $OUT
    "$BIN/$1" --benchmark_out="$OUT/$1.csv" --benchmark_out_format=csv \
        >"$OUT/$1.txt" 2>&1
}

section "Open and Save of a 286720-byte state through the real windows (medians of 15 repetitions)"
run_benchmark bench_party_file
run_benchmark bench_items_file
printf '%-32s %12s %12s\n' benchmark "wall (us)" "CPU (us)"
cat <(medians "$OUT/bench_party_file.csv") <(medians "$OUT/bench_items_file.csv") |
    awk '{ printf "%-32s %12.1f %12.1f\n", $1, $2, $3 }'

# ---------------------------------------------------------------- start-up in one process
section "Start-up in one process: construct + show + first paint + destroy (medians of 15)"
run_benchmark bench_startup_party
run_benchmark bench_startup_items
printf '%-32s %12s %12s %14s\n' benchmark "wall (us)" "CPU (us)" "x bare (wall)"
for program in bench_startup_party bench_startup_items; do
    medians "$OUT/$program.csv" | awk '
        $1 == "BM_StartupBareWindow" { bare = $2 }
        { name[NR] = $1; real[NR] = $2; cpu[NR] = $3 }
        END { for (i = 1; i <= NR; ++i)
                  printf "%-32s %12.1f %12.1f %13.1fx\n", name[i], real[i], cpu[i], real[i] / bare }'
done

# ---------------------------------------------------------------- whole process
PROBES=(bench_bare_window bench_party_window bench_items_window)
section "Whole process, start to exit: start, show once on the offscreen platform, exit"
# The machine may be busy with other work, and its load drifts: the programs
# are timed in $ROUNDS rounds, each timing all three, and every ratio is taken
# within a round. Reported: the median over the rounds, and the ratio's range.
rounds="$OUT/whole_process_rounds.txt"
: >"$rounds"
for round in $(seq 1 "$ROUNDS"); do
    if command -v hyperfine >/dev/null; then
        hyperfine -N --warmup 2 --runs "$RUNS" --export-csv "$OUT/whole_process_$round.csv" \
            "${PROBES[@]/#/$BIN/}" >"$OUT/whole_process_$round.txt" 2>&1
        tail -n +2 "$OUT/whole_process_$round.csv" | while IFS=, read -r cmd _ _ med user sys _ _; do
            echo "$round $(basename "$cmd") $med $user $sys"
        done >>"$rounds"
    else
        for probe in "${PROBES[@]}"; do
            seconds=$(for _ in $(seq 1 "$RUNS"); do
                          start=$(date +%s%N); "$BIN/$probe"; end=$(date +%s%N)
                          echo $(((end - start) / 1000))e-6
                      done | median)
            echo "$round $probe $seconds - -" >>"$rounds"
        done
    fi
done
if command -v hyperfine >/dev/null; then
    echo "(hyperfine $(hyperfine --version | cut -d' ' -f2): $ROUNDS rounds of $RUNS runs of each program, after 2 warm-up runs)"
else
    echo "(hyperfine not found: a shell loop, $ROUNDS rounds of $RUNS runs of each program)"
fi
# Where the time inside main() goes, the programs taking turns.
for _ in $(seq 1 $((ROUNDS * RUNS))); do
    for probe in "${PROBES[@]}"; do
        echo "$probe $("$BIN/$probe" --phases)"
    done
done >"$OUT/phases.txt"
printf '%-20s %11s %9s %11s %9s %9s   %s\n' program "median (ms)" "x bare" "x range" "user (ms)" \
    "sys (ms)" "phases in main(), medians (ms)"
for probe in "${PROBES[@]}"; do
    phases=$(awk -v p="$probe" '$1 == p { ++n; a[n] = $3; c[n] = $5; s[n] = $7; d[n] = $9 }
        function med(v, n,   i, j, t) { for (i = 1; i <= n; ++i) for (j = i + 1; j <= n; ++j)
                                           if (v[j] < v[i]) { t = v[i]; v[i] = v[j]; v[j] = t }
                                       return n % 2 ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2 }
        END { printf "app %.1f + window %.1f + show %.1f + destroy %.1f",
                     med(a, n), med(c, n), med(s, n), med(d, n) }' "$OUT/phases.txt")
    wall=$(awk -v p="$probe" '$2 == p { print $3 }' "$rounds" | median)
    user=$(awk -v p="$probe" '$2 == p && $4 != "-" { print $4 }' "$rounds" | median)
    sys=$(awk -v p="$probe" '$2 == p && $5 != "-" { print $5 }' "$rounds" | median)
    ratios=$(awk -v p="$probe" '$2 == "bench_bare_window" { bare[$1] = $3 }
                                $2 == p { mine[$1] = $3 }
                                END { for (r in mine) print mine[r] / bare[r] }' "$rounds")
    ratio=$(echo "$ratios" | median)
    range=$(echo "$ratios" | sort -g | awk 'NR == 1 { lo = $1 } { hi = $1 } END { printf "%.2f-%.2f", lo, hi }')
    awk -v p="$probe" -v m="$wall" -v r="$ratio" -v rg="$range" -v u="$user" -v s="$sys" -v ph="$phases" 'BEGIN {
        us = (u == "nan") ? "-" : sprintf("%.1f", u * 1000); ss = (s == "nan") ? "-" : sprintf("%.1f", s * 1000)
        printf "%-20s %11.1f %8.2fx %11s %9s %9s   %s\n", p, m * 1000, r, rg, us, ss, ph }'
done
echo "(phases, inside main(): the QApplication; the window's construction, with the"
echo " application settings its main() makes; show with the first paint; the window's"
echo " destruction. The rest of the wall time is outside main(): exec, loading and"
echo " linking the Qt libraries, and the QApplication's teardown at exit)"
for probe in "${PROBES[@]}"; do
    printf '%-22s %s\n' "$probe" "$("$BIN/$probe" --widgets)"
done

# ---------------------------------------------------------------- peak memory
section "Peak memory (max RSS) of the same programs, median of 5 runs"
printf '%-22s %14s %10s %20s\n' program "max RSS (KiB)" "x bare" "GNU time -f %M (KiB)"
declare -A RSS
for probe in "${PROBES[@]}"; do
    RSS[$probe]=$(for _ in 1 2 3 4 5; do "$BIN/$probe" --max-rss; done | median)
done
for probe in "${PROBES[@]}"; do
    gnu="-"
    if [ -x /usr/bin/time ]; then
        gnu=$(for _ in 1 2 3 4 5; do
                  /usr/bin/time -f '%M' -o "$OUT/time.out" "$BIN/$probe" && cat "$OUT/time.out"
              done | median)
    fi
    awk -v p="$probe" -v r="${RSS[$probe]}" -v b="${RSS[bench_bare_window]}" -v g="$gnu" \
        'BEGIN { printf "%-22s %14d %9.2fx %20s\n", p, r, r / b, g }'
done

# ---------------------------------------------------------------- system calls
section "System calls on the state file (and the temporary file beside it) for exactly one command"
if ! command -v strace >/dev/null; then
    echo "strace not found: skipped"
else
    printf '%-13s %6s %7s %7s %8s %7s %8s %6s %7s %6s %7s %6s\n' command reads "bytes" writes \
        "bytes" fsyncs renames links openat statx access other
    for editor in party items; do
        for command in open save; do
            dir=$(mktemp -d)
            trace="$OUT/strace_${editor}_$command.txt"
            strace -f -y -qq -s 16 -e trace=%file,%desc -o "$trace.raw" \
                "$BIN/bench_${editor}_syscalls" "$command" "$dir" 2>/dev/null
            # The lines between the command's markers that name the folder of
            # the state file: by path, or by a descriptor strace resolves to it.
            awk -v dir="$dir" '/write\(2.*"--- (open|save)/ { on = 1; next }
                               /write\(2.*"--- end/ { on = 0 }
                               on && index($0, dir)' "$trace.raw" |
                sed -e "s#$dir#STATEDIR#g" -E -e 's/^ *[0-9]+ +//' -e 's|/#[0-9]*|/#INODE|g' >"$trace"
            rm -rf "$dir" "$trace.raw"
            awk -v label="$editor $command" '
                { call = $0; sub(/\(.*/, "", call); ++n[call] }
                call == "read"  { ++reads; bytes += $NF }
                call == "write" || call == "pwrite64" || call == "writev" { ++writes; written += $NF }
                call ~ /sync/   { ++syncs }
                call ~ /^rename/ { ++renames }
                call ~ /^link/  { ++links }
                END {
                    other = NR - n["read"] - n["write"] - n["pwrite64"] - n["writev"] - n["fsync"] \
                            - n["fdatasync"] - n["rename"] - n["renameat"] - n["renameat2"] \
                            - n["linkat"] - n["openat"] - n["statx"] - n["access"]
                    printf "%-13s %6d %7d %7d %8d %7d %8d %6d %7d %6d %7d %6d\n", label, reads, bytes,
                           writes, written, syncs, renames, links, n["openat"], n["statx"],
                           n["access"], other
                }' "$trace"
        done
    done
    echo "(calls on the state file and its temporary file, and the bytes they moved; every"
    echo " call that failed is counted too; each trace: $OUT/strace_*.txt)"
    for trace in "$OUT"/strace_party_save.txt; do
        printf '\nOne party Save, as traced:\n'
        cut -c1-110 "$trace" | sed 's/^/  /'
    done
fi

echo
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg) (at the end)"
echo "raw outputs: $OUT"
