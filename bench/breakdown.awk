# Summarises a host's timing breakdown (host.exe /timing, see host/README.md): each span down
# to a depth (default 1), its time, and what it holds directly: the windows created (count
# and time by class), the frame's layout passes, the images mapped, the nested spans (count
# and time by kind), and what is left, the span's own work; then where the thread was while
# the span ran, by module (from 1 ms samples; modules under 5% of them are left out).
# With the run's wall time (-v wall=ms), also what came before the host started (the process
# and its DLLs) and after it quit (the process ending).
# Usage: awk [-v depth=N] [-v wall=ms] -f breakdown.awk timing.txt
function indent(line) { match(line, /^ */); return RLENGTH / 2 }
function timeOf(text) { return match(text, /[0-9.]+ ms at /) ? substr(text, RSTART) + 0 : 0 }
function listed(prefix, names, counts, times,   key, out, sep, k) {
  out = ""; sep = ""
  for (key in counts) if (index(key, prefix SUBSEP) == 1) {
    split(key, k, SUBSEP)
    out = out sep sprintf("%s %d %.1f", k[2], counts[key], times[key]); sep = ", "
  }
  return out
}
function report(s,   pad) {
  pad = sprintf("%" (2 * sdepth[s] + 2) "s", "")
  printf "%s%s: %.1f ms\n", substr(pad, 3), sname[s], stime[s]
  if (wn[s]) printf "%swindows %d: %.1f ms (%s)\n", pad, wn[s], wms[s], listed(s, "", cls, clsms)
  if (ln[s]) printf "%slayout passes %d: %.1f ms\n", pad, ln[s], lms[s]
  if (img[s] != "") printf "%simages:%s\n", pad, img[s]
  if (cn[s]) printf "%snested %d: %.1f ms (%s)\n", pad, cn[s], cms[s], listed(s, "", kind, kindms)
  printf "%sown work: %.1f ms\n", pad, stime[s] - wms[s] - lms[s] - cms[s]
  if (sn[s]) {
    printf "%ssamples %d:", pad, sn[s]
    for (key in samp) if (index(key, s SUBSEP) == 1 && samp[key] * 20 >= sn[s]) {
      split(key, k, SUBSEP); printf " %s %d%%", k[2], 100 * samp[key] / sn[s]
    }
    printf "\n"
  }
}
BEGIN { if (depth == "") depth = 1 }
{
  d = indent($0); text = $0; sub(/^ */, "", text)
  while (top > 0 && sdepth[stack[top]] >= d) top--
  parent = top > 0 ? stack[top] : ""
  split(text, word, " ")
  if (word[1] == "caller") next  # bench/callers.sh reads these
  if (word[1] == "window" || word[1] == "layout" || word[1] == "image" || word[1] == "samples") {
    if (parent == "") next
    if (word[1] == "samples") { samp[parent, word[2]] += word[3]; sn[parent] += word[3]; next }
    if (word[1] == "window") { wn[parent]++; wms[parent] += timeOf(text); cls[parent, word[2]]++; clsms[parent, word[2]] += timeOf(text) }
    else if (word[1] == "layout") { ln[parent]++; lms[parent] += timeOf(text) }
    else img[parent] = img[parent] " " word[2]
    next
  }
  s = ++n; sdepth[s] = d; stime[s] = timeOf(text)
  match(text, /at [0-9.]+ ms$/); sat[s] = substr(text, RSTART + 3) + 0
  sname[s] = text; sub(/ ([0-9.]+ ms|-) at [0-9.]+ ms$/, "", sname[s])
  if (parent != "") {
    sort = word[1] == "message" ? word[1] " " word[2] : word[1]
    cn[parent]++; cms[parent] += stime[s]; kind[parent, sort]++; kindms[parent, sort] += stime[s]
  }
  stack[++top] = s
}
END {
  if (n && wall != "") printf "before the host started (process, DLLs, runtime): %.1f ms\n", sat[1]
  for (s = 1; s <= n; s++) if (sdepth[s] <= depth) { report(s); if (sdepth[s] == 0) last = s }
  if (n && wall != "") printf "after the host quit (the process ending): %.1f ms\n", wall - sat[last] - stime[last]
}
