#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Zentiq developers
# SPDX-License-Identifier: LGPL-2.1-or-later
# Makes the media files the viewer tests read, with FFmpeg's command-line
# tool, into the folder named by $1 (emptied first). Each file is short and
# small so the whole set takes a few seconds; each exists for one thing the
# viewer has to get right, named in the comment above it.
set -eu
out=$1
ffmpeg=${FFMPEG:-ffmpeg}
rm -rf "$out"
mkdir -p "$out/bad/folder.mp4"
cd "$out"

encode() {
    "$ffmpeg" -nostdin -hide_banner -loglevel error -y "$@"
}

# Sources: a moving test picture and tones, all generated.
picture() { # size rate seconds
    echo "testsrc=size=$1:rate=$2:duration=$3"
}
tone() { # sample-rate seconds
    echo "sine=frequency=440:sample_rate=$1:duration=$2"
}
x264="-c:v libx264 -preset ultrafast -pix_fmt yuv420p"

# The common case, index at the front.
encode -f lavfi -i "$(picture 160x120 25 2)" -f lavfi -i "$(tone 48000 2)" \
    $x264 -c:a aac -b:a 64k -ac 2 -movflags +faststart h264-aac.mp4
# WebM's own codecs; the demuxer cannot tell WebM from Matroska.
encode -f lavfi -i "$(picture 160x120 30 2)" -f lavfi -i "$(tone 48000 2)" \
    -c:v libvpx-vp9 -deadline realtime -cpu-used 8 -b:v 200k -c:a libopus -b:a 48k vp9-opus.webm
encode -f lavfi -i "$(picture 160x120 24 2)" -f lavfi -i "$(tone 44100 2)" \
    -c:v libvpx -deadline realtime -cpu-used 8 -b:v 200k -c:a libvorbis vp8-vorbis.webm
# Matroska's statistics tags without their bitrate: the bytes counted over
# the tagged duration. The count is ours, 123456 bytes in the 2 s the muxer
# tags, 494 kbps, far from the rate the file's size gives.
encode -f lavfi -i "$(picture 160x120 25 2)" $x264 -metadata:s:v:0 NUMBER_OF_BYTES=123456 \
    byte-count.mkv
# Matroska keeps per-track durations only as tags. The tracks differ in
# length, so the container's duration (the longer) is wrong for the video.
encode -f lavfi -i "$(picture 160x120 25 1)" -f lavfi -i "$(tone 48000 3)" \
    $x264 -c:a flac tagged-durations.mkv
# QuickTime brand, with codecs of its own era.
encode -f lavfi -i "$(picture 160x120 15 2)" -f lavfi -i "$(tone 22050 2)" \
    -c:v mjpeg -q:v 10 -c:a pcm_s16le -ac 1 quicktime.mov
# Transport stream: no global header, parameters come from the packets.
encode -f lavfi -i "$(picture 160x120 25 2)" -f lavfi -i "$(tone 48000 2)" \
    -c:v mpeg2video -b:v 300k -c:a mp2 -b:a 128k transport.ts
# Codecs whose bitrate is in their frame headers, not in the container's.
encode -f lavfi -i "$(picture 160x120 25 1)" -f lavfi -i "$(tone 44100 1)" \
    -c:v mpeg4 -c:a libmp3lame -b:a 64k mpeg4-mp3.avi
# Audio-only containers.
encode -f lavfi -i "$(tone 8000 2)" -c:a pcm_s16le mono.wav
encode -f lavfi -i "$(tone 44100 2)" -c:a libmp3lame -b:a 96k -ac 2 stereo.mp3
encode -f lavfi -i "$(tone 48000 2)" -c:a libvorbis -ac 2 vorbis.ogg
encode -f lavfi -i "$(tone 44100 2)" -c:a flac lossless.flac
encode -f lavfi -i "$(tone 44100 2)" -c:a aac -b:a 64k audio-only.m4a
# Video without sound.
encode -f lavfi -i "$(picture 160x120 30 2)" $x264 -an video-only.mp4
# Frame rates that are not whole numbers, and one whose average (frames over
# time) is not its base rate: frames come at 25 a second, then at a third of that.
encode -f lavfi -i "$(picture 160x120 30000/1001 1)" $x264 ntsc-rate.mkv
encode -f lavfi -i "$(picture 160x120 25 1)" -vf "setpts='if(lt(N,10),N,N*3)/25/TB'" \
    -fps_mode passthrough $x264 variable-rate.mp4
# Anamorphic pixels: the picture is wider than its frame.
encode -f lavfi -i "$(picture 720x576 25 0.2)" -vf setsar=64/45 $x264 anamorphic-pal.mp4
encode -f lavfi -i "$(picture 1440x1080 25 0.2)" -vf setsar=4/3 $x264 anamorphic-hdv.mkv
# Cover art is a picture stream, not video.
encode -f lavfi -i "$(picture 64x64 1 1)" -frames:v 1 cover.png
encode -f lavfi -i "$(tone 44100 2)" -i cover.png -map 0:a -map 1:v -c:a libmp3lame -b:a 64k \
    -c:v png -disposition:v attached_pic with-cover.mp3
encode -f lavfi -i "$(tone 44100 1)" -c:a flac -attach cover.png \
    -metadata:s:t mimetype=image/png -metadata:s:t filename=cover.png with-cover.mka
rm cover.png
# Surround, and channels with no named layout (Matroska stores a count only).
encode -f lavfi -i "$(tone 48000 1)" -af "pan=5.1|c0=c0|c1=c0|c2=c0|c3=c0|c4=c0|c5=c0" \
    -c:a aac -b:a 192k surround-5.1.mp4
encode -f lavfi -i "$(tone 48000 1)" -af "pan=5.1(side)|c0=c0|c1=c0|c2=c0|c3=c0|c4=c0|c5=c0" \
    -c:a ac3 -b:a 384k surround-ac3.mkv
encode -f lavfi -i "$(tone 48000 1)" -c:a pcm_s16le -ac 3 three-channels.mkv
# A name beyond ASCII, and one with a tab, which must not split a printed row.
encode -f lavfi -i "$(tone 8000 1)" -c:a pcm_s16le "Überraschung – 日本語.wav"
cp "Überraschung – 日本語.wav" "$(printf 'tab\there.wav')"
# Qt reads "[*]" in a window title as the place of its unsaved-changes mark.
cp "Überraschung – 日本語.wav" "draft[*].wav"

# Files other tools wrote, each for what such a writer does that FFmpeg's own
# muxers do not. They go through perl for the few bytes no tool will write.
gst() {
    gst-launch-1.0 -q "$@" >/dev/null
}
# mkvmerge's status 1 means warnings only (a track UID taken twice, say).
mkv() {
    mkvmerge --quiet "$@" >/dev/null || [ $? -eq 1 ]
}
sox -R -n -r 48000 -b 16 -c 2 tone.wav synth 2 sine 440 gain -3
# One demuxer reads all MPEG audio layers; the file is Layer II.
twolame --quiet -b 192 tone.wav layer2.mp2
lame --quiet -b 128 tone.wav lame.mp3
# The flac tool leaves 8 KiB of padding after its metadata.
flac --silent -o tool.flac tone.wav
# Unknown codec ids on the first video and the first audio track.
encode -f lavfi -i "$(picture 320x180 25 2)" -f lavfi -i "$(tone 48000 2)" \
    $x264 -c:a aac -b:a 96k -ac 2 tracks.mkv
mkv -o unknown-codecs.mkv tracks.mkv tracks.mkv
mkvpropedit --quiet unknown-codecs.mkv --edit track:v1 --set codec-id=V_UNKNOWNTEST \
    --edit track:a1 --set codec-id=A_UNKNOWNTEST
# Track headers rewritten over the stream: its parameter sets and
# AudioSpecificConfig still say 320 x 180, stereo, 48 kHz.
mkv -o rewritten-header.mkv tracks.mkv
mkvpropedit --quiet rewritten-header.mkv --edit track:v1 --set pixel-width=1280 \
    --set pixel-height=720 --edit track:a1 --set channels=6 --set sampling-frequency=44100
rm tracks.mkv
# An avc1 entry claiming 65535 x 65535 over a 320 x 240 stream.
encode -f lavfi -i "$(picture 320x240 25 1)" $x264 -movflags +faststart huge-entry.mp4
perl -0777 -pi -e 's/avc1(\0{6}\0\x01\0{16})..../avc1$1\xff\xff\xff\xff/s' huge-entry.mp4
# A phone's portrait video: stored on its side, with a quarter turn in the
# track header's matrix.
gst videotestsrc num-buffers=25 ! video/x-raw,width=320,height=180,framerate=25/1 ! \
    x264enc speed-preset=ultrafast ! mp4mux ! filesink location=portrait.mp4
perl -0777 -pi -e \
    's/(tkhd\0.{39}).{36}/$1 . pack("N9", 0, 0x10000, 0, 0xFFFF0000, 0, 0, 0, 0, 0x40000000)/se' \
    portrait.mp4
# WebM and Matroska by their DocType, against their names and codecs.
gst videotestsrc num-buffers=30 ! video/x-raw,width=160,height=120,framerate=30/1 ! \
    vp8enc deadline=1 ! queue ! mux. audiotestsrc num-buffers=40 ! vorbisenc ! queue ! mux. \
    webmmux name=mux ! filesink location=webm-named.mkv
gst videotestsrc num-buffers=30 ! video/x-raw,width=160,height=120,framerate=30/1 ! \
    vp8enc deadline=1 ! matroskamux ! filesink location=matroska-named.webm
# Bare streams: the raw demuxers' rate of 25 is no rate of theirs. Raw H.264
# and HEVC carry their own timing.
gst videotestsrc num-buffers=20 ! video/x-raw,width=160,height=120,framerate=50/1 ! \
    jpegenc ! filesink location=fifty.mjpeg
encode -f lavfi -i "$(picture 176x144 10 2)" -c:v h263 -f h263 ten.h263
encode -f lavfi -i "$(picture 176x144 10 2)" $x264 -f h264 ten.h264
encode -f lavfi -i "$(picture 176x144 30 1)" -pix_fmt yuv420p -c:v libx265 \
    -x265-params log-level=error -f hevc thirty.hevc
# HEVC codes 1080 lines as 1088, whole blocks of 8, and its conformance
# window crops the 8, counted in 4:2:0's chroma rows.
encode -f lavfi -i "$(picture 1920x1080 25 0.2)" -pix_fmt yuv420p -c:v libx265 -preset ultrafast \
    -x265-params log-level=error hevc-1080p.mp4
# A variable rate in Matroska: 75 frames at 25 a second, then 75 at 60.
encode -f lavfi -i "$(picture 160x120 25 6)" -frames:v 150 $x264 -f h264 steps.h264
{
    echo "# timestamp format v2"
    awk 'BEGIN { for (i = 0; i < 75; i++) print i * 40; for (i = 0; i < 75; i++) printf "%.4f\n", 3000 + i * 1000 / 60 }'
} > steps.txt
mkv -o variable-steps.mkv --timestamps 0:steps.txt steps.h264
# The same without statistics tags, and ffmpeg's Matroska and WebM of 30
# frames at 30 a second, then 90 at 15: the track's default duration is the
# first step, the blocks' times tell the rest.
mkv --disable-track-statistics-tags -o variable-steps-bare.mkv --timestamps 0:steps.txt steps.h264
rm steps.h264 steps.txt
halving="setpts='if(lt(N,30),N,N*2)/30/TB'"
encode -f lavfi -i "$(picture 320x240 30 4)" -vf "$halving" -fps_mode passthrough $x264 \
    variable-ffmpeg.mkv
encode -f lavfi -i "$(picture 320x240 30 4)" -vf "$halving" -fps_mode passthrough \
    -c:v libvpx -deadline realtime -cpu-used 8 -b:v 300k variable-ffmpeg.webm
# More streams than FFmpeg's default limit of 1000, and an attached file
# larger than the reader's read limit.
encode -f lavfi -i "$(tone 8000 0.1)" -c:a pcm_s16le short.wav
mkv -o many-tracks.mkv $(for i in $(seq 1200); do printf 'short.wav '; done)
head -c 80000000 /dev/zero > font.ttf
mkv -o big-attachment.mkv --attachment-mime-type font/ttf --attach-file font.ttf short.wav
rm font.ttf short.wav
# A chained Ogg file: two files of oggenc's one after the other, 5 s of 5.1
# at 48 kHz, then 8 s of stereo at 44.1 kHz. The first stream is the first
# chain's alone.
sox -R -n -r 48000 -b 16 -c 6 surround.wav synth 5 sine 440 gain -3
sox -R -n -r 44100 -b 16 -c 2 stereo.wav synth 8 sine 440 gain -3
# oggenc seeds its serial numbers with the time: two runs in one second would
# give both chains the same one, which a chained file must not have.
oggenc --quiet --serial 1001 -o surround.ogg surround.wav
oggenc --quiet --serial 2002 -o stereo.ogg stereo.wav
cat surround.ogg stereo.ogg > chained.ogg
rm surround.wav stereo.wav surround.ogg stereo.ogg
# Film at 23.976 frames a second in an MPEG-2 program stream, with 3:2
# pulldown flags: the sequence header says 29.97, every other picture
# repeats its first field.
encode -f lavfi -i "$(picture 720x480 24000/1001 2)" -pix_fmt yuv420p -f yuv4mpegpipe - |
    mpeg2enc --verbose 0 -f 8 -p -a 2 -b 2000 -o film.m2v 2>/dev/null
mplex --verbose 0 -f 8 -o pulldown.mpg film.m2v
rm film.m2v
# Transport and program streams declare no rate for their video. Large
# enough that the reader's look at the packets is taken inside the file, not
# from its start; one transport stream is padded to a constant rate, where a
# few seconds of it tell nothing of the whole.
busy="testsrc2=size=640x360:rate=25:duration=10"
encode -f lavfi -i "$busy" -f lavfi -i "$(tone 48000 10)" \
    -c:v mpeg2video -b:v 4000k -c:a mp2 -b:a 128k rate-vbr.ts
encode -f lavfi -i "$busy" -c:v libx264 -preset ultrafast -b:v 4000k -an rate-h264.ts
encode -f lavfi -i "$(picture 320x240 25 10)" -f lavfi -i "$(tone 48000 10)" \
    -c:v mpeg2video -b:v 800k -c:a mp2 -b:a 128k -muxrate 4000k rate-padded.ts
encode -f lavfi -i "$busy" -f lavfi -i "$(tone 48000 10)" \
    -c:v mpeg2video -b:v 4000k -c:a ac3 -b:a 192k -f vob rate.vob
encode -f lavfi -i "$busy" -c:v mpeg1video -b:v 4000k -f mpeg rate-mpeg1.mpg
encode -f lavfi -i "$busy" -pix_fmt yuv420p -f yuv4mpegpipe - |
    mpeg2enc --verbose 0 -f 3 -b 4000 -o rate.m2v 2>/dev/null
encode -f lavfi -i "$(tone 48000 10)" -c:a mp2 -b:a 192k rate.mp2
mplex --verbose 0 -f 3 -o rate-mplex.mpg rate.m2v rate.mp2
rm rate.m2v rate.mp2
# Other writers' multiplexes that declare no rate for their video: GStreamer's
# ASF (WMV2 with MP3, large enough for the look to be taken inside the file;
# and WMV2 alone), its Ogg (Theora beside Vorbis, whose declared rate is only
# the encoder's nominal setting), its MXF (MPEG-1 from mpeg2enc beside PCM,
# whose sequence header states the encoder's ceiling). Snow, then a ball on
# a plain ground: the picture's cost changes halfway.
changing() {
    printf '%s ' videotestsrc num-buffers=125 pattern=snow ! "video/x-raw,width=$1,height=$2" ! c. \
        videotestsrc num-buffers=125 pattern=ball ! "video/x-raw,width=$1,height=$2" ! c. \
        concat name=c ! videoconvert ! "video/x-raw,width=$1,height=$2,framerate=25/1"
}
gst $(changing 640 360) ! avenc_wmv2 bitrate=4000000 ! queue ! asfmux name=m ! \
    filesink location=rate.asf audiotestsrc num-buffers=440 ! audio/x-raw,rate=44100,channels=2 ! \
    audioconvert ! lamemp3enc bitrate=128 target=bitrate cbr=true ! queue ! m.
gst videotestsrc num-buffers=100 pattern=ball ! video/x-raw,width=320,height=240,framerate=25/1 ! \
    avenc_wmv2 bitrate=200000 ! asfmux ! filesink location=rate-alone.asf
gst $(changing 640 360) ! theoraenc bitrate=4000 ! queue ! oggmux name=m ! \
    filesink location=rate-theora.ogv audiotestsrc num-buffers=470 wave=pink-noise ! \
    audio/x-raw,rate=48000,channels=2 ! audioconvert ! vorbisenc ! queue ! m.
# Theora beside Speex, neither declaring a rate, small enough to be walked
# page by page: GStreamer's and ffmpeg's.
gst videotestsrc num-buffers=100 pattern=ball ! video/x-raw,width=320,height=240,framerate=25/1 ! \
    theoraenc ! queue ! oggmux name=m ! filesink location=theora-speex-gst.ogv \
    audiotestsrc num-buffers=200 wave=pink-noise ! audio/x-raw,rate=16000,channels=1 ! \
    audioconvert ! speexenc ! queue ! m.
encode -f lavfi -i "$(picture 320x240 25 4)" -f lavfi -i "anoisesrc=sample_rate=16000:duration=4" \
    -c:v libtheora -q:v 5 -c:a libspeex -ac 1 theora-speex-ffmpeg.ogv
# Theora beside a Vorbis of silence, which spends a fraction of its nominal
# 112 kbps: taking the nominal rate from the file's rest would cost the video
# a quarter of its own.
gst videotestsrc num-buffers=125 pattern=snow ! video/x-raw,width=320,height=240,framerate=25/1 ! \
    theoraenc bitrate=300 ! queue ! oggmux name=m ! filesink location=rate-theora-quiet.ogv \
    audiotestsrc num-buffers=240 wave=silence ! audio/x-raw,rate=48000,channels=2 ! audioconvert ! \
    vorbisenc ! queue ! m.
gst videotestsrc num-buffers=100 pattern=ball ! video/x-raw,width=352,height=288,framerate=25/1 ! \
    mpeg2enc ! queue ! mxfmux name=m ! filesink location=rate.mxf audiotestsrc num-buffers=188 ! \
    audio/x-raw,rate=48000,channels=2,format=S16LE ! queue ! m.
# Figures the file's own structure gives, each held against its packets
# (tst_viewer's figuresFromPackets). Transport streams whose streams do not
# last equally long, large enough that the reader samples them inside: a
# stream's rate is its own bytes over its own duration, not its share of the
# file's rate.
encode -f lavfi -i "testsrc2=size=640x360:rate=25:duration=5" -f lavfi -i "$(tone 48000 10)" \
    -c:v libx264 -preset ultrafast \
    -b:v 4000k -c:a mp2 -b:a 192k short-video.ts
encode -f lavfi -i "testsrc2=size=640x360:rate=25:duration=4" -f lavfi -i "$(tone 48000 10)" \
    -c:v libx264 -preset ultrafast \
    -b:v 4000k -c:a ac3 -b:a 192k -f mpegts -mpegts_m2ts_mode 1 short-video.m2ts
gst videotestsrc num-buffers=150 pattern=snow ! video/x-raw,width=640,height=360,framerate=25/1 ! \
    x264enc speed-preset=ultrafast bitrate=4000 ! h264parse ! queue ! mpegtsmux name=m ! \
    filesink location=short-video-gst.ts audiotestsrc num-buffers=430 ! \
    audio/x-raw,rate=44100,channels=2 ! audioconvert ! lamemp3enc bitrate=128 cbr=true \
    target=bitrate ! mpegaudioparse ! queue ! m.
# 3.008 s of sound alone in a transport stream, whose last PES holds frames
# beyond the last timestamp.
encode -f lavfi -i "$(tone 48000 3.008)" -c:a eac3 -b:a 192k eac3.ts
# Larger than the reader reads whole, so sampled in stretches spread over
# the file: a camera's 1440 x 1080 M2TS with AC-3 and DTS, and two programs
# of different rates. x264's rate changes from second to second.
encode -f lavfi -i "testsrc2=size=1440x1080:rate=25:duration=8" -f lavfi -i "$(tone 48000 8)" \
    -f lavfi -i "$(tone 48000 8)" -map 0 -map 1 -map 2 $x264 -b:v 10M -c:a:0 ac3 -b:a:0 448k \
    -c:a:1 dca -strict -2 -b:a:1 768k -f mpegts -mpegts_m2ts_mode 1 camera.m2ts
encode -f lavfi -i "testsrc2=size=640x360:rate=25:duration=14" -f lavfi -i "$(tone 48000 14)" \
    -f lavfi -i "mandelbrot=size=640x360:rate=25" -f lavfi -i "$(tone 44100 14)" \
    -map 0 -map 1 -map 2 -map 3 -t 14 $x264 -b:v:0 2000k -b:v:1 4000k -c:a mp2 \
    -program title=One:st=0:st=1 -program title=Two:st=2:st=3 two-programs-sampled.ts
# FLV states no rate for its video unless its writer puts one in its
# metadata; its tags interleave like a transport stream's packets.
encode -f lavfi -i "$(picture 320x240 25 3)" -f lavfi -i "$(tone 44100 3)" $x264 -c:a aac \
    -b:a 64k small.flv
# Matroska without statistics tags, where no stream declares a rate:
# GStreamer's live muxing (read whole), and mkvmerge told to leave the tags
# out (sampled).
gst videotestsrc num-buffers=250 pattern=ball ! video/x-raw,width=640,height=360,framerate=25/1 ! \
    x264enc speed-preset=ultrafast bitrate=3000 ! h264parse ! queue ! matroskamux name=m ! \
    filesink location=live-gst.mkv audiotestsrc num-buffers=430 ! \
    audio/x-raw,rate=44100,channels=2 ! audioconvert ! avenc_aac ! aacparse ! queue ! m.
encode -f lavfi -i "$busy" -f lavfi -i "$(tone 44100 10)" $x264 -b:v 3000k -c:a aac -b:a 96k \
    statistics.mp4
mkv --disable-track-statistics-tags -o no-statistics.mkv statistics.mp4
rm statistics.mp4
# Matroska cut short as an interrupted download leaves it: its header's
# length is the whole file's, its last blocks end it. mkvmerge's cut at 50 %
# and ffmpeg's at 70 %, walked in stretches; GStreamer's at 30 %, walked whole.
head -c $(($(wc -c < no-statistics.mkv) / 2)) no-statistics.mkv > cut-mkvmerge.mkv
encode -f lavfi -i "$busy" -f lavfi -i "$(tone 44100 10)" $x264 -b:v 3000k -c:a aac -b:a 96k \
    whole-ffmpeg.mkv
head -c $(($(wc -c < whole-ffmpeg.mkv) * 7 / 10)) whole-ffmpeg.mkv > cut-ffmpeg.mkv
rm whole-ffmpeg.mkv
head -c $(($(wc -c < live-gst.mkv) * 3 / 10)) live-gst.mkv > cut-gst.mkv
# An audio track with no frames in it, beside 6 s of video: ffmpeg's
# Matroska, mkvmerge's of it, and ffmpeg's fragmented MP4, whose header still
# declares the encoder's 128 kbps.
encode -f lavfi -i "$(picture 320x240 25 6)" -f lavfi -i "$(tone 44100 6)" -map 0:v -map 1:a \
    $x264 -c:a aac -b:a 128k -frames:a 0 empty-audio.mkv
mkv -o empty-audio-mkvmerge.mkv empty-audio.mkv
encode -f lavfi -i "$(picture 320x240 25 6)" -f lavfi -i "$(tone 44100 6)" -map 0:v -map 1:a \
    $x264 -c:a aac -b:a 128k -frames:a 0 -movflags frag_keyframe+empty_moov empty-audio-fragments.mp4
# Six frames at 2 a second beside 3 s of AAC, live from GStreamer: the last
# frame's step is a sixth of the video's time.
gst videotestsrc num-buffers=6 pattern=ball ! video/x-raw,width=320,height=240,framerate=2/1 ! \
    x264enc speed-preset=ultrafast ! h264parse ! queue ! matroskamux name=m ! \
    filesink location=few-frames-gst.mkv audiotestsrc num-buffers=130 ! \
    audio/x-raw,rate=44100,channels=2 ! audioconvert ! avenc_aac ! aacparse ! queue ! m.
# AVI states no video rate; FFmpeg's comes from its index's chunk sizes.
gst videotestsrc num-buffers=100 pattern=ball ! video/x-raw,width=320,height=240,framerate=25/1 ! \
    x264enc speed-preset=ultrafast ! avimux name=m ! filesink location=avi-gst.avi \
    audiotestsrc num-buffers=170 ! audio/x-raw,rate=44100,channels=2 ! audioconvert ! \
    lamemp3enc ! mpegaudioparse ! m.
# AVI cut before its index, as an interrupted download leaves it: ffmpeg's
# at 60 %, whose chunk cut through FFmpeg still lists whole, and GStreamer's.
encode -f lavfi -i "$(picture 160x120 10 3)" -f lavfi -i "$(tone 44100 3)" -c:v mpeg4 \
    -c:a libmp3lame whole-ffmpeg.avi
head -c $(($(wc -c < whole-ffmpeg.avi) * 6 / 10)) whole-ffmpeg.avi > cut-ffmpeg.avi
rm whole-ffmpeg.avi
head -c $(($(wc -c < avi-gst.avi) * 6 / 10)) avi-gst.avi > cut-gst.avi
# TrueHD in Matroska: 1200 frames a second, whose block headers are a
# sixth of the file beside them. ffmpeg's muxer writes no statistics;
# mkvmerge's do.
encode -f lavfi -i "$(tone 48000 6)" -c:a truehd -strict -2 truehd.mkv
encode -f lavfi -i "$(tone 48000 6)" -c:a truehd -strict -2 -f truehd truehd.thd
mkv -o truehd-mkvmerge.mkv truehd.thd
rm truehd.thd
# Two programs: the first video's rate is its own, not its program's share.
encode -f lavfi -i "$(picture 320x240 25 6)" -f lavfi -i "$(tone 48000 6)" \
    -f lavfi -i "testsrc2=size=320x240:rate=25:duration=6" -f lavfi -i "$(tone 44100 6)" \
    -map 0 -map 1 -map 2 -map 3 $x264 -b:v:0 600k -b:v:1 1200k -c:a mp2 \
    -program title=One:st=0:st=1 -program title=Two:st=2:st=3 two-programs.ts
# Audio whose container declares no rate and whose demuxer states no length
# without reading packets: Ogg's granules give the length, the pages less
# their headers the bytes.
sox -R -n -r 48000 -b 16 -c 2 speech.wav synth 6 pinknoise gain -6
opusenc --quiet --bitrate 64 speech.wav opusenc.opus
encode -i speech.wav -c:a libopus -b:a 96k ffmpeg-opus.ogg
speexenc --quiet --wideband speech.wav speexenc.spx 2>/dev/null
encode -i speech.wav -ar 16000 -ac 1 -c:a libspeex -page_duration 20000 ffmpeg-speex.ogg
flac --silent --ogg -o flac-tool.oga speech.wav
# A cover picture in Opus's comment header, whose pages are no audio; and
# files cut short as an interrupted download leaves them, at 30 % and 70 %:
# their last whole page's granule ends them, and their bytes end there too.
encode -f lavfi -i "testsrc=size=300x300:rate=1:duration=1" -frames:v 1 -q:v 2 cover.jpg
opusenc --quiet --bitrate 40 --picture cover.jpg speech.wav cover.opus
rm cover.jpg
head -c $(($(wc -c < opusenc.opus) * 3 / 10)) opusenc.opus > cut-opusenc.opus
head -c $(($(wc -c < ffmpeg-opus.ogg) * 7 / 10)) ffmpeg-opus.ogg > cut-ffmpeg-opus.ogg
# Frames in IVF, whose file header counts them: the bytes less each frame's
# header, over the frames' time.
encode -f lavfi -i "$(picture 320x240 24 2)" -pix_fmt yuv420p -f yuv4mpegpipe picture.y4m
aomenc --quiet --cpu-used=8 --limit=48 --fps=24/1 --target-bitrate=300 -o aomenc.ivf picture.y4m
SvtAv1EncApp -i picture.y4m -b svtav1.ivf --preset 12 --tbr 300 >/dev/null 2>&1
encode -i picture.y4m -c:v libvpx-vp9 -deadline realtime -cpu-used 8 -b:v 300k vp9.ivf
# AV1 as bare OBUs, whose sequence header has the frame size (and, where the
# encoder is asked to write it, the timing) the demuxer does not read.
aomenc --quiet --cpu-used=8 --limit=24 --obu -o aomenc.obu picture.y4m
aomenc --quiet --cpu-used=8 --limit=24 --obu --annexb=1 --fps=24/1 --timing-info=constant \
    -o aomenc-annexb.obu picture.y4m
encode -i aomenc.ivf -c:v copy -f obu ffmpeg.obu
rm picture.y4m
# MP4 whose samples are in fragments: the moov's sample table is empty, and
# FFmpeg's rate is the table's, or a segment index's. ffmpeg with one index
# for the whole file; DASH's initialisation segment joined with its media
# segments; GStreamer's fragments, which FFmpeg reads itself.
encode -f lavfi -i "testsrc2=size=640x360:rate=25:duration=6" -f lavfi -i "$(tone 48000 6)" \
    $x264 -b:v 1000k -g 25 -c:a aac -b:a 64k -movflags frag_keyframe+empty_moov+global_sidx \
    fragments-sidx.mp4
encode -f lavfi -i "testsrc2=size=320x240:rate=25:duration=4" \
    -vf "setpts='if(lt(N,50),N,N*3)/25/TB'" -fps_mode passthrough $x264 -b:v 500k -g 25 \
    -movflags frag_keyframe+empty_moov+global_sidx fragments-variable.mp4
mkdir dash
encode -f lavfi -i "testsrc2=size=640x360:rate=25:duration=6" $x264 -b:v 1000k -g 25 \
    -f dash -seg_duration 1 dash/stream.mpd
cat dash/init-stream0.m4s dash/chunk-stream0-*.m4s > dash-joined.mp4
rm -r dash
gst videotestsrc num-buffers=150 pattern=ball ! video/x-raw,width=640,height=360,framerate=25/1 ! \
    x264enc speed-preset=ultrafast bitrate=1000 key-int-max=25 ! h264parse ! \
    mp4mux fragment-duration=1000 ! filesink location=fragments-gst.mp4
# DNxHD 1080 in MXF: ffmpeg's muxer stores the coded 1088 lines, the frames'
# headers say 1080 are shown (progressive, and as two fields of 540);
# GStreamer's stores 1080.
encode -f lavfi -i "$(picture 1920x1080 25 0.12)" -c:v dnxhd -b:v 36M -pix_fmt yuv422p dnxhd.mxf
encode -f lavfi -i "$(picture 1920x1080 25 0.12)" -c:v dnxhd -b:v 120M -pix_fmt yuv422p \
    -flags +ildct dnxhd-fields.mxf
gst videotestsrc num-buffers=3 ! video/x-raw,width=1920,height=1080,framerate=25/1,format=Y42B ! \
    avenc_dnxhd bitrate=120000000 ! mxfmux ! filesink location=dnxhd-gst.mxf
# Lossless and near-lossless audio in blocks: the file's rest over its length.
wavpack -q speech.wav -o wavpack-tool.wv
encode -i speech.wav -c:a wavpack ffmpeg-wavpack.wv
# WavPack's hybrid form (the lossy file beside its correction file) with a
# cover in the APEv2 tag at its end, which is no audio.
encode -f lavfi -i "testsrc=size=300x300:rate=1:duration=1" -frames:v 1 -q:v 2 cover.jpg
wavpack -q -b128 -c --write-binary-tag "Cover Art (Front)=@cover.jpg" speech.wav -o hybrid-cover.wv
rm cover.jpg hybrid-cover.wvc
# FLAC written to a pipe, whose stream information could not be given the
# count of samples afterwards: the last frame's header numbers them.
encode -i speech.wav -c:a flac -f flac - > piped-ffmpeg.flac
sox -R speech.wav -t raw - | flac --silent --force-raw-format --endian=little --sign=signed \
    --channels=2 --bps=16 --sample-rate=48000 -c - > piped-flac-tool.flac 2>/dev/null
# ADPCM in WAVE, in blocks of a fixed size whose samples the format header
# counts: ffmpeg writes a byte rate of 16000 whatever the blocks spend.
encode -i speech.wav -c:a adpcm_ima_wav ima-ffmpeg.wav
encode -i speech.wav -c:a adpcm_ms ms-ffmpeg.wav
sox -R speech.wav -e ima-adpcm ima-sox.wav
sox -R speech.wav -e ms-adpcm ms-sox.wav
# Musepack SV8: the demuxer's length is an estimate; the stream header
# counts the samples.
mpcenc --silent speech.wav musepack.mpc
# mpcenc writes a beginning silence of 0; the same file with one of 96
# samples set by hand, its stream header's CRC made again: 288000 samples
# less 96 are less than 6 s.
perl -0777 -pe '
    sub crc32 {
        my $crc = 0xffffffff;
        for my $byte (unpack "C*", $_[0]) {
            $crc ^= $byte;
            $crc = ($crc >> 1) ^ (0xedb88320 & -($crc & 1)) for 1 .. 8;
        }
        return $crc ^ 0xffffffff;
    }
    die "no stream header of 288000 samples and no silence\n"
        unless substr($_, 4, 2) eq "SH" && substr($_, 12, 4) eq "\x91\xca\x00\x00";
    my $size = ord(substr($_, 6, 1));
    substr($_, 15, 1) = chr(96);
    substr($_, 7, 4) = pack("N", crc32(substr($_, 11, 4 + $size - 11)));' musepack.mpc \
    > musepack-silence.mpc
rm speech.wav
# Containers whose own bytes are a few a frame: the file's rest is the
# stream's. GIF and Y4M from ffmpeg, Y4M from GStreamer, TTA, Opus in CAF.
encode -f lavfi -i "$(picture 160x120 10 2)" animated.gif
encode -f lavfi -i "$(picture 160x120 10 2)" -pix_fmt yuv420p ffmpeg.y4m
gst videotestsrc num-buffers=20 ! video/x-raw,width=160,height=120,framerate=10/1,format=I420 ! \
    y4menc ! filesink location=gst.y4m
encode -f lavfi -i "$(tone 44100 3)" -c:a tta true-audio.tta
encode -f lavfi -i "$(tone 48000 3)" -c:a libopus -b:a 64k opus.caf
# RealAudio 14.4: frames of 20 bytes and 160 samples at 8 kHz, and a
# properties header that counts the packets but gives no duration.
encode -f lavfi -i "$(tone 8000 6)" -c:a real_144 -ac 1 real144.ra

# More channels than any layout names, up to the most Vorbis and Opus carry;
# and a WAVE header of more than FFmpeg's decoders open, written by hand.
sox -R -n -r 8000 -b 16 -c 65 channels-65.wav synth 0.2 sine 440 gain -3
sox -R -n -r 8000 -b 16 -c 255 channels-255.wav synth 0.2 sine 440 gain -3
perl -e '
    my ($channels, $frames) = (1000, 80);
    my $data = "\0" x (2 * $channels * $frames);
    print "RIFF", pack("V", 36 + length $data), "WAVEfmt ", pack("V", 16),
        pack("vvVVvv", 1, $channels, 8000, 16000 * $channels, 2 * $channels, 16),
        "data", pack("V", length $data), $data;' > channels-1000.wav
# Pictures, which are not video: one picture in a pipe-read file, and one the
# image demuxer would open by its name.
gst videotestsrc num-buffers=1 ! video/x-raw,width=160,height=120 ! pngenc ! \
    filesink location=bad/still.png
gst videotestsrc num-buffers=1 ! video/x-raw,width=160,height=120 ! jpegenc ! \
    filesink location=bad/still.jpg
encode -f lavfi -i "$(picture 64x64 1 1)" -frames:v 1 bad/still.tga
rm tone.wav

# Files that are no media: empty, text, and an MP4 cut off before its index.
: > bad/empty.mp4
echo "Not a media file, only text." > bad/notes.txt
cp bad/notes.txt bad/text.mp4
# A web page saved under a media file's name, as a failed download leaves it,
# and bytes of no container: named as files whose demuxers would try them.
printf '<!DOCTYPE html>\n<html><head><title>404 Not Found</title></head>\n<body><h1>Not Found</h1></body></html>\n' > bad/page.html
for name in page.mp4 page.mkv page.mp3 page.flac; do cp bad/page.html "bad/$name"; done
perl -e 'srand(7); print map { chr(int(rand(256))) } 1 .. 65536' > bad/noise.ogg
encode -f lavfi -i "$(picture 160x120 25 2)" $x264 -an bad/whole.mp4
head -c 4096 bad/whole.mp4 > bad/truncated.mp4
rm bad/whole.mp4
