/*
 * Checks JSON text for syntax and nesting depth without building a document. The nlohmann SAX
 * parser calls DepthCheck for each event: scalars and keys pass, while containers raise or lower
 * the depth. A false return stops the parse, with the reason left in the caller's error string.
 */
#include "JsonText.h"

namespace platform
{
namespace
{
// Parser events with no document built: only the depth is followed.
class DepthCheck
{
  public:
    using Json = nlohmann::json;

    // Keeps a reference to `error`, so that string must outlive the checker.
    DepthCheck(std::size_t maxDepth, std::string& error) : m_maxDepth(maxDepth), m_error(error)
    {
    }

    bool null()
    {
        return true;
    }
    bool boolean(bool)
    {
        return true;
    }
    bool number_integer(Json::number_integer_t)
    {
        return true;
    }
    bool number_unsigned(Json::number_unsigned_t)
    {
        return true;
    }
    bool number_float(Json::number_float_t, const std::string&)
    {
        return true;
    }
    bool string(std::string&)
    {
        return true;
    }
    bool binary(Json::binary_t&)
    {
        return true;
    }
    bool start_object(std::size_t)
    {
        return Open();
    }
    bool key(std::string&)
    {
        return true;
    }
    bool end_object()
    {
        --m_depth;
        return true;
    }
    bool start_array(std::size_t)
    {
        return Open();
    }
    bool end_array()
    {
        --m_depth;
        return true;
    }
    bool parse_error(std::size_t position, const std::string&, const Json::exception& failure)
    {
        m_error = "invalid JSON at byte " + std::to_string(position) + " (" + failure.what() + ")";
        return false;
    }

  private:
    bool Open()
    {
        // The depth is raised before the comparison: with a limit of 2, [[1]] passes and [[[1]]]
        // stops at its third bracket.
        if (++m_depth <= m_maxDepth)
            return true;
        m_error = "nests deeper than " + std::to_string(m_maxDepth) + " levels";
        return false;
    }

    std::size_t m_maxDepth;
    std::size_t m_depth = 0;
    std::string& m_error;
};
} // namespace

bool CheckJsonText(std::string_view text, std::size_t maxDepth, std::string& error)
{
    DepthCheck check(maxDepth, error);
    // Text after the first document also counts as a syntax error.
    return nlohmann::json::sax_parse(text, &check);
}
} // namespace platform
