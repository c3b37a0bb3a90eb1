#!/usr/bin/env bash
# Runs the benchmarks and prints their figures. Needs a build (./run.sh or
# cmake) and xvfb-run, script and tmux for the window and terminal runs, and
# the site (./web.sh build) and Chromium (./test.sh installs it) for the web.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
bin=${BIN:-$here/build/bin}
out=$(mktemp -d)
seconds=${SECONDS_PER_RUN:-10}

for mode in idle animate; do
  SDL_AUDIODRIVER=dummy xvfb-run -a -s '-screen 0 1280x1024x24' "$bin/frontend_cpu" window "$mode" "$seconds" "$out/w" >/dev/null 2>&1
  echo "window,   $mode: $(cat "$out/w")"
  # The terminal front end inside tmux, as a person would run it.
  tmux kill-session -t dravlek-bench 2>/dev/null || true
  tmux new-session -d -s dravlek-bench -x 100 -y 30 "$bin/frontend_cpu terminal $mode $seconds $out/t"
  while tmux has-session -t dravlek-bench 2>/dev/null; do sleep 0.5; done
  echo "terminal, $mode: $(cat "$out/t")"
done


"$bin/magazine_timing" intro
"$bin/magazine_timing" menubar
"$bin/magazine_timing" scroll
SECONDS_PER_RUN=$seconds /usr/bin/python3 "$here/bench/web_bench.py" "$bin" "$here/build-web/site"
rm -rf "$out"
