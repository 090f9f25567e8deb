#!/usr/bin/env bash
# Fuzzes the CSV and Tellico import readers under AddressSanitizer and UndefinedBehaviorSanitizer
# (clang and libFuzzer), from seeds that hold the inputs that once broke them: deep nesting, an
# entity used many times, a ragged CSV with quotes, control characters and an empty file.
#
#   ./tools/fuzz.sh            # 60 seconds a reader
#   SECONDS_EACH=600 ./tools/fuzz.sh
#
# Builds into build-fuzz/. A crash or a sanitizer's report stops the run and leaves the input
# that caused it in build-fuzz/crash-*.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${SECONDS_EACH:-60}"
build=build-fuzz
"./tools/setup.sh"
command -v clang++ >/dev/null || { echo "fuzz.sh needs clang (apt-get install clang)" >&2; exit 1; }

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMEDIORKA_FUZZ=ON \
      -DMEDIORKA_TESTS=OFF -DCMAKE_CXX_COMPILER=clang++ \
      -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined,fuzzer-no-link -fno-sanitize-recover=undefined" \
      -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
cmake --build "$build" --target fuzz_csv fuzz_tellico >/dev/null

seeds="$build/seeds"
rm -rf "$seeds" && mkdir -p "$seeds/csv" "$seeds/tellico"
python3 - "$seeds" <<'PY'
import sys, os
d = sys.argv[1]
def put(kind, name, data):
    open(os.path.join(d, kind, name), "wb").write(data)
put("csv", "empty", b"")
put("csv", "plain", "Název;Rok;Popis\r\nPelíšky;1999;\"Vánoce\r\n1967\"\r\n;2001;\r\n".encode("cp1250"))
put("csv", "utf8", "\ufeffTitul,Album\r\nAmélie,\"a \"\"b\"\"\"\r\nx,y,z\r\n".encode("utf-8"))
put("csv", "control", b"Titul\r\nA\x01B\r\n\"C\x1fD\"\r\n")
put("csv", "unclosed", b"Titul;Rok\r\n\"Nedopsan;1999\r\n")
head = b'<?xml version="1.0"?><!DOCTYPE tellico><tellico syntaxVersion="11"><collection title="T" type="3">'
tail = b'</collection></tellico>'
put("tellico", "entry", head + "<entry id=\"1\"><title>Pelíšky</title><years><year>1999</year></years><cover>a.png</cover></entry><images><image id=\"a.png\" format=\"PNG\"/></images>".encode() + tail)
put("tellico", "markup", b'<?xml version="1.0" encoding="UTF-8"?>\n<!DOCTYPE tellico [<!ENTITY a "&#x10D;&b;"><!ENTITY b \'x\'><!ATTLIST x y CDATA "[>]">]><tc:tellico xmlns:tc="t" syntaxVersion=\'11\'><!-- c --><?pi x?><tc:collection type="2"><entry id="1"><title><![CDATA[<b>]]>&a;&#65;&amp;\r\n</title><year>2001</year></entry></tc:collection></tc:tellico>')
put("tellico", "deep", head + b"<entry id=\"1\"><title>" + b"<a>" * 300 + b"x" + b"</a>" * 300 + b"</title></entry>" + tail)
put("tellico", "entities", b'<?xml version="1.0"?><!DOCTYPE tellico [<!ENTITY e "' + b"x" * 4000 + b'">]><tellico syntaxVersion="11"><collection type="2"><entry id="1"><title>' + b"&e;" * 2000 + b"</title></entry>" + tail)
put("tellico", "loans", head + b'<entry id="1"><title>A</title></entry><borrowers><borrower name="Jan Nov\xc3\xa1k"><loan entryRef="1" loanDate="2024-03-05" dueDate="bad"/></borrower></borrowers>' + tail)
put("tellico", "old", b'<?xml version="1.0"?><bookcase syntaxVersion="2"><collection title="K"><book id="1"><title>V</title></book></collection></bookcase>')
PY

export ASAN_OPTIONS=detect_leaks=0
for reader in csv tellico; do
    echo "fuzzing the $reader reader for ${seconds} s"
    (cd "$build" && "./program/fuzz_$reader" -max_total_time="$seconds" -max_len=65536 \
        -rss_limit_mb=4096 "seeds/$reader" >"fuzz-$reader.log" 2>&1) \
        || { tail -40 "$build/fuzz-$reader.log"; exit 1; }
    grep -E "^Done|#[0-9]+.*DONE" "$build/fuzz-$reader.log" | tail -1
done
