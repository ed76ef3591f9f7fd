#pragma once

#include "TextFormat.h"

#include <memory>
#include <string>
#include <string_view>

namespace platform
{
// What the system knows of a culture: how it orders text and how it writes numbers. The desktop asks ICU; the
// browser asks the page and orders text with RootCollation.
namespace CultureServices
{
class Collator
{
  public:
    virtual ~Collator() = default;
    // Negative when UTF-8 text `a` sorts first, 0 when equal, positive after.
    virtual int Compare(std::string_view a, std::string_view b) const = 0;
};

// The collator for a BCP 47 culture name (empty: invariant); none when the system has no collation at all.
std::unique_ptr<Collator> OpenCollator(const std::string& cultureName);

// The culture's number symbols; en-US's for an empty or unknown name.
TextFormat::NumberSymbols NumberSymbols(const std::string& cultureName);
} // namespace CultureServices
} // namespace platform
