#pragma once

#include <QString>

#include <functional>

class QWidget;

// A warning alert over a window, modal to that window only, with one "OK" button. The message is
// the bold first line, the informative text goes below it. `dismissed` runs once the user has
// closed it (never when the window goes away first). Returns at once.
void showAlertSheet(QWidget* window, const QString& messageText, const QString& informativeText,
                    std::function<void()> dismissed);
void showSimpleAlertSheet(QWidget* window, const QString& messageText, const QString& informativeText);
// The same alert for news of a success ("Saved.", a finished format): the information icon, not
// the warning triangle, which is kept for warnings and errors.
void showSuccessSheet(QWidget* window, const QString& messageText, const QString& informativeText,
                      std::function<void()> dismissed);
