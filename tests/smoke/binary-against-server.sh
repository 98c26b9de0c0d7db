#!/usr/bin/env bash
# The real game binary against the real development server, each in its own process: the game asks for a
# device identifier, enters the server, and quits cleanly when it is told to stop.
# Usage: binary-against-server.sh GAME SERVER SERVED_DIR
set -euo pipefail
game=$1 server=$2 served=$3
work=$(mktemp -d)
server_pid="" game_pid=""
cleanup() {
    [ -z "$game_pid" ] || kill "$game_pid" 2>/dev/null || true
    [ -z "$server_pid" ] || kill "$server_pid" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "FAILED: $*" >&2
    for log in "$work"/*.log; do echo "--- $log" >&2; tail -40 "$log" >&2; done
    exit 1
}
# Waits up to that many seconds for the pattern in the log.
wait_for() {
    local log=$1 pattern=$2 seconds=$3
    for _ in $(seq $((seconds * 5))); do
        grep -q -- "$pattern" "$log" 2>/dev/null && return 0
        sleep 0.2
    done
    fail "no '$pattern' in $(basename "$log") within $seconds s"
}

"$server" --listen 127.0.0.1:0 --state "$work/state" --static "$served" >"$work/server.log" 2>&1 &
server_pid=$!
wait_for "$work/server.log" "^listening " 60
address=$(sed -n 's/^listening //p' "$work/server.log")

SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$game" --host "$address" --ca-file "$work/state/ca.pem" \
    --prize-host "$address" --prize-secure-host "$address" --data-dir "$work/data" --lang en \
    >"$work/game.log" 2>&1 &
game_pid=$!
wait_for "$work/game.log" "uiid saved" 120
wait_for "$work/game.log" "lastConnectedServletHost saved: $address" 120
kill -0 "$game_pid" 2>/dev/null || fail "the game stopped by itself"

kill -TERM "$game_pid"
status=0
for _ in $(seq 150); do
    kill -0 "$game_pid" 2>/dev/null || break
    sleep 0.2
done
kill -0 "$game_pid" 2>/dev/null && fail "the game did not stop within 30 s of being told to"
wait "$game_pid" || status=$?
game_pid=""
[ "$status" -eq 0 ] || fail "the game ended with status $status"
echo "the game entered the server at $address and stopped cleanly"
