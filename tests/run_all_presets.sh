#!/usr/bin/env bash
# Builds and runs every test of the project, preset by preset; stops at the
# first that fails.
set -euo pipefail
cd "$(dirname "$0")/.."
# The main preset last, so its summary closes the run.
for preset in windows-x86 windows-x64 fuzz sanitize clang-libc++ gcc; do
    echo "=== $preset"
    cmake --workflow --preset "$preset"
done
