#!/usr/bin/env bash
# Builds the Windows program (build.sh), runs every test program under Wine (CTest's emulator,
# a time limit per program), then starts the program unpacked from the portable zip under Wine
# on a virtual display, waits for its window, closes it as Windows would (WM_CLOSE) and checks
# that it wrote its settings; installs the program with the installer, silently, checks the
# installed tree and uninstalls it, keeping the user's data. Exits non-zero on any failure.
# Needs no display (it starts its own Xvfb); installs what it needs (through sudo unless root).
set -euo pipefail
cd "$(dirname "$0")/../.."
build=$PWD/build-win64

if [ -z "${MEDIORKA_UNDER_XVFB:-}" ]; then
  ./tools/windows/build.sh
  # Wine needs an X display, also for the hidden windows of the offscreen tests.
  MEDIORKA_UNDER_XVFB=1 exec xvfb-run -a -s "-screen 0 1280x900x24" "$0" "$@"
fi

export WINEPREFIX=$build/wine WINEDEBUG=-all
# The prefix is made anew when the settings below change (the marker's number).
ready=$WINEPREFIX/.mediorka-ready-2
if [ ! -f "$ready" ]; then
  rm -rf "$WINEPREFIX"
  wineboot --init >/dev/null 2>&1
  # Wine's Tahoma lacks some Czech letters ("ů"): the dialog fonts are DejaVu Sans. The
  # offscreen platform's FreeType reads the DejaVu folder.
  fonts='HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontSubstitutes'
  wine reg add "$fonts" /v "MS Shell Dlg" /d "DejaVu Sans" /f >/dev/null
  wine reg add "$fonts" /v "MS Shell Dlg 2" /d "DejaVu Sans" /f >/dev/null
  wine reg add 'HKCU\Environment' /v QT_QPA_FONTDIR /d 'Z:\usr\share\fonts\truetype\dejavu' \
    /f >/dev/null
  # A program that crashes ends with its backtrace in the log, instead of a crash dialog that
  # waits for a click until the time limit.
  wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null
  wineserver -w
  touch "$ready"
fi

status=0
(cd "$build" && ctest --output-on-failure --timeout 300 -j2) || status=1

# The portable zip, unpacked elsewhere, starts on a database folder named on the command line
# outside the ANSI code page, shows its window and ends on WM_CLOSE.
unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
unzip -q "$build"/mediorka-*-win64.zip -d "$unpacked"
folder=$(echo "$unpacked"/mediorka-*-win64)
database="$unpacked/Москва"
mkdir -p "$database"
# Wine reads the Unix command line in the locale's encoding. Paths are named through Wine's
# drive Z: (the root), not by winepath, whose output the Wine processes it may start keep open.
windows_path() { local path=${1//\//\\}; echo "Z:$path"; }
(cd "$folder" && LC_ALL=C.UTF-8 wine ./mediorka.exe "$(windows_path "$database")" \
  >"$unpacked/program.log" 2>&1) &
program=$!
if ! timeout 120 xdotool search --sync --onlyvisible --name '^Mediorka' >/dev/null 2>&1; then
  echo "FAILED: the program's window did not come up"; status=1
fi
wine taskkill /im mediorka.exe >/dev/null 2>&1 || true
if ! timeout 60 bash -c "while kill -0 $program 2>/dev/null; do sleep 1; done"; then
  echo "FAILED: the program did not end on WM_CLOSE"; status=1
  wine taskkill /f /im mediorka.exe >/dev/null 2>&1 || true
fi
# The folder's exact name stands beside the Windows-1250 "CPath" (percent-encoded UTF-8).
if grep -q "CPathUnicode=.*%D0%9C%D0%BE%D1%81%D0%BA%D0%B2%D0%B0" "$folder/vtkmedia.ini" 2>/dev/null; then
  echo "The zipped program came up on the folder named, closed and wrote its settings."
else
  echo "FAILED: the zipped program did not write the folder named into its settings"
  cat "$unpacked/program.log"; status=1
fi

# The installer, silent, into a folder of its own: the program's tree, stripped libraries and a
# Start menu entry; then the uninstaller, which takes the program's files and leaves the user's
# data: the settings and database beside the program and in %LOCALAPPDATA%\Mediorka.
installed=$unpacked/installed
if ! timeout 300 wine "$(echo "$build"/mediorka-*-win64-setup.exe)" /S "/D=$(windows_path "$installed")"; then
  echo "FAILED: the installer did not finish"; status=1
fi
wineserver -w
for file in mediorka.exe Uninstall.exe qt.conf Qt6Core.dll Qt6Widgets.dll Qt6PrintSupport.dll \
  libquazip1-qt6.dll libstdc++-6.dll zlib1.dll platforms/qwindows.dll \
  styles/qwindowsvistastyle.dll imageformats/qjpeg.dll translations/qtbase_cs.qm \
  languages/english.abc help/index.htm help/en/index.htm print/styles_tab.css data/genre.txt; do
  [ -f "$installed/$file" ] || { echo "FAILED: the installer left out $file"; status=1; }
done
[ -d "$installed/database" ] || { echo "FAILED: the installer made no database folder"; status=1; }
for dll in "$installed"/*.dll "$installed"/*/*.dll; do
  if x86_64-w64-mingw32-objdump -h "$dll" | grep -q '\.debug_'; then
    echo "FAILED: ${dll#"$installed"/} is not stripped"; status=1
  fi
done
if [ -z "$(find "$WINEPREFIX/drive_c" -path '*Start Menu*' -name Mediorka.lnk)" ]; then
  echo "FAILED: the installer made no Start menu entry"; status=1
fi
local_data=$WINEPREFIX/drive_c/users/$(id -un)/AppData/Local/Mediorka
user_files=("$installed/vtkmedia.ini" "$installed/database/FILMS.MKD" "$local_data/vtkmedia.ini"
  "$local_data/database/FILMS.MKD")
for file in "${user_files[@]}"; do
  mkdir -p "$(dirname "$file")" && printf 'CPath=\r\n' >"$file"
done
if [ -f "$installed/Uninstall.exe" ]; then
  timeout 300 wine "$installed/Uninstall.exe" /S || { echo "FAILED: the uninstaller"; status=1; }
  wineserver -w # the uninstaller goes on from a copy of itself
fi
for file in mediorka.exe Qt6Core.dll platforms/qwindows.dll help/index.htm Uninstall.exe; do
  [ ! -e "$installed/$file" ] || { echo "FAILED: the uninstaller left $file"; status=1; }
done
if [ -n "$(find "$WINEPREFIX/drive_c" -path '*Start Menu*' -name Mediorka.lnk)" ]; then
  echo "FAILED: the uninstaller left the Start menu entry"; status=1
fi
for file in "${user_files[@]}"; do
  [ -f "$file" ] || { echo "FAILED: the uninstaller removed ${file#"$unpacked"/}"; status=1; }
done
case $local_data in "$WINEPREFIX"/*) rm -rf "$local_data" ;; esac
[ $status -ne 0 ] || echo "The installer installed the program's tree; the uninstaller kept the user's data."

wineserver -k || true
exit $status
