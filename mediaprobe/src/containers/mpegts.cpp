// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later
// MPEG-TS's transport packets read by their headers: each PID's PES payload
// between the first and the last PES that begin in a stretch, and their times.

#include "containers/mpegts.h"

#include "avsource.h"
#include "bitrates.h"
#include "streamfacts.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace Zentiq::MediaProbe {

namespace {

constexpr std::uint16_t NullPid = 0x1fff;
constexpr std::int64_t Clock = 90000;
// A file of up to this much is read whole; a larger one in Stretches stretches
// of StretchBytes each, spread evenly: a picture's cost changes from second to
// second, which two stretches of a few seconds misjudge by 10 %.
constexpr std::int64_t WholeBytes = std::int64_t(8) << 20;
constexpr std::int64_t Stretches = 16;
constexpr std::int64_t StretchBytes = std::int64_t(256) << 10;

// One PID's PES packets within a stretch: the payload from the first one that
// begins there to the last one that does, and the decoding times of the two.
struct PidStretch
{
    std::int64_t bytes = 0;
    std::int64_t pending = 0;
    std::int64_t first = -1;
    std::int64_t last = -1;
    std::int64_t starts = 0;
};

struct Stretch
{
    std::vector<std::uint16_t> pidOrder;
    std::vector<PidStretch> pids;
    std::int64_t packets = 0;
    std::int64_t nullPackets = 0;
    // Each PID's place in pids, plus one; 0 for one not seen.
    std::vector<std::uint16_t> places = std::vector<std::uint16_t>(NullPid + 1, 0);

    PidStretch& of(std::uint16_t pid)
    {
        if (places[pid] == 0) {
            pids.emplace_back();
            pidOrder.push_back(pid);
            places[pid] = std::uint16_t(pids.size());
        }
        return pids[places[pid] - 1];
    }
};

// The decoding time (or else the presentation time) a PES header carries;
// -1 where it has none.
std::int64_t pesTime(const std::uint8_t* pes, int size, int& headerBytes)
{
    headerBytes = 0;
    if (size < 9 || pes[0] != 0 || pes[1] != 0 || pes[2] != 1)
        return -1;
    headerBytes = 9 + pes[8];
    const int flags = pes[7] >> 6;
    const auto time = [&](int at) -> std::int64_t {
        if (at + 5 > size)
            return -1;
        const std::uint8_t* b = pes + at;
        return std::int64_t(b[0] & 0x0e) << 29 | std::int64_t(b[1]) << 22 |
               std::int64_t(b[2] & 0xfe) << 14 | std::int64_t(b[3]) << 7 | b[4] >> 1;
    };
    if (flags == 3)
        return time(14);
    if (flags == 2)
        return time(9);
    return -1;
}

// One transport packet's share in its PID's PES packets.
void addPacket(const std::uint8_t* packet, Stretch& stretch)
{
    ++stretch.packets;
    const auto pid = std::uint16_t((packet[1] & 0x1f) << 8 | packet[2]);
    if (pid == NullPid) {
        ++stretch.nullPackets;
        return;
    }
    const bool unitStart = (packet[1] & 0x40) != 0;
    const int control = (packet[3] >> 4) & 3;
    const int payload = control == 3 ? 5 + packet[4] : 4;
    if (control == 2 || control == 0 || payload >= 188)
        return;
    PidStretch& pes = stretch.of(pid);
    int headerBytes = 0;
    if (unitStart) {
        const std::int64_t time = pesTime(packet + payload, 188 - payload, headerBytes);
        // What came since the last PES began is now whole: counted.
        if (time >= 0 && pes.first >= 0) {
            pes.bytes += pes.pending;
            pes.last = time;
            ++pes.starts;
        } else if (time >= 0) {
            pes.first = time;
            pes.starts = 1;
        }
        pes.pending = 0;
        if (time < 0)
            return;
    }
    if (pes.first >= 0)
        pes.pending += 188 - payload - headerBytes;
}

// The transport packets of count bytes from at, stride bytes each with the
// header lead bytes in, read a chunk at a time: what each PID's PES packets
// carry. False where the bytes could not be read or hold no run of packets.
bool readStretch(const AvSource& source, std::int64_t at, std::int64_t count, int stride, int lead,
                 std::vector<std::uint8_t>& chunk, Stretch& stretch)
{
    const std::int64_t end = at + count;
    // The first packet that begins there.
    std::uint8_t probe[2 * 192 + 4] = {};
    for (int shift = 0;; ++shift) {
        if (shift >= stride || source.peek(at + shift, probe, sizeof probe) != int(sizeof probe))
            return false;
        if (probe[lead] == 0x47 && probe[lead + stride] == 0x47) {
            at += shift;
            break;
        }
    }
    while (at + stride <= end) {
        const int wanted = int(std::min<std::int64_t>(chunk.size(), (end - at) / stride * stride));
        if (source.peek(at, chunk.data(), wanted) != wanted)
            return false;
        for (int packet = 0; packet < wanted; packet += stride) {
            if (chunk[std::size_t(packet + lead)] != 0x47)
                return stretch.packets > 0;
            addPacket(chunk.data() + packet + lead, stretch);
        }
        at += wanted;
    }
    return stretch.packets > 0;
}

} // namespace

const MpegTsLayout mpegTsLayout;

void MpegTsLayout::takeFigures(const AvSource& source, const TopLevel&,
                               ProbeContainer& values) const
{
    // Only for streams that declare no rate, as the demuxer's own sampling.
    const bool wanted =
        std::any_of(values.streams.begin(), values.streams.end(), [](const ProbeStream& s) {
            return (s.type == ProbeMediaType::Video && frameSizeKnown(s)) ||
                           s.type == ProbeMediaType::Audio
                       ? !bitRateKnown(s) || isOneOf(s.codecName, {"mpeg1video", "mpeg2video"})
                       : false;
        });
    std::uint8_t probe[200] = {};
    if (!wanted || values.fileSize <= values.headerSize ||
        source.peek(values.headerSize, probe, sizeof probe) != int(sizeof probe))
        return;
    int stride = 188;
    int lead = 0;
    if (probe[4] == 0x47 && probe[196] == 0x47 && !(probe[0] == 0x47 && probe[188] == 0x47)) {
        stride = 192;
        lead = 4;
    }
    const std::int64_t length = values.fileSize - values.headerSize;
    std::vector<std::pair<std::int64_t, std::int64_t>> stretches;
    if (length <= WholeBytes)
        stretches.push_back({values.headerSize, length});
    else
        for (std::int64_t i = 0; i < Stretches; ++i)
            stretches.push_back({values.headerSize + length / Stretches * i +
                                     (length / Stretches - StretchBytes) / 2,
                                 StretchBytes});
    std::map<std::uint16_t, std::pair<std::int64_t, std::int64_t>> totals;
    std::vector<std::uint8_t> chunk(std::size_t(stride) * 1024);
    for (const auto& [at, count] : stretches) {
        Stretch stretch;
        // Padded to a constant rate: the few seconds of a stretch say little
        // of a stream whose cost follows the pictures' content.
        if (!readStretch(source, at, count, stride, lead, chunk, stretch) ||
            stretch.nullPackets * 200 > stretch.packets)
            return;
        for (std::size_t i = 0; i < stretch.pids.size(); ++i) {
            const PidStretch& pes = stretch.pids[i];
            if (pes.starts < 2 || pes.last <= pes.first)
                continue;
            // A clock that wrapped or jumped within the stretch tells no time.
            const std::int64_t ticks = pes.last - pes.first;
            if (ticks > 60 * Clock)
                continue;
            // Read whole, the last PES ends with the file: it is counted, and
            // lasts the average step.
            const bool whole = stretches.size() == 1;
            totals[stretch.pidOrder[i]].first += whole ? pes.bytes + pes.pending : pes.bytes;
            totals[stretch.pidOrder[i]].second +=
                whole ? ticks * pes.starts / (pes.starts - 1) : ticks;
        }
    }
    for (ProbeStream& stream : values.streams) {
        const auto found = totals.find(std::uint16_t(stream.trackId));
        if (stream.trackId <= 0 || stream.trackId > NullPid || found == totals.end() ||
            found->second.first <= 0 || found->second.second <= 0)
            continue;
        stream.layoutBytes = found->second.first;
        stream.layoutMicroseconds = found->second.second * 1000000 / Clock;
    }
}

} // namespace Zentiq::MediaProbe
