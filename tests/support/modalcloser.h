// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#pragma once

#include <QDialog>
#include <QObject>
#include <QPointer>

#include <functional>

class QTimerEvent;

namespace ZentiqTest {

// Ends a modal run from inside it. Started before the call that runs exec(),
// it waits until QApplication::activeModalWidget() is a window of the expected
// kind, records it, and closes it or runs a step on it that ends the run the
// way the test means to: a button, a key, a deletion. The wait is a timer of
// this object: a run that never comes leaves nothing behind once the closer is
// gone, and one that comes late (after events the call handles first) is
// still found.
class ModalCloser : public QObject
{
public:
    using Step = std::function<void(QWidget&)>;

    explicit ModalCloser(QObject* parent = nullptr);

    // Closes the first modal Window as soon as it is up.
    template <typename Window = QDialog>
    void start()
    {
        start(Window::staticMetaObject, Step());
    }
    // Runs the step on the first modal Window; the step ends the run.
    template <typename Window = QDialog, typename WindowStep>
    void start(WindowStep step)
    {
        start(Window::staticMetaObject,
              [step](QWidget& window) { step(static_cast<Window&>(window)); });
    }
    void start(const QMetaObject& kind, Step step);

    // The expected window came and the step ran on it.
    bool done() const { return came; }
    // The window that came; null before, and once it is deleted.
    QWidget* window() const { return seen.data(); }

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    const QMetaObject* expected = nullptr;
    Step step;
    int timerId = 0;
    bool came = false;
    QPointer<QWidget> seen;
};

} // namespace ZentiqTest
