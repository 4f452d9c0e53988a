#!/usr/bin/env bash
# Hapmolen: the two commands.
#
#   ./hapmolen.sh start   install what is missing, build, lay out the program folder, start
#   ./hapmolen.sh test    install what is missing, build, run every test without a screen
#
# Both work as root and, through sudo, as a normal user; the package install needs no answers
# and is skipped when everything is there. The build lands in build/, the program and its sample
# program folder in build/bin.
set -eu

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
BUILD_DIR="$ROOT/build"
PROGRAM_FOLDER="$BUILD_DIR/bin"

# What the build, the program and the tests need on Debian 12. qt6-base-dev brings the platform
# plugins (also the offscreen one the tests use); fonts-liberation2 holds a font with the
# metrics of "Courier New" for the worksheet.
PACKAGES=(
  qt6-base-dev
  cmake
  ninja-build
  g++
  libgtest-dev
  libgmock-dev
  libbenchmark-dev
  fonts-liberation2
)

say() { printf '==> %s\n' "$*"; }
fail() {
  printf 'hapmolen.sh: %s\n' "$*" >&2
  exit 1
}

usage() {
  cat >&2 <<'EOF'
Usage: ./hapmolen.sh start | test
  start   build and start the Hapmolen
  test    build and run every test (without a screen)
EOF
  exit 2
}

cpu_count() {
  nproc 2>/dev/null || getconf _NPROCESSORS_ONLN 2>/dev/null || echo 2
}

# --- Packages ---------------------------------------------------------------------------------

missing_packages() {
  local package status
  for package in "${PACKAGES[@]}"; do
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

install_packages() {
  if ! command -v dpkg-query >/dev/null 2>&1; then
    say "No Debian package manager here: make sure these are installed: ${PACKAGES[*]}"
    return 0
  fi
  local missing
  missing="$(missing_packages)"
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

# configure_and_build DIR [CMAKE ARGUMENTS...]: a build of its own in DIR, so that a later
# variant (sanitizers, fuzzing) can sit beside the normal one.
configure_and_build() {
  local dir="$1"
  shift
  say "Configuring in $dir"
  cmake -S "$ROOT" -B "$dir" -G Ninja "$@" ||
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

prepare() {
  install_packages
  configure_and_build "$BUILD_DIR"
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

# --- Commands ---------------------------------------------------------------------------------

command_start() {
  prepare
  if [ "$(uname -s)" = Linux ] && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    say "No screen found (DISPLAY and WAYLAND_DISPLAY are empty); starting anyway"
  fi
  say "Starting $PROGRAM_FOLDER/hapmolen"
  cd "$PROGRAM_FOLDER"
  exec "$PROGRAM_FOLDER/hapmolen"
}

command_test() {
  prepare
  local failed=0
  run_ctest "$BUILD_DIR" || failed=1
  if [ "$failed" -ne 0 ]; then
    fail "tests failed"
  fi
  say "All tests passed"
}

main() {
  [ "$#" -eq 1 ] || usage
  case "$1" in
    start) command_start ;;
    test) command_test ;;
    *) usage ;;
  esac
}

# Sourcing the script gives its functions without running a command.
if [ "${BASH_SOURCE[0]}" = "$0" ]; then
  main "$@"
fi
