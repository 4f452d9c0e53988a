#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Hapmolen developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Hapmolen: the commands.
#
#   ./hapmolen.sh start     install what is missing, build the two programs, lay out the program
#                           folder, start the trainer on it
#   ./hapmolen.sh test [STAGE...]
#                           install what is missing, check the layout of every C++ file, build
#                           everything with warnings as errors, run clang-tidy over src/ and
#                           tools/, run every test without a screen; build and check the Debian
#                           package; then again built with AddressSanitizer and
#                           UndefinedBehaviorSanitizer, then each fuzz target for a bounded time;
#                           last the licence check (reuse lint). With stages, only those, in the
#                           order given: format build tidy ctest package asan fuzz licences
#                           (tidy and ctest build first when there is no build yet)
#   ./hapmolen.sh package   build the Debian package with dpkg-buildpackage from a copy of the
#                           tree (build/package/hapmolen_*.deb) and check it: the package
#                           checker (lintian, no error or warning), the menu entries, the
#                           AppStream files, and an install into a throw-away root
#
# All work as root and, through sudo, as a normal user; the package install needs no answers
# and is skipped when everything is there. The build lands in build/, the program and its sample
# program folder in build/bin; the sanitizer build in build-asan/, the fuzzers in build-fuzz/.
# Each build is a CMake preset of CMakePresets.json (default, ci, asan, fuzz), so a developer's
# `cmake --preset ci` gives the same build as the test command.
#
# HAPMOLEN_FUZZ_SECONDS (default 60) is how long each fuzz target runs in the test command;
# 0 leaves the fuzz runs out (the fuzz build itself still happens).
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
BUILD_DIR="$ROOT/build"
PROGRAM_FOLDER="$BUILD_DIR/bin"
ASAN_BUILD_DIR="$ROOT/build-asan"
FUZZ_BUILD_DIR="$ROOT/build-fuzz"
FUZZ_SECONDS="${HAPMOLEN_FUZZ_SECONDS:-60}"

# What the build, the program and the tests need on Debian 12. qt6-base-dev brings the platform
# plugins (also the offscreen one the tests use); fonts-liberation2 holds a font with the
# metrics of "Courier New" for the worksheet. qt6-charts-dev draws the score chart of the
# supervisor's program, and its CMake files need libqt6opengl6-dev, which it only recommends
# (Qt Print Support, for the printing and the PDF, is part of qt6-base-dev).
# qt6-translations-l10n puts Qt's own dialogs (open, save, print) in Dutch. GNU time gives the
# print benchmark the program's peak memory.
# libxcb1-dev builds the start-up benchmark's timer (bench/startup/), which waits for the
# window's map on X, and libxcb-damage0-dev lets it see the window's first drawing too.
PACKAGES=(
  qt6-base-dev
  qt6-charts-dev
  libqt6opengl6-dev
  qt6-translations-l10n
  cmake
  ninja-build
  g++
  libgtest-dev
  libgmock-dev
  libbenchmark-dev
  time
  fonts-liberation2
  libxcb1-dev
  libxcb-damage0-dev
)

# The test command also builds the fuzz targets: libFuzzer comes with clang's runtime
# libraries. The sanitizer build uses g++, whose sanitizer runtimes come with it. clang-format
# and clang-tidy check the layout and the code (tools/format.sh, tools/tidy.sh). The smoke
# test over the accessibility bus runs the program on a virtual screen (xvfb, xauth for
# xvfb-run) with a D-Bus session of its own (dbus-daemon) and the bus itself (at-spi2-core).
# pdftotext (poppler-utils) reads back the text of the supervisor's PDF pages in a test.
TEST_PACKAGES=(
  clang
  libclang-rt-14-dev
  clang-format
  clang-tidy
  xvfb
  xauth
  dbus-daemon
  at-spi2-core
  poppler-utils
  # The screen-reader test: Orca itself, xdotool for the pupil's key presses on the virtual
  # screen, and the Python bindings of the accessibility bus with which it checks the focus.
  orca
  xdotool
  python3-pyatspi
)

# The package command: debhelper and dpkg-buildpackage (dpkg-dev) build it, lintian checks it
# (man-db for its manual-page check), desktop-file-validate and appstreamcli check the menu
# entries and the software-centre files. The test command adds reuse for the licence check.
PACKAGE_PACKAGES=(
  debhelper
  dpkg-dev
  file
  lintian
  man-db
  desktop-file-utils
  appstream
)
LICENCE_PACKAGES=(
  reuse
)
PACKAGE_DIR="$BUILD_DIR/package"

say() { printf '==> %s\n' "$*"; }
fail() {
  printf 'hapmolen.sh: %s\n' "$*" >&2
  exit 1
}

usage() {
  cat >&2 <<'EOF'
Usage: ./hapmolen.sh start | test [STAGE...] | package
  start     build and start the Hapmolen
  test      build and run every test (without a screen), the package's checks, also with
            sanitizers, then fuzz, then the licence check; or only the stages given:
            format build tidy ctest package asan fuzz licences
  package   build and check the Debian package
EOF
  exit 2
}

cpu_count() {
  nproc 2>/dev/null || getconf _NPROCESSORS_ONLN 2>/dev/null || echo 2
}

# --- Packages ---------------------------------------------------------------------------------

# missing_packages PACKAGE...: those of them that are not installed, one a line.
missing_packages() {
  local package status
  for package in "$@"; do
    status="$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)"
    case "$status" in
      *" ok installed") ;;
      *) printf '%s\n' "$package" ;;
    esac
  done
}

# Runs a command as root: directly when we are root, otherwise through sudo. Without a terminal
# sudo must not wait for a password nobody can type.
as_root() {
  if [ "$(id -u)" -eq 0 ]; then
    "$@"
  elif command -v sudo >/dev/null 2>&1; then
    if [ -t 0 ]; then
      sudo "$@"
    else
      sudo -n "$@"
    fi
  else
    return 127
  fi
}

apt_get() {
  as_root env DEBIAN_FRONTEND=noninteractive apt-get -q -y \
    -o DPkg::Lock::Timeout=300 \
    -o Dpkg::Options::=--force-confdef -o Dpkg::Options::=--force-confold \
    "$@" </dev/null
}

# install_packages PACKAGE...: installs those of them that are missing.
install_packages() {
  if ! command -v dpkg-query >/dev/null 2>&1; then
    say "No Debian package manager here: make sure these are installed: $*"
    return 0
  fi
  local missing
  missing="$(missing_packages "$@")"
  if [ -z "$missing" ]; then
    say "All packages are installed"
    return 0
  fi
  # shellcheck disable=SC2086 # one package name a line
  set -- $missing
  say "Installing missing packages: $*"
  if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null 2>&1; then
      fail "installing packages needs root, and sudo is not there; as root run: apt-get install $*"
    fi
    if [ ! -t 0 ] && ! sudo -n true 2>/dev/null; then
      fail "installing packages needs sudo, which asks a password and there is no terminal to type it; run this from a terminal or as root"
    fi
  fi
  apt_get update || fail "could not refresh the package lists (apt-get update)"
  apt_get install --no-install-recommends "$@" ||
    fail "could not install the packages: $*"
}

# --- Build ------------------------------------------------------------------------------------

# configure_and_build PRESET DIR: the build of a preset of CMakePresets.json, which puts it in
# DIR, so that a later variant (sanitizers, fuzzing) can sit beside the normal one.
configure_and_build() {
  local preset="$1" dir="$2"
  say "Configuring the $preset build in $dir"
  (cd "$ROOT" && cmake --preset "$preset") ||
    fail "configuring failed (an old $dir made with another generator? remove it and retry)"
  say "Building with $(cpu_count) jobs"
  cmake --build "$dir" --parallel "$(cpu_count)" || fail "the build failed"
}

# The build lays the folder out as well; doing it here again keeps the commands right even when
# only part of the build ran. Files already in the folder are kept.
lay_out_program_folder() {
  local folder="$1"
  cmake -DSOURCE_DIR="$ROOT/data" -DDEST_DIR="$folder" \
    -P "$ROOT/cmake/lay_out_program_folder.cmake" ||
    fail "could not lay out the program folder $folder"
}

# The preset of the normal build; the test command's makes every warning an error.
BUILD_PRESET=default

# prepare [PACKAGE...]: the packages of every command and those given, then the normal build.
prepare() {
  install_packages "${PACKAGES[@]}" "$@"
  configure_and_build "$BUILD_PRESET" "$BUILD_DIR"
  lay_out_program_folder "$PROGRAM_FOLDER"
}

# --- Tests ------------------------------------------------------------------------------------

# run_ctest DIR: every test of the build in DIR, headless, in parallel.
run_ctest() {
  local dir="$1"
  say "Running the tests in $dir"
  QT_QPA_PLATFORM=offscreen ctest --test-dir "$dir" --output-on-failure \
    --no-tests=error --timeout 300 -j "$(cpu_count)"
}

# What every sanitized program runs with: the first report ends it with an abort, which no
# test or scenario fixture can take for an expected way out; leaks count. Only the fontconfig
# library's own caches are exempt from leak checking (cmake/lsan.supp).
sanitizer_environment() {
  local report_prefix="$1"
  local common="halt_on_error=1:abort_on_error=1:print_stacktrace=1"
  if [ -n "$report_prefix" ]; then
    common="$common:log_path=$report_prefix"
  fi
  export ASAN_OPTIONS="$common:detect_leaks=1:check_initialization_order=1:detect_stack_use_after_return=1"
  export UBSAN_OPTIONS="$common"
  export LSAN_OPTIONS="suppressions=$ROOT/cmake/lsan.supp:print_suppressions=0"
}

# The whole suite again, built with AddressSanitizer and UndefinedBehaviorSanitizer. Every
# report also goes to a file of its own, so a report from a program whose exit status a test
# does not look at fails the run as well.
run_sanitizer_tests() {
  configure_and_build asan "$ASAN_BUILD_DIR"
  lay_out_program_folder "$ASAN_BUILD_DIR/bin"
  local reports="$ASAN_BUILD_DIR/sanitizer-reports"
  rm -rf "$reports"
  mkdir -p "$reports"
  local failed=0
  (
    sanitizer_environment "$reports/report"
    run_ctest "$ASAN_BUILD_DIR"
  ) || failed=1
  if [ -n "$(ls -A "$reports")" ]; then
    say "Sanitizer reports:"
    cat "$reports"/* >&2
    failed=1
  fi
  # UndefinedBehaviorSanitizer writes to standard error whatever log_path says; CTest keeps
  # every test's output.
  if grep -n -e 'runtime error:' -e 'ERROR: [A-Za-z]*Sanitizer' \
    "$ASAN_BUILD_DIR/Testing/Temporary/LastTest.log" >&2; then
    failed=1
  fi
  return "$failed"
}

# A folder for the fuzz targets' scratch files: on a memory file system where there is one,
# since the INI writes and the pupil files flush to the disk on every input.
fuzz_scratch_folder() {
  if [ -d /dev/shm ] && [ -w /dev/shm ]; then
    mktemp -d /dev/shm/hapmolen-fuzz.XXXXXX
  else
    mktemp -d
  fi
}

# Runs every fuzz target for FUZZ_SECONDS at the same time, each on its own working corpus
# (the seeds and the regression inputs, plus what earlier runs on this machine found).
# Fails on a crash, a hang (-timeout), running out of memory or a sanitizer report, and
# says where the input that did it is.
run_fuzzers() {
  configure_and_build fuzz "$FUZZ_BUILD_DIR"
  if [ "$FUZZ_SECONDS" -eq 0 ]; then
    say "Fuzz runs left out (HAPMOLEN_FUZZ_SECONDS=0)"
    return 0
  fi
  # The targets as tests/fuzz/CMakeLists.txt lists them, the one place they are named.
  local -a FUZZ_TARGETS
  mapfile -t FUZZ_TARGETS <"$FUZZ_BUILD_DIR/fuzz_targets.txt"
  [ "${#FUZZ_TARGETS[@]}" -gt 0 ] || fail "the fuzzing build names no fuzz targets"
  local scratch target work
  scratch="$(fuzz_scratch_folder)"
  local -a pids=()
  say "Fuzzing ${FUZZ_TARGETS[*]} for $FUZZ_SECONDS s each, at the same time"
  for target in "${FUZZ_TARGETS[@]}"; do
    work="$FUZZ_BUILD_DIR/fuzz-run/$target"
    mkdir -p "$work/corpus"
    rm -f "$work"/crash-* "$work"/timeout-* "$work"/oom-* "$work"/leak-*
    cp "$ROOT/tests/fuzz/corpus/$target"/* "$work/corpus/"
    if [ -d "$ROOT/tests/fuzz/regressions/$target" ]; then
      find "$ROOT/tests/fuzz/regressions/$target" -maxdepth 1 -type f \
        -exec cp {} "$work/corpus/" \;
    fi
    (
      sanitizer_environment ""
      export TMPDIR="$scratch"
      cd "$work"
      exec "$FUZZ_BUILD_DIR/bin/$target" -max_total_time="$FUZZ_SECONDS" -timeout=10 \
        -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$work/" corpus \
        >"$work/log" 2>&1
    ) &
    pids+=("$!")
  done
  local failed=0 i=0 executed
  for target in "${FUZZ_TARGETS[@]}"; do
    work="$FUZZ_BUILD_DIR/fuzz-run/$target"
    if wait "${pids[$i]}"; then
      executed="$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/log" | tail -n 1)"
      say "$target: no findings in ${executed:-?} executions"
    else
      failed=1
      printf '\n--- %s: the end of its log (%s)\n' "$target" "$work/log" >&2
      tail -n 60 "$work/log" >&2
      say "$target found a fault; the input is $(ls "$work"/crash-* "$work"/timeout-* \
        "$work"/oom-* "$work"/leak-* 2>/dev/null | tr '\n' ' ')"
      say "keep it as a regression: copy it to tests/fuzz/regressions/$target/"
    fi
    i=$((i + 1))
  done
  rm -rf "$scratch"
  return "$failed"
}

# --- Package ----------------------------------------------------------------------------------

# The package is built the standard way, by dpkg-buildpackage in the source tree; it writes its
# results beside the tree, so it works on a copy under build/package (without the builds and
# the version control), which also makes it start from what a fresh clone holds.
build_package() {
  local source="$PACKAGE_DIR/hapmolen"
  rm -rf "$PACKAGE_DIR"
  mkdir -p "$source"
  say "Copying the tree to $source"
  tar -C "$ROOT" --exclude-vcs --exclude='./build*' --exclude='./obj-*' --exclude='./.cache' \
    --exclude='./debian/.debhelper' --exclude='./debian/hapmolen' -cf - . |
    tar -C "$source" -xf - || fail "could not copy the tree to $source"
  say "Building the Debian package"
  (cd "$source" && dpkg-buildpackage --no-sign -j"$(cpu_count)") ||
    fail "building the package failed"
}

# check_package: the package checker, then the menu entries and AppStream files as installed,
# then the install into a throw-away root (tests/package/check_package.sh).
check_package() {
  local changes deb unpacked file
  changes="$(ls "$PACKAGE_DIR"/hapmolen_*.changes)"
  deb="$(ls "$PACKAGE_DIR"/hapmolen_*.deb)"
  say "Checking the package with lintian"
  lintian --fail-on error,warning --display-info "$changes" ||
    fail "the package checker reports an error or a warning"
  unpacked="$PACKAGE_DIR/unpacked"
  rm -rf "$unpacked"
  dpkg-deb -x "$deb" "$unpacked"
  for file in "$unpacked"/usr/share/applications/*.desktop; do
    desktop-file-validate "$file" || fail "the menu entry $(basename "$file") is not valid"
  done
  for file in "$unpacked"/usr/share/metainfo/*.metainfo.xml; do
    appstreamcli validate --no-net "$file" ||
      fail "the AppStream file $(basename "$file") is not valid"
  done
  say "Installing the package into a throw-away root"
  sh "$ROOT/tests/package/check_package.sh" "$deb" ||
    fail "the package does not install as it should"
  say "Package: $deb"
}

# Every file has its licence, in its own header or through .reuse/dep5.
check_licences() {
  say "Checking every file's licence (reuse lint)"
  (cd "$ROOT" && reuse lint) || fail "a file lacks its licence or copyright (see above)"
}

# --- Commands ---------------------------------------------------------------------------------

# The targets the start command needs: the programs and the sample program folder; the
# supervisor's program where the tree has it.
start_targets() {
  printf '%s\n' hapmolen program_folder
  # The whole list first: under pipefail, grep -q stopping early would fail ninja's write.
  local targets
  targets="$(ninja -C "$BUILD_DIR" -t targets all 2>/dev/null || true)"
  if grep -q '^hapmolen-begeleider:' <<<"$targets"; then
    printf '%s\n' hapmolen-begeleider
  fi
}

command_start() {
  install_packages "${PACKAGES[@]}"
  say "Configuring in $BUILD_DIR"
  (cd "$ROOT" && cmake --preset "$BUILD_PRESET") ||
    fail "configuring failed (an old $BUILD_DIR made with another generator? remove it and retry)"
  local -a targets
  mapfile -t targets < <(start_targets)
  say "Building ${targets[*]} with $(cpu_count) jobs"
  cmake --build "$BUILD_DIR" --parallel "$(cpu_count)" --target "${targets[@]}" ||
    fail "the build failed"
  lay_out_program_folder "$PROGRAM_FOLDER"
  if [ "$(uname -s)" = Linux ] && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    say "No screen found (DISPLAY and WAYLAND_DISPLAY are empty); starting anyway"
  fi
  say "Starting $PROGRAM_FOLDER/hapmolen"
  cd "$PROGRAM_FOLDER"
  # The build's own folder is the class folder, also where an installed package's
  # /etc/hapmolen.conf names another.
  exec "$PROGRAM_FOLDER/hapmolen" --map "$PROGRAM_FOLDER"
}

# Every C++ file in the layout of .clang-format; tools/format.sh puts them right.
check_format() {
  say "Checking the layout of the C++ files"
  "$ROOT/tools/format.sh" --check || fail "files are off the layout: run tools/format.sh"
}

# The checks of .clang-tidy over src/ and tools/, in parallel, on the normal build's database.
check_tidy() {
  say "Running clang-tidy over src/ and tools/ with $(cpu_count) jobs"
  HAPMOLEN_TIDY_JOBS="$(cpu_count)" "$ROOT/tools/tidy.sh" "$BUILD_DIR" ||
    fail "clang-tidy found something (see above)"
}

TEST_STAGES=(format build tidy ctest package asan fuzz licences)

# run_test_stage STAGE: one stage of the test command.
run_test_stage() {
  case "$1" in
    format) check_format ;;
    build) prepare ;;
    tidy | ctest)
      if [ ! -f "$BUILD_DIR/build.ninja" ]; then
        prepare
      fi
      if [ "$1" = tidy ]; then
        check_tidy
      else
        run_ctest "$BUILD_DIR" || fail "tests failed"
      fi
      ;;
    package)
      build_package
      check_package
      ;;
    asan) run_sanitizer_tests || fail "tests failed under the sanitizers" ;;
    fuzz) run_fuzzers || fail "a fuzz target found a fault" ;;
    licences) check_licences ;;
    *) fail "no test stage '$1' (the stages: ${TEST_STAGES[*]})" ;;
  esac
}

command_test() {
  local stage
  for stage in "$@"; do
    case " ${TEST_STAGES[*]} " in
      *" $stage "*) ;;
      *) fail "no test stage '$stage' (the stages: ${TEST_STAGES[*]})" ;;
    esac
  done
  [ "$#" -gt 0 ] || set -- "${TEST_STAGES[@]}"
  install_packages "${PACKAGES[@]}" "${TEST_PACKAGES[@]}" "${PACKAGE_PACKAGES[@]}" \
    "${LICENCE_PACKAGES[@]}"
  BUILD_PRESET=ci
  for stage in "$@"; do
    run_test_stage "$stage"
  done
  if [ "$#" -eq "${#TEST_STAGES[@]}" ]; then
    say "All tests passed"
  else
    say "Passed: $*"
  fi
}

command_package() {
  install_packages "${PACKAGES[@]}" "${PACKAGE_PACKAGES[@]}"
  build_package
  check_package
  say "Install it with: apt install $(ls "$PACKAGE_DIR"/hapmolen_*.deb)"
}

main() {
  [ "$#" -ge 1 ] || usage
  local command="$1"
  shift
  case "$command" in
    start)
      [ "$#" -eq 0 ] || usage
      command_start
      ;;
    test) command_test "$@" ;;
    package)
      [ "$#" -eq 0 ] || usage
      command_package
      ;;
    *) usage ;;
  esac
}

# Sourcing the script gives its functions without running a command.
if [ "${BASH_SOURCE[0]}" = "$0" ]; then
  main "$@"
fi
