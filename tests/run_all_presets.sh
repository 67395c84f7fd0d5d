#!/usr/bin/env bash
# Builds and runs every test of the project, preset by preset; stops at the
# first that fails.
set -euo pipefail
cd "$(dirname "$0")/.."
for preset in gcc clang-libc++ sanitize fuzz windows-x64 windows-x86; do
    echo "=== $preset"
    cmake --workflow --preset "$preset"
done
