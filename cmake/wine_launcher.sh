#!/bin/sh
# Runs a Windows program under Wine, quietly, in a Wine prefix of its own
# (made on the first run; FUEL_RECORDER_WINE_PREFIX names it), by the
# 64-bit loader, or the one FUEL_RECORDER_WINE_LOADER names.
#   wine_launcher.sh PROGRAM [ARGUMENT...]
#   wine_launcher.sh --start-server   a server that stays until stopped
#   wine_launcher.sh --stop-server
set -eu
wine=${FUEL_RECORDER_WINE_LOADER:-$(command -v wine64 || echo /usr/lib/wine/wine64)}
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver64)
export WINEDEBUG=-all
export WINEPREFIX="${FUEL_RECORDER_WINE_PREFIX:-${TMPDIR:-/tmp}/fuel_recorder_wine_prefix}"
case "${1:-}" in
# A test suite keeps one server from its first program to its last: a
# program started just as a server shuts down can fail ("recvmsg:
# Connection reset by peer") or wait for ever.
--start-server)
    # The prefix first, with the short-lived server that makes it, then
    # the lasting one with its services.
    "$wine" wineboot --init
    "$wineserver" -w
    "$wineserver" -p </dev/null >/dev/null 2>&1
    exec "$wine" wineboot </dev/null >/dev/null 2>&1
    ;;
--stop-server)
    exec "$wineserver" -k
    ;;
esac
# Alone, a program gets a server that stays a minute, which outlasts any
# pause between runs; when one is running already, this does nothing
# (status 2). A new server's services are started here, apart from the
# program: they live as long as the server, and would hold the program's
# output open, so that whoever reads it waits for the server to end.
if "$wineserver" -p60 </dev/null >/dev/null 2>&1; then
    "$wine" wineboot </dev/null >/dev/null 2>&1 || true
fi
exec "$wine" "$@"
