// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

// A file system that never answers: each of its files leaves one kind of
// request unanswered for good, as a hung network share or a FUSE server that
// has locked up does (one only once it has answered the first). Usage: zentiq-stalledfs MOUNTPOINT.
// It prints "mounted" once the mount is there, and unmounts when it is sent SIGTERM, SIGINT or
// SIGHUP, or when the process that started it ends. Its end aborts the
// connection, which lets go every process still waiting for an answer.
#define FUSE_USE_VERSION 31
#include <fuse_lowlevel.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

enum class Stall
{
    Lookup,
    Getattr,
    Open,
    Read,
    // Every close of a descriptor of it waits for this (FUSE's flush), the
    // last one included.
    Flush,
    // Every close but the first, as a share that drops once the file was
    // handed over; its bytes begin with "ATTACH", for the hostile test reader.
    FlushAfterFirst
};

struct Entry
{
    const char* name;
    fuse_ino_t inode;
    Stall stall;
};

const Entry Entries[] = {
    {"lookup-stalls.mp4", 2, Stall::Lookup}, {"getattr-stalls.mp4", 3, Stall::Getattr},
    {"open-stalls.mp4", 4, Stall::Open},     {"read-stalls.mp4", 5, Stall::Read},
    {"flush-stalls.mp4", 6, Stall::Flush},   {"later-flush-stalls.mp4", 7, Stall::FlushAfterFirst},
};

constexpr char AttachHead[] = "ATTACH\n";

// Large enough to be worth reading, which is all a reader gets to try.
constexpr off_t FileSize = 1 << 20;

const Entry* entryOf(fuse_ino_t inode)
{
    for (const Entry& entry : Entries) {
        if (entry.inode == inode)
            return &entry;
    }
    return nullptr;
}

struct stat attributesOf(fuse_ino_t inode)
{
    struct stat attributes = {};
    attributes.st_ino = inode;
    attributes.st_uid = ::getuid();
    attributes.st_gid = ::getgid();
    if (inode == FUSE_ROOT_ID) {
        attributes.st_mode = S_IFDIR | 0755;
        attributes.st_nlink = 2;
    } else {
        attributes.st_mode = S_IFREG | 0444;
        attributes.st_nlink = 1;
        attributes.st_size = FileSize;
    }
    return attributes;
}

// A request left unanswered is never freed: the server ends before it could
// matter.
void lookup(fuse_req_t request, fuse_ino_t parent, const char* name)
{
    for (const Entry& entry : Entries) {
        if (parent != FUSE_ROOT_ID || std::strcmp(entry.name, name) != 0)
            continue;
        if (entry.stall == Stall::Lookup)
            return;
        fuse_entry_param found = {};
        found.ino = entry.inode;
        found.attr = attributesOf(entry.inode);
        found.entry_timeout = 3600;
        // Attributes that are never valid are asked for at every stat.
        found.attr_timeout = entry.stall == Stall::Getattr ? 0 : 3600;
        fuse_reply_entry(request, &found);
        return;
    }
    fuse_reply_err(request, ENOENT);
}

void getattr(fuse_req_t request, fuse_ino_t inode, fuse_file_info*)
{
    const Entry* entry = entryOf(inode);
    if (inode != FUSE_ROOT_ID && !entry) {
        fuse_reply_err(request, ENOENT);
        return;
    }
    if (entry && entry->stall == Stall::Getattr)
        return;
    const struct stat attributes = attributesOf(inode);
    fuse_reply_attr(request, &attributes, entry ? 3600 : 0);
}

void open(fuse_req_t request, fuse_ino_t inode, fuse_file_info* info)
{
    const Entry* entry = entryOf(inode);
    if (!entry) {
        fuse_reply_err(request, inode == FUSE_ROOT_ID ? EISDIR : ENOENT);
        return;
    }
    if (entry->stall == Stall::Open)
        return;
    // Every read comes here and waits, none is served from the page cache.
    info->direct_io = 1;
    fuse_reply_open(request, info);
}

void read(fuse_req_t request, fuse_ino_t inode, size_t size, off_t offset, fuse_file_info*)
{
    const Entry* entry = entryOf(inode);
    if (!entry || (entry->stall != Stall::Flush && entry->stall != Stall::FlushAfterFirst))
        return;
    // Zeros, as far as the file goes: read in full, it is closed.
    std::vector<char> bytes(offset >= FileSize ? 0
                                               : std::min<std::size_t>(size, FileSize - offset));
    for (off_t at = offset;
         entry->stall == Stall::FlushAfterFirst && at < offset + static_cast<off_t>(bytes.size()) &&
         at < static_cast<off_t>(sizeof AttachHead - 1);
         ++at)
        bytes[static_cast<std::size_t>(at - offset)] = AttachHead[at];
    fuse_reply_buf(request, bytes.data(), bytes.size());
}

void flush(fuse_req_t request, fuse_ino_t inode, fuse_file_info*)
{
    const Entry* entry = entryOf(inode);
    static int laterFlushes = 0;
    if (entry && entry->stall == Stall::Flush)
        return;
    if (entry && entry->stall == Stall::FlushAfterFirst && laterFlushes++ > 0)
        return;
    fuse_reply_err(request, 0);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s MOUNTPOINT\n", argv[0]);
        return 2;
    }
    // A test that dies leaves no mount behind: this server unmounts then.
    const pid_t starter = ::getppid();
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (::getppid() != starter)
        return 1;

    fuse_lowlevel_ops operations = {};
    operations.lookup = lookup;
    operations.getattr = getattr;
    operations.open = open;
    operations.read = read;
    operations.flush = flush;

    char* options[] = {argv[0], const_cast<char*>("-o"),
                       const_cast<char*>("fsname=zentiq-stalledfs,subtype=stalled")};
    fuse_args arguments = FUSE_ARGS_INIT(3, options);
    fuse_session* session = fuse_session_new(&arguments, &operations, sizeof operations, nullptr);
    if (!session)
        return 1;
    int status = 1;
    if (fuse_set_signal_handlers(session) == 0) {
        if (fuse_session_mount(session, argv[1]) == 0) {
            std::printf("mounted\n");
            std::fflush(stdout);
            status = fuse_session_loop(session) < 0 ? 1 : 0;
            fuse_session_unmount(session);
        }
        fuse_remove_signal_handlers(session);
    }
    fuse_session_destroy(session);
    return status;
}
