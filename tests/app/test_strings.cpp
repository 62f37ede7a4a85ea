// The viewer's texts and images as the running application finds them: the keys in the sources,
// the two translations, the choice of language at start, the formats, and every named image.

#include "BuildTree.h"
#include "controls/ZLVStrings.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QLoggingCategory>
#include <QPainter>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>
#include <QXmlStreamReader>

#include <map>

namespace {

// Root of the source tree. The tests read the .ts files and the sources from there, so they need
// the tree at run time, not just the built program.
const QString kSourceDir = QString::fromUtf8(BuildTree::sourceDir());

// Message ID -> text of one .ts file of the source tree.
std::map<QString, QString> readTranslation(const QString& language)
{
    QFile file(kSourceDir + QStringLiteral("/resources/translations/zelvo_%1.ts").arg(language));
    // An unreadable file gives an empty map, which translationsAreCompleteAndAgree() turns into a
    // failure through its checks on the table sizes.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    std::map<QString, QString> texts;
    QXmlStreamReader xml(&file);
    QString id;
    // The ID is read from the message element and kept until the translation element nested in it
    // arrives. readElementText() accepts plain text only: a child element raises a parse error,
    // which makes atEnd() true and ends the loop with the entries read so far.
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("message"))
            id = xml.attributes().value(QLatin1String("id")).toString();
        else if (xml.name() == QLatin1String("translation"))
            texts[id] = xml.readElementText();
    }
    return texts;
}

// Every text key the sources name: the literal argument of a text lookup, and every literal of
// the key families, wherever it stands (tables of keys included).
std::map<QString, QString> keysUsedInSources()
{
    // Matches only a literal that directly follows the bracket, so ZLVStrings::text("save") yields
    // save. A call that passes a variable is not seen here, which is why the second pattern
    // exists.
    static const QRegularExpression lookup(
        QStringLiteral("(?:ZLVStrings::(?:text|format)|qtTrId)\\(\\s*\"([^\"]+)\""));
    // Finds keys by their prefix alone, so a key kept in a table and looked up later through a
    // variable still counts. Any literal of this shape is taken as a key, whatever it is used for.
    static const QRegularExpression familyKey(
        QStringLiteral("\"((?:msg|setting|filelist|media|time)\\.[A-Za-z0-9_.]+)\""));
    std::map<QString, QString> keys; // key -> a file that uses it
    QDirIterator files(kSourceDir + QStringLiteral("/src"), {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                       QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString source = QString::fromUtf8(file.readAll());
        // emplace() leaves an existing entry alone, so a key used in several files keeps the first
        // file met. The stored path is relative to the source root and starts with src/.
        for (const auto* pattern : {&lookup, &familyKey})
            for (auto it = pattern->globalMatch(source); it.hasNext();)
                keys.emplace(it.next().captured(1), path.mid(kSourceDir.size() + 1));
    }
    return keys;
}

// Returns a set, so order and repetition don't matter: "%2 before %1" and "%1, %2, %1" both give
// %1 and %2. A translation may therefore rearrange its sentence.
QSet<QString> placeholdersOf(const QString& text)
{
    static const QRegularExpression placeholder(QStringLiteral("%\\d+"));
    QSet<QString> found;
    for (auto it = placeholder.globalMatch(text); it.hasNext();)
        found.insert(it.next().captured());
    return found;
}

// True as soon as one pixel is not fully transparent. A null pixmap becomes an image of height 0,
// so the loops don't run and the answer is false.
bool drawsSomething(const QPixmap& pixmap)
{
    const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 0)
                return true;
    return false;
}

// Stands outside the class because a Qt message handler is a plain function without access to a
// test object. It has to be cleared before each capture.
QStringList capturedInfo;

// Keeps info messages and drops every other type while it is installed, so it should be in place
// only around the call under test.
void captureInfo(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtInfoMsg)
        capturedInfo << message;
}

} // namespace

// The installed language belongs to the application object and carries over from one test function
// to the next. A function whose result depends on the language therefore installs it first.
class TestStrings : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_settingsDir;
    // Numbers the files so that no case reads what an earlier one stored; the first is
    // settings1.ini.
    int m_settingsCount = 0;

    // A settings file of its own for each case, holding the given preferred languages.
    QString settingsFile(const QVariant& preferredLanguages)
    {
        const QString path = m_settingsDir.filePath(QStringLiteral("settings%1.ini").arg(++m_settingsCount));
        // This object is local, so its destructor writes the value to disk before the caller opens
        // the same path with a QSettings of its own.
        QSettings settings(path, QSettings::IniFormat);
        // An invalid QVariant means that the key is absent, not that it is empty: nothing is
        // written, as on a first start.
        if (preferredLanguages.isValid())
            settings.setValue(QLatin1String(ZLVStrings::kPreferredLanguagesKey), preferredLanguages);
        return path;
    }

    // Goes through a settings file instead of setting the language directly, so the choice of
    // language runs the same code as in the tests of that choice.
    void installLanguages(const QStringList& preferredLanguages)
    {
        QSettings settings(settingsFile(preferredLanguages), QSettings::IniFormat);
        ZLVStrings::install(*qApp, settings);
    }

private slots:
    void initTestCase()
    {
        // The diagnostic lines the start-up writes are checked: their category is on.
        QLoggingCategory::setFilterRules(QStringLiteral("zelvo.*.info=true"));
        // All settings files of the later cases are created in this directory, so nothing after it
        // would be meaningful without it.
        QVERIFY(m_settingsDir.isValid());
        installLanguages({QStringLiteral("en")});
    }

    void everyKeyInTheSourcesHasAnEnglishText()
    {
        installLanguages({QStringLiteral("en")});
        const auto keys = keysUsedInSources();
        QVERIFY2(!keys.empty(), "no text key found in the sources: the scan is broken");
        // Collects all failures before checking, so one run lists every missing key together with
        // a file that uses it.
        QStringList untranslated;
        for (const auto& [key, file] : keys) {
            // A lookup that finds nothing returns the key itself, as
            // languageFollowsPreferredLanguages() checks. A text equal to its key therefore counts
            // as missing.
            const QString text = ZLVStrings::text(key.toUtf8().constData());
            if (text.isEmpty() || text == key)
                untranslated << QStringLiteral("%1 (%2)").arg(key, file);
        }
        QVERIFY2(untranslated.isEmpty(), qPrintable(untranslated.join(QLatin1String(", "))));
    }

    // Treats the English table as the reference. Every English text must be usable and reach the
    // running application; every Korean text must belong to an English key and take the same
    // placeholders.
    void translationsAreCompleteAndAgree()
    {
        installLanguages({QStringLiteral("en")});
        const auto english = readTranslation(QStringLiteral("en"));
        const auto korean = readTranslation(QStringLiteral("ko"));
        // Guards the loops below: a table that was not read, or was cut short early by a parse
        // error, would otherwise pass with little or nothing compared.
        QVERIFY(english.size() > 100);
        QVERIFY(!korean.empty());
        // Finds printf conversions such as %d, %.2f or %@, which have no place in texts filled
        // through %1 and %2. "%1 sec" passes because a space follows the digits, but "%1s" would
        // fail: the 1 reads as a field width and the s as the conversion.
        static const QRegularExpression printfConversion(QStringLiteral("%[-+ #0]*\\d*(?:\\.\\d+)?l{0,2}[@dfsuxXg]"));
        for (const auto& [key, text] : english) {
            QVERIFY2(!text.trimmed().isEmpty(), qPrintable(key));
            // Compares the .ts source with what the application really loads, so a translation
            // left out of the build or out of date shows up here. This needs English installed, as
            // done at the top.
            QCOMPARE(ZLVStrings::text(key.toUtf8().constData()), text);
            QVERIFY2(!printfConversion.match(text).hasMatch(), qPrintable(key + QLatin1String(": ") + text));
        }
        // Runs from Korean to English only: a Korean key without an English one fails, while an
        // English key without a Korean text is not reported.
        for (const auto& [key, text] : korean) {
            const auto base = english.find(key);
            // Must come before base->second is read below. On failure the macro leaves the
            // function, so the end iterator is never dereferenced.
            QVERIFY2(base != english.end(), qPrintable(key + QLatin1String(" is not in the English table")));
            QVERIFY2(!text.trimmed().isEmpty(), qPrintable(key));
            QCOMPARE(placeholdersOf(text), placeholdersOf(base->second));
        }
    }

    void languageFollowsPreferredLanguages_data()
    {
        // A QVariant column lets one table hold a list, a single string and no value at all, the
        // three forms in which the setting is tried.
        QTest::addColumn<QVariant>("preferred");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("saveText");
        const QString korean = QStringLiteral("저장");
        const QString english = QStringLiteral("Save");
        using L = QStringList;
        QTest::newRow("ko") << QVariant(L{"ko"}) << "ko" << korean;
        QTest::newRow("region and underscore") << QVariant(L{"ko_KR", "en"}) << "ko" << korean;
        // The list is searched in order: fr has no translation and is passed over, then ko-KR
        // matches ko by its language part.
        QTest::newRow("first with a translation") << QVariant(L{"fr", "ko-KR"}) << "ko" << korean;
        QTest::newRow("one plain string") << QVariant(QStringLiteral("ko")) << "ko" << korean;
        QTest::newRow("en after ko") << QVariant(L{"en", "ko"}) << "en" << english;
        QTest::newRow("none translated") << QVariant(L{"fr", "de-DE"}) << "en" << english;
        // Entries must match as language codes. "../../ko" must not reach the Korean table as a
        // path, and "korean" must not match through its first two letters; with nothing left,
        // English is used.
        QTest::newRow("not language codes") << QVariant(L{"../../ko", "", "korean"}) << "en" << english;
        QTest::newRow("missing") << QVariant() << "en" << english;
    }

    void languageFollowsPreferredLanguages()
    {
        QFETCH(QVariant, preferred);
        QFETCH(QString, language);
        QFETCH(QString, saveText);
        QSettings settings(settingsFile(preferred), QSettings::IniFormat);
        // install() returns the language it chose. The lookup that follows shows that the texts
        // really changed with it, not just the returned name.
        QCOMPARE(ZLVStrings::install(*qApp, settings), language);
        QCOMPARE(ZLVStrings::text("save"), saveText);
        QCOMPARE(ZLVStrings::text("no.such.key"), QStringLiteral("no.such.key"));
        // Each install replaces the translators of the one before: English and at most one more.
        QVERIFY(qApp->findChildren<QTranslator*>().size() <= 2);
    }

    void startUpStepFixesTheLanguage_data()
    {
        QTest::addColumn<QVariant>("before");
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<QStringList>("logged");
        using L = QStringList;
        // Each old entry is logged on a line of its own, in list order and as it was stored. Then
        // the whole list is replaced by the single language of the setting.
        QTest::newRow("en replaces the list") << QVariant(L{"ko", "en-US"}) << "en" << L{"en"}
                                              << L{"SUPPORT_LANGUAGE=ko", "SUPPORT_LANGUAGE=en-US"};
        QTest::newRow("first start") << QVariant() << "en" << L{"en"} << L{};
        QTest::newRow("ko setting") << QVariant(L{"en"}) << "ko" << L{"ko"} << L{"SUPPORT_LANGUAGE=en"};
        // With auto the stored list is neither logged nor rewritten, so the next start still picks
        // ko from it.
        QTest::newRow("auto leaves it") << QVariant(L{"ko", "fr"}) << "auto" << L{"ko", "fr"} << L{};
    }

    void startUpStepFixesTheLanguage()
    {
        QFETCH(QVariant, before);
        QFETCH(QString, setting);
        QFETCH(QStringList, after);
        QFETCH(QStringList, logged);
        QSettings settings(settingsFile(before), QSettings::IniFormat);
        capturedInfo.clear();
        // The handler is swapped in for this one call only and put back before the comparisons. A
        // failing QCOMPARE returns at once, which would otherwise leave the capture in place for
        // later tests.
        const QtMessageHandler previous = qInstallMessageHandler(captureInfo);
        ZLVStrings::applySupportLanguage(settings, setting);
        qInstallMessageHandler(previous);
        QCOMPARE(capturedInfo, logged);
        QCOMPARE(settings.value(QLatin1String(ZLVStrings::kPreferredLanguagesKey)).toStringList(), after);
        // The next start reads what the step stored.
        QCOMPARE(ZLVStrings::install(*qApp, settings), after.first());
    }

    void fillPlaceholders_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("filled");
        using L = QStringList;
        QTest::newRow("one") << "%1 sec" << L{"30"} << "30 sec";
        QTest::newRow("reordered") << "%2 before %1" << L{"a", "b"} << "b before a";
        // Filling must be a single pass over the pattern. Replacing %1 first and then %2 in the
        // result would also change the inserted argument and give "x and x".
        QTest::newRow("argument holding a placeholder") << "%1 and %2" << L{"%2", "x"} << "%2 and x";
        QTest::newRow("argument missing") << "%1 of %2" << L{"a"} << "a of %2";
        QTest::newRow("argument left over") << "On" << L{"On"} << "On";
        QTest::newRow("plain percent") << "at least 20% of %1" << L{"it"} << "at least 20% of it";
        // All digits after the percent sign belong to the number. Reading this as %1 followed by a
        // 0 would give "a0"; as there is no tenth argument, the placeholder stays as it is.
        QTest::newRow("number beyond the arguments") << "%10" << L{"a"} << "%10";
        QTest::newRow("repeated") << "%1/%1" << L{"x"} << "x/x";
    }

    void fillPlaceholders()
    {
        QFETCH(QString, pattern);
        QFETCH(QStringList, arguments);
        QFETCH(QString, filled);
        QCOMPARE(ZLVStrings::fillPlaceholders(pattern, arguments), filled);
    }

    void formatsOfTheTable()
    {
        installLanguages({QStringLiteral("en")});
        QCOMPARE(ZLVStrings::format("nSecond_fmt", 10), QStringLiteral("10 sec"));
        // Numbers are written without padding zeros, so 0.05 and 1.5 keep the form a user would
        // type. The Korean case below expects the same digits.
        QCOMPARE(ZLVStrings::format("msg.gsensor_outofrange_fmt", 0.05, 1.5),
                 QStringLiteral("Enter a value from 0.05 to 1.5."));
        QCOMPARE(ZLVStrings::format("setting.basic.LED_use", ZLVStrings::text("setting.basic.LED_use")),
                 ZLVStrings::text("setting.basic.LED_use"));
        installLanguages({QStringLiteral("ko")});
        QCOMPARE(ZLVStrings::format("nMinute_fmt", 5), QStringLiteral("5분"));
        QCOMPARE(ZLVStrings::format("msg.gsensor_outofrange_fmt", 0.05, 1.5),
                 QStringLiteral("0.05에서 1.5 사이의 값을 입력하세요."));
        // Leaves English installed for the functions that run after this one.
        installLanguages({QStringLiteral("en")});
    }

    void imagesLoadAtTheirSize_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSize>("size");
        for (const char* camera : {"front", "rear"})
            for (const char* kind : {"alwa", "motion", "event"})
                QTest::newRow(qPrintable(QStringLiteral("car_%1_%2").arg(camera, kind)))
                    << QStringLiteral("car_%1_%2").arg(camera, kind) << QSize(24, 16);
        for (const char* name : {"record_p.png", "record_n.png", "information_p.png", "information_n.png"})
            QTest::newRow(name) << name << QSize(40, 28);
        const struct { const char* name; QSize size; } fixed[] = {
            {"v1_front_logo", {172, 56}}, {"v1_rear_logo", {148, 56}},
            {"v2_front_logo", {110, 36}}, {"v2_rear_logo", {95, 36}},
            {"bottom-background", {8, 36}},
            {"bg_bt_info_left.png", {8, 24}}, {"bg_bt_info_center.png", {4, 24}}, {"bg_bt_info_right.png", {8, 24}},
            {"bg_bt_info_left_pressed.png", {8, 24}}, {"bg_bt_info_center_pressed.png", {4, 24}},
            {"bg_bt_info_right_pressed.png", {8, 24}},
            {"eco_knob_left.png", {14, 20}}, {"eco_knob_right.png", {14, 20}}, {"eco_barFill.png", {8, 6}},
            {"blueProgress", {128, 12}}, {"greyProgress", {128, 12}}, {"barberProgress", {160, 12}},
        };
        for (const auto& image : fixed)
            QTest::newRow(image.name) << image.name << image.size;
        // Nine-part frames: corners square, edges as deep as the corners, the centre a small tile.
        for (const auto& [base, corner] : {std::pair{"v1", 12}, std::pair{"v2", 8}}) {
            // The corner size also fixes the depth of the edges: with 12 for v1, the top edge is
            // 4x12 and the left edge 12x4, so the parts line up when the short side is repeated.
            const std::pair<const char*, QSize> parts[] = {
                {"_top_left_corner", {corner, corner}}, {"_top_right_corner", {corner, corner}},
                {"_bottom_left_corner", {corner, corner}}, {"_bottom_right_corner", {corner, corner}},
                {"_top_edge_fill", {4, corner}}, {"_bottom_edge_fill", {4, corner}},
                {"_left_edge_fill", {corner, 4}}, {"_right_edge_fill", {corner, 4}}, {"_center_fill", {4, 4}},
            };
            for (const auto& [suffix, size] : parts) {
                const QString name = QLatin1String(base) + QLatin1String(suffix);
                QTest::newRow(qPrintable(name)) << name << size;
            }
        }
        // Button families: normal, hover and pressed member of the same size.
        const struct { const char* family; int side; } families[] = {
            {"icon_play", 36}, {"icon_pause", 36}, {"icon_backward", 28}, {"icon_forward", 28},
            {"icon_speed_down", 28}, {"icon_speed_up", 28}, {"icon_size_down", 28}, {"icon_size_up", 28},
            {"icon_volume_down", 28}, {"icon_volume_up", 28}, {"icon_capture", 28}, {"icon_print", 28},
            {"icon_fullscreen", 28}, {"icon_swap", 28}, {"icon_folder", 28}, {"icon_setting", 28},
            {"icon_timesetup", 28}, {"icon_close", 28}, {"icon_window_minimize", 28},
            {"icon_window_maximize", 28}, {"icon_window_restore", 28},
        };
        // Gives three rows for each family, so icon_play checks icon_play_n, icon_play_f and
        // icon_play_p, all at 36x36. A member of another size would make a button's picture jump
        // as the mouse moves over it.
        for (const auto& button : families)
            for (const char* member : {"_n", "_f", "_p"}) {
                const QString name = QLatin1String(button.family) + QLatin1String(member);
                QTest::newRow(qPrintable(name)) << name << QSize(button.side, button.side);
            }
    }

    void imagesLoadAtTheirSize()
    {
        QFETCH(QString, name);
        QFETCH(QSize, size);
        const QPixmap pixmap = ZLVStrings::pixmap(name);
        QCOMPARE(pixmap.size(), size);
        QVERIFY(drawsSomething(pixmap));
        const QIcon icon = ZLVStrings::image(name);
        QVERIFY(!icon.isNull());
        // The size of a pixmap counts device pixels, so a 36x36 icon asked for at ratio 2 must
        // give 72x72.
        QCOMPARE(icon.pixmap(size, 2.0).size(), size * 2);
        // Sharp on a double-density screen: twice the pixels, the same size in points.
        const QPixmap dense = ZLVStrings::pixmap(name, 2.0);
        QCOMPARE(dense.size(), size * 2);
        // Dividing the pixels by the ratio must lead back to the nominal size. A pixmap with
        // doubled pixels but a ratio of 1 would pass the line above and appear twice as large on
        // screen.
        QCOMPARE(dense.deviceIndependentSize().toSize(), size);
        // The plain resource path works too, for code that loads it by itself.
        QCOMPARE(QPixmap(ZLVStrings::imagePath(name)).size(), size);
    }

    // A name that is nearly right, such as icon_play_x, must not fall back to a related picture.
    // Both calls return null objects, which callers can test for.
    void missingImagesGiveNothing()
    {
        for (const char* name : {"icon_play_x", "car_front_park", ""}) {
            QVERIFY2(ZLVStrings::pixmap(name).isNull(), name);
            QVERIFY2(ZLVStrings::image(name).isNull(), name);
        }
    }

    // Icons are drawn on first use; what they draw must not depend on that: the same pixels as an
    // icon holding both densities from the start, asked for directly or painted, at single and
    // double density, in every mode, at the picture's size, smaller and larger.
    void iconsDrawnOnFirstUseMatchIconsDrawnAtOnce_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<qreal>("ratio");
        for (const char* name : {"icon_play_n", "icon_close_f", "record_p.png", "v1_front_logo"})
            for (const qreal ratio : {1.0, 2.0})
                QTest::newRow(qPrintable(QStringLiteral("%1 at %2x").arg(QLatin1String(name)).arg(ratio)))
                    << QString::fromLatin1(name) << ratio;
    }

    void iconsDrawnOnFirstUseMatchIconsDrawnAtOnce()
    {
        QFETCH(QString, name);
        QFETCH(qreal, ratio);
        QIcon atOnce;
        // Holds both densities before the first request, which makes this icon the reference for
        // the one that draws on demand.
        for (const qreal density : {1.0, 2.0})
            atOnce.addPixmap(ZLVStrings::pixmap(name, density));
        const QSize natural = ZLVStrings::pixmap(name).size();
        // The last size is three times as wide but no higher, which shows whether both icons keep
        // the picture's proportions when the requested shape doesn't fit.
        for (const QSize& size : {natural, natural / 2, natural * 2, QSize(natural.width() * 3, natural.height())}) {
            for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected}) {
                // A new icon each time, so that each request is its first.
                const QPixmap lazy = QIcon(ZLVStrings::image(name)).pixmap(size, ratio, mode);
                const QPixmap eager = atOnce.pixmap(size, ratio, mode);
                QCOMPARE(lazy.size(), eager.size());
                QCOMPARE(lazy.devicePixelRatio(), eager.devicePixelRatio());
                QCOMPARE(lazy.toImage(), eager.toImage());
                // Asks a fresh icon again, so the size must be right even when no pixmap has been
                // requested from it yet.
                QCOMPARE(ZLVStrings::image(name).actualSize(size, mode), atOnce.actualSize(size, mode));
            }
            QImage painted[2];
            for (int which : {0, 1}) {
                // The image is sized in pixels and then given the ratio, so the painter works in
                // units of size * 3. For a 36x36 picture at ratio 2 that is 216x216 pixels,
                // painted as 108x108.
                painted[which] = QImage(size * 3 * ratio, QImage::Format_ARGB32_Premultiplied);
                painted[which].setDevicePixelRatio(ratio);
                painted[which].fill(Qt::transparent);
                // Created after the ratio and the fill are set, and destroyed at the end of each
                // round, so painting is finished before the two images are compared.
                QPainter painter(&painted[which]);
                (which ? atOnce : ZLVStrings::image(name)).paint(&painter, QRect(QPoint(0, 0), size * 3));
            }
            QCOMPARE(painted[0], painted[1]);
        }
    }

    // The first frame's pictures are built in drawn ahead as PNGs: each must be the very pixels
    // its SVG gives at that density, at the same size, so that nothing on screen changes.
    void picturesDrawnAheadMatchTheirSvg_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<qreal>("ratio");
        // Splits a file name into picture and density: a name ending in @2x.png gives the part
        // before the @ and 2. Any file in the folder that doesn't follow this pattern fails the
        // test.
        static const QRegularExpression drawnName(QStringLiteral("^(.+)@([12])x\\.png$"));
        const QStringList drawn = QDir(QStringLiteral(":/drawn")).entryList(QDir::Files);
        // Without this check, a build lacking the folder would leave no rows and nothing would be
        // compared.
        QVERIFY(!drawn.isEmpty());
        for (const QString& file : drawn) {
            const QRegularExpressionMatch match = drawnName.match(file);
            QVERIFY2(match.hasMatch(), qPrintable(file));
            QTest::newRow(qPrintable(file)) << match.captured(1) << qreal(match.captured(2).toInt());
        }
    }

    void picturesDrawnAheadMatchTheirSvg()
    {
        QFETCH(QString, name);
        QFETCH(qreal, ratio);
        QImageReader svg(ZLVStrings::imagePath(name), QByteArrayLiteral("svg"));
        QVERIFY(svg.size().isValid());
        // Has to be set before read(), so that the SVG is drawn at the target size. Enlarging a
        // finished picture afterwards would blur it and never match pixel for pixel.
        svg.setScaledSize((QSizeF(svg.size()) * ratio).toSize());
        QImage fromSvg = svg.read().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        // QCOMPARE also compares the device pixel ratio of two images, so equal pixels alone would
        // not be enough.
        fromSvg.setDevicePixelRatio(ratio);

        const QPixmap drawnAhead = ZLVStrings::pixmap(name, ratio);
        QCOMPARE(drawnAhead.devicePixelRatio(), ratio);
        QCOMPARE(drawnAhead.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied), fromSvg);
    }

    void cameraPicturesAreColouredByKind_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("strongest"); // 0 red, 1 green, 2 blue
        QTest::newRow("always green") << "alwa" << 1;
        QTest::newRow("parking blue") << "motion" << 2;
        QTest::newRow("event red") << "event" << 0;
    }

    void cameraPicturesAreColouredByKind()
    {
        QFETCH(QString, kind);
        QFETCH(int, strongest);
        for (const char* camera : {"front", "rear"}) {
            const QImage picture = ZLVStrings::pixmap(QStringLiteral("car_%1_%2").arg(camera, kind)).toImage();
            const QColor body = picture.pixelColor(4, 10); // the car's side, below the windows
            const int channels[] = {body.red(), body.green(), body.blue()};
            // The expected channel must exceed each of the other two by more than 40. With 160 as
            // the strongest, the others may reach 119 at most; grey or white fails, because its
            // channels are equal.
            for (int channel = 0; channel < 3; ++channel)
                if (channel != strongest)
                    QVERIFY2(channels[strongest] > channels[channel] + 40, camera);
        }
    }

    void frontAndRearPicturesDiffer()
    {
        for (const char* kind : {"alwa", "motion", "event"}) {
            const QImage front = ZLVStrings::pixmap(QStringLiteral("car_front_%1").arg(kind)).toImage();
            const QImage rear = ZLVStrings::pixmap(QStringLiteral("car_rear_%1").arg(kind)).toImage();
            QVERIFY2(front != rear, kind);
        }
        QVERIFY(ZLVStrings::pixmap("v1_front_logo").toImage() != ZLVStrings::pixmap("v1_rear_logo").toImage());
        QVERIFY(ZLVStrings::pixmap("record_p.png").toImage() != ZLVStrings::pixmap("record_n.png").toImage());
    }

    void applicationIconLoads()
    {
        const QIcon icon = ZLVStrings::applicationIcon();
        QVERIFY(!icon.isNull());
        // QIcon may return a smaller pixmap than requested, so the size check below shows that the
        // icon really provides a picture this large.
        const QPixmap large = icon.pixmap(QSize(128, 128));
        QCOMPARE(large.size(), QSize(128, 128));
        QVERIFY(drawsSomething(large));
    }
};

// Creates a full application object, which the pixmaps and icons need and on which the translators
// are installed through qApp.
QTEST_MAIN(TestStrings)
#include "test_strings.moc"
