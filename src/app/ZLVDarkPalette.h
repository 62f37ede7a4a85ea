#pragma once

#include <QPalette>

// The viewer's charcoal and teal as a palette: what the style sheet does not reach (file choosers,
// message boxes, menus, the parts Qt draws inside its dialogs) wears the same colours as the main
// window.
class ZLVDarkPalette {
public:
    static QPalette palette();
    // Makes it the application's palette, so that every window and dialog opened later follows.
    static void apply();
};
