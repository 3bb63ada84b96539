#!/usr/bin/env bash
# The built program as a user meets it: under Xvfb with a window manager it opens
# its maximised window, switches dashboards on a real F3 (the screen shows the
# Stonks page), ends with exit code 0 when the window manager closes it, and
# treats unknown arguments as its own (they change nothing).
#
#   window-process.sh path/to/bramblecast
set -uo pipefail

program=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
title="Bramblecast.exe - Quorvelin"
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}
for tool in Xvfb openbox xdotool xprop xwininfo xwd wmctrl xdpyinfo python3; do
  command -v "$tool" >/dev/null || { echo "missing $tool (scripts/install-deps installs it)" >&2; exit 1; }
done
source "$(dirname "$0")/../../scripts/x-session.sh"
start_x_session 1280x800

# Waits for the program's window; prints its id.
find_window() {
  timeout 20 xdotool search --sync --name "^${title}\$" 2>/dev/null | head -n1
}

# Percentage of the window's pixels that have the colour RRGGBB.
share_of() {
  xwd -id "$1" -silent >"$work/shot.xwd" && python3 "$here/xwdimage.py" share "$work/shot.xwd" "$2"
}

# Waits until at least $3 percent of window $1 shows colour $2.
wait_for_share() {
  local share=0
  for _ in $(seq 20); do
    share=$(share_of "$1" "$2")
    [ "$share" -ge "$3" ] && return 0
    sleep 0.25
  done
  echo "only ${share}% of the window is #$2" >&2
  return 1
}

# True once the SysAdmin page fills the window: its background shows, Stonks' does not.
on_sysadmin() {
  local stonks_share
  for _ in $(seq 20); do
    stonks_share=$(share_of "$window" "$stonks")
    [ "$stonks_share" -le 1 ] && [ "$(share_of "$window" "$sysadmin")" -ge 5 ] && return 0
    sleep 0.25
  done
  echo "#$stonks covers ${stonks_share}% of the window" >&2
  return 1
}

# Closes the window through the window manager, returns the program's exit code.
close_and_wait() {
  local window=$1 pid=$2
  wmctrl -i -c "$window"
  for _ in $(seq 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$pid" 2>/dev/null; then
    echo "still running 10 s after the close" >&2
    return 124
  fi
  wait "$pid"
}

# Starts the program with the given arguments and checks its window.
# Sets $window and $app.
start_and_check() {
  "$program" "$@" >"$work/stdout" 2>"$work/stderr" &
  app=$!
  pids+=("$app")
  window=$(find_window)
  if [ -z "$window" ]; then
    fail "no window titled \"$title\" (arguments: $*)"
    cat "$work/stderr" >&2
    return 1
  fi
  local state
  for _ in $(seq 50); do
    state=$(xprop -id "$window" _NET_WM_STATE 2>/dev/null)
    [[ $state == *MAXIMIZED_VERT* && $state == *MAXIMIZED_HORZ* ]] && break
    sleep 0.1
  done
  [[ $state == *MAXIMIZED_VERT* && $state == *MAXIMIZED_HORZ* ]] || fail "not maximised (arguments: $*): $state"
  xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
  return 0
}

# Page backgrounds: SysAdmin is #030303 like the window, Stonks #050505.
sysadmin=030303
stonks=050505

# 1. No arguments: window, icon, F3 and F1 on screen, restore size, close.
if start_and_check; then
  icons=$(xprop -id "$window" _NET_WM_ICON | grep -o 'Icon ([0-9]* x [0-9]*)' | tr '\n' ' ')
  [[ $icons == *"Icon (16 x 16)"* && $icons == *"Icon (128 x 128)"* ]] || fail "window icons: $icons"
  on_sysadmin || fail "the SysAdmin page is not on screen at start"

  xdotool key F3
  wait_for_share "$window" "$stonks" 50 || fail "F3 did not bring the Stonks page on screen"
  xdotool key F1
  on_sysadmin || fail "F1 did not bring the SysAdmin page back"

  wmctrl -i -r "$window" -b remove,maximized_vert,maximized_horz
  size=""
  for _ in $(seq 50); do
    size=$(xwininfo -id "$window" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}')
    [ "$size" = "1200x700" ] && break
    sleep 0.1
  done
  [ "$size" = "1200x700" ] || fail "restored size is $size, not 1200x700"

  close_and_wait "$window" "$app"
  code=$?
  [ "$code" -eq 0 ] || fail "exit code $code after the window was closed"
  [ -s "$work/stdout" ] && fail "printed on standard output: $(head -c 300 "$work/stdout")"
  cp "$work/stderr" "$work/stderr.plain"
fi

# 2. Options Qt would otherwise take, and unknown ones, with every debug and info
# message of the toolkit switched on: nothing changes, nothing more is printed.
for args in "-reverse" "-platform x" "--anything" "-reverse -platform x --anything -style Fusion"; do
  # shellcheck disable=SC2086
  QT_LOGGING_RULES='*.debug=true;*.info=true' start_and_check $args || continue
  xdotool key F3
  wait_for_share "$window" "$stonks" 50 || fail "F3 did not switch the page (arguments: $args)"
  close_and_wait "$window" "$app"
  code=$?
  [ "$code" -eq 0 ] || fail "exit code $code (arguments: $args)"
  [ -s "$work/stdout" ] && fail "printed on standard output (arguments: $args)"
  extra=$(grep -vxF -f "$work/stderr.plain" "$work/stderr" 2>/dev/null || true)
  [ -z "$extra" ] || fail "more on standard error with arguments $args: $(echo "$extra" | head -n5)"
done

if [ "$failures" -gt 0 ]; then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "window process checks passed"
