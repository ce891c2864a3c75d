#!/bin/sh
# Makes sample.mp4 next to this script: 2 s of a 320x240 test picture in H.264
# with a stereo AAC tone, index at the front. Small enough to keep in git.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
exec ffmpeg -hide_banner -loglevel error -y \
    -f lavfi -i "testsrc=size=320x240:rate=25:duration=2" \
    -f lavfi -i "sine=frequency=440:sample_rate=48000:duration=2" \
    -filter_complex "[1:a]pan=stereo|c0=c0|c1=c0[a]" -map 0:v -map "[a]" \
    -c:v libx264 -preset veryfast -crf 30 -pix_fmt yuv420p \
    -c:a aac -b:a 64k \
    -movflags +faststart -map_metadata -1 -fflags +bitexact -flags:v +bitexact -flags:a +bitexact \
    "$here/sample.mp4"
