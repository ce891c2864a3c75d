// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#pragma once

#include <zentiq/core/property_export.h>

#include <QtGlobal>

#include <boost/rational.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Zentiq::Core {

// The text a C string made of these bytes holds: up to the first zero byte.
// Texts cross the companion libraries as C strings, so a zero byte ends them.
inline std::string_view CStringText(std::string_view bytes)
{
    return bytes.substr(0, bytes.find('\0'));
}

// A named node of a property tree. A node holds at most one value (a string, a
// 64-bit integer or a ratio) and any number of named children.
//
// Reading is total: asking for a child that does not exist gives an empty node,
// and a getter of the wrong type gives the empty value ("", 0, 0/1), so a reader
// never has to test for presence before reading.
class ZENTIQ_PROPERTY_EXPORT Property
{
public:
    enum class Type
    {
        Empty,
        String,
        Int64,
        Ratio
    };

    Property() = default;
    explicit Property(std::string name);
    Property(std::string name, std::string value);
    Property(std::string name, const char* value);
    Property(std::string name, qint64 value);
    Property(std::string name, qint64 numerator, qint64 denominator);

    const std::string& Name() const { return name; }
    Type GetType() const { return type; }

    // The child called key, or an empty node when there is none.
    const Property& operator[](const std::string& key) const;
    bool Has(const std::string& key) const;
    const std::vector<Property>& Children() const { return children; }

    const std::string& GetString() const;
    qint64 GetInt64() const;
    // The ratio reduced to lowest terms with a positive denominator, or 0/1 when
    // the node holds no ratio or one that has no such form in 64 bits (a zero
    // denominator, or a term of INT64_MIN).
    boost::rational<qint64> GetRatio() const;
    // The two terms exactly as they were stored.
    std::pair<qint64, qint64> GetRawRatio() const { return {numerator, denominator}; }

    // Adds or replaces the child of the same name; returns it.
    Property& Set(Property child);

private:
    std::string name;
    Type type = Type::Empty;
    std::string text;
    qint64 numerator = 0;
    qint64 denominator = 1;
    std::vector<Property> children;
};

} // namespace Zentiq::Core
