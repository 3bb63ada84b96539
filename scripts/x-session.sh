# Sourced by the scripts that run the built program as a user meets it: a
# private Xvfb with openbox (so windows open maximised), torn down with every
# process the script started, also when the script is killed.
#
#   source scripts/x-session.sh; start_x_session 1600x900
# gives: $work (a scratch folder), pids (append what you start), $xserver_pid.

work=$(mktemp -d)
pids=()

x_session_cleanup() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap x_session_cleanup EXIT
trap "exit 143" TERM INT HUP

start_x_session() {
  local size=$1 tool
  for tool in Xvfb openbox xprop; do
    command -v "$tool" >/dev/null || { echo "missing $tool (scripts/install-deps installs it)" >&2; exit 1; }
  done
  # A display number Xvfb finds free itself.
  exec 3>"$work/display"
  Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp >"$work/xvfb.log" 2>&1 &
  xserver_pid=$!
  pids+=("$xserver_pid")
  exec 3>&-
  for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
  done
  [ -s "$work/display" ] || { echo "Xvfb did not start" >&2; cat "$work/xvfb.log" >&2; exit 1; }
  export DISPLAY=":$(head -n1 "$work/display")"
  unset WAYLAND_DISPLAY QT_QPA_PLATFORM
  export XDG_RUNTIME_DIR="$work/runtime"
  mkdir -m 700 "$XDG_RUNTIME_DIR"

  openbox --sm-disable >"$work/openbox.log" 2>&1 &
  pids+=("$!")
  for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
  done
}
