/*
 * Puts a filter in front of Qt's current message handler, which gets the rest; install it once, or
 * it would forward to itself.
 */
#include "platformwarnings.h"

#include <QString>
#include <QtGlobal>

namespace {

QtMessageHandler previous = nullptr;

void handler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtWarningMsg && message.contains(QLatin1String("propagateSizeHints")))
        return;
    previous(type, context, message);
}

} // namespace

void quietenPlatformWarnings()
{
    previous = qInstallMessageHandler(handler);
}
