#pragma once

#include <QMessageBox>
#include <QString>
#include <QWidget>

// The alert sheet shown over a window, or nullptr when none is open.
inline QMessageBox* openAlert(QWidget* window)
{
    for (QMessageBox* box : window->findChildren<QMessageBox*>(QStringLiteral("alertSheet")))
        if (box->isVisible())
            return box;
    return nullptr;
}

// A control of a window's form by its name; a form without it is a broken test setup.
template <typename Control>
Control* namedChild(QWidget& window, const char* name)
{
    auto* found = window.findChild<Control*>(QLatin1String(name));
    if (!found)
        qFatal("the window has no %s", name);
    return found;
}
