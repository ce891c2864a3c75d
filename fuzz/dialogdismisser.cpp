// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#include "dialogdismisser.h"

#include <dialogwidgets.h>

#include <QDialog>
#include <QEvent>
#include <QLabel>
#include <QMetaObject>
#include <QRegularExpression>

#include <cstdio>
#include <cstdlib>

namespace {

void fail(const char* what, const QLabel* label)
{
    std::fprintf(stderr, "label %s %s: \"%s\"\n", qPrintable(label->objectName()), what,
                 qPrintable(label->text()));
    std::abort();
}

} // namespace

DialogDismisser::DialogDismisser(QObject* parent) : QObject(parent)
{}

bool DialogDismisser::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::Show)
        return false;
    auto* dialog = qobject_cast<QDialog*>(watched);
    if (!dialog || !dialog->isWindow())
        return false;
    for (const QLabel* label : dialog->findChildren<QLabel*>()) {
        if (label->textFormat() != Qt::PlainText)
            fail("may read its text as markup", label);
    }
    if (soundNumbers) {
        static const QRegularExpression unsound(QStringLiteral("-|nan|inf"),
                                                QRegularExpression::CaseInsensitiveOption);
        // The labels that show numbers; the others show names, which may hold anything.
        for (const ZentiqTest::DialogWidget& widget : ZentiqTest::dialogWidgets) {
            if (widget.role != ZentiqTest::Role::NumberValue)
                continue;
            const auto* label = dialog->findChild<QLabel*>(QLatin1String(widget.name));
            if (label == nullptr) {
                std::fprintf(stderr, "label %s is missing\n", widget.name);
                std::abort();
            }
            if (label->text().contains(unsound))
                fail("shows an unsound number", label);
        }
    }
    ++count;
    // Queued: exec() starts its event loop only after the show, and a
    // rejection before that would leave the loop running forever.
    QMetaObject::invokeMethod(dialog, &QDialog::reject, Qt::QueuedConnection);
    return false;
}
