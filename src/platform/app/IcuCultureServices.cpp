/*
 * Orders text and supplies number symbols through ICU, after turning language tags such as "de-DE"
 * into ICU locale names. OpenCollator hands the caller an IcuCollator that owns its ICU handle,
 * while NumberSymbols opens a formatter, copies the symbols out and closes it before returning.
 * ICU reports failure through a status code, and most failures lead to a fallback: another
 * culture, byte order or the default symbols. A collator that cannot be opened yields null, which
 * callers must check.
 */
#include "CultureServices.h"
#include "Log.h"

#include <unicode/ucol.h>
#include <unicode/uloc.h>
#include <unicode/unum.h>
#include <unicode/ustring.h>

namespace platform
{
namespace
{
class IcuCollator final : public CultureServices::Collator
{
  public:
    explicit IcuCollator(UCollator* collator) : m_collator(collator)
    {
    }
    ~IcuCollator() override
    {
        ucol_close(m_collator);
    }
    // Two copies would close the same ICU handle twice, so the object cannot be copied.
    IcuCollator(const IcuCollator&) = delete;
    IcuCollator& operator=(const IcuCollator&) = delete;

    int Compare(std::string_view a, std::string_view b) const override
    {
        UErrorCode status = U_ZERO_ERROR;
        UCollationResult result = ucol_strcollUTF8(m_collator, a.data(), static_cast<int32_t>(a.size()), b.data(),
                                                   static_cast<int32_t>(b.size()), &status);
        // If ICU rejects the comparison, plain byte order still gives an answer, squeezed to -1, 0
        // or 1 like the collator's.
        if (U_SUCCESS(status))
            return result == UCOL_LESS ? -1 : (result == UCOL_GREATER ? 1 : 0);
        int plain = a.compare(b);
        return plain < 0 ? -1 : (plain > 0 ? 1 : 0);
    }

  private:
    UCollator* m_collator;
};

std::string ToUtf8(const UChar* text, int32_t length)
{
    // The caller passes at most 16 UTF-16 units, and a unit needs at most three UTF-8 bytes, so 48
    // bytes are enough.
    char buffer[64];
    int32_t written = 0;
    UErrorCode status = U_ZERO_ERROR;
    u_strToUTF8(buffer, sizeof(buffer), &written, text, length, &status);
    if (U_FAILURE(status) || written <= 0 || written > static_cast<int32_t>(sizeof(buffer)))
        return {};
    return std::string(buffer, static_cast<size_t>(written));
}
} // namespace

std::unique_ptr<CultureServices::Collator> CultureServices::OpenCollator(const std::string& cultureName)
{
    UErrorCode status = U_ZERO_ERROR;
    char icuName[ULOC_FULLNAME_CAPACITY] = "";
    if (!cultureName.empty())
    {
        int32_t parsed = 0;
        uloc_forLanguageTag(cultureName.c_str(), icuName, sizeof(icuName), &parsed, &status);
        if (U_FAILURE(status))
        {
            Log::Warning("Unknown culture \"" + cultureName + "\"; ordering text with the invariant culture");
            // ICU calls return at once when handed a failing status, so it must be reset for
            // ucol_open to run.
            icuName[0] = '\0';
            status = U_ZERO_ERROR;
        }
    }
    UCollator* collator = ucol_open(icuName, &status);
    if (U_FAILURE(status) || !collator)
    {
        Log::Error(std::string("Text collation is unavailable: ") + u_errorName(status));
        return nullptr;
    }
    return std::make_unique<IcuCollator>(collator);
}

TextFormat::NumberSymbols CultureServices::NumberSymbols(const std::string& cultureName)
{
    TextFormat::NumberSymbols symbols;
    // Unset and invariant cultures format as en-US, the defaults above.
    if (cultureName.empty() || cultureName == "en-US")
        return symbols;
    char icuName[ULOC_FULLNAME_CAPACITY] = "";
    int32_t parsed = 0;
    UErrorCode status = U_ZERO_ERROR;
    uloc_forLanguageTag(cultureName.c_str(), icuName, sizeof(icuName), &parsed, &status);
    if (U_FAILURE(status))
        return symbols;
    UNumberFormat* format = unum_open(UNUM_DECIMAL, nullptr, 0, icuName, nullptr, &status);
    if (U_FAILURE(status) || !format)
    {
        Log::Warning("No number symbols for culture \"" + cultureName + "\"; numbers are shown as in en-US");
        return symbols;
    }
    // A symbol that cannot be read, is empty or exceeds 16 units leaves its default in place, so
    // one failure does not affect the others.
    auto read = [format](UNumberFormatSymbol which, std::string& out) {
        UChar buffer[16];
        UErrorCode error = U_ZERO_ERROR;
        const int32_t length = unum_getSymbol(format, which, buffer, 16, &error);
        if (U_SUCCESS(error) && length > 0 && length <= 16)
        {
            std::string text = ToUtf8(buffer, length);
            if (!text.empty())
                out = text;
        }
    };
    read(UNUM_GROUPING_SEPARATOR_SYMBOL, symbols.group);
    read(UNUM_DECIMAL_SEPARATOR_SYMBOL, symbols.decimal);
    read(UNUM_MINUS_SIGN_SYMBOL, symbols.minus);
    read(UNUM_PERCENT_SYMBOL, symbols.percent);
    read(UNUM_NAN_SYMBOL, symbols.nan);
    read(UNUM_INFINITY_SYMBOL, symbols.infinity);
    unum_close(format);
    return symbols;
}
} // namespace platform
