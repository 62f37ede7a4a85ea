/*
 * Builds the dark colour scheme from seven base colours and installs it application-wide. Related
 * shades such as the link and bevel colours are computed from the base ones, so changing a base
 * colour carries them along.
 */
#include "ZLVDarkPalette.h"

#include <QApplication>

QPalette ZLVDarkPalette::palette()
{
    const QColor window(0x1d, 0x20, 0x23);
    const QColor panel(0x25, 0x29, 0x2d);
    const QColor field(0x15, 0x18, 0x1a);
    const QColor button(0x2b, 0x30, 0x35);
    const QColor text(0xe8, 0xea, 0xec);
    const QColor dimText(0x6b, 0x72, 0x78);
    const QColor accent(0x16, 0xa2, 0xa8);
    const struct {
        QPalette::ColorRole role;
        QColor color;
    } roles[] = {
        {QPalette::Window, window}, {QPalette::WindowText, text}, {QPalette::Base, field},
        {QPalette::AlternateBase, panel}, {QPalette::ToolTipBase, panel}, {QPalette::ToolTipText, text},
        {QPalette::PlaceholderText, dimText}, {QPalette::Text, text}, {QPalette::Button, button},
        {QPalette::ButtonText, text}, {QPalette::BrightText, Qt::white}, {QPalette::Highlight, accent},
        {QPalette::HighlightedText, Qt::white}, {QPalette::Link, accent.lighter(140)},
        {QPalette::Light, button.lighter(150)}, {QPalette::Midlight, button.lighter(120)},
        {QPalette::Mid, button.darker(120)}, {QPalette::Dark, field}, {QPalette::Shadow, Qt::black},
    };
    QPalette palette;
    // Without a colour group, setColor writes the active, inactive and disabled groups alike.
    for (const auto& entry : roles)
        palette.setColor(entry.role, entry.color);
    // This has to follow the loop above, which would otherwise overwrite the dimmed disabled text
    // with the normal text colour.
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, dimText);
    return palette;
}

void ZLVDarkPalette::apply()
{
    // Widgets that set their own palette or style sheet colours keep those.
    QApplication::setPalette(palette());
}
