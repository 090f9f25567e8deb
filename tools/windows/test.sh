#!/usr/bin/env bash
# Builds the Windows program (build.sh), runs every test program under Wine (CTest's emulator,
# a time limit per program), then starts the program unpacked from the portable zip under Wine
# on a virtual display, waits for its window, closes it as Windows would (WM_CLOSE) and checks
# that it wrote its settings. Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=$PWD/build-win64

if [ -z "${MEDIORKA_UNDER_XVFB:-}" ]; then
  ./tools/windows/build.sh
  # Wine needs an X display, also for the hidden windows of the offscreen tests.
  MEDIORKA_UNDER_XVFB=1 exec xvfb-run -a -s "-screen 0 1280x900x24" "$0" "$@"
fi

export WINEPREFIX=$build/wine WINEDEBUG=-all
if [ ! -f "$WINEPREFIX/.mediorka-ready" ]; then
  rm -rf "$WINEPREFIX"
  wineboot --init >/dev/null 2>&1
  # Wine's Tahoma lacks some Czech letters ("ů"): the dialog fonts are DejaVu Sans. The
  # offscreen platform's FreeType reads the DejaVu folder.
  fonts='HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontSubstitutes'
  wine reg add "$fonts" /v "MS Shell Dlg" /d "DejaVu Sans" /f >/dev/null
  wine reg add "$fonts" /v "MS Shell Dlg 2" /d "DejaVu Sans" /f >/dev/null
  wine reg add 'HKCU\Environment' /v QT_QPA_FONTDIR /d 'Z:\usr\share\fonts\truetype\dejavu' \
    /f >/dev/null
  wineserver -w
  touch "$WINEPREFIX/.mediorka-ready"
fi

status=0
(cd "$build" && ctest --output-on-failure --timeout 300 -j2) || status=1

# The portable zip, unpacked elsewhere, starts, shows its window and ends on WM_CLOSE.
unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
unzip -q "$build"/mediorka-*-win64.zip -d "$unpacked"
folder=$(echo "$unpacked"/mediorka-*-win64)
(cd "$folder" && wine ./mediorka.exe >"$unpacked/program.log" 2>&1) &
program=$!
if ! timeout 120 xdotool search --sync --onlyvisible --name '^Mediorka' >/dev/null 2>&1; then
  echo "FAILED: the program's window did not come up"; status=1
fi
wine taskkill /im mediorka.exe >/dev/null 2>&1 || true
if ! timeout 60 bash -c "while kill -0 $program 2>/dev/null; do sleep 1; done"; then
  echo "FAILED: the program did not end on WM_CLOSE"; status=1
  wine taskkill /f /im mediorka.exe >/dev/null 2>&1 || true
fi
if grep -q "CPath=" "$folder/vtkmedia.ini" 2>/dev/null; then
  echo "The zipped program came up, closed and wrote its settings."
else
  echo "FAILED: the zipped program wrote no settings"; cat "$unpacked/program.log"; status=1
fi
wineserver -k || true
exit $status
