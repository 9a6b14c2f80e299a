#!/usr/bin/env bash
# Installs what is missing, builds, and starts the stand-in host with a new
# drawing open and Zembrika loaded. Without a display the bundled demo script is
# played under Xvfb and its transcript and screenshots are written to build/demo/.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
zk_install
zk_build
interactive=${DISPLAY:+yes}
zk_display
zk_wine_prefix
host="$ZK_BUILD/win/Host/host.exe"
module=$(zk_winpath "$ZK_BUILD/win/root/Sys/Zembrika.arx")
if [ -n "$interactive" ]; then
  zk_log "starting the host"
  exec wine "$host" /load "$module"
fi
out="$ZK_BUILD/demo"
mkdir -p "$out"
zk_log "no display: playing the demo script under Xvfb"
status=0
wine "$host" /script "$(zk_winpath "$ZK_SRC/scripts/demo.scr")" \
     /out "$(zk_winpath "$out/transcript.txt")" \
     /screenshot "$(zk_winpath "$out/host.png")" || status=$?
echo "transcript: $out/transcript.txt"
echo "screenshot: $out/host.png (the About box: $out/about.png)"
exit $status
