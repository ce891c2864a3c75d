// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#include <zentiq/core/property.h>

#include <algorithm>
#include <limits>

namespace Zentiq::Core {

namespace {

// The answer for a missing child. Being static, it outlives the call, so operator[] can return a
// reference and lookups can be chained through keys that do not exist.
const Property& emptyProperty()
{
    static const Property empty;
    return empty;
}

const std::string& emptyString()
{
    static const std::string empty;
    return empty;
}

quint64 magnitude(qint64 value)
{
    // Well defined for INT64_MIN too: the conversion to unsigned wraps.
    return value < 0 ? 0 - static_cast<quint64>(value) : static_cast<quint64>(value);
}

// Euclid's algorithm: 6 and 4 become 4 and 2, then 2 and 0, giving 2. When one argument is zero
// the result is the other.
quint64 gcd(quint64 a, quint64 b)
{
    while (b != 0)
        a = std::exchange(b, a % b);
    return a;
}

} // namespace

Property::Property(std::string name) : name(std::move(name))
{}

Property::Property(std::string name, std::string value)
    : name(std::move(name)),
      type(Type::String),
      text(std::move(value))
{}

Property::Property(std::string name, const char* value)
    : Property(std::move(name), std::string(value))
{}

Property::Property(std::string name, qint64 value)
    : name(std::move(name)),
      type(Type::Int64),
      numerator(value)
{}

Property::Property(std::string name, qint64 numerator, qint64 denominator)
    : name(std::move(name)),
      type(Type::Ratio),
      numerator(numerator),
      denominator(denominator)
{}

const Property& Property::operator[](const std::string& key) const
{
    auto it = std::find_if(children.begin(), children.end(),
                           [&](const Property& child) { return child.name == key; });
    return it == children.end() ? emptyProperty() : *it;
}

bool Property::Has(const std::string& key) const
{
    return std::any_of(children.begin(), children.end(),
                       [&](const Property& child) { return child.name == key; });
}

// Nothing is converted: a property holding a number or a ratio yields the empty string, not its
// text.
const std::string& Property::GetString() const
{
    return type == Type::String ? text : emptyString();
}

qint64 Property::GetInt64() const
{
    return type == Type::Int64 ? numerator : 0;
}

boost::rational<qint64> Property::GetRatio() const
{
    constexpr auto min = std::numeric_limits<qint64>::min();
    // boost::rational throws for a zero denominator and overflows while
    // normalising a term of INT64_MIN, so neither may reach it.
    if (type != Type::Ratio || denominator == 0 || numerator == min || denominator == min)
        return {0, 1};
    // The terms are reduced as unsigned magnitudes and the sign is put back on the numerator: -6
    // over 4 has divisor 2, becomes 3 over 2 and, as the signs differ, ends as -3 over 2.
    const quint64 divisor = std::max<quint64>(gcd(magnitude(numerator), magnitude(denominator)), 1);
    // With INT64_MIN turned away above, both magnitudes fit in qint64, so neither the casts nor
    // the negation can overflow.
    auto num = static_cast<qint64>(magnitude(numerator) / divisor);
    const auto den = static_cast<qint64>(magnitude(denominator) / divisor);
    if ((numerator < 0) != (denominator < 0))
        num = -num;
    return {num, den};
}

Property& Property::Set(Property child)
{
    auto it = std::find_if(children.begin(), children.end(),
                           [&](const Property& existing) { return existing.name == child.name; });
    // A child of the same name is replaced whole, not merged, and keeps its position; a new name
    // goes last.
    if (it != children.end()) {
        *it = std::move(child);
        return *it;
    }
    children.push_back(std::move(child));
    return children.back();
}

} // namespace Zentiq::Core
