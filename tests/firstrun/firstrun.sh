#!/usr/bin/env bash
# The first run as a new user makes it, with a HOME and a build folder of its own:
#  1. scripts/run asks for the program's packages alone, and scripts/test asks for all of those;
#  2. scripts/run builds the program alone and starts it from its installed program folder;
#  3. the databases of an old build's program folder are carried over, a record added to the
#     installed database survives removing the build folder and running again, and that run
#     puts back the help texts.
# Nothing is installed: apt-get is stood in for, and the run fails where it would install.
#   firstrun.sh <source folder> <scratch folder>
set -euo pipefail
src=$(cd "$1" && pwd -P)
mkdir -p "$2"
scratch=$(cd "$2" && pwd -P)
rm -rf "${scratch:?}"/*
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# apt-get notes the packages that an install asks for in $ASKED and fails it, so that the
# script asking stops there; sudo runs its command as it is, so that the stand-in is the one run.
stubs=$scratch/stubs
mkdir -p "$stubs/nothing-installed"
cat >"$stubs/apt-get" <<'STUB'
#!/bin/sh
install=
for a in "$@"; do
    if [ -n "$install" ]; then
        case $a in -*) ;; *) echo "$a" >>"$ASKED" ;; esac
    elif [ "$a" = install ]; then
        install=1
    fi
done
[ -z "$install" ] || { echo "apt-get: this test installs nothing" >&2; exit 1; }
STUB
printf '#!/bin/sh\nexec "$@"\n' >"$stubs/sudo"
printf '#!/bin/sh\nexit 1\n' >"$stubs/nothing-installed/dpkg-query"
chmod +x "$stubs/apt-get" "$stubs/sudo" "$stubs/nothing-installed/dpkg-query"

home=$scratch/home
build=$scratch/build
folder=$home/.local/lib/ombrel
mkdir -p "$home" "$scratch/runtime"
chmod 700 "$scratch/runtime"
export HOME=$home XDG_RUNTIME_DIR=$scratch/runtime QT_QPA_PLATFORM=offscreen
export OMBREL_BUILD_DIR=$build ASKED=$scratch/asked-unexpected
export PATH=$stubs:$PATH
export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-4}

# 1. What each script asks for on a machine that has none of it.
for script in run test; do
    if ASKED=$scratch/asked-$script PATH=$stubs/nothing-installed:$PATH \
        "$src/scripts/$script" >"$scratch/ask-$script.log" 2>&1; then
        fail "scripts/$script went on with no package installed"
    fi
    [ -s "$scratch/asked-$script" ] || fail "scripts/$script asked for no package"
    sort -u -o "$scratch/asked-$script" "$scratch/asked-$script"
done
[ ! -e "$build" ] && [ ! -e "$home/.local" ] ||
    fail "scripts/run built or installed before its packages were there"
test_tools=(clang llvm libclang-rt-14-dev gnumeric libbenchmark-dev xvfb xauth poppler-utils
    locales sqlite3 cups printer-driver-cups-pdf openbox xdotool x11-utils)
for tool in "${test_tools[@]}"; do
    if grep -qx "$tool" "$scratch/asked-run"; then fail "scripts/run asks for the test tool $tool"; fi
done
only_run=$(comm -23 "$scratch/asked-run" "$scratch/asked-test")
[ -z "$only_run" ] || fail "scripts/test does not ask for what scripts/run needs: $only_run"
[ -n "$(comm -13 "$scratch/asked-run" "$scratch/asked-test")" ] ||
    fail "scripts/test asks for the program's packages alone"

# An old program folder, as a build before the install left it, with a record of each side.
old=$build/bin/DataFile
mkdir -p "$old"
sqlite3 "$old/dbChem_Ombrel.sqlite" <"$src/DataFile/chemicals.sql"
sqlite3 "$old/dbChem_Ombrel.sqlite" \
    "INSERT INTO Chemicals VALUES ('Old folder chemical', 100, 3, 24, 1, 0, 0, 0);"
sqlite3 "$old/dbEnv_Ombrel.sqlite" <"$src/DataFile/environment.sql"
sqlite3 "$old/dbEnv_Ombrel.sqlite" \
    "INSERT INTO Env (FishName, VF) VALUES ('Old folder fish', 20);"

# Runs scripts/run until the program has run from the installed folder for a few seconds,
# then stops it.
pid=
trap '[ -z "$pid" ] || kill -- -"$pid" 2>/dev/null || true' EXIT
run_program() {
    local log=$scratch/$1.log
    setsid "$src/scripts/run" >"$log" 2>&1 &
    pid=$!
    local deadline=$((SECONDS + 900))
    until [ "$(readlink "/proc/$pid/exe" 2>/dev/null)" = "$folder/ombrel" ]; do
        if ! kill -0 "$pid" 2>/dev/null; then
            tail -n 40 "$log" >&2
            fail "$1: scripts/run ended before the program started"
        fi
        [ "$SECONDS" -lt "$deadline" ] || fail "$1: the program had not started after 900 s"
        sleep 1
    done
    sleep 3
    kill -0 "$pid" 2>/dev/null || fail "$1: the program ended as it started"
    kill "$pid"
    wait "$pid" || true
    pid=
    [ ! -s "$ASKED" ] || fail "$1: scripts/run would have installed $(tr '\n' ' ' <"$ASKED")"
}
names() { sqlite3 "$folder/DataFile/$1" "SELECT $2 FROM $3;"; }

# 2. The first run builds the program alone and installs it with its files.
run_program first-run
found=$(find "$build" -type f \( -name 'tst_*' -o -name 'bench_*' -o -name 'fuzz_*' \
    -o -name 'libombrel_testsupport.a' \) | head -n 5)
[ -z "$found" ] || fail "scripts/run built test or bench files: $found"
others=$(find "$build/bin" -maxdepth 1 -type f -executable ! -name ombrel)
[ -z "$others" ] || fail "scripts/run built more than the program: $others"
for dir in HelpFile Images; do
    for file in "$src/$dir"/*; do
        [ -d "$file" ] || cmp -s "$file" "$folder/$dir/${file##*/}" ||
            fail "the installed $dir/${file##*/} is not the source's"
    done
done

# 3. The old folder's records came over, and one added now survives removing the build.
names dbChem_Ombrel.sqlite ChemName Chemicals | grep -qx 'Old folder chemical' ||
    fail "the old folder's chemical was left behind"
names dbEnv_Ombrel.sqlite FishName Env | grep -qx 'Old folder fish' ||
    fail "the old folder's fish was left behind"
sqlite3 "$folder/DataFile/dbChem_Ombrel.sqlite" \
    "INSERT INTO Chemicals VALUES ('Added chemical', 150, 4, 48, 2, 0, 0, 0);"
echo "an edited copy" >>"$folder/HelpFile/General.rtf"
rm -rf "$build"
run_program after-clean-up
names dbChem_Ombrel.sqlite ChemName Chemicals | grep -qx 'Added chemical' ||
    fail "the added chemical was lost when the build folder was removed"
names dbEnv_Ombrel.sqlite FishName Env | grep -qx 'Old folder fish' ||
    fail "the fish was lost when the build folder was removed"
cmp -s "$src/HelpFile/General.rtf" "$folder/HelpFile/General.rtf" ||
    fail "the install did not refresh the help texts"

rm -rf "$build" "$home"
echo "first run: packages, a program-only build and the records all as they should be"
