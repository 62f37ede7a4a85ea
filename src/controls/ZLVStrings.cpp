#include "ZLVStrings.h"

#include "ZLVFonts.h"
#include "platform/ZLVLogging.h"
#include "settings/ZLVMessage.h"
#include "settings/ZLVText.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QIconEngine>
#include <QImageReader>
#include <QLibraryInfo>
#include <QPainter>
#include <QPixmapCache>
#include <QRegularExpression>
#include <QSettings>
#include <QTranslator>

#include <algorithm>
#include <memory>

namespace {

// An image as an icon, drawn when first used rather than when asked for: a window asks for every
// picture of every button while it is built (the hover and pressed ones, those of hidden
// controls), and paints few of them in its first frame. It then holds what an icon drawn at once
// would: the single-density picture, and the double-density one from the first request that
// needs more pixels than that.
class LazyImageIconEngine final : public QIconEngine {
public:
    explicit LazyImageIconEngine(const QString& name)
        : m_name(name)
    {
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
        drawn(ratio).paint(painter, rect, Qt::AlignCenter, mode, state);
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return drawn(ratioFor(size)).pixmap(size, 1.0, mode, state);
    }

    // `size` in device pixels, as the icon gives it: the icon's own request is in points.
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        const QSize points(qRound(size.width() / scale), qRound(size.height() / scale));
        return drawn(std::max(scale, ratioFor(size))).pixmap(points, scale, mode, state);
    }

    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return drawn(1.0).actualSize(size, mode, state);
    }

    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return drawn(kDenseRatio).availableSizes(mode, state);
    }

    // Made only for images that exist (ZLVStrings::image).
    bool isNull() override { return false; }
    QString key() const override { return QStringLiteral("ZLVImage"); }
    QIconEngine* clone() const override { return new LazyImageIconEngine(*this); }

private:
    static constexpr qreal kDenseRatio = 2.0;

    // The density a pixmap of `size` device pixels needs: double once it exceeds the picture.
    qreal ratioFor(const QSize& size)
    {
        const QSize single = ZLVStrings::pixmap(m_name, 1.0).size();
        return size.width() > single.width() || size.height() > single.height() ? kDenseRatio : 1.0;
    }

    const QIcon& drawn(qreal ratio)
    {
        if (m_drawn.isNull())
            m_drawn.addPixmap(ZLVStrings::pixmap(m_name, 1.0));
        if (ratio > 1.0 && !m_dense) {
            m_drawn.addPixmap(ZLVStrings::pixmap(m_name, kDenseRatio));
            m_dense = true;
        }
        return m_drawn;
    }

    QString m_name;
    QIcon m_drawn;
    bool m_dense = false;
};

// The picture of image `name` at `ratio` times its size; null when there is no such image. The
// pictures of the first frame come drawn ahead at single and double density by the same renderer:
// reading a PNG spares the start loading the SVG renderer and drawing.
QImage drawnImage(const QString& name, qreal ratio)
{
    const QString drawnAhead = QStringLiteral(":/drawn/%1@%2x.png").arg(name, QString::number(ratio));
    if (QFileInfo(drawnAhead).isFile()) {
        // Told it is a PNG, the reader takes Qt's own reader rather than asking every image plugin.
        QImageReader reader(drawnAhead, QByteArrayLiteral("png"));
        reader.setAutoDetectImageFormat(false);
        return reader.read();
    }
    // Every image is an SVG whatever its name ends in: named, the reader need not load and try
    // every other image plugin first.
    QImageReader reader(ZLVStrings::imagePath(name), QByteArrayLiteral("svg"));
    const QSize naturalSize = reader.size();
    if (!naturalSize.isValid())
        return {};
    reader.setScaledSize((QSizeF(naturalSize) * ratio).toSize());
    return reader.read();
}

// Marks the translators this class installed, so that a later install() replaces them.
const QString kTranslatorName = QStringLiteral("ZLVStrings");

QString translationPath(const QString& language)
{
    return QStringLiteral(":/i18n/zelvo_%1.qm").arg(language);
}

// The language chosen by the last install().
QString g_installedLanguage = QString::fromLatin1(ZLVStrings::kBaseLanguage);

// The language part of a preferred-language entry or locale name ("ko", "ko-KR", "ko_KR" and
// "ko_KR.UTF-8" give "ko"), or an empty text when the entry does not start with a language code.
QString languageOf(const QString& entry)
{
    static const QRegularExpression languageCode(QStringLiteral("^([A-Za-z]{2,3})(?:[-_.@].*)?$"));
    const QRegularExpressionMatch match = languageCode.match(entry);
    return match.hasMatch() ? match.captured(1).toLower() : QString();
}

QString chooseLanguage(const QStringList& preferredLanguages)
{
    for (const QString& entry : preferredLanguages) {
        const QString language = languageOf(entry);
        if (!language.isEmpty() && QFile::exists(translationPath(language)))
            return language;
    }
    return QString::fromLatin1(ZLVStrings::kBaseLanguage);
}

void removeInstalledTranslators(QCoreApplication& application)
{
    const auto translators = application.findChildren<QTranslator*>(kTranslatorName, Qt::FindDirectChildrenOnly);
    for (QTranslator* translator : translators) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
}

bool installTranslation(QCoreApplication& application, const QString& path)
{
    auto* translator = new QTranslator(&application);
    translator->setObjectName(kTranslatorName);
    if (!translator->load(path)) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    return true;
}

void installOwnTranslation(QCoreApplication& application, const QString& language)
{
    if (!installTranslation(application, translationPath(language)))
        qCWarning(zlvLanguageLog).noquote() << "no translation for" << language;
}

// Qt's own dialog texts ("Cancel", "Open", "Look in:"), from the system's Qt translations; a
// machine without them keeps Qt's English. Held apart from the application's own translators, one
// at a time.
void installQtTranslation(const QString& language)
{
    static std::unique_ptr<QTranslator> qtTranslator;
    if (qtTranslator)
        QCoreApplication::removeTranslator(qtTranslator.get());
    qtTranslator = std::make_unique<QTranslator>();
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (language != QLatin1String(ZLVStrings::kBaseLanguage)
        && qtTranslator->load(folder + QStringLiteral("/qtbase_%1.qm").arg(language)))
        QCoreApplication::installTranslator(qtTranslator.get());
}

bool isPlainLocale(const QString& locale)
{
    return locale.isEmpty() || locale == QLatin1String("C") || locale.startsWith(QLatin1String("C."))
        || locale == QLatin1String("POSIX");
}

} // namespace

QString ZLVStrings::text(const char* key)
{
    return key ? qtTrId(key) : QString();
}

QString ZLVStrings::text(const ZLVText& text)
{
    const QString pattern = text.isKey ? ZLVStrings::text(text.value.c_str()) : QString::fromStdString(text.value);
    if (text.arguments.empty())
        return pattern;
    QStringList arguments;
    for (const ZLVText& argument : text.arguments)
        arguments.append(ZLVStrings::text(argument));
    return fillPlaceholders(pattern, arguments);
}

QString ZLVStrings::text(const ZLVMessage& message)
{
    QStringList arguments;
    for (double argument : message.arguments)
        arguments.append(argumentText(argument));
    return fillPlaceholders(ZLVStrings::text(message.key.c_str()), arguments);
}

QString ZLVStrings::fillPlaceholders(const QString& pattern, const QStringList& arguments)
{
    static const QRegularExpression placeholder(QStringLiteral("%(\\d+)"));
    QString filled;
    qsizetype copiedUpTo = 0;
    for (auto it = placeholder.globalMatch(pattern); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        const int number = match.captured(1).toInt();
        if (number < 1 || number > arguments.size())
            continue;
        filled += QStringView(pattern).mid(copiedUpTo, match.capturedStart() - copiedUpTo);
        filled += arguments.at(number - 1);
        copiedUpTo = match.capturedEnd();
    }
    filled += QStringView(pattern).mid(copiedUpTo);
    return filled;
}

QString ZLVStrings::install(QCoreApplication& application)
{
    const QSettings settings;
    return install(application, settings.value(QLatin1String(kPreferredLanguagesKey)).toStringList() + systemLanguages());
}

QString ZLVStrings::install(QCoreApplication& application, const QSettings& settings)
{
    return install(application, settings.value(QLatin1String(kPreferredLanguagesKey)).toStringList());
}

QString ZLVStrings::install(QCoreApplication& application, const QStringList& preferredLanguages)
{
    removeInstalledTranslators(application);
    const QString language = chooseLanguage(preferredLanguages);
    const QString base = QString::fromLatin1(kBaseLanguage);
    installOwnTranslation(application, base);
    if (language != base)
        installOwnTranslation(application, language);
    installQtTranslation(language);
    // Every window draws its texts in the application font: name the families with Hangul there.
    if (qobject_cast<QGuiApplication*>(&application))
        ZLVFonts::applyToApplication();
    g_installedLanguage = language;
    return language;
}

QString ZLVStrings::installedLanguage()
{
    return g_installedLanguage;
}

QStringList ZLVStrings::systemLanguages()
{
    return systemLanguages(qEnvironmentVariable("LANGUAGE"), qEnvironmentVariable("LC_ALL"),
                           qEnvironmentVariable("LC_MESSAGES"), qEnvironmentVariable("LANG"));
}

QStringList ZLVStrings::systemLanguages(const QString& languageList, const QString& allCategories,
                                        const QString& messages, const QString& lang)
{
    QString locale;
    for (const QString& candidate : {allCategories, messages, lang}) {
        if (!candidate.isEmpty()) {
            locale = candidate;
            break;
        }
    }
    if (isPlainLocale(locale))
        return {};
    QStringList languages = languageList.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    languages.append(locale);
    return languages;
}

QString ZLVStrings::mapPageLanguage()
{
    const QString setting = QString::fromLatin1(kSupportLanguage);
    return setting == QLatin1String(kAutoLanguage) ? installedLanguage() : setting;
}

void ZLVStrings::applySupportLanguage()
{
    QSettings settings;
    applySupportLanguage(settings, QString::fromLatin1(kSupportLanguage));
}

void ZLVStrings::applySupportLanguage(QSettings& settings, const QString& supportLanguage)
{
    if (supportLanguage == QLatin1String(kAutoLanguage))
        return;
    const QString key = QString::fromLatin1(kPreferredLanguagesKey);
    for (const QString& entry : settings.value(key).toStringList())
        qCInfo(zlvLanguageLog).noquote() << QStringLiteral("SUPPORT_LANGUAGE=") + entry;
    settings.setValue(key, QStringList{supportLanguage});
}

QString ZLVStrings::imagePath(const QString& name)
{
    return QStringLiteral(":/images/") + name;
}

QIcon ZLVStrings::image(const QString& name)
{
    // A table asks for the same few pictures on every repaint; each is read once.
    static QHash<QString, QIcon> icons;
    const auto known = icons.constFind(name);
    if (known != icons.cend())
        return *known;
    // Sharp on single- and double-density screens alike, whatever the name ends in (an icon made
    // from a path would pick its reader by the name's extension); drawn when first used.
    const QIcon icon = QFileInfo(imagePath(name)).isFile() ? QIcon(new LazyImageIconEngine(name)) : QIcon();
    icons.insert(name, icon);
    return icon;
}

QPixmap ZLVStrings::pixmap(const QString& name, qreal devicePixelRatio)
{
    const qreal ratio = devicePixelRatio > 0 ? devicePixelRatio : 1.0;
    const QString cacheKey = QStringLiteral("ZLVStrings/%1@%2").arg(name, QString::number(ratio));
    QPixmap pixmap;
    if (QPixmapCache::find(cacheKey, &pixmap))
        return pixmap;
    const QImage picture = drawnImage(name, ratio);
    if (picture.isNull())
        return {};
    pixmap = QPixmap::fromImage(picture);
    pixmap.setDevicePixelRatio(ratio);
    QPixmapCache::insert(cacheKey, pixmap);
    return pixmap;
}

QIcon ZLVStrings::applicationIcon()
{
    return QIcon(QStringLiteral(":/icons/zelvo-viewer.svg"));
}

QString ZLVStrings::styleSheet()
{
    QFile file(QStringLiteral(":/style/zelvo-dark.qss"));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}
