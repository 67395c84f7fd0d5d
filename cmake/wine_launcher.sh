#!/bin/sh
# Runs a Windows program under Wine, quietly, in a Wine prefix of its own
# (made on the first run; FUEL_RECORDER_WINE_PREFIX names it).
set -eu
wine=$(command -v wine64 || echo /usr/lib/wine/wine64)
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver64)
export WINEDEBUG=-all
export WINEPREFIX="${FUEL_RECORDER_WINE_PREFIX:-${TMPDIR:-/tmp}/fuel_recorder_wine_prefix}"
# Wine's server outlives its last program by three seconds: a program
# started just as it shuts down fails ("recvmsg: Connection reset by
# peer"). Started here first, it stays a minute, which outlasts any pause
# between the runs of a test suite; when one is running already, this does
# nothing.
"$wineserver" -p60 2>/dev/null || true
exec "$wine" "$@"
