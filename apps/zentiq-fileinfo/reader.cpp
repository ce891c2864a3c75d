// zentiq-fileinfo-reader: describes the media files named on its command line
// (after "--") and writes one record per file, in order, to standard output.
// zentiq-fileinfo starts it before its own start-up: loading FFmpeg costs more
// than everything else the viewer does, and in a process of its own it runs
// beside the toolkit's start-up instead of before it.

#include "readerrecord.h"

#include <zentiq/conf/formatcodec.h>
#include <zentiq/core/domainlocalizationmanager.h>
#include <zentiq/mediaprobe/mediaprobe.h>

#include <QString>

#include <cerrno>
#include <cstring>
#include <set>
#include <unistd.h>

namespace {

bool writeFully(int fd, const std::string& bytes)
{
    const char* at = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t count = ::write(fd, at, left);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            return false;
        at += count;
        left -= static_cast<std::size_t>(count);
    }
    return true;
}

// The key the dialog will look a name up by: it takes texts up to their first
// zero byte and passes them through QString.
std::string dialogKey(const std::string& text)
{
    return QString::fromStdString(std::string(text.c_str())).toStdString();
}

ReaderRecord recordOf(const Zentiq::MediaProbe::ProbeResult& result)
{
    ReaderRecord record;
    record.info = result.info;
    record.error = result.error;
    if (!result.info)
        return record;

    static bool namesRegistered = false;
    if (!namesRegistered) {
        Zentiq::MediaProbe::registerDisplayNames();
        namesRegistered = true;
    }
    const auto names = Zentiq::Core::GetLocalizationManagerForDomain("core");
    std::set<std::string> ids{dialogKey(result.info->GetFormatId())};
    for (unsigned int index = 0; index < result.info->GetStreamCount(); ++index) {
        const auto& codecInfo = result.info->GetStreamCodecInfo(index);
        ids.insert(dialogKey(codecInfo[Zentiq::Conf::IFormatCodec::TAG_CODEC_ID].GetString()));
    }
    for (const std::string& id : ids)
        record.displayNames.emplace_back(id, names.Translate(id));
    return record;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc < 2 || std::strcmp(argv[1], "--") != 0) {
        const char usage[] = "usage: zentiq-fileinfo-reader -- FILE...\n"
                             "Started by zentiq-fileinfo; writes records for it, not for people.\n";
        (void)!::write(STDERR_FILENO, usage, sizeof usage - 1);
        return 2;
    }
    Zentiq::MediaProbe::setFFmpegLogging(false);
    for (int i = 2; i < argc; ++i) {
        if (!writeFully(STDOUT_FILENO,
                        encodeRecord(recordOf(Zentiq::MediaProbe::probeFile(argv[i])))))
            return 1;
    }
    return 0;
}
