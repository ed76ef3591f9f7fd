/*
 * Creates the shared instance on first use and installs, or replaces, its core access object.
 */
#include "Vovirare.h"

namespace VXCore
{
Vovirare& Vovirare::Instance()
{
    static Vovirare s_instance;
    return s_instance;
}

void Vovirare::InitialiseCoreVovirare(SaveData::SaveDataManager* saveDataManager)
{
    m_core = std::make_unique<CoreAccess>(saveDataManager);
}
} // namespace VXCore
