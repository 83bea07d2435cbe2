#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# ./run, by a user with sudo rights, on a machine that starts with none of the packages it asks
# for. Whatever ./run installs
# is all the machine then has: GoogleTest and Google Benchmark stay hidden from CMake unless ./run
# installed them. It must configure a tree of its own with neither the tests nor the benchmarks,
# build the game alone and start it, leave ./test's build/ alone, and on its second start find
# everything in place and install nothing. The package tools and the build step are stood in for,
# so no root is needed and nothing is compiled; the configure step is CMake's own.
# Usage: run_test.sh <source dir> <scratch dir> <cmake>
set -euo pipefail

source=$1 work=$2 real_cmake=$3

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

rm -rf "$work"
mkdir -p "$work/tree" "$work/bin"
# A copy of the source tree made of links, so the folders ./run makes beside itself land here.
for entry in "$source"/* "$source"/.[!.]*; do
    case ${entry##*/} in
    build* | .git | .cache) ;;
    *) ln -s "$entry" "$work/tree/${entry##*/}" ;;
    esac
done

installed=$work/installed log=$work/calls
touch "$installed" "$log"

cat >"$work/bin/dpkg-query" <<END
#!/usr/bin/env bash
# Asked as: dpkg-query -W -f=\${Status} <package>
grep -qx -- "\${!#}" "$installed" || exit 1
printf 'install ok installed'
END

cat >"$work/bin/id" <<END
#!/usr/bin/env bash
[ "\$*" = -u ] && echo 1000 || exec /usr/bin/id "\$@"
END

# As sudo does, the command gets an environment of sudo's making, not the caller's.
cat >"$work/bin/sudo" <<END
#!/usr/bin/env bash
echo "sudo \$*" >>"$log"
exec env -i PATH="\$PATH" "\$@"
END

cat >"$work/bin/apt-get" <<END
#!/usr/bin/env bash
echo "apt-get \$*" >>"$log"
[ "\$1" = install ] || exit 0
# A question from a package would wait for an answer on the terminal.
if [ "\${DEBIAN_FRONTEND:-}" != noninteractive ]; then
    echo "apt-get install without DEBIAN_FRONTEND=noninteractive" >&2
    exit 1
fi
for argument in "\$@"; do
    case \$argument in install | -*) ;; *) echo "\$argument" >>"$installed" ;; esac
done
END

# The configure step runs for real; the build step leaves a program in the folder it was given
# that says how it was started.
cat >"$work/bin/cmake" <<END
#!/usr/bin/env bash
echo "cmake \$*" >>"$log"
if [ "\$1" = --build ]; then
    printf '#!/bin/sh\necho "started from %s with: \$*"\n' "\$2" >"\$2/korvel"
    chmod +x "\$2/korvel"
    exit 0
fi
hidden=(--no-warn-unused-cli)
grep -qx libgtest-dev "$installed" || hidden+=(-DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON)
grep -qx libbenchmark-dev "$installed" || hidden+=(-DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON)
exec "$real_cmake" "\$@" "\${hidden[@]}"
END
chmod +x "$work/bin"/*
export PATH=$work/bin:$PATH

# What ./run prints before the game starts is the set-up's own.
first=$("$work/tree/run" --version -platform offscreen | tail -n 1) || fail "the first ./run failed"
[ "$first" = "started from build-run with: --version -platform offscreen" ] ||
    fail "the first ./run did not start the game it built with its arguments: $first"
grep -q '^apt-get install ' "$log" || fail "./run installed nothing on an empty machine"
for package in libgtest-dev libgmock-dev libbenchmark-dev; do
    ! grep -qx "$package" "$installed" || fail "./run installed $package, which the game does not need"
done
grep -qx qt6-base-dev "$installed" || fail "./run did not install qt6-base-dev"
grep -q '^cmake --build build-run .*--target korvel' "$log" || fail "./run did not build the game alone"

cache=$work/tree/build-run/CMakeCache.txt
grep -qx 'KORVEL_BUILD_TESTS:BOOL=OFF' "$cache" || fail "./run configured the tests"
grep -qx 'KORVEL_BUILD_BENCH:BOOL=OFF' "$cache" || fail "./run configured the benchmarks"
[ ! -e "$work/tree/build" ] || fail "./run wrote into build/, the folder of ./test"

: >"$log"
second=$("$work/tree/run" | tail -n 1) || fail "the second ./run failed"
[ "$second" = "started from build-run with: " ] || fail "the second ./run did not start the game: $second"
! grep -Eq '^(apt-get|sudo) ' "$log" || fail "./run installed again what it had installed: $(cat "$log")"
