/*
 * Keeps the summary values in one JSON object, created on first use.
 */
#include "RunSummary.h"

namespace platform
{
namespace
{
Json& Store()
{
    static Json values = Json::object();
    return values;
}
} // namespace

void RunSummary::Set(const std::string& key, Json value)
{
    Store()[key] = std::move(value);
}

void RunSummary::Increment(const std::string& key, long long by)
{
    Json& v = Store()[key];
    // A key that is new or holds a non-integer counts from 0, replacing the old value.
    v = (v.is_number_integer() ? v.get<long long>() : 0) + by;
}

const Json& RunSummary::Values()
{
    return Store();
}
void RunSummary::Clear()
{
    Store() = Json::object();
}
} // namespace platform
