// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

// Every text the dialog shows, made from its value without a widget: what each
// setter writes, the captions and placeholders, and the window title.
#pragma once

#include <QSize>
#include <QString>
#include <QTime>

#include <optional>

namespace Zentiq::Core {
class DomainLocalizationManager;
}

namespace Zentiq::Gui::DialogTexts {

// The fixed texts' context: the bare class name the catalogues file them under.
inline constexpr char CaptionContext[] = "FileInfoDialog";
// The duration pattern's: the dialog's class name, which its tr() uses.
inline constexpr char DialogContext[] = "Zentiq::Gui::FileInfoDialog";

// The caption of the window title, after the file's name.
inline constexpr char TitleText[] = QT_TRANSLATE_NOOP("FileInfoDialog", "File information");

// A fixed text of the dialog, translated.
QString fixedText(const char* sourceText);

// fileName, " - " and caption: the title the dialog sets, fileName's "[*]"
// doubled so that Qt shows them rather than its unsaved-changes mark.
QString windowTitle(QString fileName, const QString& caption);
// The title the window system shows for the title the dialog set.
QString shownTitle(const QString& title);

// A format or codec name as the localization domain gives it.
QString name(const Core::DomainLocalizationManager& localization, const QString& name);
// "W x H".
QString frameSize(QSize size);
// The frame's reduced width-to-height ratio, "16 : 9"; none for a frame with no area.
std::optional<QString> frameShape(QSize size);
// "X : Y" as given.
QString aspectRatio(QSize ratio);
// The translated "%1 sec" with the whole seconds from midnight to the time.
QString duration(QTime duration);
QString bitRate(qint64 bitsPerSecond);
// Three decimals.
QString frameRate(double framesPerSecond);
QString channelCount(int channels);
QString sampleRate(qint64 hertz);

} // namespace Zentiq::Gui::DialogTexts
