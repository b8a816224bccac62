#pragma once
// Keyboard use of windows whose controls sit at absolute places (the settings file may move any of them): Tab
// follows the places from top to bottom and, within a row, from left to right.
class QWidget;

// Chains the tab stops of `root` (controls that take focus by Tab, hidden ones included, so controls shown
// later fall into place) in the order of their places.
void OrderTabsByPlace(QWidget* root);
// The first tab stop of `root` now shown and enabled that is not a push button (an edit, a list, a check
// box); none when the window has only push buttons.
QWidget* FirstEntryControl(QWidget* root);
// For a window that is not a dialog: its push buttons press on Enter as well as on Space, and Tab follows
// the places.
void SetUpKeyboard(QWidget* window);
