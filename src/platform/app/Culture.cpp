#include "Culture.h"

#include "Log.h"

#include <cstdlib>
#include <cstring>
#include <unicode/ucol.h>
#include <unicode/uloc.h>

namespace platform
{
namespace
{
struct CultureState
{
    bool resolved = false;
    std::string name;
    UCollator* collator = nullptr;

    ~CultureState()
    {
        if (collator)
            ucol_close(collator);
    }
};

CultureState& State()
{
    static CultureState s_state;
    return s_state;
}

// "en_US.UTF-8@euro" -> "en-US"; "C" and "POSIX" -> invariant.
std::string FromEnvironmentLocale(const char* value)
{
    std::string text = value ? value : "";
    text = text.substr(0, text.find_first_of(".@"));
    if (text.empty() || text == "C" || text == "POSIX")
        return {};
    for (char& c : text)
        if (c == '_')
            c = '-';
    return text;
}

std::string EnvironmentCultureName()
{
    for (const char* variable : {"LC_ALL", "LC_COLLATE", "LANG"})
    {
        const char* value = std::getenv(variable);
        if (value && *value)
            return FromEnvironmentLocale(value);
    }
    return {};
}

void OpenCollator(CultureState& state)
{
    if (state.collator)
        ucol_close(state.collator);
    state.collator = nullptr;
    UErrorCode status = U_ZERO_ERROR;
    char icuName[ULOC_FULLNAME_CAPACITY] = "";
    if (!state.name.empty())
    {
        int32_t parsed = 0;
        uloc_forLanguageTag(state.name.c_str(), icuName, sizeof(icuName), &parsed, &status);
        if (U_FAILURE(status))
        {
            Log::Warning("Unknown culture \"" + state.name + "\"; ordering text with the invariant culture");
            icuName[0] = '\0';
            status = U_ZERO_ERROR;
        }
    }
    state.collator = ucol_open(icuName, &status);
    if (U_FAILURE(status))
    {
        state.collator = nullptr;
        Log::Error(std::string("Text collation is unavailable: ") + u_errorName(status));
    }
}

CultureState& Resolved()
{
    CultureState& state = State();
    if (!state.resolved)
    {
        state.resolved = true;
        state.name = EnvironmentCultureName();
        OpenCollator(state);
    }
    return state;
}
} // namespace

const std::string& Culture::CurrentName()
{
    return Resolved().name;
}

void Culture::SetCurrent(const std::string& name)
{
    CultureState& state = State();
    state.resolved = true;
    state.name = name;
    OpenCollator(state);
}

int Culture::Compare(std::string_view a, std::string_view b)
{
    CultureState& state = Resolved();
    if (state.collator)
    {
        UErrorCode status = U_ZERO_ERROR;
        UCollationResult result = ucol_strcollUTF8(state.collator, a.data(), static_cast<int32_t>(a.size()), b.data(),
                                                   static_cast<int32_t>(b.size()), &status);
        if (U_SUCCESS(status))
            return result == UCOL_LESS ? -1 : (result == UCOL_GREATER ? 1 : 0);
    }
    int plain = a.compare(b);
    return plain < 0 ? -1 : (plain > 0 ? 1 : 0);
}
} // namespace platform
