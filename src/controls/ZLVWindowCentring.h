#pragma once

class QWidget;

// Puts a dialog in the middle of the visible frame of its screen (the screen without panels and
// docks): the screen of its parent window when it has one. A shown window glides there; a hidden
// one is simply placed.
void centreWindowOnScreen(QWidget& window);
