/*
 * Turns a position in a data file into the opening of an error message, and records errors as
 * plain text while leaving it to the caller to stop or go on.
 */
#include "LoadContext.h"

namespace platform
{
// Empty parts are left out: file a.json, component C and field f with no node give "a.json:
// component 'C', field 'f'".
std::string LoadContext::Where() const
{
    std::string where = file.empty() ? std::string("<data>") : file;
    where += ":";
    if (!nodePath.empty())
        where += " node '" + nodePath + "'";
    if (!component.empty())
        where += std::string(nodePath.empty() ? "" : ",") + " component '" + component + "'";
    if (!field.empty())
        where += std::string(nodePath.empty() && component.empty() ? "" : ",") + " field '" + field + "'";
    return where;
}

bool LoadContext::Fail(const std::string& message) const
{
    // A null list drops the message; the result is still false.
    if (errors)
        errors->push_back(Where() + ": " + message);
    return false;
}

const char* JsonTypeName(const Json& value)
{
    switch (value.type())
    {
    case Json::value_t::null:
        return "null";
    case Json::value_t::boolean:
        return "a boolean";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float:
        return "a number";
    case Json::value_t::string:
        return "a string";
    case Json::value_t::array:
        return "a list";
    case Json::value_t::object:
        return "an object";
    default:
        return "an unknown value";
    }
}
} // namespace platform
