// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#pragma once

#include "answer.h"
#include "commandline.h"
#include "selectionwindow.h"

#include <QObject>

#include <atomic>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

namespace Zentiq {

class ReaderClient;

// Several files on a screen: one window lists them, filled in as their answers
// come, and any file's dialog opens over it (the first one's at once); closing
// the list, or the quit key in any window, ends the run at once. The answers
// are waited for on a thread of their own, the only one to use the reader
// client from then on, so that no window ever waits for a reader.
class SelectionRun : public QObject
{
    Q_OBJECT

public:
    // The first file has been asked for already.
    SelectionRun(const std::vector<CommandLineName>& files, ReaderClient& reader);
    ~SelectionRun() override;

    // The exit status: ExitFailed once a file listed could not be read.
    int exec();
    // Ends the run at once, whatever dialog is open and whatever is still
    // being read.
    void end();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void readAll();
    // On the reading thread: an answer, or none once every file is answered.
    void handOver(std::optional<std::pair<std::size_t, Answer>> answer);
    // Takes the answers the reading thread has handed over, a few at a time,
    // so that a key pressed meanwhile is not kept behind thousands of them.
    void takeAnswers();
    void answered(std::size_t index, const Answer& answer);
    void open(int row);

    const std::vector<CommandLineName>& files;
    ReaderClient& reader;
    SelectionWindow window;
    std::vector<std::optional<Answer>> answers;
    std::thread reading;
    std::mutex handedOverLock;
    std::vector<std::pair<std::size_t, Answer>> handedOver;
    bool everyAnswerHandedOver = false;
    // Told on this object's thread once every answer has been handed over.
    bool allAnswered = false;
    // The row whose dialog opens once its answer comes, and the list is on
    // the screen: a dialog shown before its list would leave the focus to the
    // list that comes after it.
    int waitingToOpen = 0;
    bool listShown = false;
    bool dialogOpen = false;
    bool ending = false;
    bool anyUnreadable = false;
};

} // namespace Zentiq
