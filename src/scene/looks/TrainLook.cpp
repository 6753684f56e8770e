#include "core/SceneObject.h"
#include "scene/looks/Looks.h"

void addMovingTrainLook(vq::SceneObject&, float, float) {}
