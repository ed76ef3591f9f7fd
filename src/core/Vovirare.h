#pragma once

#include "CoreAccess.h"

#include <memory>

namespace VXCore
{
namespace SaveData
{
class SaveDataManager;
}

// The access objects through which the game reaches the framework's services. The start-up installs them; until
// then Core() is an access object without a store, which reads defaults and drops writes.
class Vovirare
{
public:
    static Vovirare& Instance();

    // Installs the save-store access over `saveDataManager` (which must outlive it, or be replaced first).
    void InitialiseCoreVovirare(SaveData::SaveDataManager* saveDataManager);

    CoreAccess& Core() { return m_core ? *m_core : m_detachedCore; }

private:
    std::unique_ptr<CoreAccess> m_core;
    CoreAccess m_detachedCore;
};
} // namespace VXCore
