#!/usr/bin/env bash
# Start-up of the built program as a process: under Xvfb with openbox, the time
# from exec until its window is mapped and until the SysAdmin page is on screen,
# over several runs.
#
# usage: bench/startup/startup-under-xvfb.sh <build-dir> [runs]
set -euo pipefail

build=${1:?usage: startup-under-xvfb.sh <build-dir> [runs]}
runs=${2:-10}
program=$(realpath "$build/bramblecast")
here=$(cd "$(dirname "$0")" && pwd)
xwdimage="$here/../../tests/process/xwdimage.py"
source "$(dirname "$0")/../../scripts/x-session.sh"
start_x_session 1600x900

now_ms() { date +%s%3N; }
mapped=()
painted=()
probes=()
for run in $(seq "$runs"); do
  start=$(now_ms)
  "$program" >/dev/null 2>"$work/stderr" &
  app=$!
  window=""
  # Mapped: the window manager has it and it is viewable.
  while [ -z "$window" ]; do
    window=$(xdotool search --onlyvisible --name '^Bramblecast.exe - Quorvelin$' 2>/dev/null | head -n1 || true)
    [ -n "$window" ] || sleep 0.005
  done
  mapped+=($(($(now_ms) - start)))
  # Painted: the terminal frame's green border is on screen.
  until xwd -id "$window" -silent >"$work/shot.xwd" 2>/dev/null &&
    [ "$(python3 "$xwdimage" count "$work/shot.xwd" 00FF41 0 0 400 400)" -gt 100 ]; do
    sleep 0.005
  done
  painted+=($(($(now_ms) - start)))
  # What one look at the screen costs, to tell it apart from the program's time.
  probe_start=$(now_ms)
  xwd -id "$window" -silent >"$work/shot.xwd" && python3 "$xwdimage" count "$work/shot.xwd" 00FF41 0 0 400 400 >/dev/null
  probes+=($(($(now_ms) - probe_start)))
  kill "$app"
  wait "$app" 2>/dev/null || true
done

stats() {
  printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1; s += $1 } END { printf "median %d ms, min %d ms, max %d ms, mean %.0f ms", v[int((NR + 1) / 2)], v[1], v[NR], s / NR }'
}
echo "startup-under-xvfb: $runs runs, Xvfb 1600x900, openbox"
echo "  exec -> window mapped:         $(stats "${mapped[@]}")"
echo "  exec -> SysAdmin page painted: $(stats "${painted[@]}")"
echo "  of which one look at the screen (xwd + count): $(stats "${probes[@]}")"
