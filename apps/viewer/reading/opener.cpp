// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#include "opener.h"

#include "answerjudge.h"
#include "openerchannel.h"
#include "openerprocess.h"
#include "polltimeout.h"

#include <zentiq/mediafile/mediafile.h>
#include <zentiq/mediafile/reasons.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <poll.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace Zentiq {

namespace {

using Clock = std::chrono::steady_clock;
using MediaProbe::MediaFileOpening;

} // namespace

Opener::~Opener()
{
    // One stuck in the kernel ends when the kernel lets it go; an idle one at once.
    if (pid > 0)
        ::kill(pid, SIGKILL);
    if (socket >= 0)
        ::close(socket);
}

bool Opener::start()
{
    // With WNOHANG, waitpid gives 0 only while the child still runs. A reaped child and an error
    // both give something else, and either way the pid is dropped and not asked about again.
    for (auto it = stuckChildren.begin(); it != stuckChildren.end();)
        it = ::waitpid(*it, nullptr, WNOHANG) != 0 ? stuckChildren.erase(it) : it + 1;
    int sockets[2];
    if (::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, sockets) != 0)
        return false;
    const pid_t child = ::fork();
    // serveOpenings never returns, so only the parent goes past this line. The parent then closes
    // its copy of the child's end, or it would never see the socket hang up when the child dies.
    if (child == 0)
        serveOpenings(sockets[1]);
    ::close(sockets[1]);
    if (child < 0) {
        ::close(sockets[0]);
        return false;
    }
    pid = child;
    socket = sockets[0];
    return true;
}

void Opener::replaceStuckChild()
{
    if (pid < 0)
        return;
    ::kill(pid, SIGKILL);
    ::close(socket);
    // Not waited for here, since a child held by the kernel would hold the caller too; start()
    // reaps it later.
    stuckChildren.push_back(pid);
    ++replaced;
    pid = -1;
    socket = -1;
    // Answered names have left the queue, so those still in it have no answer and go to the next
    // child in their old order.
    for (Name& name : names)
        name.sent = false;
}

bool Opener::sendWaiting()
{
    if (pid < 0 && !start())
        return false;
    for (Name& name : names) {
        if (name.sent || name.refusedWith != 0)
            continue;
        // EAGAIN means the socket is full, not that the child has gone: this name and those behind
        // it stay unsent, in order, until a later call.
        if (!OpenerChannel::sendOrder(socket, name.path, name.requestId, name.hint, name.channel))
            return errno == EAGAIN;
        name.sent = true;
    }
    return true;
}

void Opener::begin(const std::string& path, std::uint64_t requestId, const std::string& hint,
                   int channel)
{
    Name name;
    name.path = path;
    name.requestId = requestId;
    name.hint = hint;
    name.channel = channel;
    // Names the kernel refuses before looking anything up need no child.
    if (path.empty() || path.find('\0') != std::string::npos)
        name.refusedWith = ENOENT;
    else if (path.size() > PATH_MAX)
        name.refusedWith = ENAMETOOLONG;
    names.push_back(std::move(name));
    // The name stays queued even if no child could be started; ready() and take() try again.
    if (!sendWaiting())
        replaceStuckChild();
}

bool Opener::ready()
{
    if (names.empty())
        return false;
    if (names.front().refusedWith != 0)
        return true;
    if (!names.front().sent && !sendWaiting())
        replaceStuckChild();
    if (!names.front().sent)
        return false;
    pollfd wait = {socket, POLLIN, 0};
    // A hang-up counts as well, so a child that has gone lets take() run at once and replace it.
    return ::poll(&wait, 1, 0) > 0;
}

Opener::Opened Opener::take(Clock::time_point deadline)
{
    const auto answer = [this](const MediaFileOpening& opening) {
        names.pop_front();
        Opened opened;
        opened.opened = opening.refusal == MediaFileOpening::Refusal::None;
        if ((opened.opened || opening.refusal == MediaFileOpening::Refusal::Empty) &&
            opening.size >= 0)
            opened.size = opening.size;
        if (!opened.opened)
            opened.error = MediaProbe::mediaFileOf(opening).error;
        return opened;
    };
    const auto failed = [this](const char* reason) {
        names.pop_front();
        return Opened{false, reason};
    };
    if (names.empty())
        return Opened{false, AnswerJudge::NothingAsked};
    if (names.front().refusedWith != 0) {
        MediaFileOpening opening;
        opening.error = names.front().refusedWith;
        return answer(opening);
    }
    // A child that has gone (killed from outside, say) is replaced once.
    for (int lost = 0; lost < 2;) {
        if (!sendWaiting()) {
            replaceStuckChild();
            ++lost;
            continue;
        }
        const bool sent = names.front().sent;
        // An unsent name waits for room in the socket instead of a reply. The clock is checked
        // too, because a socket that polls writable but still takes nothing would keep this loop
        // going past the deadline.
        if (waitFor(socket, sent ? POLLIN : POLLOUT, deadline) != Readiness::Ready ||
            (!sent && Clock::now() >= deadline)) {
            // Taken off the queue before the child is replaced, or the next child would be handed
            // the same name and could stick on it as well.
            Opened opened = failed(MediaProbe::Reason::TooLong);
            replaceStuckChild();
            sendWaiting();
            return opened;
        }
        // Sent at last; its answer is waited for next.
        if (!sent)
            continue;
        MediaFileOpening opening;
        switch (OpenerChannel::receiveReply(socket, opening)) {
        case OpenerChannel::Received::Ended:
            replaceStuckChild();
            ++lost;
            continue;
        case OpenerChannel::Received::Refused:
            // A malformed reply still uses up the oldest name, which keeps later replies matched
            // to their names.
            opening.error = EIO;
            break;
        case OpenerChannel::Received::Message:
            break;
        }
        return answer(opening);
    }
    // Reached when lost is 2: the first child and its replacement both failed this name.
    return failed(AnswerJudge::Crashed);
}

} // namespace Zentiq
