/*
 * Supplies text ordering and number symbols for a culture in the browser build. Ordering ignores
 * the culture, while the symbols come from the browser's Intl.NumberFormat: JavaScript formats
 * sample numbers, picks the symbols out of the parts and returns them as JSON, which NumberSymbols
 * reads over the en-US defaults. Whatever the browser does not supply therefore stays as in en-US.
 */
#include "platform/app/CultureServices.h"
#include "platform/app/Log.h"
#include "platform/app/RootCollation.h"
#include "platform/data/Json.h"

#include <cstdlib>
#include <emscripten/emscripten.h>

namespace platform
{
namespace
{
// The browser build carries no collation tables of its own: every culture orders text by the root order.
class BrowserCollator final : public CultureServices::Collator
{
  public:
    int Compare(std::string_view a, std::string_view b) const override
    {
        return RootCollation::Compare(a, b);
    }
};

// The browser's own number symbols for a culture, as JSON; "{}" when it does not know the culture.
EM_JS(char*, BrowserNumberSymbols, (const char* cultureName), {
    var result = {};
    try
    {
        var culture = UTF8ToString(cultureName);
        // One sample shows the minus, group and decimal signs together. It has five digits because
        // some cultures, Spanish among them, do not group four.
        var parts = new Intl.NumberFormat(culture, {useGrouping : true}).formatToParts(-12345.5);
        parts.forEach(function(part) {
            if (part.type == 'group' || part.type == 'decimal' || part.type == 'minusSign')
                result[part.type] = part.value;
        });
        new Intl.NumberFormat(culture, {style : 'percent'}).formatToParts(0.5).forEach(function(part) {
            if (part.type == 'percentSign')
                result.percentSign = part.value;
        });
        new Intl.NumberFormat(culture).formatToParts(NaN).forEach(function(part) {
            if (part.type == 'nan')
                result.nan = part.value;
        });
        new Intl.NumberFormat(culture).formatToParts(Infinity).forEach(function(part) {
            if (part.type == 'infinity')
                result.infinity = part.value;
        });
    }
    catch (e)
    {
        // Intl throws on a malformed culture name; symbols gathered before a throw are dropped, so
        // the caller falls back as a whole.
        result = {};
    }
    return allocateUTF8(JSON.stringify(result));
});
} // namespace

std::unique_ptr<CultureServices::Collator> CultureServices::OpenCollator(const std::string&)
{
    return std::make_unique<BrowserCollator>();
}

TextFormat::NumberSymbols CultureServices::NumberSymbols(const std::string& cultureName)
{
    TextFormat::NumberSymbols symbols;
    // Unset and invariant cultures format as en-US, the defaults.
    if (cultureName.empty() || cultureName == "en-US")
        return symbols;
    char* text = BrowserNumberSymbols(cultureName.c_str());
    // Parsing without exceptions: bad text gives a discarded value, which fails the is_object test
    // below.
    const Json found = Json::parse(text, nullptr, false);
    // The JavaScript side allocated this text on the heap and the caller owns it; `found` keeps
    // its own copy.
    std::free(text);
    if (!found.is_object() || found.empty())
    {
        Log::Warning("No number symbols for culture \"" + cultureName + "\"; numbers are shown as in en-US");
        return symbols;
    }
    auto read = [&](const char* key, std::string& out) {
        // A missing or empty symbol leaves the default in `out`.
        if (auto it = found.find(key);
            it != found.end() && it->is_string() && !it->get_ref<const std::string&>().empty())
            out = it->get<std::string>();
    };
    read("group", symbols.group);
    read("decimal", symbols.decimal);
    read("minusSign", symbols.minus);
    read("percentSign", symbols.percent);
    read("nan", symbols.nan);
    read("infinity", symbols.infinity);
    return symbols;
}
} // namespace platform
