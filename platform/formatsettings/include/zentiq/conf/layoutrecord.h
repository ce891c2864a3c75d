// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#pragma once

#include <zentiq/conf/formatsettings_export.h>

#include <QtGlobal>

#include <string>

namespace Zentiq::Conf {

// A set of loudspeaker positions, one bit each (Speaker below). A value with
// UnorderedChannels set instead counts channels whose positions are not known:
// its low 16 bits are that count.
using ChannelLayout = quint32;

namespace Speaker {
constexpr ChannelLayout FrontLeft = 1u << 0;
constexpr ChannelLayout FrontRight = 1u << 1;
constexpr ChannelLayout FrontCenter = 1u << 2;
constexpr ChannelLayout LowFrequency = 1u << 3;
constexpr ChannelLayout BackLeft = 1u << 4;
constexpr ChannelLayout BackRight = 1u << 5;
constexpr ChannelLayout FrontLeftOfCenter = 1u << 6;
constexpr ChannelLayout FrontRightOfCenter = 1u << 7;
constexpr ChannelLayout BackCenter = 1u << 8;
constexpr ChannelLayout SideLeft = 1u << 9;
constexpr ChannelLayout SideRight = 1u << 10;
constexpr ChannelLayout TopCenter = 1u << 11;
constexpr ChannelLayout TopFrontLeft = 1u << 12;
constexpr ChannelLayout TopFrontCenter = 1u << 13;
constexpr ChannelLayout TopFrontRight = 1u << 14;
constexpr ChannelLayout TopBackLeft = 1u << 15;
constexpr ChannelLayout TopBackCenter = 1u << 16;
constexpr ChannelLayout TopBackRight = 1u << 17;
} // namespace Speaker

constexpr ChannelLayout UnorderedChannels = 1u << 31;
// The largest count of unordered channels that has a record ("65535
// channels"): the most a count in a layout value holds, and the most the
// 16-bit channel fields of WAVE and AIFF headers carry.
constexpr int MaxUnorderedChannels = 65535;

struct ZENTIQ_FORMATSETTINGS_EXPORT LayoutRecord
{
    ChannelLayout layout;
    int channels;
    const char* name;

    // The record of a named layout ("stereo", "5.1(side)") or of a count of
    // unordered channels ("3 channels"); null for anything else. Names are
    // matched exactly.
    static const LayoutRecord* Find(const std::string& name);
    // The record whose layout value this is; null when there is none.
    static const LayoutRecord* Find(ChannelLayout layout);
};

} // namespace Zentiq::Conf
