// Every window of the viewer as a screen reader meets it: each control the user can reach carries
// a name, and each button and slider a tool tip, so that none is read out as a bare "button".
// A window added later belongs in windowOpeners().
#include "DriveRecordFixtures.h"
#include "MainWindowRig.h"
#include "ViewerWindows.h"

#include "controls/TKRangeSlider.h"
#include "controls/ZLVClockFaceView.h"
#include "controls/ZLVStrings.h"
#include "records/window/ZLVDriveRecordWindowController.h"
#include "settings/window/ZLVSettingController.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>

#include <functional>
#include <memory>

namespace {

constexpr int kPatienceMs = 30000;

// What the user operates, as opposed to what only shows something: the toolkit's controls, and
// any other widget that the keyboard reaches or that is one of our own clickable controls.
bool isControl(const QWidget& widget)
{
    return (widget.focusPolicy() & Qt::TabFocus) || qobject_cast<const QAbstractButton*>(&widget) || qobject_cast<const QAbstractSlider*>(&widget)
        || qobject_cast<const QComboBox*>(&widget) || qobject_cast<const QLineEdit*>(&widget)
        || qobject_cast<const QAbstractSpinBox*>(&widget) || qobject_cast<const QAbstractItemView*>(&widget)
        || qobject_cast<const TKRangeSlider*>(&widget) || qobject_cast<const ZLVClockFaceView*>(&widget)
        || widget.inherits("TKRangeSliderKnob") || widget.inherits("GraphView") || widget.inherits("QWebEngineView");
}

// The toolkit's own pieces of a compound control (a combo box's editor, a table's header and
// scroll bars, a spin box's field, a web view's surface) are read out as parts of their owner,
// which carries the name.
bool isPartOfAnotherControl(const QWidget& widget, const QWidget& window)
{
    if (widget.objectName().startsWith(QLatin1String("qt_")))
        return true;
    for (const QWidget* owner = widget.parentWidget(); owner && owner != &window; owner = owner->parentWidget()) {
        if (owner->objectName().startsWith(QLatin1String("qt_")) || qobject_cast<const QComboBox*>(owner)
            || qobject_cast<const QAbstractSpinBox*>(owner) || qobject_cast<const QAbstractItemView*>(owner)
            || qobject_cast<const QAbstractButton*>(owner) || owner->inherits("QWebEngineView"))
            return true;
    }
    return false;
}

bool needsToolTip(const QWidget& widget)
{
    return qobject_cast<const QAbstractButton*>(&widget) || qobject_cast<const QAbstractSlider*>(&widget)
        || qobject_cast<const TKRangeSlider*>(&widget) || widget.inherits("GraphView");
}

// The widget's own window, not a dialog or panel that it happens to own.
bool belongsTo(const QWidget& widget, const QWidget& window)
{
    return widget.window() == &window;
}

// The control's objectName and class, and for a nameless one the nearest named ancestor, so that
// the failure says where to look.
QString describe(const QWidget& widget)
{
    const QString kind = QLatin1String(widget.metaObject()->className());
    if (!widget.objectName().isEmpty())
        return QStringLiteral("%1 (%2)").arg(widget.objectName(), kind);
    const QWidget* named = widget.parentWidget();
    while (named && named->objectName().isEmpty())
        named = named->parentWidget();
    return QStringLiteral("<no objectName> (%1) in %2").arg(kind, named ? named->objectName() : QStringLiteral("?"));
}

// Empty, or a string-table key that no translation has ("viewer.play" read out as it stands).
bool isUnreadable(const QString& text)
{
    static const QRegularExpression bareKey(QStringLiteral("^[a-z][a-z0-9_]*(\\.[a-z][a-z0-9_]*)+$"));
    return text.trimmed().isEmpty() || bareKey.match(text).hasMatch();
}

// Every control of the window without a name or (for buttons and sliders) without a tool tip.
QStringList unnamedControls(QWidget& window, const QString& windowLabel)
{
    // Controls that a window replaced (a button row reshaped) go at the next turn of the event
    // loop; until then they are still its children but no longer shown to anyone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QStringList offenders;
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        if (!belongsTo(*widget, window) || !isControl(*widget) || isPartOfAnotherControl(*widget, window))
            continue;
        QStringList missing;
        if (isUnreadable(widget->accessibleName()))
            missing << QStringLiteral("accessible name");
        if (needsToolTip(*widget) && isUnreadable(widget->toolTip()))
            missing << QStringLiteral("tool tip");
        if (!missing.isEmpty())
            offenders << QStringLiteral("%1: %2 lacks %3").arg(windowLabel, describe(*widget), missing.join(" and "));
    }
    return offenders;
}

} // namespace

class ZLVAccessibleNamesTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> m_root;

    std::unique_ptr<ViewerWindows> m_windows;

    // Every window of the viewer, by the name the failure lists it under.
    QList<QPair<QString, std::function<OpenedWindow()>>> windowOpeners()
    {
        return {
            {QStringLiteral("main"), &ViewerWindows::mainWindow},
            {QStringLiteral("map"), &ViewerWindows::mapWindow},
            {QStringLiteral("settings"), &ViewerWindows::settingsWindow},
            {QStringLiteral("time setup"), &ViewerWindows::timeSetupWindow},
            {QStringLiteral("format"), &ViewerWindows::formatWindow},
            {QStringLiteral("flash drive records"), [this] { return m_windows->driveRecordWindow("drv", writeSampleFlashRecordFile); }},
            {QStringLiteral("OBD drive records"), [this] { return m_windows->driveRecordWindow("obd", writeSampleObdRecordFile); }},
            {QStringLiteral("about"), &ViewerWindows::aboutBox},
            {QStringLiteral("library"), &ViewerWindows::libraryWindow},
            {QStringLiteral("video export"), [this] { return m_windows->videoExportWindow(); }},
        };
    }

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        MainWindowRig::useDummySound();
        ZLVStrings::install(*qApp, QStringList{QStringLiteral("en")});
    }

    void init()
    {
        m_root = std::make_unique<QTemporaryDir>();
        qputenv("HOME", m_root->path().toUtf8());
        m_windows = std::make_unique<ViewerWindows>(m_root->path());
    }

    void cleanup()
    {
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
        m_windows.reset();
        m_root.reset();
    }

    void everyControlHasANameAndButtonsAndSlidersATip_data()
    {
        QTest::addColumn<int>("opener");
        const auto openers = windowOpeners();
        for (int index = 0; index < openers.size(); ++index)
            QTest::newRow(qPrintable(openers[index].first)) << index;
    }

    void everyControlHasANameAndButtonsAndSlidersATip()
    {
        QFETCH(int, opener);
        const auto [label, open] = windowOpeners()[opener];
        const OpenedWindow opened = open();
        QStringList offenders = unnamedControls(*opened.window, label);
        // The settings window shows one page at a time; each page is held to the same rule.
        if (auto* settings = qobject_cast<ZLVSettingController*>(opened.window)) {
            for (int tab = 0; tab < ZLVSettingController::kTabCount; ++tab) {
                settings->changeViewController(tab);
                QVERIFY(QTest::qWaitFor([&] { return !settings->isLoading(); }, kPatienceMs));
                for (const QString& offender : unnamedControls(*settings, label))
                    if (!offenders.contains(offender))
                        offenders << offender;
            }
        }
        if (!offenders.isEmpty())
            QFAIL(qPrintable(QStringLiteral("controls a screen reader cannot name:\n") + offenders.join('\n')));
    }

    // A tip that names a key "(Ctrl+Down)" names one that works: a shortcut of the window or of
    // the control itself.
    void tipsNameTheKeysThatWork()
    {
        const OpenedWindow opened = ViewerWindows::mainWindow();
        QList<QKeySequence> keys;
        for (const QAction* action : opened.window->findChildren<QAction*>())
            keys += action->shortcuts();
        for (const QAction* action : opened.window->actions())
            keys += action->shortcuts();
        // Esc leaves full screen through the window's own key filter (ZLVFullScreenEscape).
        keys += QKeySequence(Qt::Key_Escape);
        const QRegularExpression namedKey(QStringLiteral("\\(([^()]+)\\)$"));
        int tipsWithKeys = 0;
        for (const QAbstractButton* button : opened.window->findChildren<QAbstractButton*>()) {
            const QRegularExpressionMatch match = namedKey.match(button->toolTip());
            if (!match.hasMatch())
                continue;
            const QKeySequence named = QKeySequence::fromString(match.captured(1), QKeySequence::PortableText);
            ++tipsWithKeys;
            QVERIFY2(!named.isEmpty() && (keys.contains(named) || button->shortcut() == named),
                     qPrintable(button->objectName() + QStringLiteral(": ") + button->toolTip()));
        }
        QVERIFY(tipsWithKeys >= 5);
    }
};

QTEST_MAIN(ZLVAccessibleNamesTest)
#include "ZLVAccessibleNamesTest.moc"
