#include "ZLVAlertSheet.h"

#include <QMessageBox>
#include <QWidget>

void showAlertSheet(QWidget* window, const QString& messageText, const QString& informativeText,
                    std::function<void()> dismissed)
{
    auto* box = new QMessageBox(QMessageBox::Warning, messageText, messageText, QMessageBox::Ok, window);
    box->setObjectName(QStringLiteral("alertSheet"));
    box->setInformativeText(informativeText);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::WindowModal);
    if (dismissed)
        QObject::connect(box, &QMessageBox::finished, box, [dismissed = std::move(dismissed)] { dismissed(); });
    box->open();
}

void showSimpleAlertSheet(QWidget* window, const QString& messageText, const QString& informativeText)
{
    showAlertSheet(window, messageText, informativeText, nullptr);
}
