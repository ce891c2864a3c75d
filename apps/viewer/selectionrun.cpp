// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#include "selectionrun.h"

#include "answerreport.h"
#include "catalogueentries.h"
#include "displayform.h"
#include "exitstatus.h"
#include "mediafacts.h"
#include "readerclient.h"
#include "readfailurebox.h"
#include "reasontext.h"

#include <zentiq/gui/FileInfoDialog.h>

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <iterator>
#include <unistd.h>

namespace Zentiq {

namespace {

QStringList namesOf(const std::vector<CommandLineName>& files)
{
    QStringList names;
    for (const CommandLineName& file : files)
        names.append(file.text);
    return names;
}

} // namespace

// Keeps references only, so files and reader must outlive the run. Rows, files and answers share
// one index; answers is sized here and never resized, each slot staying empty until its file's
// answer arrives.
SelectionRun::SelectionRun(const std::vector<CommandLineName>& files, ReaderClient& reader)
    : files(files),
      reader(reader),
      window(namesOf(files)),
      answers(files.size())
{
    connect(&window, &SelectionWindow::activated, this, &SelectionRun::open);
    connect(&window, &SelectionWindow::closed, this, &SelectionRun::end);
}

SelectionRun::~SelectionRun()
{
    // exec() normally joins already; destroying a thread that is still joinable would terminate
    // the process.
    if (reading.joinable())
        reading.join();
}

int SelectionRun::exec()
{
    // The run ends by end() alone, whichever window closes last.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    window.show();
    // The native window that receives Expose events exists only once show() has created it.
    window.windowHandle()->installEventFilter(this);
    reading = std::thread(&SelectionRun::readAll, this);
    QApplication::exec();
    // end() leaves the event loop only after allAnswered is set, when the thread has handed over
    // its end marker, so this join does not wait for a reader.
    reading.join();
    return anyUnreadable ? ExitFailed : ExitShown;
}

void SelectionRun::readAll()
{
    // Answers carry no index of their own here: pairing relies on nextAnswer() being called
    // exactly once per file, in list order.
    for (std::size_t index = 0; index < files.size(); ++index)
        handOver(std::make_pair(index, reader.nextAnswer()));
    handOver(std::nullopt);
}

void SelectionRun::handOver(std::optional<std::pair<std::size_t, Answer>> answer)
{
    bool wasEmpty = false;
    {
        const std::lock_guard<std::mutex> lock(handedOverLock);
        // Only the change from empty to filled posts a wake-up. If three answers arrive before
        // takeAnswers() runs, one call is queued, not three; while anything is left, a call is
        // already due and will also find the end marker.
        wasEmpty = handedOver.empty() && !everyAnswerHandedOver;
        if (answer)
            handedOver.push_back(std::move(*answer));
        else
            everyAnswerHandedOver = true;
    }
    if (wasEmpty)
        QMetaObject::invokeMethod(this, &SelectionRun::takeAnswers, Qt::QueuedConnection);
}

void SelectionRun::takeAnswers()
{
    // With 70 answers waiting, three calls take 32, 32 and 6, and window events get their turn
    // between them.
    constexpr std::size_t AtOnce = 32;
    std::vector<std::pair<std::size_t, Answer>> taken;
    bool last = false;
    bool more = false;
    {
        const std::lock_guard<std::mutex> lock(handedOverLock);
        const std::size_t count = std::min(AtOnce, handedOver.size());
        // Moved out under the lock but processed after it is released, so the reading thread is
        // not held up by window updates.
        taken.assign(std::make_move_iterator(handedOver.begin()),
                     std::make_move_iterator(handedOver.begin() + count));
        handedOver.erase(handedOver.begin(), handedOver.begin() + count);
        more = !handedOver.empty();
        last = !more && everyAnswerHandedOver;
    }
    for (const auto& [index, answer] : taken)
        answered(index, answer);
    if (last)
        allAnswered = true;
    else if (more)
        // Through the timers, after the window system's events.
        QTimer::singleShot(0, this, &SelectionRun::takeAnswers);
}

void SelectionRun::answered(std::size_t index, const Answer& answer)
{
    const int row = static_cast<int>(index);
    const QString reason = reportAnswer(answer, files[index].text);
    if (answer.info) {
        // The names the dialog would show, looked up as it would.
        const CatalogueEntries names(answer.displayNames);
        const MediaFacts facts = factsOf(*answer.info);
        window.setDescribed(row, QString::fromStdString(facts.format.shown),
                            facts.durationMicroseconds(), answer.size);
    } else {
        window.setUnreadable(row, reason, answer.size);
        anyUnreadable = true;
    }
    // Stored before open(), which looks the answer up by row.
    answers[index] = answer;
    if (row == waitingToOpen && listShown)
        open(row);
}

bool SelectionRun::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Expose && !listShown && window.windowHandle()->isExposed()) {
        listShown = true;
        // Once the list has drawn itself.
        QTimer::singleShot(0, this, [this] { open(waitingToOpen); });
    }
    return QObject::eventFilter(watched, event);
}

void SelectionRun::open(int row)
{
    // Dialogs run an event loop, so activations and answers can arrive while one is up; these are
    // dropped here, as is the -1 that means no row is waiting.
    if (row < 0 || row >= static_cast<int>(answers.size()) || dialogOpen || ending)
        return;
    const std::optional<Answer>& answer = answers[static_cast<std::size_t>(row)];
    if (!answer) {
        // Only the latest request is kept: activating unread row 3 and then unread row 5 opens 5
        // alone.
        waitingToOpen = row;
        return;
    }
    waitingToOpen = -1;
    dialogOpen = true;
    const QString shownName = displayFormOf(QFileInfo(files[row].text).fileName());
    if (answer->info) {
        // The names of the format and codecs last as long as their file is shown.
        const CatalogueEntries names(answer->displayNames);
        Gui::FileInfoDialog::Show(shownName, answer->info, &window);
    } else {
        const std::unique_ptr<QMessageBox> box =
            makeReadFailureBox(shownName, reasonText(answer->reason));
        // setParent() without flags would turn the box into a child widget inside the list instead
        // of a window.
        box->setParent(&window, box->windowFlags());
        box->exec();
    }
    dialogOpen = false;
    if (!ending) {
        window.setCurrentRow(row);
        window.activateWindow();
    }
}

void SelectionRun::end()
{
    if (ending)
        return;
    ending = true;
    if (!allAnswered) {
        // A reader may be waited for on the other thread, and nothing of this
        // run is needed any more: the process ends here, and its host, opener
        // and readers with it (each dies with its parent).
        ::_exit(anyUnreadable ? ExitFailed : ExitShown);
    }
    // Also leaves the loop of an open message box; the 0 is unused, since exec() derives its
    // status from anyUnreadable.
    QCoreApplication::exit(0);
}

} // namespace Zentiq
