// The About box credits what the viewer is built on as those licences ask: each component by the
// version actually in use and its licence, in the language of the texts, and it opens once per
// window however often it is asked for.
#include "app/ZLVAboutDialog.h"
#include "controls/ZLVStrings.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QRegularExpression>
#include <QTest>

#include <vlc/vlc.h>

class ZLVAboutDialogTest : public QObject {
    Q_OBJECT
private slots:
    void componentLines_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("licenceWords");
        QTest::newRow("en") << QStringLiteral("en")
                            << QStringList{QStringLiteral("Lesser General Public License 3.0"),
                                           QStringLiteral("Lesser General Public License 2.1"),
                                           QStringLiteral("BSD 2-Clause"), QStringLiteral("Open Database License")};
        QTest::newRow("ko") << QStringLiteral("ko")
                            << QStringList{QStringLiteral("LGPL) 3.0"), QStringLiteral("LGPL) 2.1"),
                                           QStringLiteral("BSD 2조항"), QStringLiteral("ODbL")};
    }

    // Qt and libVLC by the versions loaded now, Leaflet by a real version number, the map data by
    // its contributors; every line with its own licence.
    void componentLines()
    {
        QFETCH(QString, language);
        QFETCH(QStringList, licenceWords);
        ZLVStrings::install(*qApp, QStringList{language});
        const QStringList lines = ZLVAboutDialog::componentLines();
        QCOMPARE(lines.size(), 4);
        const QString vlc = QString::fromUtf8(libvlc_get_version()).section(QLatin1Char(' '), 0, 0);
        QVERIFY2(lines[0].startsWith(QStringLiteral("Qt %1:").arg(QLatin1String(qVersion()))), qPrintable(lines[0]));
        QVERIFY2(lines[1].startsWith(QStringLiteral("libVLC %1:").arg(vlc)), qPrintable(lines[1]));
        QVERIFY2(QRegularExpression(QStringLiteral("^Leaflet \\d+\\.\\d+(\\.\\d+)?:")).match(lines[2]).hasMatch(), qPrintable(lines[2]));
        QVERIFY2(lines[3].contains(QStringLiteral("OpenStreetMap")), qPrintable(lines[3]));
        for (int i = 0; i < lines.size(); ++i)
            QVERIFY2(lines[i].contains(licenceWords[i]), qPrintable(lines[i]));
    }

    void showsTheVersionAndNamesItsButton()
    {
        ZLVStrings::install(*qApp, QStringList{QStringLiteral("en")});
        QApplication::setApplicationVersion(QStringLiteral("7.8.9"));
        ZLVAboutDialog dialog;
        QStringList texts;
        for (const QLabel* label : dialog.findChildren<QLabel*>())
            texts << label->text();
        QVERIFY2(texts.contains(QStringLiteral("Version 7.8.9")), qPrintable(texts.join(QLatin1Char('|'))));
        for (const QString& line : ZLVAboutDialog::componentLines())
            QVERIFY2(texts.contains(line), qPrintable(line));
        const QList<QAbstractButton*> buttons = dialog.findChildren<QAbstractButton*>();
        QCOMPARE(buttons.size(), 1);
        QCOMPARE(buttons.first()->accessibleName(), QStringLiteral("Close"));
        QVERIFY(!buttons.first()->toolTip().isEmpty());
    }

    // F1 pressed again raises the open box instead of stacking a second one; closed, it is gone.
    void opensOncePerWindow()
    {
        QWidget window;
        window.show();
        ZLVAboutDialog* first = ZLVAboutDialog::open(&window);
        ZLVAboutDialog* second = ZLVAboutDialog::open(&window);
        QCOMPARE(first, second);
        QCOMPARE(window.findChildren<ZLVAboutDialog*>().size(), 1);
        QPointer<ZLVAboutDialog> closed(first);
        first->close();
        QTRY_VERIFY(closed.isNull());
        QVERIFY(ZLVAboutDialog::open(&window) != nullptr);
    }
};

QTEST_MAIN(ZLVAboutDialogTest)
#include "ZLVAboutDialogTest.moc"
