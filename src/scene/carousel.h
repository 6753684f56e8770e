#pragma once
// The character carousel panel "panelcharacter": a row of character cards the finger
// drags, with an arrow on each side, a scrollbar under the row and a close button.
// Hidden until shown with showCharacterCarousel (ui/swipe_menu.h).
namespace vq {
class World;
}

void buildCarousel(vq::World& world);
