#!/usr/bin/env bash
# CPU per page: runs the built program under Xvfb at 1600 x 900 with openbox (so
# it opens maximised), shows each dashboard in turn (F1..F5) for a fixed time
# and reports, per page, the CPU time per second of wall time of the program
# and of the X server, and the program's peak resident memory. Then cmatrix in
# a 200 x 60 xterm on the same X server, measured the same way (xterm and
# cmatrix together): the figure every page should stay below.
#
# usage: bench/cpu-per-page.sh <build-dir> [seconds per page]
set -euo pipefail

build=${1:?usage: cpu-per-page.sh <build-dir> [seconds per page]}
seconds=${2:-${CPU_PER_PAGE_SECONDS:-20}}
settle=3
program=$(realpath "$build/bramblecast")
for tool in Xvfb openbox xdotool xprop xterm cmatrix; do
  command -v "$tool" >/dev/null || { echo "cpu-per-page: $tool is missing (scripts/install-deps)" >&2; exit 1; }
done

hz=$(getconf CLK_TCK)
source "$(dirname "$0")/../scripts/x-session.sh"
start_x_session 1600x900
xserver=$xserver_pid

# utime + stime of the given processes, in clock ticks.
ticks() {
  local total=0 pid fields
  for pid in "$@"; do
    # Fields 14 and 15, counted after the parenthesised command name.
    read -r -a fields <<<"$(sed 's/^.*) //' "/proc/$pid/stat")"
    total=$((total + fields[11] + fields[12]))
  done
  echo "$total"
}
# Peak resident set in kB, summed over the given processes.
peak_kb() {
  local total=0 pid
  for pid in "$@"; do
    total=$((total + $(awk '/^VmHWM:/ {print $2}' "/proc/$pid/status")))
  done
  echo "$total"
}
# Starts the peak afresh where the kernel allows it, so each page has its own.
reset_peak() {
  local pid
  for pid in "$@"; do echo 5 >"/proc/$pid/clear_refs" 2>/dev/null || true; done
}
# Measures the given processes for $seconds: prints "program% xserver% peak-MB".
measure() {
  local p0 x0 t0 p1 x1 t1
  reset_peak "$@"
  p0=$(ticks "$@"); x0=$(ticks "$xserver"); t0=$(date +%s.%N)
  sleep "$seconds"
  p1=$(ticks "$@"); x1=$(ticks "$xserver"); t1=$(date +%s.%N)
  awk -v p="$((p1 - p0))" -v x="$((x1 - x0))" -v hz="$hz" -v t0="$t0" -v t1="$t1" -v kb="$(peak_kb "$@")" \
    'BEGIN { w = t1 - t0; printf "%.1f %.1f %.0f\n", 100 * p / hz / w, 100 * x / hz / w, kb / 1024 }'
}

"$program" >"$work/program.log" 2>&1 &
app=$!
pids+=("$app")
window=""
for _ in $(seq 200); do
  window=$(xdotool search --onlyvisible --name '^Bramblecast.exe - Quorvelin$' 2>/dev/null | head -n1 || true)
  [ -n "$window" ] && break
  kill -0 "$app" 2>/dev/null || break
  sleep 0.1
done
[ -n "$window" ] || { echo "cpu-per-page: no window appeared" >&2; cat "$work/program.log" >&2; exit 1; }
xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
sleep "$settle"
geometry=$(xdotool getwindowgeometry "$window" | awk '/Geometry/ {print $2}')

names=("SysAdmin (F1)" "AI Research (F2)" "Stonks (F3)" "DevOps (F4)" "Quantum Sync (F5)")
results=()
for i in 1 2 3 4 5; do
  xdotool key --window "$window" "F$i"
  sleep "$settle" # the cross-fade and the first updates
  kill -0 "$app" 2>/dev/null || { echo "cpu-per-page: the program ended" >&2; cat "$work/program.log" >&2; exit 1; }
  results+=("$(measure "$app")")
done
kill "$app"
wait "$app" 2>/dev/null || true

xterm -geometry 200x60 -e cmatrix >"$work/xterm.log" 2>&1 &
term=$!
pids+=("$term")
sleep "$settle"
matrix=$(pgrep -P "$term" -x cmatrix | head -n1 || true)
[ -n "$matrix" ] || { echo "cpu-per-page: cmatrix did not start" >&2; exit 1; }
reference=$(measure "$term" "$matrix")

echo "cpu-per-page: Xvfb 1600x900, openbox, window $geometry, ${seconds} s per page"
printf '  %-20s %10s %11s %8s\n' "" "program %" "X server %" "peak MB"
for i in 0 1 2 3 4; do
  read -r p x m <<<"${results[$i]}"
  printf '  %-20s %10s %11s %8s\n' "${names[$i]}" "$p" "$x" "$m"
done
read -r p x m <<<"$reference"
printf '  %-20s %10s %11s %8s\n' "cmatrix in xterm" "$p" "$x" "$m"
