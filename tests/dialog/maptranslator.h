// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#pragma once

#include <QHash>
#include <QPair>
#include <QTranslator>

// A translator filled in code: (context, source text) to translation.
class MapTranslator : public QTranslator
{
public:
    void add(const char* context, const char* source, const QString& translation)
    {
        entries.insert({QString::fromLatin1(context), QString::fromUtf8(source)}, translation);
    }

    QString translate(const char* context, const char* source, const char* = nullptr,
                      int = -1) const override
    {
        return entries.value({QString::fromLatin1(context), QString::fromUtf8(source)});
    }

    bool isEmpty() const override { return entries.isEmpty(); }

private:
    QHash<QPair<QString, QString>, QString> entries;
};
