#include "dialogdismisser.h"

#include <QDialog>
#include <QEvent>
#include <QLabel>
#include <QMetaObject>

#include <cstdio>
#include <cstdlib>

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
        if (label->textFormat() != Qt::PlainText) {
            std::fprintf(stderr, "label %s may read its text as markup\n",
                         qPrintable(label->objectName()));
            std::abort();
        }
    }
    ++count;
    // Queued: exec() starts its event loop only after the show, and a
    // rejection before that would leave the loop running forever.
    QMetaObject::invokeMethod(dialog, &QDialog::reject, Qt::QueuedConnection);
    return false;
}
