#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>
#include <QStringList>

#include <type_traits>

class QCoreApplication;
class QSettings;
struct ZLVMessage;
struct ZLVText;

// The application's texts and images, found by name at run time.
//
// Texts. Every caption and message is looked up by its key ("msg.saved", "today") in Qt Linguist
// translations whose message IDs are the keys: resources/translations/zelvo_<language>.ts, compiled
// at build time into ":/i18n/zelvo_<language>.qm". English is complete and always installed
// underneath the chosen language, so a key that language lacks still reads in English; a key that
// no translation has reads as the key itself. A text that is a format holds Qt's numbered
// placeholders %1, %2, ... where a printf format would hold %@, %d or %f; format() fills them in
// argument order, numbers in their shortest form ("0.05", "1.5", "30").
//
// Images. The image named N is the resource ":/images/N", N exactly as the code asks for it, with
// or without an extension ("icon_play_n", "record_p.png", "v1_top_left_corner"). Each is an SVG
// file resources/images/N.svg drawn by resources/images/generate_images.py; buttons come in
// families N_n (normal), N_f (hover) and N_p (pressed). Lookups run on the GUI thread only.
class ZLVStrings {
public:
    // The built-in language setting: a language code fixes the preferred languages to that one
    // from the next start on; "auto" leaves the user's list alone. A Linux desktop says its
    // language through the locale, so this build follows the user's list and then the locale.
    static constexpr const char* kSupportLanguage = "auto";
    static constexpr const char* kAutoLanguage = "auto";
    // The application setting holding the preferred languages, most wanted first.
    static constexpr const char* kPreferredLanguagesKey = "AppleLanguages";
    // The language every other one falls back to; its translation is complete.
    static constexpr const char* kBaseLanguage = "en";

    // The text of a key; the key itself when no installed translation has it.
    static QString text(const char* key);

    // The text of a key used as a format, its %1, %2, ... filled with the arguments in order.
    template <typename... Arguments>
    static QString format(const char* key, const Arguments&... arguments)
    {
        return fillPlaceholders(text(key), QStringList{argumentText(arguments)...});
    }

    // A text the core describes: its key looked up (or its plain text), placeholders filled with
    // the resolved arguments.
    static QString text(const ZLVText& text);
    // A core message: the text of its key, placeholders filled with its numbers.
    static QString text(const ZLVMessage& message);

    // Replaces each %N (N from 1) by argument N in one pass: a filled-in argument is never read
    // again, a placeholder without an argument stays as it is, and arguments without a placeholder
    // are left out.
    static QString fillPlaceholders(const QString& pattern, const QStringList& arguments);

    // Chooses the translation from the preferred languages of the application's settings, then
    // from the system's languages (systemLanguages()), and installs it into the application,
    // replacing what an earlier call installed. Returns the language chosen: the first one that
    // has a translation, else the base language. Qt's own texts (the buttons of message boxes and
    // file choosers) follow when the system has Qt's translation for that language.
    static QString install(QCoreApplication& application);
    static QString install(QCoreApplication& application, const QSettings& settings);
    // The same for a list of preferred languages given directly (tests, screenshots).
    static QString install(QCoreApplication& application, const QStringList& preferredLanguages);
    // The language install() chose last; the base language before the first call.
    static QString installedLanguage();
    // The languages the environment asks for, most wanted first, as gettext reads them: the list
    // in LANGUAGE (colon-separated), then the locale of LC_ALL, else LC_MESSAGES, else LANG. The
    // "C" and "POSIX" locales ask for none, and make LANGUAGE count for nothing.
    static QStringList systemLanguages();
    static QStringList systemLanguages(const QString& languageList, const QString& allCategories,
                                       const QString& messages, const QString& lang);
    // The language of the map page: the built-in setting, or the installed language under "auto".
    static QString mapPageLanguage();

    // The start-up step for the built-in language setting: unless it is "auto", every entry of the
    // preferred languages is logged as "SUPPORT_LANGUAGE=<entry>" and the list becomes the one entry
    // of the setting. The translation follows from the next start on, when install() reads it.
    static void applySupportLanguage();
    static void applySupportLanguage(QSettings& settings, const QString& supportLanguage);

    // ":/images/<name>".
    static QString imagePath(const QString& name);
    // The image as an icon (drawn sharp at any size); a null icon when there is no such image.
    static QIcon image(const QString& name);
    // The image at its own size for the given device pixel ratio; a null pixmap when there is none.
    static QPixmap pixmap(const QString& name, qreal devicePixelRatio = 1.0);
    // The application's icon, for the windows and the launcher entry.
    static QIcon applicationIcon();
    // The style sheet every window of the viewer wears.
    static QString styleSheet();

private:
    template <typename Argument>
    static QString argumentText(const Argument& argument)
    {
        if constexpr (std::is_floating_point_v<Argument>)
            return QString::number(static_cast<double>(argument), 'g', 15);
        else if constexpr (std::is_integral_v<Argument>)
            return QString::number(argument);
        else
            return QString(argument);
    }
};
