#pragma once

#include "platform/data/Json.h"
#include "platform/data/LoadContext.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform
{
// Looks kept by name (shape styles, figure looks): the engine's own first, in the order of their ids, then those a
// game adds. An id is the look's place in the list, and adding a name again replaces that look in place, so the
// ids already handed out (and the data read with them) stay true.
template <class Definition, class Id> class NamedLooks
{
  public:
    explicit NamedLooks(std::vector<Definition> own) : m_looks(std::move(own))
    {
    }

    Id Add(Definition definition)
    {
        for (size_t i = 0; i < m_looks.size(); ++i)
        {
            if (m_looks[i].name == definition.name)
            {
                m_looks[i] = std::move(definition);
                return Id{static_cast<int>(i)};
            }
        }
        m_looks.push_back(std::move(definition));
        return Id{static_cast<int>(m_looks.size()) - 1};
    }

    std::optional<Id> Find(const std::string& name) const
    {
        for (size_t i = 0; i < m_looks.size(); ++i)
            if (m_looks[i].name == name)
                return Id{static_cast<int>(i)};
        return std::nullopt;
    }

    // An id nobody was given reads as the first look.
    const Definition& Of(Id id) const
    {
        if (id.id < 0 || static_cast<size_t>(id.id) >= m_looks.size())
            return m_looks.front();
        return m_looks[static_cast<size_t>(id.id)];
    }

    // Reads a look named in a data file; `what` names the kind of look in the error ("shape style").
    bool Read(const Json& j, Id& out, LoadContext& ctx, const char* what) const
    {
        if (!j.is_string())
            return ctx.Fail(std::string("expected the name of a ") + what + ", found " + JsonTypeName(j));
        if (std::optional<Id> found = Find(j.get<std::string>()))
        {
            out = *found;
            return true;
        }
        return ctx.Fail(std::string("unknown ") + what + " \"" + j.get<std::string>() + "\" (known: " + NamesList() +
                        ")");
    }

    // "PLAIN, WALL, ...", for messages.
    std::string NamesList() const
    {
        std::string names;
        for (const Definition& look : m_looks)
            names += (names.empty() ? "" : ", ") + look.name;
        return names;
    }

  private:
    std::vector<Definition> m_looks;
};
} // namespace platform
