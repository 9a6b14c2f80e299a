#!/usr/bin/env bash
# Installs what is missing, builds, and starts the stand-in host with a new
# drawing open and Zembrika loaded. Without a display the bundled demo script is
# played under Xvfb: its transcript, a picture of each window and index.html, which
# shows the pictures with their captions, are written to build/demo/.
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
rm -rf "$out"
mkdir -p "$out"
# The demo starts as on a new machine: no settings files and no toolbar layout of an earlier run.
rm -f "$WINEPREFIX/drive_c/windows/VK50.INI" "$WINEPREFIX/drive_c/windows/QxJGHT.INI" \
      "$ZK_BUILD/win/root/Sys/VK50.BAR"
zk_log "no display: playing the demo script under Xvfb"
status=0
wine "$host" /script "$(zk_winpath "$ZK_SRC/scripts/demo.scr")" \
     /out "$(zk_winpath "$out/transcript.txt")" \
     /screenshot "$(zk_winpath "$out/host.png")" || status=$?

# The pictures the demo takes, in its order, each with what it shows.
pictures=(
  "screenmenu|启动后：QX工具等下拉菜单加入主菜单栏，屏幕菜单显示在图形右侧"
  "menubar|VK5 显示菜单条，“构件设计”按钮弹出的下拉菜单"
  "scalebar|比例条：绘图比例 1:100，输入 Δx 1200 后按钮把 @1200.00,600.00 送入 LINE 命令"
  "about|关于对话框 (A_VEXO)"
  "tipday|日积月累 (QXTIPDAY)，按“下一个”后的提示"
  "toolbars|预设组合 QXSETBARHT 沿顶部停靠的一排工具条，“钢筋”工具条按钮弹出的菜单"
  "dispsel|工具条状态设置 (QXSETBAR)：勾选的工具条显示"
  "host|演示结束时的主机窗口"
)
{
  printf '<!DOCTYPE html>\n<html lang="zh-CN"><head><meta charset="utf-8"><title>Zembrika 演示</title>\n'
  printf '<style>body{font-family:sans-serif;margin:2em}figure{margin:0 0 2em}img{max-width:100%%;border:1px solid #888}</style>\n'
  printf '</head><body>\n<h1>Zembrika 演示</h1>\n<p><a href="transcript.txt">命令行记录</a></p>\n'
  for entry in "${pictures[@]}"; do
    name=${entry%%|*}
    [ -f "$out/$name.png" ] || { echo "missing picture: $name.png" >&2; status=1; continue; }
    printf '<figure><img src="%s.png" alt="%s"><figcaption>%s</figcaption></figure>\n' "$name" "$name" "${entry#*|}"
  done
  printf '</body></html>\n'
} > "$out/index.html"
echo "transcript: $out/transcript.txt"
echo "pictures:   $out/index.html"
exit $status
