#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Zentiq developers
# SPDX-License-Identifier: LGPL-2.1-or-later
"""Writes the seed corpora under fuzz/corpus/. Run it again only to change them.

description_fuzzer: byte strings in the order FuzzInput reads them (see
fuzzinput.h and description_fuzzer.cpp), one per kind of description that
matters: nothing at all, a typical file, the integer extremes, markup names.

mediaprobe_fuzzer: tiny media files of the containers and codecs the viewer
meets, made with the ffmpeg tool, and the list formats it must refuse.
"""

import os
import struct
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))

# Indexes into the tables of description_fuzzer.cpp.
CODEC_NAMES = {"h264": 0, "aac": 1, "": 2, "<b>bold</b>": 3, "<img>": 4, "&amp;": 5}
KINDS = {"video": 0, "audio": 1, "": 2, "Video": 3, "subtitle": 4}
KEYS = {
    "codec_id": 0, "bitrate": 1, "width": 2, "height": 3, "fps": 4,
    "duration": 5, "sample_aspect": 6, "display_aspect": 7, "channel_layout": 8,
    "sample_rate": 9,
}
LAYOUTS = {"stereo": 0, "mono": 1, "5.1": 2, "65 channels": 7}
# Indexes into FuzzInput's table of edge values.
EDGE = {"0": 0, "-1": 2, "INT_MAX": 9, "INT_MAX+1": 10, "UINT_MAX": 13, "INT64_MAX": 15,
        "INT64_MIN": 17}

SETTERS = {
    "format": 0, "videoCodec": 1, "geometry": 2, "aspect": 3, "videoDuration": 4,
    "videoBitRate": 5, "frameRate": 6, "audioCodec": 7, "channels": 8, "audioBitRate": 9,
    "audioDuration": 10, "sampleRate": 11,
}


def text(value):
    data = value.encode("utf-8", "surrogateescape") if isinstance(value, str) else value
    # A choice past the table's end (12 or more) means raw text follows.
    return bytes([200, len(data)]) + data


def name(value):
    return bytes([CODEC_NAMES[value]]) if value in CODEC_NAMES else text(value)


def raw64(value):
    return bytes([255]) + struct.pack(">q", value)


def edge(label):
    return bytes([EDGE[label]])


def real(value):
    return bytes([255]) + struct.pack(">d", value)


def key(label):
    return bytes([KEYS[label]])


def int_value(label, encoded):
    return key(label) + bytes([1]) + encoded


def ratio_value(label, num, den):
    return key(label) + bytes([3]) + num + den


def string_value(label, choice):
    return key(label) + bytes([0]) + choice


def stream(kind, values):
    return bytes([KINDS[kind], len(values)]) + b"".join(values)


def description(format_id, streams):
    return name(format_id) + bytes([len(streams)]) + b"".join(streams)


def setters(title, calls):
    return name(title) + bytes([len(calls)]) + b"".join(bytes([SETTERS[s]]) + a for s, a in calls)


def typical():
    video = stream("video", [
        string_value("codec_id", name("h264")),
        int_value("width", raw64(320)),
        int_value("height", raw64(240)),
        ratio_value("fps", raw64(25), raw64(1)),
        int_value("duration", raw64(2000000)),
        int_value("bitrate", raw64(61000)),
    ])
    audio = stream("audio", [
        string_value("codec_id", name("aac")),
        string_value("channel_layout", bytes([LAYOUTS["stereo"]])),
        int_value("sample_rate", raw64(48000)),
        int_value("duration", raw64(2000000)),
        int_value("bitrate", raw64(64000)),
    ])
    calls = [
        ("format", name("mp4")), ("videoCodec", name("h264")),
        ("geometry", raw64(320) + raw64(240)), ("aspect", raw64(4) + raw64(3)),
        ("videoDuration", raw64(0) + raw64(0) + raw64(2) + raw64(0)),
        ("videoBitRate", raw64(61000)), ("frameRate", real(25.0)),
        ("audioCodec", name("aac")), ("channels", raw64(2)), ("audioBitRate", raw64(64000)),
        ("audioDuration", raw64(2000)), ("sampleRate", raw64(48000)),
    ]
    return description("mp4", [video, audio]) + setters("sample.mp4", calls)


def extremes():
    video = stream("video", [
        string_value("codec_id", name("h264")),
        int_value("width", edge("INT_MAX+1")),
        int_value("height", edge("-1")),
        ratio_value("fps", edge("INT64_MIN"), edge("-1")),
        int_value("duration", edge("INT64_MIN")),
        int_value("bitrate", edge("INT64_MAX")),
        ratio_value("sample_aspect", edge("UINT_MAX"), edge("0")),
    ])
    audio = stream("audio", [
        string_value("codec_id", name("aac")),
        string_value("channel_layout", bytes([LAYOUTS["65 channels"]])),
        int_value("sample_rate", edge("INT64_MIN")),
        int_value("duration", edge("INT64_MAX")),
        int_value("bitrate", edge("INT64_MIN")),
    ])
    calls = [
        ("geometry", edge("INT_MAX") + edge("INT_MAX")),
        ("aspect", edge("-1") + edge("0")),
        ("videoDuration", edge("-1") + edge("INT_MAX") + edge("0") + edge("0")),
        ("videoBitRate", edge("INT64_MIN")), ("frameRate", real(float("nan"))),
        ("channels", edge("INT_MAX")), ("audioBitRate", edge("INT64_MAX")),
        ("audioDuration", edge("INT64_MIN")), ("sampleRate", edge("INT64_MIN")),
    ]
    return description("", [video, audio, stream("Video", [])]) + setters("", calls)


def markup():
    names = ["<b>bold</b>", "<img>", "&amp;", "a < b > c", "<!-- x -->y", "line\n<i>tag</i>",
             b"\xff\xfe broken", b"before\x00after"]
    video = stream("video", [string_value("codec_id", name(n)) for n in names[:1]])
    audio = stream("audio", [string_value("codec_id", name(names[1]))])
    calls = [(setter, name(n)) for setter, n in zip(
        ["format", "videoCodec", "audioCodec", "format", "videoCodec", "audioCodec",
         "format", "videoCodec"], names)]
    return description("<img>", [video, audio]) + setters("<b>title</b>", calls)


def many_streams():
    # Every kind, a tree where a value is expected, streams past the first of each kind.
    nested = key("width") + bytes([4, 2]) + key("height") + bytes([1]) + raw64(7) + key("fps") + bytes([5])
    streams = [
        stream("subtitle", [string_value("codec_id", name("h264"))]),
        stream("video", [nested, string_value("codec_id", name(""))]),
        stream("audio", [key("sample_rate") + bytes([5])]),
        stream("video", [string_value("codec_id", name("h264"))]),
        stream("audio", [string_value("codec_id", name("aac"))]),
        stream("", []),
    ]
    return description("h264", streams)


def write(directory, files):
    os.makedirs(directory, exist_ok=True)
    for file_name, data in files.items():
        with open(os.path.join(directory, file_name), "wb") as out:
            out.write(data)


def ffmpeg(directory, file_name, *arguments):
    subprocess.run(["ffmpeg", "-hide_banner", "-loglevel", "error", "-y", *arguments,
                    "-map_metadata", "-1", "-fflags", "+bitexact", "-flags:v", "+bitexact",
                    "-flags:a", "+bitexact", os.path.join(directory, file_name)], check=True)


def media(directory):
    os.makedirs(directory, exist_ok=True)
    picture = ["-f", "lavfi", "-i", "testsrc=size=32x24:rate=25:duration=0.08"]
    tone = ["-f", "lavfi", "-i", "sine=sample_rate=8000:duration=0.08"]
    ffmpeg(directory, "mp4-h264-aac.mp4", *picture, *tone, "-c:v", "libx264", "-preset",
           "ultrafast", "-pix_fmt", "yuv420p", "-c:a", "aac", "-b:a", "16k", "-movflags",
           "+faststart")
    ffmpeg(directory, "webm-vp8-opus.webm", *picture, *tone, "-c:v", "libvpx", "-b:v", "50k",
           "-c:a", "libopus", "-b:a", "16k")
    ffmpeg(directory, "mkv-mpeg4-mp2.mkv", *picture, *tone, "-c:v", "mpeg4", "-c:a", "mp2",
           "-ac", "2")
    ffmpeg(directory, "mpegts-mpeg2.ts", *picture, "-c:v", "mpeg2video")
    ffmpeg(directory, "avi-mjpeg.avi", *picture, "-c:v", "mjpeg", "-q:v", "20")
    ffmpeg(directory, "wav-pcm.wav", *tone, "-c:a", "pcm_s16le")
    ffmpeg(directory, "mp3.mp3", *tone, "-c:a", "libmp3lame", "-b:a", "8k")
    ffmpeg(directory, "flac.flac", *tone, "-c:a", "flac")
    # A bare stream whose rate is read from its own parameter sets.
    ffmpeg(directory, "hevc-raw.hevc", *picture, "-pix_fmt", "yuv420p", "-c:v", "libx265",
           "-x265-params", "log-level=error", "-f", "hevc")
    # Multiplexes whose video rate the reader measures from the packets.
    ffmpeg(directory, "asf-wmv2-wma.asf", *picture, *tone, "-c:v", "wmv2", "-c:a", "wmav2")
    ffmpeg(directory, "ogg-theora-vorbis.ogv", *picture, *tone, "-c:v", "libtheora",
           "-c:a", "libvorbis")
    ffmpeg(directory, "mxf-mpeg2-pcm.mxf", *picture, "-f", "lavfi", "-i",
           "sine=sample_rate=48000:duration=0.08", "-c:v", "mpeg2video", "-c:a", "pcm_s16le",
           "-t", "0.04")
    write(directory, {
        "playlist.m3u8": b"#EXTM3U\n#EXT-X-TARGETDURATION:1\n#EXTINF:1,\nmp4-h264-aac.mp4\n"
                         b"#EXT-X-ENDLIST\n",
        "list.ffconcat": b"ffconcat version 1.0\nfile 'mp4-h264-aac.mp4'\nfile '/etc/passwd'\n",
        "session.sdp": b"v=0\no=- 0 0 IN IP4 127.0.0.1\ns=x\nc=IN IP4 127.0.0.1\nt=0 0\n"
                       b"m=video 5004 RTP/AVP 96\na=rtpmap:96 H264/90000\n",
    })


def main():
    write(os.path.join(HERE, "corpus", "description_fuzzer"), {
        "empty": b"",
        "typical": typical(),
        "extremes": extremes(),
        "markup": markup(),
        "many-streams": many_streams(),
    })
    media(os.path.join(HERE, "corpus", "mediaprobe_fuzzer"))
    return 0


if __name__ == "__main__":
    sys.exit(main())
