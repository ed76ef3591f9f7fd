/*
 * Demangles a type's runtime name through the C++ ABI and replaces each "::" with a point.
 */
#include "TypeNames.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <string_view>

namespace VXCore::Utils
{
std::string FullTypeName(const std::type_info& type)
{
    int status = 0;
    // The demangler allocates its result with malloc, hence std::free as the deleter.
    const std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    // Falls back to the mangled name; the view borrows from `demangled`, which must outlive it.
    const std::string_view qualified = status == 0 && demangled ? demangled.get() : type.name();
    std::string name;
    name.reserve(qualified.size());
    for (std::size_t i = 0; i < qualified.size(); ++i)
    {
        if (qualified[i] == ':' && i + 1 < qualified.size() && qualified[i + 1] == ':')
        {
            name += '.';
            ++i;
        }
        else
        {
            name += qualified[i];
        }
    }
    return name;
}
} // namespace VXCore::Utils
