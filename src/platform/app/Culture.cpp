/*
 * Holds one process-wide culture name with its collator and compares text through them. The name
 * is read from the environment on the first CurrentName or Compare, unless SetCurrent came first.
 */
#include "Culture.h"

#include "CultureServices.h"

#include <cstdlib>
#include <memory>

namespace platform
{
namespace
{
struct CultureState
{
    bool resolved = false;
    std::string name;
    std::unique_ptr<CultureServices::Collator> collator;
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
        // The first variable that is not empty decides, even when it means invariant: LC_ALL=C
        // wins over LANG=de_DE.
        if (value && *value)
            return FromEnvironmentLocale(value);
    }
    return {};
}

void OpenCollator(CultureState& state)
{
    state.collator.reset();
    state.collator = CultureServices::OpenCollator(state.name);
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

// The reference is to the shared string, so a later SetCurrent changes what the caller sees
// through it.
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
        return state.collator->Compare(a, b);
    // Without a collator, text is ordered by its bytes, so "Z" sorts before "a". The result is
    // reduced to -1, 0 or 1.
    int plain = a.compare(b);
    return plain < 0 ? -1 : (plain > 0 ? 1 : 0);
}
} // namespace platform
