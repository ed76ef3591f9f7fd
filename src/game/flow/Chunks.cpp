/*
 * Supplies the built-in level list and resets the shared static tables to their starting values.
 */
#include "Chunks.h"

namespace VXGameplay
{
const std::vector<std::string>& Chunks::ShippedLevels()
{
    // A function-local static is built on first call, so the header's initialiser of SimpleLevels
    // can use it during static initialisation.
    static const std::vector<std::string> levels{
        "GatePin",       "Final01",           "Final02",          "BombDrop",       "Drown",
        "CoinDrop",      "SpikeCorridor",     "SpikesOnTheFloor", "Princess",       "BombPit",
        "Final03",       "TwoTanks",          "LureTheRobber",    "CoinOnTheFloor", "CoinBeforeLava",
        "GuardedDoor",   "PrincessAndRobber", "TwoBombs",         "BridgeAndBomb",  "ChooseThePath",
        "CoinUnderBomb", "PrincessBridge",    "SpikeDetour",      "BombPitLava",    "LavaSwitch",
        "WaterSwitch",   "PrincessGuard",     "ClearThePath",     "RobberBetween",  "DoubleClear"};
    return levels;
}

void Chunks::RestoreShipped()
{
    // These values repeat the initialisers in the header; change both together, or a restore will
    // differ from a fresh start.
    SCENARIO_START_OFFSET = {0, 0, 0};
    CHUNK_BETWEEN_OFFSET = {0, 0, 0};
    CHUNK_START_OFFSET = {0, 0, 0};
    RandomSeedFudge = 360;
    StarterChunk.clear();
    FinalChunk.clear();
    InBetweenChunk.clear();
    for (auto& list : ChunksByDifficulty)
        list = {"Template"};
    ScenarioSizes = {3, 3, 3, 3, 3, 4, 4, 4, 4, 4};
    IncreaseDifficultEveryXLevels = 5;
    LevelOverride.clear();
    // Assigns a copy, so later edits to SimpleLevels leave the shipped list intact.
    SimpleLevels = ShippedLevels();
}
} // namespace VXGameplay
