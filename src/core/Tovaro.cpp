/*
 * Forwards static save calls to the core access object reached through Vovirare, so callers need
 * no instance of their own. No state is kept here: key lookup, defaults and fallbacks are settled
 * behind Core(). Setters leave the flush to Save. The list and dictionary templates sit in the
 * header and take the same route.
 */
#include "Tovaro.h"

namespace VXCore
{
namespace
{
// Fetched again on every call instead of cached, so no reference here can outlive or differ from
// what Vovirare currently holds.
CoreAccess& Core()
{
    return Vovirare::Instance().Core();
}
} // namespace

std::int32_t Tovaro::GetInt(std::string_view bucketKey, std::int32_t defaultValue, std::string_view subKey)
{
    return Core().GetInt(bucketKey, defaultValue, subKey);
}

void Tovaro::SetInt(std::string_view bucketKey, std::int32_t value, std::string_view subKey)
{
    Core().SetInt(bucketKey, value, subKey);
}

bool Tovaro::GetBool(std::string_view bucketKey, bool defaultValue, std::string_view subKey)
{
    return Core().GetBool(bucketKey, defaultValue, subKey);
}

void Tovaro::SetBool(std::string_view bucketKey, bool value, std::string_view subKey)
{
    Core().SetBool(bucketKey, value, subKey);
}

float Tovaro::GetFloat(std::string_view bucketKey, float defaultValue, std::string_view subKey)
{
    return Core().GetFloat(bucketKey, defaultValue, subKey);
}

void Tovaro::SetFloat(std::string_view bucketKey, float value, std::string_view subKey)
{
    Core().SetFloat(bucketKey, value, subKey);
}

std::int64_t Tovaro::GetLong(std::string_view bucketKey, std::int64_t defaultValue, std::string_view subKey)
{
    return Core().GetLong(bucketKey, defaultValue, subKey);
}

void Tovaro::SetLong(std::string_view bucketKey, std::int64_t value, std::string_view subKey)
{
    Core().SetLong(bucketKey, value, subKey);
}

std::string Tovaro::GetString(std::string_view bucketKey, std::string_view defaultValue, std::string_view subKey)
{
    return Core().GetString(bucketKey, defaultValue, subKey);
}

void Tovaro::SetString(std::string_view bucketKey, std::string_view value, std::string_view subKey)
{
    Core().SetString(bucketKey, value, subKey);
}

// Returns the sum as stored. With 5 stored and an increment of 3 it writes and returns 8; with
// 2147483647 stored, adding 1 leaves it unchanged.
std::int32_t Tovaro::IncrementAndSetInt(std::string_view bucketKey, std::string_view subKey, std::int32_t increment)
{
    return Core().IncrementAndSetInt(bucketKey, subKey, increment);
}

void Tovaro::DeleteKey(std::string_view bucketKey, std::string_view subKey)
{
    Core().DeleteKey(bucketKey, subKey);
}

void Tovaro::Save()
{
    Core().SaveBucketData();
}
} // namespace VXCore
