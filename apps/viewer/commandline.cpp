// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#include "commandline.h"

#include "messages.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QStringList>

namespace Zentiq {

namespace {

// Qt's own texts for its own options, which Qt's catalogues translate.
QString parserText(const char* text)
{
    // The context name and the English text together form the lookup key, so a text must match
    // Qt's wording to the letter; one that doesn't is shown in English.
    return QCoreApplication::translate("QCommandLineParser", text);
}

// Each text is looked up while an Options is being built, so the object is made afresh where it is
// needed: readCommandLine() builds one before main installs the translations, helpText() another
// after it.
struct Options
{
    QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")},
                            parserText("Displays help on commandline options.")};
    QCommandLineOption version{{QStringLiteral("v"), QStringLiteral("version")},
                               parserText("Displays version information.")};
    QCommandLineOption print{
        QStringLiteral("print"),
        viewerText(QT_TRANSLATE_NOOP("Viewer", "Print what the dialog shows, then close it."))};
    // The third argument names the value, and naming one is what makes the parser demand it: both
    // "--screenshot shot.png" and "--screenshot=shot.png" are taken, and a bare "--screenshot" at
    // the end is an error.
    QCommandLineOption screenshot{
        QStringLiteral("screenshot"),
        viewerText(QT_TRANSLATE_NOOP("Viewer",
                                     "Save a picture of the dialog, then close it. The name must "
                                     "end in .png; with several files, a number is put before it "
                                     "(shot-1.png, ...). A file already there is replaced only "
                                     "if it is a PNG picture.")),
        viewerText(QT_TRANSLATE_NOOP("Viewer", "PNG"))};
    QCommandLineOption json{
        QStringLiteral("json"),
        viewerText(QT_TRANSLATE_NOOP("Viewer", "Print what is known of each file as one JSON "
                                               "array, for scripts; starts no dialog."))};
};

// Reading and help both go through here, so --help lists exactly the options that are accepted.
void setUp(QCommandLineParser& parser, const Options& options)
{
    parser.setApplicationDescription(
        viewerText(QT_TRANSLATE_NOOP("Viewer", "Shows the format and streams of media files.")) +
        QStringLiteral("\n\n") +
        viewerText(QT_TRANSLATE_NOOP("Viewer",
                                     "--print, --screenshot and --json need no display and use "
                                     "none.\n"
                                     "Every argument after -- is a file. Qt's own command-line "
                                     "options\nare not taken, before -- or after it; its "
                                     "environment variables are.")) +
        QStringLiteral("\n\n") +
        viewerText(QT_TRANSLATE_NOOP("Viewer", "Exit status:\n"
                                               "  0  every file was shown\n"
                                               "  1  a file could not be read, or the output or "
                                               "a picture\n     could not be written\n"
                                               "  2  a usage error: an unknown option, no file, "
                                               "a refused\n     picture name")));
    parser.addOption(options.help);
    parser.addOption(options.version);
    parser.addOption(options.print);
    parser.addOption(options.screenshot);
    parser.addOption(options.json);
    // This only feeds the help text: the parser does not insist on a FILE, so readCommandLine()
    // checks for an empty list itself.
    parser.addPositionalArgument(QStringLiteral("FILE"),
                                 viewerText(QT_TRANSLATE_NOOP("Viewer", "Media files to show.")),
                                 viewerText(QT_TRANSLATE_NOOP("Viewer", "[--] FILE...")));
}

// Stands for an argument whose bytes are kept aside. It begins with a
// noncharacter, which no option begins with.
QString placeholder(std::size_t index)
{
    // The index makes each placeholder unique: index 2 gives U+FDD0 followed by "2". As it has no
    // leading dash, the parser takes it for a file or an option's value.
    return QChar(0xFDD0) + QString::number(index);
}

} // namespace

// Works in three steps: argv is rewritten into a list the parser can take, the parser sorts it
// into options and files, and nameOf() turns the placeholders back into bytes. The first problem
// or request that settles the outcome returns at once, leaving the later fields at their defaults.
CommandLine readCommandLine(int argc, const char* const* argv)
{
    // Options are ASCII and go to the parser as text. Every other argument,
    // a file or an option's value, goes as a placeholder for its bytes.
    std::vector<std::string> kept;
    // Leads from a placeholder back to its position in kept.
    QHash<QString, std::size_t> keptIndex;
    // The size is read before the bytes are pushed, so placeholder and index both name the slot
    // the bytes are about to fill, starting at 0.
    const auto keep = [&](std::string bytes) {
        const QString stand = placeholder(kept.size());
        keptIndex.insert(stand, kept.size());
        kept.push_back(std::move(bytes));
        return stand;
    };
    // The parser skips the first entry as the program's name; without it the first real argument
    // would be lost.
    QStringList arguments{QString::fromLatin1(ProgramName)};
    bool onlyFiles = false;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        // An empty argument and a lone "-" are too short to be options and are kept as names.
        // After "--" everything is, even "--print".
        if (onlyFiles || argument.size() < 2 || argument[0] != '-') {
            arguments.append(keep(argument));
        } else if (argument == "--") {
            arguments.append(QStringLiteral("--"));
            onlyFiles = true;
        } else if (const auto equals = argument.find('=');
                   argument.compare(0, 2, "--") == 0 && equals != std::string::npos) {
            // Only the first "=" separates: "--screenshot=a=b.png" becomes "--screenshot=" as
            // text, followed by the placeholder for "a=b.png".
            arguments.append(QString::fromLocal8Bit(argument.substr(0, equals + 1).c_str()) +
                             keep(argument.substr(equals + 1)));
        } else {
            // Unknown options pass through here too, so that the parser's error can name them as
            // they were typed.
            arguments.append(QString::fromLocal8Bit(argument.c_str()));
        }
    }
    const auto nameOf = [&](const QString& value) {
        CommandLineName name;
        // A value that is an argument of its own and begins with a dash, as in "--screenshot
        // -x.png", went to the parser as text and has no entry here; its bytes are made from that
        // text.
        if (const auto found = keptIndex.constFind(value); found != keptIndex.cend())
            name.bytes = kept[*found];
        else
            name.bytes = QFile::encodeName(value).toStdString();
        name.text = QFile::decodeName(QByteArray::fromStdString(name.bytes));
        return name;
    };

    CommandLine line;
    QCommandLineParser parser;
    const Options options;
    setUp(parser, options);
    // parse() only reports, whereas process() would print and exit by itself and needs an
    // application object, which does not exist yet. An unknown option wins over --help, since this
    // comes first.
    if (!parser.parse(arguments)) {
        line.outcome = CommandLine::Outcome::UsageError;
        line.error = parser.errorText();
        return line;
    }
    // Help comes before version, and both before the check of --json, so "--help --json --print"
    // still shows the help.
    if (parser.isSet(options.help)) {
        line.outcome = CommandLine::Outcome::Help;
        return line;
    }
    if (parser.isSet(options.version)) {
        line.outcome = CommandLine::Outcome::Version;
        return line;
    }
    line.printing = parser.isSet(options.print);
    line.screenshot = parser.isSet(options.screenshot);
    line.json = parser.isSet(options.json);
    // --print and --screenshot may be given together; only --json excludes the others.
    if (line.json && (line.printing || line.screenshot)) {
        line.outcome = CommandLine::Outcome::UsageError;
        // Left untranslated, because main passes the error through viewerText() once the
        // catalogues are installed.
        line.error = QString::fromLatin1(
            QT_TRANSLATE_NOOP("Viewer", "--json goes with neither --print nor --screenshot"));
        return line;
    }
    // If the option is repeated, value() gives the last name.
    if (line.screenshot)
        line.screenshotPath = nameOf(parser.value(options.screenshot));
    for (const QString& file : parser.positionalArguments())
        line.files.push_back(nameOf(file));
    // Without files a run on a screen lets the user choose them; one that
    // records the dialog has nothing to record.
    if (line.files.empty() && line.unattended()) {
        line.outcome = CommandLine::Outcome::UsageError;
        line.error = QString::fromLatin1(NoFileGiven);
    }
    return line;
}

QString helpText()
{
    // Nothing is parsed here: the text comes from the registered options alone.
    QCommandLineParser parser;
    const Options options;
    setUp(parser, options);
    return parser.helpText();
}

} // namespace Zentiq
