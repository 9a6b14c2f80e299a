#!/usr/bin/env bash
# Every figure of the README's performance section in one run: start-up, toolbars, their
# breakdowns and the memory kept per load and unload cycle.
# Usage: bench/all.sh   (after scripts/test.sh or scripts/run.sh has built; takes a few minutes)
bench=$(dirname "${BASH_SOURCE[0]}")
"$bench/startup.sh" 21 && echo && "$bench/toolbars.sh" 7
