/*
 * Stands a single capsule, 1.8 tall, on the model's origin by raising its centre 0.9.
 */
#include "scene/looks/Looks.h"

#include "core/MeshRenderer.h"
#include "core/World.h"

void addCharacterLook(vq::SceneObject& model, std::string_view) {
  auto& body = model.add<vq::MeshRenderer>();
  body.shape = vq::Shape::Capsule;
  body.size = {0.9f, 1.8f, 0.9f};
  body.offset = {0.0f, 0.9f, 0.0f};
}

void buildTrackLook(vq::World&) {}
