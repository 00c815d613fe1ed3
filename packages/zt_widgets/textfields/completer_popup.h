#pragma once

class QCompleter;
class QLineEdit;

namespace zt_widgets {

// Gives a field's completer the look of the house's suggestion list (white,
// a grey edge, rows with room, the chosen row in the theme's primary colour)
// and keeps its list exactly below the field and as wide as it, wherever the
// platform would have put it. The keys stay the completer's own: Down moves
// into the list, Enter picks, Escape closes.
void useHouseSuggestionList(QCompleter* completer, QLineEdit* field);

}  // namespace zt_widgets
