#!/bin/sh
# The start of the program as a user meets it, on a display (Xvfb), with the
# benchmark's job search (100,000 applications, 10,000 companies, 30,000
# contacts) and with an empty folder:
#   - milliseconds from the process start to the listing's rows on screen,
#     beside a plain read of the same files in the same run (orvaldis_startup);
#   - the peak memory of the installed program itself, and whether it loaded
#     the web engine or an OpenGL driver before the browser page was shown.
# Usage: bench/measure-start.sh BENCH_BUILD_DIR INSTALLED_PROGRAM_FOLDER [RUNS]
# (make bench builds the first; make install PREFIX=... makes the second).
set -eu
build=$1
program=$2
runs=${3:-5}
work=$(mktemp -d)
trap 'kill $xvfb 2>/dev/null || true; rm -rf "$work"' EXIT

Xvfb :97 -screen 0 1600x1200x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
export DISPLAY=:97
sleep 1
unset QT_QPA_PLATFORM
export ORVALDIS_SPLASH_MS=0

"$build/bench/orvaldis_startup" --prepare "$work/data" "$build/app/Lang"
mkdir -p "$work/empty/Lang"
cp "$build/app/Lang/Francais.so" "$work/empty/Lang/"

for folder in data empty; do
  echo "== start to rows on screen, $folder folder"
  i=0
  while [ $i -lt "$runs" ]; do
    /usr/bin/time -f "   process: %e s, peak %M KiB" "$build/bench/orvaldis_startup" "$work/$folder"
    i=$((i + 1))
  done
done

# The installed program, copied beside each set of data as a user's folder.
for folder in data empty; do
  cp -r "$program/orvaldis" "$program/Lang" "$program/Modules" "$work/$folder/"
  [ -d "$program/Reports" ] && cp -r "$program/Reports" "$work/$folder/"
  echo "== installed program, $folder folder: peak memory over 12 s"
  (cd "$work/$folder" && /usr/bin/time -f "   peak %M KiB" timeout -s TERM 12 ./orvaldis \
    >/dev/null 2>&1 &
   sleep 8
   pid=$(pgrep -f "^./orvaldis$" | head -n 1)
   if [ -n "$pid" ]; then
     gl=$(grep -c -E 'libLLVM|swrast|llvmpipe|libGLX_mesa' "/proc/$pid/maps" || true)
     web=$(grep -c 'libQt6WebEngineCore' "/proc/$pid/maps" || true)
     echo "   mapped before the browser page: OpenGL driver $gl, web engine $web"
   fi
   wait) 2>&1 | grep -E 'peak|mapped' || true
done
