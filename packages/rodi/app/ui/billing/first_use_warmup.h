#pragma once

// Work a widget does only the first time the program draws one like it: the
// font engines of its sizes and weights (found through fontconfig), its
// glyphs, its icons parsed and drawn at their sizes. The billing page pays
// these while it stands idle after its first frame, on throwaway copies of
// what its first line brings, so the first scan finds them ready.

class QWidget;

namespace rodi {

// Lays out and draws `throwaway` once into an image of the screen's pixel
// ratio, then deletes it. Give it the parent the real widget will have: the
// style rules of its ancestors decide its fonts.
void drawOnceAndDrop(QWidget* throwaway);

}  // namespace rodi
