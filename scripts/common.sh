# Shared by run.sh and test.sh: installs what is missing, builds, prepares Wine.
# Everything lands in build/ beside this checkout.
set -euo pipefail
ZK_SRC=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
ZK_BUILD=${ZK_BUILD:-$ZK_SRC/build}
export WINEPREFIX=$ZK_BUILD/wine WINEDEBUG=-all WINEARCH=win64

zk_log() { printf '== %s\n' "$*" >&2; }

ZK_PACKAGES=(cmake ninja-build g++ googletest libgtest-dev g++-mingw-w64-x86-64-posix
             wine wine64 xvfb fonts-wqy-microhei fp-utils clang libclang-rt-14-dev
             weasyprint poppler-utils librsvg2-bin imagemagick)

zk_install() {
  local missing=()
  for p in "${ZK_PACKAGES[@]}"; do
    dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
  done
  if ((${#missing[@]})); then
    zk_log "installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq "${missing[@]}" >/dev/null
  fi
}

zk_build() {
  zk_log "building (Windows, cross-compiled)"
  cmake -S "$ZK_SRC" -B "$ZK_BUILD/win" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE="$ZK_SRC/cmake/mingw-w64.cmake" >/dev/null
  cmake --build "$ZK_BUILD/win" -j2
}

zk_build_native() {
  zk_log "building (native unit tests)"
  cmake -S "$ZK_SRC" -B "$ZK_BUILD/native" -G Ninja -DCMAKE_BUILD_TYPE=Debug >/dev/null
  cmake --build "$ZK_BUILD/native" -j2
}

# The libFuzzer targets of the pure logic (tests/fuzz), natively with clang.
zk_have_clang() { command -v clang >/dev/null 2>&1 && command -v clang++ >/dev/null 2>&1; }

zk_build_fuzz() {
  zk_log "building (fuzz targets, clang)"
  cmake -S "$ZK_SRC" -B "$ZK_BUILD/fuzz" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZK_FUZZ=ON \
        -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
  cmake --build "$ZK_BUILD/fuzz" -j2
}

# A display for Wine's windows: the user's, or a private Xvfb.
zk_display() {
  if [ -z "${DISPLAY:-}" ]; then
    local n=$((90 + RANDOM % 100))
    Xvfb ":$n" -screen 0 1600x1000x24 -nolisten tcp >/dev/null 2>&1 &
    ZK_XVFB_PID=$!
    ZK_PRIVATE_DISPLAY=1
    export DISPLAY=":$n"
    trap 'kill $ZK_XVFB_PID 2>/dev/null || true; wineserver -k 2>/dev/null || true' EXIT
    sleep 1
  fi
}

zk_winpath() { winepath -w "$1" 2>/dev/null; }

# The private Wine prefix, with a CJK font standing in for SimSun, and the
# main design program's folder registered as the installer would.
zk_wine_prefix() {
  mkdir -p "$WINEPREFIX"
  # One server for the whole run; it refuses a second -p when it already runs.
  wineserver -p 2>/dev/null || true
  if [ ! -f "$WINEPREFIX/.zk-ready" ]; then
    zk_log "creating Wine prefix $WINEPREFIX"
    wineboot -i >/dev/null 2>&1 || true
    local font="WenQuanYi Micro Hei"
    for face in "宋体" "SimSun" "新宋体" "NSimSun" "MS Shell Dlg" "MS Shell Dlg 2"; do
      wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "$face" /d "$font" /f >/dev/null 2>&1
    done
    touch "$WINEPREFIX/.zk-ready"
  fi
  # With no window manager on the private display, Wine would wait two seconds for one at
  # every hidden or destroyed window that has a caption; on a user's display it is managed.
  wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d "$([ -n "${ZK_PRIVATE_DISPLAY:-}" ] && echo N || echo Y)" \
       /f >/dev/null 2>&1
  # A program that crashes prints its backtrace and ends, rather than waiting for a click on
  # the debugger's crash dialog until the suite's time runs out.
  wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1
  wine reg add 'HKCU\SOFTWARE\Korvath\ZadIru\VKS' /v Location \
       /d "$(zk_winpath "$ZK_BUILD/win/root/Vks")" /f >/dev/null 2>&1
}
