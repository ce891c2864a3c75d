// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

// A stand-in for zentiq-fileinfo-reader that a file has taken over: it
// speaks the channel, and answers like the reader except for files whose
// first bytes name a way of misbehaving (the table below). It is a reader
// host as the reader is, so each file has a forked reader of its own inside
// the same walls. What a reader does before it has a file to look at (answer
// unasked, never read its request) is chosen by the file "before-request"
// beside the program, lines "N WAY": the N-th reader of the run does it. The
// viewer under test finds it where it looks for its reader.

#include "readeranswer.h"
#include "readerchannel.h"
#include "readerhost.h"
#include "readerrecord.h"
#include "socketmessage.h"

#include <zentiq/conf/formatcodec.h>
#include <zentiq/conf/formatcodecvideo.h>
#include <zentiq/core/property.h>
#include <zentiq/mediaprobe/mediaprobe.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <linux/futex.h>
#include <string>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <utility>
#include <vector>

using namespace Zentiq;

namespace {

using Zentiq::ClientAPI::MediaSourceInfo;
using Zentiq::Conf::IFormatCodec;
using Zentiq::Conf::IFormatCodecVideo;
using Zentiq::Core::Property;

bool startsWith(int fd, const char* word)
{
    char head[16] = {};
    const ssize_t count = ::pread(fd, head, sizeof head - 1, 0);
    return count > 0 && std::strncmp(head, word, std::strlen(word)) == 0 &&
           (head[std::strlen(word)] == '\0' || head[std::strlen(word)] == '\n');
}

bool writeAll(const std::string& bytes)
{
    const char* at = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t count = ::write(STDIN_FILENO, at, left);
        if (count <= 0)
            return false;
        at += count;
        left -= static_cast<std::size_t>(count);
    }
    return true;
}

template <typename T>
void put(std::string& out, T value)
{
    out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

void putText(std::string& out, const std::string& text)
{
    put(out, static_cast<std::uint32_t>(text.size()));
    out += text;
}

// A record of the channel's form too large for any limit, written as it is
// made: a description of one stream with `children` values, or of no stream
// with `names` display names. It ends once the viewer stops reading.
void sendEndless(std::uint64_t id, std::uint32_t children, std::uint32_t names)
{
    constexpr std::size_t child = 4 + 3 + 1 + 8 + 4; // "key", Int64, no children
    constexpr std::size_t name = 4 + 2 + 4 + 4;      // "id", "name"
    const std::size_t size = 8 + 1 + (4 + 3) + 4 + (children > 0 ? 4 + 5 + 1 + 4 : 0) +
                             children * child + 4 + names * name;
    std::string bytes;
    put(bytes, static_cast<std::uint32_t>(size));
    put(bytes, id);
    put(bytes, std::uint8_t(1));
    putText(bytes, "mp4");
    put(bytes, std::uint32_t(children > 0 ? 1 : 0));
    if (children > 0) {
        putText(bytes, "video");
        put(bytes, std::uint8_t(0));
        put(bytes, children);
    }
    for (std::uint32_t i = 0; i < children; ++i) {
        putText(bytes, "key");
        put(bytes, std::uint8_t(2));
        put(bytes, std::int64_t(i));
        put(bytes, std::uint32_t(0));
        if (bytes.size() > 65536 && !writeAll(std::exchange(bytes, std::string())))
            return;
    }
    put(bytes, names);
    for (std::uint32_t i = 0; i < names; ++i) {
        putText(bytes, "id");
        putText(bytes, "name");
        if (bytes.size() > 65536 && !writeAll(std::exchange(bytes, std::string())))
            return;
    }
    writeAll(bytes);
}

// A length that promises 256 MiB, and bytes for as long as they are read.
void sendHuge()
{
    std::string bytes;
    put(bytes, std::uint32_t(256u << 20));
    bytes.append(65536, '\0');
    while (writeAll(bytes))
        bytes.assign(65536, '\0');
}

ReaderRecord described(std::uint64_t id, const std::string& formatId,
                       std::vector<std::pair<std::string, std::string>> names)
{
    Property video(IFormatCodecVideo::TAG_FORMAT_CODEC_VIDEO);
    video.Set({IFormatCodec::TAG_CODEC_ID, "h264"});
    video.Set({IFormatCodecVideo::TAG_WIDTH, qint64(320)});
    video.Set({IFormatCodecVideo::TAG_HEIGHT, qint64(240)});
    ReaderRecord record;
    record.requestId = id;
    record.info = MediaSourceInfo::Create(formatId, {video});
    record.displayNames = std::move(names);
    return record;
}

ReaderRecord failed(std::uint64_t id, std::string reason)
{
    ReaderRecord record;
    record.requestId = id;
    record.error = std::move(reason);
    return record;
}

// What the readers of the run are to do before they are asked, by their
// place among them; read before the walls go up.
std::vector<std::pair<long, std::string>> waysBeforeRequest;

void readWaysBeforeRequest()
{
    char self[PATH_MAX] = {};
    const ssize_t length = ::readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0)
        return;
    std::string directory(self, static_cast<std::size_t>(length));
    directory.erase(directory.find_last_of('/') + 1);
    std::FILE* rules = std::fopen((directory + "before-request").c_str(), "r");
    if (rules == nullptr)
        return;
    long wanted = 0;
    char way[64] = {};
    while (std::fscanf(rules, "%ld %63s", &wanted, way) == 2)
        waysBeforeRequest.emplace_back(wanted, way);
    std::fclose(rules);
}

std::string wayBeforeRequest(long ordinal)
{
    std::string chosen;
    for (const auto& [wanted, way] : waysBeforeRequest) {
        if (wanted == ordinal)
            chosen = way;
    }
    return chosen;
}

int readOneFile(long ordinal)
{
    const std::string before = wayBeforeRequest(ordinal);
    ReaderChannel channel(STDIN_FILENO);

    if (before == "never-read") {
        // Waits through calls a reader may make, so only a signal ends it.
        int word = 0;
        for (;;)
            ::syscall(SYS_futex, &word, FUTEX_WAIT_PRIVATE, 0, nullptr, nullptr, 0);
    }
    if (before == "early-record") {
        // An answer to nothing: no request has come, so it can only guess.
        if (!channel.sendRecord(described(0, "forged-for-next-file", {})))
            return 1;
    } else if (before == "early-bytes") {
        writeAll("stray bytes");
    }

    ReaderRequest request;
    if (!channel.receiveRequest(request))
        return 0;
    const int file = request.fd;
    const std::uint64_t id = request.id;
    if (startsWith(file, "CRASH")) {
        std::raise(SIGSEGV);
    } else if (startsWith(file, "XCPU")) {
        // As its processor limit ends it.
        std::raise(SIGXCPU);
    } else if (startsWith(file, "STOP")) {
        std::raise(SIGSTOP);
    } else if (startsWith(file, "PAUSE")) {
        // Stopped until whoever watches the run has looked at it, then an
        // ordinary answer.
        std::raise(SIGSTOP);
        return channel.sendRecord(described(id, "paused", {})) ? 0 : 1;
    } else if (startsWith(file, "SPIN")) {
        // A demuxer in an endless loop: it keeps its processor busy and never
        // calls the kernel again.
        for (volatile unsigned long turns = 0;; turns = turns + 1) {
        }
    } else if (startsWith(file, "BLOCK")) {
        // Like a read from a mount that never answers: the viewer sends
        // nothing more.
        char byte = 0;
        (void)!::read(STDIN_FILENO, &byte, 1);
    } else if (startsWith(file, "FORBIDDEN")) {
        ::socket(AF_INET, SOCK_STREAM, 0);
    } else if (startsWith(file, "CHILDREN")) {
        sendEndless(id, 300000, 0);
        return 0;
    } else if (startsWith(file, "HUGE")) {
        sendHuge();
        return 0;
    } else if (startsWith(file, "NAMES")) {
        sendEndless(id, 0, 1000000);
        return 0;
    } else if (startsWith(file, "TWICE")) {
        const ReaderRecord record = answerRequest(request);
        return channel.sendRecord(record) && channel.sendRecord(record) ? 0 : 1;
    } else if (startsWith(file, "THENCRASH")) {
        // The answer is only believed of a reader that ends well.
        if (channel.sendRecord(answerRequest(request)))
            std::raise(SIGSEGV);
        return 1;
    } else if (startsWith(file, "WRONGID")) {
        ReaderRecord record = answerRequest(request);
        record.requestId = id + 1;
        return channel.sendRecord(record) ? 0 : 1;
    } else if (startsWith(file, "LONGNAME")) {
        return channel.sendRecord(described(id, "long", {{"long", std::string(2000, 'W')}})) ? 0
                                                                                             : 1;
    } else if (startsWith(file, "FITTEDNAME")) {
        // The same name as the reader sends it.
        const ReaderRecord record = described(id, "long", {{"long", std::string(2000, 'W')}});
        return channel.sendRecord(shownPart(record)) ? 0 : 1;
    } else if (startsWith(file, "ALLOCATE")) {
        // A gigabyte touched, as a reader taken over would, before it answers.
        const auto allocating = [](const ReaderRequest& asked) {
            std::vector<char> block(std::size_t(1) << 30);
            std::memset(block.data(), 0x5a, block.size());
            asm volatile("" : : "r"(block.data()) : "memory");
            return answerRequest(asked);
        };
        return channel.sendRecord(answerWithinMemory(request, allocating)) ? 0 : 1;
    } else if (startsWith(file, "ATTACH")) {
        // Its file goes back with an answer, on the answer's first byte.
        std::string bytes;
        const std::string body = encodeRecord(described(id, "attached", {}));
        put(bytes, static_cast<std::uint32_t>(body.size()));
        bytes += body;
        if (SocketMessage::send(STDIN_FILENO, bytes.data(), bytes.size(), &file, 1, MSG_NOSIGNAL) ==
            static_cast<ssize_t>(bytes.size()))
            return 0;
        // More descriptors of its user in flight than its RLIMIT_NOFILE: the
        // kernel itself keeps the file from crossing back.
        if (errno == ETOOMANYREFS) {
            const char said[] = "zentiq-test-reader: the kernel refused to send the file back\n";
            (void)!::write(STDERR_FILENO, said, sizeof said - 1);
        }
        return 1;
    } else if (startsWith(file, "BADREASON")) {
        return channel.sendRecord(failed(id, "Your files now belong to us")) ? 0 : 1;
    } else if (startsWith(file, "ESCREASON")) {
        return channel.sendRecord(failed(
                   id, "Damaged or truncated media file (\x1b]0;owned\x07\x1b[2J\x1b[31mred)"))
                   ? 0
                   : 1;
    } else if (startsWith(file, "ESCDIAG")) {
        const char text[] = "\x1b]0;owned\x07\x1b[2Jcleared\rover\n";
        (void)!::write(STDERR_FILENO, text, sizeof text - 1);
        std::raise(SIGSEGV);
    } else if (startsWith(file, "PID")) {
        return channel.sendRecord(described(id, "pid" + std::to_string(::getpid()), {})) ? 0 : 1;
    } else if (startsWith(file, "NAMED")) {
        return channel.sendRecord(described(id, "zentiq-test", {{"zentiq-test", "Named format"}}))
                   ? 0
                   : 1;
    } else if (startsWith(file, "UNNAMED")) {
        return channel.sendRecord(described(id, "zentiq-test", {})) ? 0 : 1;
    }
    return channel.sendRecord(answerRequest(request)) ? 0 : 1;
}

} // namespace

int main()
{
    // Before the walls go up: the file system is still there to be read.
    readWaysBeforeRequest();
    // Inside the same walls as the reader, so that what the viewer sees of a
    // failure is what it would see of the reader's.
    Zentiq::MediaProbe::setFFmpegLogging(false);
    return runReaderHost("zentiq-test-reader", readOneFile);
}
