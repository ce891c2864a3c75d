// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#pragma once

#include <string>

// Why a file was not described: the reader's answers, in English. The viewer
// shows them in the user's language. QT_TRANSLATE_NOOP marks each one for
// Qt's lupdate, which reads this file with the viewer's sources; here, where
// there is no Qt, it is the text alone, defined exactly as Qt defines it.
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(scope, x) x
#endif

namespace Zentiq::MediaProbe::Reason {

// The catalogue context of these texts.
inline constexpr char Context[] = "Reader";

inline constexpr char NoSuchFile[] = QT_TRANSLATE_NOOP("Reader", "No such file");
inline constexpr char PermissionDenied[] = QT_TRANSLATE_NOOP("Reader", "Permission denied");
inline constexpr char TooManyLinks[] = QT_TRANSLATE_NOOP("Reader", "Too many symbolic links");
inline constexpr char Directory[] = QT_TRANSLATE_NOOP("Reader", "Is a directory");
inline constexpr char NotRegular[] = QT_TRANSLATE_NOOP("Reader", "Not a regular file");
inline constexpr char Empty[] = QT_TRANSLATE_NOOP("Reader", "Empty file");
inline constexpr char NotMedia[] =
    QT_TRANSLATE_NOOP("Reader", "Not a media file (unrecognised format)");
inline constexpr char StillImage[] =
    QT_TRANSLATE_NOOP("Reader", "A still image, not a video or audio file");
inline constexpr char ListOfOtherFiles[] =
    QT_TRANSLATE_NOOP("Reader", "A playlist or list of other files, which is not read");
inline constexpr char RefersToOtherFiles[] =
    QT_TRANSLATE_NOOP("Reader", "Refers to other files, which are not read");
inline constexpr char NoStream[] = QT_TRANSLATE_NOOP("Reader", "No audio or video stream");
inline constexpr char NoKnownStream[] =
    QT_TRANSLATE_NOOP("Reader", "No audio or video stream that could be identified");
inline constexpr char OutOfMemory[] = QT_TRANSLATE_NOOP("Reader", "Out of memory");
inline constexpr char TooManyStreams[] =
    QT_TRANSLATE_NOOP("Reader", "Damaged media file, or one with more than 20000 streams: its "
                                "header asks for more memory than is given");
inline constexpr char LargeAttachments[] =
    QT_TRANSLATE_NOOP("Reader", "Carries attached files larger than the reader reads (1 GiB)");
inline constexpr char TooLong[] = QT_TRANSLATE_NOOP("Reader", "Reading the file took too long");

// Texts that a detail follows, in brackets: see withDetail().
inline constexpr char Damaged[] = QT_TRANSLATE_NOOP("Reader", "Damaged or truncated media file");
inline constexpr char LargeHeaders[] =
    QT_TRANSLATE_NOOP("Reader", "Its headers are larger than the reader reads");

// Every text given alone, and every text a detail follows: the reasons a reader
// may give, and none other (ReaderReasons).
inline constexpr const char* Alone[] = {
    NoSuchFile, PermissionDenied, TooManyLinks, Directory,        NotRegular,
    Empty,      NotMedia,         StillImage,   ListOfOtherFiles, RefersToOtherFiles,
    NoStream,   NoKnownStream,    OutOfMemory,  TooManyStreams,   LargeAttachments,
    TooLong};
inline constexpr const char* WithDetail[] = {Damaged, LargeHeaders};

// "text (detail)": the detail (a number, the system's or FFmpeg's own words)
// stays as it is in every language.
inline std::string withDetail(const char* text, const std::string& detail)
{
    return std::string(text) + " (" + detail + ')';
}

} // namespace Zentiq::MediaProbe::Reason
