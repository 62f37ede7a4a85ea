#include "TimeSetupShot.h"

#include "maintenance/window/ZLVTimeSetupController.h"

#include <QCalendarWidget>
#include <QTest>
#include <QTimeEdit>

namespace {

const QDate kShownDate(2024, 3, 7);
const QTime kShownTime(15, 4, 9);

} // namespace

int shootTimeSetup(const QString& outPath)
{
    ZLVTimeSetupController window;
    window.windowDidLoad();
    window.show();
    // Picked through the controls, so the date line and the clock face follow as for a user.
    window.findChild<QCalendarWidget*>(QStringLiteral("datePicker"))->setSelectedDate(kShownDate);
    window.findChild<QTimeEdit*>(QStringLiteral("timePicker"))->setTime(kShownTime);
    QTest::qWait(300);
    return window.grab().save(outPath) ? 0 : 1;
}
