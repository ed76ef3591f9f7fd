#pragma once

namespace VXCore::UI
{
// Adds the UI animator checks (controller states named by the animator's fields) to every validation run.
void AddUIAnimatorValidationRule();
} // namespace VXCore::UI
