#include "TemplatePainter.h"

using TP = TemplatePainter;

PLATFORM_COMPONENT(TemplatePainter, field("templatesToSpawn", &TP::templatesToSpawn),
                   field("randomWeights", &TP::randomWeights), field("spawnParent", &TP::spawnParent),
                   field("mask", &TP::mask), field("layersToCheckContact", &TP::layersToCheckContact),
                   field("snapYToSurface", &TP::snapYToSurface), field("spawnTime", &TP::spawnTime),
                   field("maxSpawnAttempts", &TP::maxSpawnAttempts), field("allowOverlap", &TP::allowOverlap),
                   field("rotateAlignToSurface", &TP::rotateAlignToSurface), field("noContact", &TP::noContact),
                   field("spawnOffset", &TP::spawnOffset), field("handleColour", &TP::handleColour),
                   field("handleType", &TP::handleType), field("spawnOrigin", &TP::spawnOrigin),
                   field("rotationDirection", &TP::rotationDirection), field("spawnOnEdge", &TP::spawnOnEdge),
                   field("physicsOptions", &TP::physicsOptions), field("contactOptions", &TP::contactOptions),
                   field("editorOptions", &TP::editorOptions), field("spawnOptions", &TP::spawnOptions),
                   field("rotationOptions", &TP::rotationOptions), field("info", &TP::info),
                   field("maxIterations", &TP::maxIterations), field("size", &TP::size),
                   field("sizeIncrease", &TP::sizeIncrease), field("density", &TP::density),
                   field("randomRotEnabled", &TP::randomRotEnabled), field("randomRotEnabledX", &TP::randomRotEnabledX),
                   field("randomRotEnabledY", &TP::randomRotEnabledY),
                   field("randomRotEnabledZ", &TP::randomRotEnabledZ), field("randomRotationX", &TP::randomRotationX),
                   field("randomRotationY", &TP::randomRotationY), field("randomRotationZ", &TP::randomRotationZ),
                   field("spawnedChildren", &TP::spawnedChildren));
