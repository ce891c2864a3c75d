// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#include "printrun.h"

#include "answerreport.h"
#include "catalogueentries.h"
#include "displayform.h"
#include "exitstatus.h"
#include "printedtext.h"
#include "readerclient.h"

#include <text/dialogcontent.h>

#include <QFileInfo>

#include <algorithm>

namespace Zentiq {

// Takes one answer per file, matched to files by position alone, reports it, and prints the
// dialog's rows where there is a description; a file without one fails the exit status but does
// not end the run.
int printTexts(const std::vector<CommandLineName>& files, ReaderClient& reader)
{
    const std::size_t count = files.size();
    TextPrinter printer;
    bool written = true;
    int status = ExitShown;
    for (std::size_t index = 0; index < count; ++index) {
        const Answer answer = reader.nextAnswer();
        reportAnswer(answer, files[index].text);
        if (!answer.info) {
            status = ExitFailed;
            continue;
        }
        // The names the dialog would show, looked up as it would.
        const CatalogueEntries names(answer.displayNames);
        const auto content = Gui::DialogContent::of(
            displayFormOf(QFileInfo(files[index].text).fileName()), *answer.info);
        // print() stands left of && so that it runs for each dialog; one failure keeps written
        // false.
        written = printer.print(printedLines(content.title(), content.rows())) && written;
    }
    // A failed write outweighs files that were read well.
    return written ? status : ExitFailed;
}

} // namespace Zentiq
