#!/bin/sh
# Runs a 32-bit Windows program under Wine's 32-bit half (Debian's
# wine32:i386), in a 32-bit prefix of its own, as wine_launcher.sh runs the
# 64-bit ones (FUEL_RECORDER_WINE_PREFIX names the prefix).
#   wine32_launcher.sh PROGRAM [ARGUMENT...] | --start-server | --stop-server
set -eu
export WINEARCH=win32
export FUEL_RECORDER_WINE_LOADER=/usr/lib/wine/wine
export FUEL_RECORDER_WINE_PREFIX="${FUEL_RECORDER_WINE_PREFIX:-${TMPDIR:-/tmp}/fuel_recorder_wine_prefix32}"
exec "$(dirname "$0")/wine_launcher.sh" "$@"
