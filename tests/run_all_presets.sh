#!/usr/bin/env bash
# Builds and runs every test of the project, preset by preset; stops at the
# first that fails. First it makes sure the tools the tests need are there:
# run as root, it installs what is missing from Debian's packages; run as
# anyone else, it stops before building and names the one command to run.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(cmake ninja-build g++ g++-multilib clang clang-tidy libc++-dev libc++abi-dev libclang-rt-14-dev
    googletest python3 g++-mingw-w64-i686 g++-mingw-w64-x86-64 wine64 qemu-user librsvg2-bin strace mandoc
    lintian icoutils chromium chromium-driver python3-selenium wine32:i386)
missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
# Wine's 32-bit half, which runs the 32-bit Windows build, is an i386
# package.
needs_i386=false
if ! dpkg --print-foreign-architectures | grep -qx i386; then
    needs_i386=true
fi
if ((${#missing[@]})); then
    if [[ $(id -u) != 0 ]]; then
        echo "The tests need packages that are not installed. Install them with:" >&2
        if $needs_i386; then
            echo "  sudo dpkg --add-architecture i386 && sudo apt-get update && sudo apt-get install ${missing[*]}" >&2
        else
            echo "  sudo apt-get install ${missing[*]}" >&2
        fi
        exit 1
    fi
    if $needs_i386; then
        dpkg --add-architecture i386
    fi
    apt-get update
    DEBIAN_FRONTEND=noninteractive apt-get install -y "${missing[@]}"
fi

# Under Wine a program now and then fails to start at all: the tests that
# fail are run once more, and any that pass then are named as flaky, apart
# from those that passed.
wine_tests() {
    local preset=$1
    cmake --preset "$preset"
    cmake --build --preset "$preset"
    if ctest --preset "$preset"; then
        return 0
    fi
    local failed
    failed=$(cut -d: -f2 "build/$preset/Testing/Temporary/LastTestsFailed.log" | tr '\n' ' ')
    ctest --preset "$preset" --rerun-failed
    echo "flaky under Wine (failed, then passed): $failed" | tee "build/$preset/flaky_tests.txt"
}

# The quick tier first, so a slip shows within minutes; the main preset
# last, so its summary closes the run.
# Each preset's time is said as the next starts, so CTest's summary stays
# the last line.
previous=""
for preset in quick windows-x86 windows-x64 linux-x86 debian fuzz sanitize clang-libc++ gcc; do
    if [[ -n $previous ]]; then
        echo "=== $previous took $((SECONDS - started)) s"
    fi
    previous=$preset
    started=$SECONDS
    echo "=== $preset"
    if [[ $preset == windows-x64 ]]; then
        wine_tests windows-x64
    elif [[ $preset == windows-x86 ]]; then
        # Under 32-bit Wine, then packaged as the workflow packages it.
        wine_tests windows-x86
        cpack --preset windows-x86
    else
        cmake --workflow --preset "$preset"
    fi
done
