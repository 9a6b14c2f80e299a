#!/bin/sh
# Converts a UTF-8 text file to code page 936 with CR LF line ends, as the
# toolbox's text files are stored on its users' machines.
set -e
iconv -f UTF-8 -t CP936 "$1" > "$2.tmp"
sed 's/\r*$/\r/' "$2.tmp" > "$2"
rm -f "$2.tmp"
