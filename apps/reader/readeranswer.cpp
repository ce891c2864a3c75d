// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#include "readeranswer.h"

#include "readerreasons.h"

#include <zentiq/conf/formatcodec.h>
#include <zentiq/conf/formatcodecaudio.h>
#include <zentiq/conf/formatcodecvideo.h>
#include <zentiq/core/property.h>
#include <zentiq/mediafile/reasons.h>
#include <zentiq/mediaprobe/mediaprobe.h>

#include <new>
#include <set>

namespace Zentiq {

namespace {

using Zentiq::ClientAPI::MediaSourceInfo;
using Zentiq::Conf::IFormatCodec;
using Zentiq::Conf::IFormatCodecAudio;
using Zentiq::Conf::IFormatCodecVideo;
using Zentiq::Core::Property;

// node with its name, its text and those of its children cut to fit.
Property fitted(const Property& node)
{
    // The tree is rebuilt node by node, with numbers copied as they are, and the source stays
    // unchanged.
    Property copy;
    switch (node.GetType()) {
    case Property::Type::Empty:
        copy = Property(fitName(node.Name()));
        break;
    case Property::Type::String:
        copy = Property(fitName(node.Name()), fitName(node.GetString()));
        break;
    case Property::Type::Int64:
        copy = Property(fitName(node.Name()), node.GetInt64());
        break;
    case Property::Type::Ratio: {
        const auto [numerator, denominator] = node.GetRawRatio();
        copy = Property(fitName(node.Name()), numerator, denominator);
        break;
    }
    }
    for (const Property& child : node.Children())
        copy.Set(fitted(child));
    return copy;
}

} // namespace

// Builds a new record that holds either a shortened reason or a description, never both, so that
// decodeRecord on the viewer's side finds it within its limits.
ReaderRecord shownPart(const ReaderRecord& record)
{
    ReaderRecord shown;
    shown.requestId = record.requestId;
    if (!record.info) {
        // fitReason shortens the detail before the text, since the viewer matches the text against
        // the known reasons.
        shown.error = ReaderReasons::fitReason(record.error, ReaderRecordLimits::MaxReasonSize);
        return shown;
    }
    std::vector<Property> streams;
    bool videoFound = false;
    bool audioFound = false;
    // The ids whose display names are still wanted. It starts with the format's, so that name is
    // kept even when no stream is.
    std::set<std::string> ids{record.info->GetFormatId()};
    for (unsigned int index = 0; index < record.info->GetStreamCount(); ++index) {
        const Property& stream = record.info->GetStreamCodecInfo(index);
        const bool video = stream.Name() == IFormatCodecVideo::TAG_FORMAT_CODEC_VIDEO;
        const bool audio = stream.Name() == IFormatCodecAudio::TAG_FORMAT_CODEC_AUDIO;
        // Passes over a stream that is neither video nor audio, or whose kind has been taken
        // already: of video, audio, audio the first two stay.
        if (!(video && !videoFound) && !(audio && !audioFound))
            continue;
        (video ? videoFound : audioFound) = true;
        streams.push_back(fitted(stream));
        // The id goes in uncut, because displayNames holds the full ids it is compared with below.
        // Both sides are cut by fitName afterwards, so a shortened id in info still equals the one
        // beside its name.
        ids.insert(stream[IFormatCodec::TAG_CODEC_ID].GetString());
    }
    shown.info = MediaSourceInfo::Create(fitName(record.info->GetFormatId()), std::move(streams));
    for (const auto& [id, displayName] : record.displayNames) {
        // Each id once, and only those of what is left.
        if (ids.erase(id) > 0)
            shown.displayNames.emplace_back(fitName(id), fitName(displayName));
    }
    return shown;
}

// Probes the file, adds the display names, and passes the result through shownPart, so a success
// and a failure are both cut to the limits.
ReaderRecord answerRequest(const ReaderRequest& request)
{
    const Zentiq::MediaProbe::ProbeResult result =
        Zentiq::MediaProbe::probeDescriptor(request.fd, request.size, request.nameHint);
    ReaderRecord record;
    record.requestId = request.id;
    record.info = result.info;
    record.error = result.error;
    // The names are looked up from the description, so a failed probe has none.
    if (result.info)
        record.displayNames = Zentiq::MediaProbe::displayNamesOf(*result.info);
    return shownPart(record);
}

ReaderRecord answerWithinMemory(const ReaderRequest& request,
                                ReaderRecord (*answer)(const ReaderRequest&))
{
    try {
        // Leaving answer by an exception destroys its local objects first, which gives back the
        // memory they held before the small record below is built. Other exceptions pass through
        // to the caller.
        return answer(request);
    } catch (const std::bad_alloc&) {
        ReaderRecord record;
        // The id is set here too, so that the viewer can tell which request failed.
        record.requestId = request.id;
        record.error = MediaProbe::Reason::OutOfMemory;
        return record;
    }
}

} // namespace Zentiq
