#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Zentiq developers
# SPDX-License-Identifier: LGPL-2.1-or-later
"""--json over the test corpora, parsed by Python's own JSON parser: one array
in the order the files were named, every name given back byte for byte
(through the surrogate escapes), every figure the one the dialog shows
(--print of the same files), null exactly where the dialog shows "Unknown",
and no toolkit platform started for it.

    jsonmatchesdialog.py VIEWER CORPUS_DIR... -- SAMPLE
"""
import decimal
import json
import os
import shutil
import subprocess
import sys
import tempfile

failures = []


def fail(what):
    failures.append(what)
    print("FAIL: " + what, file=sys.stderr)


def run(viewer, args, env_changes=None):
    env = dict(os.environ)
    env.pop("LANGUAGE", None)
    env["LC_ALL"] = "C.UTF-8"
    env.update(env_changes or {})
    return subprocess.run([os.fsencode(viewer)] + args, env=env, capture_output=True, timeout=120)


def rounded_quotient(value, divisor):
    return value // divisor + (1 if value % divisor >= divisor - divisor // 2 else 0)


# The dialog's own forms, for the figures --json gives raw.
def bitrate_text(bits):
    if bits is None:
        return "Unknown"
    if bits < 1000:
        return "%d bps" % bits
    kilo = rounded_quotient(bits, 1000)
    if kilo < 1000:
        return "%d kbps" % kilo
    tenths = rounded_quotient(bits, 100000)
    return "%d.%d Mbps" % (tenths // 10, tenths % 10)


def sample_rate_text(hertz):
    if hertz is None:
        return "Unknown"
    if hertz < 1000:
        return "%d Hz" % hertz
    fraction = ("%03d" % (hertz % 1000)).rstrip("0")
    return "%d kHz" % (hertz // 1000) if not fraction else "%d.%s kHz" % (hertz // 1000, fraction)


def duration_text(seconds):
    return "Unknown" if seconds is None else "%d sec" % int(seconds)


def pair_text(pair, first, second, between):
    return "Unknown" if pair is None else "%d%s%d" % (pair[first], between, pair[second])


def expected_rows(entry):
    rows = [("File Format:", entry["format"]["name"])]
    video = entry["video"]
    if video is not None:
        rows.append(("Video stream", None))
        rows.append(("Codec:", video["codec"]["name"]))
        size = None if video["width"] is None else {"w": video["width"], "h": video["height"]}
        if (video["width"] is None) != (video["height"] is None):
            fail("%r: one of width and height is null" % entry["name"])
        rows.append(("Width x Height:", pair_text(size, "w", "h", " x ")))
        rows.append(("Aspect Ratio:", pair_text(video["display_aspect"], "width", "height", " : ")))
        rate = video["frame_rate"]
        if rate is not None:
            if decimal.Decimal(rate["numerator"]) / rate["denominator"] - rate["value"] > \
                    decimal.Decimal("1e-9") * rate["value"]:
                fail("%r: the frame rate's value is not its fraction" % entry["name"])
        rows.append(("Frame Rate:", "Unknown" if rate is None else "%.3f" % rate["value"]))
        rows.append(("Duration:", duration_text(video["duration"])))
        rows.append(("Bitrate:", bitrate_text(video["bitrate"])))
    audio = entry["audio"]
    if audio is not None:
        rows.append(("Audio stream", None))
        rows.append(("Codec:", audio["codec"]["name"]))
        rows.append(("Channels:", "Unknown" if audio["channels"] is None else str(audio["channels"])))
        rows.append(("Sample Rate:", sample_rate_text(audio["sample_rate"])))
        rows.append(("Duration:", duration_text(audio["duration"])))
        rows.append(("Bitrate:", bitrate_text(audio["bitrate"])))
    return rows


def printed_rows(block):
    rows = []
    for line in block[1:]:
        caption, tab, value = line.partition("\t")
        rows.append((caption, value if tab else None))
    return rows


def parsed(output, what):
    try:
        # Decimals: a duration's fraction is compared as written.
        return json.loads(output.decode("utf-8"), parse_float=decimal.Decimal)
    except (UnicodeDecodeError, ValueError) as error:
        fail("%s: not JSON: %s" % (what, error))
        return None


def check(viewer, names):
    args = [os.fsencode(name) for name in names]
    result = run(viewer, [b"--json", b"--"] + args)
    entries = parsed(result.stdout, "--json over %d files" % len(args))
    if entries is None:
        return
    tool = subprocess.run([sys.executable, "-m", "json.tool"], input=result.stdout,
                          capture_output=True, timeout=60)
    if tool.returncode != 0:
        fail("python3 -m json.tool refuses --json's output: %r" % tool.stderr)
    if not isinstance(entries, list) or len(entries) != len(args):
        fail("--json gave %s for %d files" % (type(entries).__name__, len(args)))
        return
    unreadable = 0
    for arg, entry in zip(args, entries):
        if entry.get("schema") != 1:
            fail("%r: schema %r" % (arg, entry.get("schema")))
        given = entry["name"].encode("utf-8", "surrogateescape")
        if given != arg:
            fail("name %r came back as %r" % (arg, given))
        try:
            stat = os.stat(arg)
            size = stat.st_size if os.path.isfile(arg) else None
        except OSError:
            size = None
        if entry["status"] == "read":
            if entry["reason"] is not None or entry["size"] != size:
                fail("%r: read, reason %r, size %r not %r" % (arg, entry["reason"], entry["size"], size))
        elif entry["status"] == "unreadable":
            unreadable += 1
            if not entry["reason"] or entry["format"] or entry["video"] or entry["audio"]:
                fail("%r: unreadable with %r" % (arg, entry))
            if entry["size"] not in (None, size):
                fail("%r: unreadable, size %r not %r" % (arg, entry["size"], size))
        else:
            fail("%r: status %r" % (arg, entry["status"]))
    if result.returncode != (1 if unreadable else 0):
        fail("--json ended with %d, %d files unreadable" % (result.returncode, unreadable))

    printed = run(viewer, [b"--print", b"--"] + args, {"QT_QPA_PLATFORM": "offscreen"})
    blocks = [block.split("\n") for block in
              printed.stdout.decode("utf-8", "surrogateescape").rstrip("\n").split("\n\n")]
    read = [entry for entry in entries if entry["status"] == "read"]
    if len(blocks) != len(read):
        fail("--print showed %d dialogs, --json read %d files" % (len(blocks), len(read)))
        return
    for entry, block in zip(read, blocks):
        expected = expected_rows(entry)
        if printed_rows(block) != expected:
            fail("%r: the dialog shows\n  %r\nbut --json says\n  %r" %
                 (entry["name"], printed_rows(block), expected))
    return len(entries)


def main():
    viewer = sys.argv[1]
    split = sys.argv.index("--")
    corpora = sys.argv[2:split]
    sample = sys.argv[split + 1]
    work = tempfile.mkdtemp()
    try:
        names = []
        for corpus in corpora:
            for root, folders, files in os.walk(corpus):
                folders.sort()
                names += [os.path.join(root, name) for name in sorted(files)]
                names += [os.path.join(root, name) for name in folders]
        # Names a script has to get back exactly: a line break, control
        # characters, bytes that are not UTF-8 (a lone byte, a cut sequence,
        # an overlong form, an encoded surrogate), quotes and backslashes.
        odd = [b"two\nlines.mp4", b"tab\tbell\x07escape\x1b[31m.mp4", b"del\x7f.mp4",
               b"latin1-\xe9t\xe9.mp4", b"cut-\xe2\x82.mp4", b"overlong-\xc0\xaf.mp4",
               b"surrogate-\xed\xa0\x80.mp4", b"quote\"back\\slash.mp4",
               "right-to-left-\u05e9\u05dc\u05d5\u05dd-\u202e.mp4".encode()]
        for name in odd:
            path = os.path.join(os.fsencode(work), name)
            shutil.copyfile(sample, path)
            names.append(os.fsdecode(path))
        open(os.path.join(work, "empty.mp4"), "wb").close()
        names += [os.path.join(work, "empty.mp4"), os.path.join(work, "missing.mp4"), sample]
        count = check(viewer, names)
        print("--json agrees with the dialog on %s files" % count)

        # No toolkit platform: with none to be found, a GUI would not start.
        nowhere = os.path.join(work, "no-plugins")
        result = run(viewer, [b"--json", os.fsencode(sample)],
                     {"QT_PLUGIN_PATH": nowhere, "QT_QPA_PLATFORM_PLUGIN_PATH": nowhere,
                      "QT_QPA_PLATFORM": "xcb", "DISPLAY": ":nowhere", "WAYLAND_DISPLAY": "nowhere"})
        if result.returncode != 0 or parsed(result.stdout, "--json without platforms") is None:
            fail("--json without any platform plugin ended with %d: %r" %
                 (result.returncode, result.stderr))
        # Output that cannot be written is a failure, told with its reason.
        with open("/dev/full", "wb") as full:
            env = dict(os.environ, LC_ALL="C.UTF-8")
            env.pop("LANGUAGE", None)
            result = subprocess.run([os.fsencode(viewer), b"--json", os.fsencode(sample)],
                                    env=env, stdout=full, stderr=subprocess.PIPE, timeout=60)
        if result.returncode != 1 or b"No space left on device" not in result.stderr:
            fail("--json into a full device: status %d, %r" % (result.returncode, result.stderr))
        # No file is a usage error.
        result = run(viewer, [b"--json"])
        if result.returncode != 2 or result.stdout:
            fail("--json without files: status %d, output %r" % (result.returncode, result.stdout))
        for other in ([b"--print"], [b"--screenshot", os.fsencode(os.path.join(work, "x.png"))]):
            result = run(viewer, [b"--json"] + other + [os.fsencode(sample)])
            if result.returncode != 2 or result.stdout:
                fail("--json with %r: status %d" % (other, result.returncode))
    finally:
        shutil.rmtree(work)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
