// The coin and the pick-ups side by side, and the character wearing its powers, drawn on
// a real GL context without a display: each shows where it stands and no two pick-ups
// look alike. With VQ_LOOKS_DIR set the pictures are written there as PNG files.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/Animator.h"
#include "core/Camera.h"
#include "core/MeshRenderer.h"
#include "core/World.h"
#include "platform/gl/Renderer.h"
#include "scene/looks/Looks.h"
#include "scene/looks/MeshKit.h"
#include "support/OffscreenWindow.h"

namespace {

// Draws a small world on an offscreen window and judges it by its pixels. A test builds its
// objects, adds a camera, makes a renderer and takes a picture; world positions are then projected
// through the renderer's last view to find the pixels where an object belongs. Square patches of
// colour cut out there are compared with each other, or with the same place in a picture without
// the object. A picture must therefore be taken before a position is projected, and the camera
// must stay put between pictures that are compared.
class PickupRender : public ::testing::Test {
 protected:
  void SetUp() override {
    // The skip also keeps the test body from running, so no renderer is made without a context.
    if (!window_.get()) GTEST_SKIP() << "no GL context can be made here: " << window_.whyNot();
    // pixelOf scales by this size, so it has to match the size of the pictures read back.
    world.input().screen = window_.get()->drawableSize();
  }

  // Each call also moves the world on by a sixtieth of a second, so two pictures in a row show
  // different moments.
  vq::Picture frame(vq::gl::Renderer& renderer) {
    world.frame(1.0f / 60.0f);
    return renderer.readPixels();
  }

  void keep(const vq::Picture& picture, const char* name) {
    // Without the variable nothing is written and the result is unaffected; with it, a picture
    // that cannot be saved fails the test.
    if (const char* dir = std::getenv("VQ_LOOKS_DIR")) {
      EXPECT_TRUE(vq::gl::savePng(picture, std::filesystem::path(dir) / name));
    }
  }

  // Dividing by w gives -1 to 1 across the view; y is flipped because picture rows count down from
  // the top. A point at (0, 0) lands in the middle and one at y = 1 on row 0. The point must lie
  // in front of the camera.
  glm::ivec2 pixelOf(const vq::gl::Renderer& renderer, vq::Vec3 p) {
    const vq::gl::View& v = renderer.lastView();
    const glm::vec4 clip = v.projection * v.view * glm::vec4(p, 1.0f);
    const vq::Screen s = world.input().screen;
    return {static_cast<int>((clip.x / clip.w * 0.5f + 0.5f) * static_cast<float>(s.width)),
            static_cast<int>((0.5f - clip.y / clip.w * 0.5f) * static_cast<float>(s.height))};
  }

  // The colours of a square of pixels around `at`, to compare looks by.
  static std::vector<glm::ivec3> patch(const vq::Picture& p, glm::ivec2 at, int radius) {
    std::vector<glm::ivec3> out;
    for (int y = at.y - radius; y <= at.y + radius; ++y)
      for (int x = at.x - radius; x <= at.x + radius; ++x) {
        // Coordinates off the picture repeat its edge pixel, so a patch always holds (2 * radius +
        // 1) squared colours. Four values are stored per pixel: in a picture 100 wide, x = 3, y =
        // 2 starts at (200 + 3) * 4 = 812.
        const size_t i = (static_cast<size_t>(std::clamp(y, 0, p.height - 1)) * static_cast<size_t>(p.width) +
                          static_cast<size_t>(std::clamp(x, 0, p.width - 1))) *
                         4;
        out.emplace_back(p.rgba[i], p.rgba[i + 1], p.rgba[i + 2]);
      }
    return out;
  }
  // Both patches must have the same radius, as b is read at the indices of a.
  static int differing(const std::vector<glm::ivec3>& a, const std::vector<glm::ivec3>& b) {
    int count = 0;
    for (size_t i = 0; i < a.size(); ++i) {
      const glm::ivec3 d = glm::abs(a[i] - b[i]);
      // The three channel differences are summed: 20 in each makes 60 and still counts as the same
      // colour.
      if (d.x + d.y + d.z > 60) count++;
    }
    return count;
  }

  // Where the first shape of an object or its descendants is drawn.
  static vq::Vec3 meshCentre(const vq::SceneObject& object) {
    if (const auto* mesh = object.get<vq::MeshRenderer>())
      return vq::Vec3(object.localToWorld() * glm::vec4(mesh->offset, 1.0f));
    // Children without a mesh are passed over; otherwise the search could end in an empty branch
    // and return its bare position.
    for (const vq::SceneObject* child : object.children())
      if (child->getInChildren<vq::MeshRenderer>(true)) return meshCentre(*child);
    return object.position();
  }

  vq::SceneObject& addCamera(vq::Vec3 at, vq::Vec3 target) {
    vq::SceneObject& eye = world.create("camera");
    eye.add<vq::Camera>().fieldOfView = 40.0f;
    eye.setPosition(at);
    // Aimed after it is placed, since the direction depends on where it stands.
    eye.lookAt(target);
    return eye;
  }

  // Declared before the world and so destroyed after it; the renderers are locals of the tests and
  // go before both.
  testsupport::OffscreenWindow window_;
  vq::World world;
};

TEST_F(PickupRender, EachPickupShowsAndNoTwoLookAlike) {
  const std::array<const char*, 9> tags{"coin",   "iteamgiay", "namcham", "x2coin", "bay",
                                        "baycao", "hopqua",    "key",     "van"};
  addCamera({0.0f, 1.6f, -10.0f}, {0.0f, 1.6f, 0.0f});
  std::vector<vq::SceneObject*> shown;
  for (size_t i = 0; i < tags.size(); ++i) {
    vq::SceneObject& object = world.create(tags[i]);
    // Three to a row, 1.3 apart, with the middle row at the camera's height: i = 5 is column 2,
    // row 1, at x = 1.3, y = 1.6.
    object.setPosition({1.3f * (static_cast<float>(i % 3) - 1.0f), 2.9f - 1.3f * static_cast<float>(i / 3), 0.0f});
    if (i == 0)
      addCoinLook(object);
    else
      addPickupLook(object, tags[i]);
    shown.push_back(&object);
  }
  vq::gl::Renderer renderer(world);
  const vq::Picture all = frame(renderer);
  keep(all, "pickups.png");

  // Wide enough to reach the magnet's poles round its empty middle.
  constexpr int kRadius = 20;
  std::vector<std::vector<glm::ivec3>> patches;
  for (vq::SceneObject* object : shown) patches.push_back(patch(all, pixelOf(renderer, object->position()), kRadius));
  // Hidden only once the patches are cut; the same view without them gives the background to
  // compare with.
  for (vq::SceneObject* object : shown) object->setActive(false);
  const vq::Picture empty = frame(renderer);
  for (size_t i = 0; i < shown.size(); ++i) {
    const auto background = patch(empty, pixelOf(renderer, shown[i]->position()), kRadius);
    // A patch of radius 20 has 1681 pixels, so about a tenth of it has to change.
    EXPECT_GT(differing(patches[i], background), 150) << tags[i] << " is not drawn at its place";
  }
  for (size_t a = 0; a < shown.size(); ++a)
    for (size_t b = a + 1; b < shown.size(); ++b)
      EXPECT_GT(differing(patches[a], patches[b]), 150) << tags[a] << " looks like " << tags[b];
}

TEST_F(PickupRender, TheCharacterWearsItsPowers) {
  vq::SceneObject& player = world.create("player");
  vq::SceneObject& model = world.create("nvchinh", &player);
  auto& animator = model.add<vq::Animator>();
  for (const char* p : {"play", "bay"}) animator.addBool(p);
  addCharacterLook(model, "nvchinh");
  vq::SceneObject& eye = addCamera({3.0f, 2.0f, -3.6f}, {0.0f, 0.9f, 0.4f});
  // Running, holding the magnet out.
  animator.setBool("play", true);
  animator.setHandTarget(vq::Animator::Hand::Right, {1.0f, vq::Vec3(0.0f)});
  vq::gl::Renderer renderer(world);
  for (int i = 0; i < 20; ++i) world.frame(1.0f / 60.0f);
  animator.setBool("play", false);
  // These frames let the figure leave its run before the plain picture; movement between the two
  // pictures would count as a difference too.
  for (int i = 0; i < 40; ++i) world.frame(1.0f / 60.0f);
  const vq::Picture plain = frame(renderer);

  const std::pair<const char*, const char*> equipment[] = {{"giayleft", "figure/hips/legL/shin/foot"},
                                                           {"giayrigh", "figure/hips/legR/shin/foot"},
                                                           {"magnet", "figure/hips/torso/armR/forearm/hand"},
                                                           {"baycao", "figure/hips/torso/back"}};
  // The parts must hang on their joints before addEquipmentLooks is called, as it dresses what it
  // finds by name.
  for (const auto& [name, joint] : equipment) world.create(name, model.findChild(joint));
  addEquipmentLooks(model);
  const vq::Picture equipped = frame(renderer);
  keep(equipped, "equipped.png");
  for (const auto& [name, joint] : equipment) {
    const vq::SceneObject* worn = model.findChild(joint)->findChild(name);
    // Aimed at a drawn shape, because the part's own origin may lie off its mesh.
    const glm::ivec2 at = pixelOf(renderer, meshCentre(*worn));
    EXPECT_GT(differing(patch(equipped, at, 4), patch(plain, at, 4)), 10) << name << " does not show";
  }

  // Seen from behind, flying with the jetpack lit, the hands on its straps, as a pick-up
  // flashes.
  animator.setBool("bay", true);
  animator.setHandTarget(vq::Animator::Hand::Right, {1.0f, vq::Vec3(0.0f)});
  animator.setHandTarget(vq::Animator::Hand::Left, {1.0f, vq::Vec3(0.0f)});
  addEquipmentLook(world.create("itemeffct", model.findChild("figure")));
  eye.setPosition({0.8f, 2.0f, -3.0f});
  eye.lookAt({0.0f, 1.0f, 0.0f});
  for (int i = 0; i < 30; ++i) world.frame(1.0f / 60.0f);
  // Nothing is compared here: the picture is only for looking at.
  keep(frame(renderer), "jetpack.png");
}

TEST_F(PickupRender, AMovingTrainsFrontIsLit) {
  vq::SceneObject& ground = world.create("ground");
  addShape(ground, vq::Shape::Box, {8.0f, 0.2f, 40.0f}, {0.0f, -0.1f, 10.0f}, {0.42f, 0.39f, 0.35f});
  vq::SceneObject& body = world.create("tauchetdi");
  body.setPosition({0.0f, 1.6f, 10.0f});
  // Its underside is at 1.6 - 0.15 - 1.45 = 0, on top of the ground, and its front at z = 10 - 4 =
  // 6, just behind the lamp sampled below at 5.94.
  addShape(body, vq::Shape::Box, {2.2f, 2.9f, 8.0f}, {0.0f, -0.15f, 0.0f}, {0.2f, 0.52f, 0.34f});
  addMovingTrainLook(body);
  addCamera({1.5f, 2.5f, -2.0f}, {0.0f, 1.0f, 6.0f});
  vq::gl::Renderer renderer(world);
  const vq::Picture lit = frame(renderer);
  keep(lit, "train.png");
  // A headlight shines near white.
  const glm::ivec2 lamp = pixelOf(renderer, body.position() + vq::Vec3(0.65f, -0.88f, -4.06f));
  const auto around = patch(lit, lamp, 1);
  int bright = 0;
  for (const glm::ivec3& c : around)
    if (c.x > 220 && c.y > 210) bright++;
  // Of the nine pixels sampled, at least five must be bright.
  EXPECT_GT(bright, 4);
}

}  // namespace
