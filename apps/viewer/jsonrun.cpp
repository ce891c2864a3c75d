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

int printJson(const std::vector<CommandLineName>& files, ReaderClient& reader)
{
    const std::size_t count = files.size();
    const std::size_t ahead = ReaderClient::FilesAhead;
    for (std::size_t index = 1; index < std::min(ahead, count); ++index)
        reader.ask(files[index].bytes, count - index - 1);
    int status = ExitShown;
    const auto write = [](const std::string& text) {
        return writeFully(STDOUT_FILENO, text.data(), text.size());
    };
    bool written = write(JsonWriter::begin());
    for (std::size_t index = 0; index < count; ++index) {
        const Answer answer = reader.answer();
        if (index + ahead < count)
            reader.ask(files[index + ahead].bytes, count - index - ahead - 1);
        reportAnswer(answer, files[index].text);
        std::string text = index > 0 ? JsonWriter::between() : "";
        if (answer.info) {
            // The names the dialog would show, looked up as it would.
            const CatalogueEntries names(answer.displayNames);
            const MediaFacts facts = factsOf(*answer.info);
            text += JsonWriter::object(files[index].bytes, answer.size, &facts, std::string());
        } else {
            text += JsonWriter::object(files[index].bytes, answer.size, nullptr, answer.reason);
            status = ExitFailed;
        }
        written = written && write(text);
    }
    written = written && write(JsonWriter::end(count > 0));
    if (!written) {
        printError(QStringLiteral("the output could not be written: ") +
                   QString::fromLocal8Bit(std::strerror(errno)));
        return ExitFailed;
    }
    return status;
}

} // namespace Zentiq
