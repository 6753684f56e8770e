#pragma once
// The widgets drawn on a canvas: images, text labels, sliders and scrollbars. Each sits on
// an object with a UiRect; they are plain state the game sets and the renderer draws.
// Colours are linear RGBA in [0, 1].
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/Component.h"
#include "core/Math.h"

namespace vq {

using Colour = glm::vec4;

// Pixels for an image, RGBA, 8 bits a channel, rows from the top.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;
};

// A filled rectangle, rounded, a ring, or a picture, with a fill amount. Disabling the
// component hides it.
class Image : public ComponentOf<Image> {
 public:
  enum class Fill { Horizontal, Vertical, Radial };  // from the left, from the bottom, clockwise from the top

  Colour colour{1.0f};
  std::shared_ptr<const Picture> picture;  // none: a plain shape in `colour`
  float fillAmount = 1.0f;                 // 0 to 1
  Fill fill = Fill::Horizontal;
  float cornerRadius = 0.0f;   // reference pixels; half the smaller side makes a circle
  float ringThickness = 0.0f;  // reference pixels; 0 fills the shape
  // Takes the pointer: a press on it does not reach widgets behind.
  bool raycastTarget = true;
};

class Label : public ComponentOf<Label> {
 public:
  enum class Align { Start, Centre, End };  // left / bottom, centre, right / top

  std::string text;
  float fontSize = 48.0f;  // reference pixels from one line to the next
  Colour colour{1.0f};
  bool bold = false;
  bool outline = false;  // a dark rim that keeps the text readable over the scene
  Align horizontal = Align::Centre;
  Align vertical = Align::Centre;
  bool wrap = true;  // breaks lines between words at the rectangle's width
};

// A bar showing value between minValue and maxValue; a track with a fill from the left.
class Slider : public ComponentOf<Slider> {
 public:
  float value = 0.0f;
  float minValue = 0.0f;
  float maxValue = 1.0f;
  // Follows a dragging finger; the game's bars only show.
  bool interactable = false;
  Colour background{0.1f, 0.1f, 0.15f, 0.6f};
  Colour fillColour{0.35f, 0.85f, 0.35f, 1.0f};

  // Where the value lies between the ends, 0 to 1.
  float fraction() const {
    const float range = maxValue - minValue;
    if (range <= 0.0f) return 0.0f;
    const float f = (value - minValue) / range;
    return f < 0.0f ? 0.0f : (f > 1.0f ? 1.0f : f);
  }
};

// A track with a handle the finger drags; value 0 to 1 is the handle's place.
class Scrollbar : public ComponentOf<Scrollbar> {
 public:
  float value = 0.0f;
  float size = 0.2f;  // the handle's share of the track, 0 to 1
  bool vertical = false;
  bool interactable = true;
  Colour background{0.0f, 0.0f, 0.0f, 0.25f};
  Colour handleColour{1.0f, 1.0f, 1.0f, 0.8f};
};

}  // namespace vq
