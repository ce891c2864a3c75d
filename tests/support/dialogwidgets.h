// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#pragma once

namespace ZentiqTest {

// The row group a widget is shown and hidden with; None: always shown.
enum class Group
{
    None,
    Video,
    Audio
};

// What a widget shows. A value label shows either a name (a format or codec,
// which may hold anything) or a number.
enum class Role
{
    Frame,
    Title,
    Caption,
    NameValue,
    NumberValue,
    Buttons
};

struct DialogWidget
{
    const char* name;
    const char* className;
    const char* parentName; // empty: the dialog itself
    Group group;
    Role role;

    bool isValue() const { return role == Role::NameValue || role == Role::NumberValue; }
};

// The dialog's 29 named widgets, in the order the dialog creates them.
inline constexpr DialogWidget dialogWidgets[] = {
    {"contentFrame", "ZFrame", "", Group::None, Role::Frame},
    {"fileFormatFrame", "ZFrame", "contentFrame", Group::None, Role::Frame},
    {"fileFormatLabel", "QLabel", "fileFormatFrame", Group::None, Role::Caption},
    {"fileFormatValue", "QLabel", "fileFormatFrame", Group::None, Role::NameValue},
    {"videoTitleLabel", "QLabel", "contentFrame", Group::Video, Role::Title},
    {"videoCodecLabel", "QLabel", "contentFrame", Group::Video, Role::Caption},
    {"videoCodecValue", "QLabel", "contentFrame", Group::Video, Role::NameValue},
    {"frameSizeLabel", "QLabel", "contentFrame", Group::Video, Role::Caption},
    {"frameSizeValue", "QLabel", "contentFrame", Group::Video, Role::NumberValue},
    {"aspectRatioLabel", "QLabel", "contentFrame", Group::Video, Role::Caption},
    {"aspectRatioValue", "QLabel", "contentFrame", Group::Video, Role::NumberValue},
    {"videoDurationLabel", "QLabel", "contentFrame", Group::Video, Role::Caption},
    {"videoDurationValue", "QLabel", "contentFrame", Group::Video, Role::NumberValue},
    {"videoBitRateLabel", "QLabel", "contentFrame", Group::Video, Role::Caption},
    {"videoBitRateValue", "QLabel", "contentFrame", Group::Video, Role::NumberValue},
    {"frameRateLabel", "QLabel", "contentFrame", Group::Video, Role::Caption},
    {"frameRateValue", "QLabel", "contentFrame", Group::Video, Role::NumberValue},
    {"audioTitleLabel", "QLabel", "contentFrame", Group::Audio, Role::Title},
    {"audioCodecLabel", "QLabel", "contentFrame", Group::Audio, Role::Caption},
    {"audioCodecValue", "QLabel", "contentFrame", Group::Audio, Role::NameValue},
    {"audioChannelsLabel", "QLabel", "contentFrame", Group::Audio, Role::Caption},
    {"audioChannelsValue", "QLabel", "contentFrame", Group::Audio, Role::NumberValue},
    {"audioBitRateLabel", "QLabel", "contentFrame", Group::Audio, Role::Caption},
    {"audioBitRateValue", "QLabel", "contentFrame", Group::Audio, Role::NumberValue},
    {"audioDurationLabel", "QLabel", "contentFrame", Group::Audio, Role::Caption},
    {"audioDurationValue", "QLabel", "contentFrame", Group::Audio, Role::NumberValue},
    {"sampleRateLabel", "QLabel", "contentFrame", Group::Audio, Role::Caption},
    {"sampleRateValue", "QLabel", "contentFrame", Group::Audio, Role::NumberValue},
    {"buttonBox", "QDialogButtonBox", "", Group::None, Role::Buttons},
};

} // namespace ZentiqTest
