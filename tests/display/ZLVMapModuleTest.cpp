// The map module as the viewer loads it: by file, after start, from beside the program. This
// suite is built twice, neither time linked with the module: once into the module's own folder
// (the map is found and works) and once elsewhere (the map area says the map is missing).
#include "controls/ZLVStrings.h"
#include "display/ZLVMapDisplay.h"
#include "display/ZLVMapModule.h"

#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QSignalSpy>
#include <QTest>

#include <memory>

class ZLVMapModuleTest : public QObject {
    Q_OBJECT
    static constexpr int kPagePatience = 30000;

private slots:
#if ZELVO_BESIDE_MAP_MODULE
    void loadsTheModuleBesideTheProgram()
    {
        QWidget container;
        ZLVMapDisplay* map = ZLVMapModule::placeIn(&container);
        QVERIFY2(map, qPrintable(ZLVMapModule::loadError()));
        QVERIFY(ZLVMapModule::loadError().isEmpty());
        QVERIFY(map->widget()->inherits("QWebEngineView"));
        QCOMPARE(map->widget()->parentWidget(), &container);
        QCOMPARE(map->widget()->accessibleName(), ZLVStrings::text("viewer.map_view"));

        // The page is part of the module's own resources.
        QSignalSpy loaded(map->widget(), SIGNAL(pageLoaded(bool)));
        container.resize(320, 240);
        container.show();
        map->loadMapPage(QStringLiteral("en"));
        QTRY_VERIFY_WITH_TIMEOUT(!loaded.isEmpty(), kPagePatience);
        QCOMPARE(loaded.first().first().toBool(), true);
    }

    void routeClicksReachTheHandlerWhileItsContextLives()
    {
        QWidget container;
        ZLVMapDisplay* map = ZLVMapModule::placeIn(&container);
        QVERIFY(map);
        QList<int> heard;
        auto context = std::make_unique<QObject>();
        map->onRouteClicked(context.get(), [&heard](int index) { heard << index; });
        QVERIFY(QMetaObject::invokeMethod(map->widget(), "routeClicked", Q_ARG(int, 7)));
        QCOMPARE(heard, QList<int>{7});
        context.reset();
        QVERIFY(QMetaObject::invokeMethod(map->widget(), "routeClicked", Q_ARG(int, 8)));
        QCOMPARE(heard, QList<int>{7});
    }
#else
    void saysSoWhenTheModuleIsMissing()
    {
        QWidget container;
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^map module not loaded: .*not found")));
        QCOMPARE(ZLVMapModule::placeIn(&container), nullptr);
        QVERIFY(ZLVMapModule::loadError().contains(ZLVMapModule::fileName()));
        auto* notice = container.findChild<QLabel*>(QStringLiteral("mapUnavailableNotice"));
        QVERIFY(notice);
        QVERIFY(container.layout() && container.layout()->indexOf(notice) >= 0);
        // A text of the string table, not its key.
        QCOMPARE(notice->text(), ZLVStrings::text("viewer.map_unavailable"));
        QVERIFY(notice->text() != QLatin1String("viewer.map_unavailable"));
    }
#endif
};

int main(int argc, char** argv)
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication application(argc, argv);
    ZLVStrings::install(application, QStringList{QStringLiteral("en")});
    ZLVMapModuleTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "ZLVMapModuleTest.moc"
