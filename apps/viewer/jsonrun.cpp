// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#include "jsonrun.h"

#include "answerreport.h"
#include "catalogueentries.h"
#include "exitstatus.h"
#include "jsonwriter.h"
#include "mediafacts.h"
#include "messages.h"
#include "readerclient.h"
#include "writefully.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <unistd.h>

namespace Zentiq {

// Takes exactly one answer for each file, in the order of files, and pairs the two by index. Each
// object is written before the next answer is awaited.
int printJson(const std::vector<CommandLineName>& files, ReaderClient& reader)
{
    const std::size_t count = files.size();
    int status = ExitShown;
    // The first failure's errno: the reading goes on and may set another.
    int writeError = 0;
    // After a failed write nothing more is sent to stdout, but the loop still takes and reports
    // the remaining answers. EIO stands in when errno is 0, since a writeError of 0 means success.
    const auto write = [&writeError](const std::string& text) {
        if (writeError == 0 && !writeFully(STDOUT_FILENO, text.data(), text.size()))
            writeError = errno != 0 ? errno : EIO;
    };
    write(JsonWriter::begin());
    for (std::size_t index = 0; index < count; ++index) {
        const Answer answer = reader.nextAnswer();
        reportAnswer(answer, files[index].text);
        // The separator goes before every object but the first, so none trails the last.
        std::string text = index > 0 ? JsonWriter::between() : "";
        if (answer.info) {
            // The names the dialog would show, looked up as it would.
            const CatalogueEntries names(answer.displayNames);
            const MediaFacts facts = factsOf(*answer.info);
            text += JsonWriter::object(files[index].bytes, answer.size, &facts, std::string());
        } else {
            text += JsonWriter::object(files[index].bytes, answer.size, nullptr, answer.reason);
            // One unreadable file decides the status for good; later successes do not reset it.
            status = ExitFailed;
        }
        write(text);
    }
    write(JsonWriter::end(count > 0));
    // A failed write outweighs the files' own result, even if every one was read.
    if (writeError != 0) {
        printError(QStringLiteral("the output could not be written: ") +
                   QString::fromLocal8Bit(std::strerror(writeError)));
        return ExitFailed;
    }
    return status;
}

} // namespace Zentiq
