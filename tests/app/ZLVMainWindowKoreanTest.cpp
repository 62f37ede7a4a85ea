// The viewer under a Korean desktop (LANG=ko_KR.UTF-8, set by CTest for this suite): the start-up
// language choice reads the system's language, the real main window and its dialogs speak Korean,
// and the language preference is left as it was.
#include "MainWindowRig.h"

#include "app/ZLVAppDelegate.h"
#include "app/ZLVEmptyStateView.h"
#include "app/ZLVOpenCardDialog.h"
#include "controls/ZLVStrings.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

// Qt Test runs the slots in the order they are declared, and they share one application object.
// initTestCase sets the configuration folder and installs Korean; the window and dialog slots rely
// on both. The two slots after them switch the installed language themselves, so a new slot that
// expects Korean belongs before them or has to install it again.
class ZLVMainWindowKoreanTest : public QObject {
    Q_OBJECT

private:
    // A member rather than a local in initTestCase, because the folder is deleted with this object
    // and the settings in it must last through every slot.
    QTemporaryDir m_config;

private slots:
    void initTestCase()
    {
        // The Korean expected below comes from the environment, so a run without CTest's setting
        // stops here rather than at a puzzling text mismatch.
        QCOMPARE(qEnvironmentVariable("LANG"), QStringLiteral("ko_KR.UTF-8"));
        // The viewer's own preferences in a fresh configuration folder: none stored yet.
        QVERIFY(m_config.isValid());
        // Set before the first QSettings is made, so that the preferences are looked up in the
        // temporary folder and not in the user's own.
        qputenv("XDG_CONFIG_HOME", m_config.path().toLocal8Bit());
        // QSettings objects made without arguments, as below, find their file by these two names.
        QCoreApplication::setOrganizationName(QStringLiteral("Zelvo"));
        QCoreApplication::setApplicationName(QStringLiteral("Zelvo Viewer"));
        MainWindowRig::useDummySound();
        // As the viewer starts.
        QCOMPARE(ZLVStrings::install(*qApp), QStringLiteral("ko"));
    }

    void windowSpeaksKorean()
    {
        MainWindowRig rig;
        QVERIFY(QTest::qWaitForWindowExposed(&rig.window()));
        const struct {
            const char* control;
            QString toolTip;
        } toolTips[] = {
            {"openFolderButton", QStringLiteral("카드나 폴더 열기 (Ctrl+O)")},
            {"playButton", QStringLiteral("재생 또는 일시 정지 (Space)")},
            {"hdopCaption", QStringLiteral("수평 정밀도 저하율")},
        };
        for (const auto& entry : toolTips)
            QCOMPARE(rig.control<QWidget>(entry.control)->toolTip(), entry.toolTip);
        QCOMPARE(rig.control<QLabel>("satellitesCaption")->text(), QStringLiteral("위성"));
        QCOMPARE(rig.control<QWidget>("mediaListTableView")->accessibleName(), QStringLiteral("녹화 목록"));
        ZLVEmptyStateView* empty = rig.delegate().emptyStateView();
        QCOMPARE(empty->sentence(), QStringLiteral("녹화 파일을 보려면 카드나 폴더를 열거나 여기에 끌어다 놓으세요."));
        QCOMPARE(empty->findChild<QPushButton*>(QStringLiteral("emptyStateOpenButton"))->text(),
                 QStringLiteral("카드 또는 폴더 열기…"));
        // The map page is the Korean one, offline notice included.
        QCOMPARE(ZLVStrings::mapPageLanguage(), QStringLiteral("ko"));
    }

    void dialogsSpeakKorean()
    {
        MainWindowRig rig;
        // Declared after the rig, so it is destroyed first; the other way round, the window would
        // delete a child that lives on the stack.
        ZLVOpenCardDialog dialog(&rig.window(), QDir::tempPath());
        QCOMPARE(dialog.windowTitle(), QStringLiteral("카드 또는 폴더 열기"));
        QVERIFY(dialog.nameFilters().first().startsWith(QStringLiteral("녹화 파일")));

        rig.delegate().openPath(QStringLiteral("/no/such/card"));
        QCOMPARE(rig.delegate().emptyStateView()->sentence(), QStringLiteral("/no/such/card 이(가) 없습니다."));

        // Qt's own button texts come from the system's Qt translation, where it is installed.
        const QString qtKorean = QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_ko.qm");
        // The skip ends the slot here, but the checks above, which need only the viewer's own
        // strings, have already run.
        if (!QFile::exists(qtKorean))
            QSKIP("the system has no Korean translation of Qt (qt6-translations-l10n)");
        rig.delegate().showPlaybackError(QStringLiteral("…"));
        // The box is fetched while it is still open, so this works only as long as
        // showPlaybackError returns without waiting for an answer.
        QMessageBox* box = rig.shownWarning();
        QVERIFY(box);
        QCOMPARE(box->button(QMessageBox::Ok)->text(), QStringLiteral("확인"));
        box->close();
    }

    // The start-up language step of this build leaves the preference as it found it: a user's
    // choice lasts, and none is invented.
    void languagePreferenceIsLeftAlone()
    {
        ZLVStrings::applySupportLanguage();
        // An invalid QVariant means the key is absent; even an empty list stored there would fail.
        QCOMPARE(QSettings().value(QLatin1String(ZLVStrings::kPreferredLanguagesKey)), QVariant());
        QSettings().setValue(QLatin1String(ZLVStrings::kPreferredLanguagesKey), QStringList{QStringLiteral("en")});
        ZLVStrings::applySupportLanguage();
        QCOMPARE(QSettings().value(QLatin1String(ZLVStrings::kPreferredLanguagesKey)).toStringList(),
                 QStringList{QStringLiteral("en")});
        // The user's stored choice comes before the system's language.
        QCOMPARE(ZLVStrings::install(*qApp), QStringLiteral("en"));
        // Without this, the stored "en" would win again in the next line and in cleanupTestCase.
        QSettings().remove(QLatin1String(ZLVStrings::kPreferredLanguagesKey));
        QCOMPARE(ZLVStrings::install(*qApp), QStringLiteral("ko"));
    }

    // The first four columns are the arguments of systemLanguages in order; "languages" is the
    // list it returns, and "installed" is what install picks from that list.
    void systemLanguagesFollowGettextOrder_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("all");
        QTest::addColumn<QString>("messages");
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QStringList>("languages");
        QTest::addColumn<QString>("installed");
        using L = QStringList;
        QTest::newRow("LANG alone") << "" << "" << "" << "ko_KR.UTF-8" << L{"ko_KR.UTF-8"} << "ko";
        QTest::newRow("LC_MESSAGES over LANG") << "" << "" << "en_US.UTF-8" << "ko_KR.UTF-8" << L{"en_US.UTF-8"} << "en";
        QTest::newRow("LC_ALL over both") << "" << "ko_KR" << "en_US.UTF-8" << "en_GB" << L{"ko_KR"} << "ko";
        // "fr:ko" is split at the colon and the locale added last; install then passes over "fr"
        // and takes "ko" before it reaches "en_US.UTF-8".
        QTest::newRow("LANGUAGE list first") << "fr:ko" << "" << "" << "en_US.UTF-8" << L{"fr", "ko", "en_US.UTF-8"} << "ko";
        // The encoding does not stop "C.UTF-8" from counting as the C locale: the list is empty
        // despite LANGUAGE, and install falls back to "en".
        QTest::newRow("C locale ignores LANGUAGE") << "ko" << "" << "" << "C.UTF-8" << L{} << "en";
        QTest::newRow("POSIX") << "" << "POSIX" << "" << "ko_KR.UTF-8" << L{} << "en";
        QTest::newRow("nothing set") << "" << "" << "" << "" << L{} << "en";
        // The list still holds German; the fallback to "en" happens in install, not in
        // systemLanguages.
        QTest::newRow("no table for it") << "" << "" << "" << "de_DE.UTF-8" << L{"de_DE.UTF-8"} << "en";
        QTest::newRow("modifier") << "" << "" << "" << "ko_KR.UTF-8@euro" << L{"ko_KR.UTF-8@euro"} << "ko";
    }

    void systemLanguagesFollowGettextOrder()
    {
        QFETCH(QString, language);
        QFETCH(QString, all);
        QFETCH(QString, messages);
        QFETCH(QString, lang);
        QFETCH(QStringList, languages);
        QFETCH(QString, installed);
        // The values are passed in, so a row can stand for any environment without changing that
        // of the process.
        const QStringList found = ZLVStrings::systemLanguages(language, all, messages, lang);
        QCOMPARE(found, languages);
        QCOMPARE(ZLVStrings::install(*qApp, found), installed);
    }

    void cleanupTestCase()
    {
        // A row may have left English installed; without a list, install chooses from the stored
        // preference and the system again.
        ZLVStrings::install(*qApp);
    }
};

QTEST_MAIN(ZLVMainWindowKoreanTest)
#include "ZLVMainWindowKoreanTest.moc"
