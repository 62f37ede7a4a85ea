/*
 * Shows window-modal message boxes without blocking the caller. The public functions differ in the
 * icon and the callback they hand to showSheet(), which builds and opens the box.
 */
#include "ZLVAlertSheet.h"

#include <QMessageBox>
#include <QWidget>

namespace {

void showSheet(QMessageBox::Icon icon, QWidget* window, const QString& messageText, const QString& informativeText,
               std::function<void()> dismissed)
{
    auto* box = new QMessageBox(icon, messageText, messageText, QMessageBox::Ok, window);
    box->setObjectName(QStringLiteral("alertSheet"));
    box->setInformativeText(informativeText);
    // No pointer to the box is kept, so it has to delete itself once closed.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::WindowModal);
    // Calling an empty std::function would throw, so without a callback nothing is connected;
    // showSimpleAlertSheet() relies on this by passing nullptr.
    if (dismissed)
        QObject::connect(box, &QMessageBox::finished, box, [dismissed = std::move(dismissed)] { dismissed(); });
    box->open();
}

} // namespace

void showAlertSheet(QWidget* window, const QString& messageText, const QString& informativeText,
                    std::function<void()> dismissed)
{
    showSheet(QMessageBox::Warning, window, messageText, informativeText, std::move(dismissed));
}

void showSimpleAlertSheet(QWidget* window, const QString& messageText, const QString& informativeText)
{
    showAlertSheet(window, messageText, informativeText, nullptr);
}

void showSuccessSheet(QWidget* window, const QString& messageText, const QString& informativeText,
                      std::function<void()> dismissed)
{
    showSheet(QMessageBox::Information, window, messageText, informativeText, std::move(dismissed));
}
