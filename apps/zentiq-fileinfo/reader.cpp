// zentiq-fileinfo-reader: describes media files for the viewer. It reads their
// paths from standard input, each ended by a zero byte, until the end of it,
// and then writes one record per file, in order, to standard output.
// zentiq-fileinfo starts it before anything else: loading FFmpeg costs more
// than everything else the viewer does, and in a process of its own it runs
// beside the toolkit's start-up instead of before it. The paths come later,
// once the viewer has made sense of its command line.

#include "readerrecord.h"

#include <zentiq/conf/formatcodec.h>
#include <zentiq/core/domainlocalizationmanager.h>
#include <zentiq/mediaprobe/mediaprobe.h>

#include <QString>

#include <cerrno>
#include <cstdlib>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool Sanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool Sanitized = true;
#else
constexpr bool Sanitized = false;
#endif
#else
constexpr bool Sanitized = false;
#endif

// All of them before any answer: the viewer writes the whole list before it
// reads, so answering early could fill both pipes and stop both processes.
bool readPaths(std::vector<std::string>& paths)
{
    std::string input;
    char buffer[4096];
    for (;;) {
        const ssize_t count = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            return false;
        if (count == 0)
            break;
        input.append(buffer, static_cast<std::size_t>(count));
    }
    std::size_t start = 0;
    for (std::size_t end; (end = input.find('\0', start)) != std::string::npos; start = end + 1)
        paths.push_back(input.substr(start, end - start));
    // A last path without its zero byte was cut short; it is not a path.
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

int main(int argc, char**)
{
    if (argc != 1) {
        const char usage[] = "usage: zentiq-fileinfo-reader < PATHS\n"
                             "Started by zentiq-fileinfo; reads zero-ended paths on standard "
                             "input and writes records for the viewer, not for people.\n";
        (void)!::write(STDERR_FILENO, usage, sizeof usage - 1);
        return 2;
    }
    std::vector<std::string> paths;
    if (!readPaths(paths))
        return 1;
    Zentiq::MediaProbe::setFFmpegLogging(false);
    for (const std::string& path : paths) {
        if (!writeFully(STDOUT_FILENO, encodeRecord(recordOf(Zentiq::MediaProbe::probeFile(path)))))
            return 1;
    }
    // Everything is said. The exit handlers of the hundred-odd libraries
    // FFmpeg brought would only take time and touch memory the viewer is
    // waiting beside; sanitizer builds go the ordinary way, for the leak check.
    if (!Sanitized)
        std::_Exit(0);
    return 0;
}
