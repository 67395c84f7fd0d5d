#!/bin/sh
# Runs a Windows program under Wine, quietly, in a Wine prefix of its own
# (made on the first run; FUEL_RECORDER_WINE_PREFIX names it).
set -eu
wine=$(command -v wine64 || echo /usr/lib/wine/wine64)
export WINEDEBUG=-all
export WINEPREFIX="${FUEL_RECORDER_WINE_PREFIX:-${TMPDIR:-/tmp}/fuel_recorder_wine_prefix}"
exec "$wine" "$@"
