/*
 * Stores the viewer's settings through QSettings and distrusts what it reads back. Most setters
 * write what they are given, while the getters check type, range or form and fall back to a
 * default, so a damaged or hand-edited file yields usable values. Opening a card goes through
 * noteCardOpened(), which updates both the recent list and the last card.
 */
#include "ZLVViewerPreferences.h"

#include "archive/Library.h"

#include <QDir>
#include <QSettings>

#include <cstdlib>

namespace {

// These names are the stored format: renaming one makes the value saved under the old name
// unreachable.
const QString kWindowFrameKey = QStringLiteral("viewer/windowFrame");
const QString kLastCardKey = QStringLiteral("viewer/lastCard");
const QString kRightViewModeKey = QStringLiteral("viewer/rightViewMode");
const QString kRecentCardsKey = QStringLiteral("viewer/recentCards");
const QString kTripsShownKey = QStringLiteral("viewer/tripsShown");
const QString kLibraryFolderKey = QStringLiteral("viewer/libraryFolder");

// A frame larger than any screen is a damaged file, not a window.
constexpr int kLargestFrameSide = 32768;

// Only absolute paths name a card: anything else was not written by the viewer.
bool isCardPath(const QString& path)
{
    // This tests the form only, not whether the folder exists, so a card that is not inserted
    // keeps its place. An embedded NUL is refused because system calls would end the path there.
    return !path.isEmpty() && QDir::isAbsolutePath(path) && !path.contains(QChar(u'\0'));
}

} // namespace

ZLVViewerPreferences::ZLVViewerPreferences()
    : m_settings(std::make_unique<QSettings>())
{
}

ZLVViewerPreferences::ZLVViewerPreferences(const QString& settingsFile)
    : m_settings(std::make_unique<QSettings>(settingsFile, QSettings::IniFormat))
{
}

ZLVViewerPreferences::~ZLVViewerPreferences() = default;

std::optional<QRect> ZLVViewerPreferences::windowFrame() const
{
    const QVariant stored = m_settings->value(kWindowFrameKey);
    // The type is tested first because toRect() would turn a missing or foreign value into an
    // empty rectangle without complaint.
    if (stored.typeId() != QMetaType::QRect)
        return std::nullopt;
    const QRect frame = stored.toRect();
    // Negative positions are allowed, since a screen left of the main one has them: x = -1920
    // passes, a width of 0 does not.
    const bool sane = frame.width() > 0 && frame.height() > 0 && frame.width() <= kLargestFrameSide
        && frame.height() <= kLargestFrameSide && std::abs(frame.x()) <= kLargestFrameSide
        && std::abs(frame.y()) <= kLargestFrameSide;
    return sane ? std::optional<QRect>(frame) : std::nullopt;
}

void ZLVViewerPreferences::setWindowFrame(const QRect& frame)
{
    m_settings->setValue(kWindowFrameKey, frame);
}

QString ZLVViewerPreferences::libraryFolder() const
{
    const QString chosen = m_settings->value(kLibraryFolderKey).toString();
    // A missing value reads as an empty string, which is not absolute, so storing an empty folder
    // brings the default back.
    return QDir::isAbsolutePath(chosen) ? chosen : QString::fromStdString(Library::defaultFolder());
}

void ZLVViewerPreferences::setLibraryFolder(const QString& folder)
{
    m_settings->setValue(kLibraryFolderKey, folder);
}

QString ZLVViewerPreferences::lastCard() const
{
    const QString folder = m_settings->value(kLastCardKey).toString();
    return isCardPath(folder) ? folder : QString();
}

void ZLVViewerPreferences::setLastCard(const QString& folder)
{
    m_settings->setValue(kLastCardKey, folder);
}

int ZLVViewerPreferences::rightViewMode() const
{
    bool isNumber = false;
    const int mode = m_settings->value(kRightViewModeKey).toInt(&isNumber);
    // toInt() returns 0 on failure, so isNumber keeps unreadable text from passing as a mode.
    return isNumber && mode == kMapMode ? kMapMode : kListMode;
}

void ZLVViewerPreferences::setRightViewMode(int mode)
{
    m_settings->setValue(kRightViewModeKey, mode == kMapMode ? kMapMode : kListMode);
}

bool ZLVViewerPreferences::tripsShown() const
{
    // Only the value written below turns the mode on: anything else is the camera's plain list.
    const QVariant stored = m_settings->value(kTripsShownKey);
    return stored.toString() == QLatin1String("true");
}

void ZLVViewerPreferences::setTripsShown(bool shown)
{
    m_settings->setValue(kTripsShownKey, shown);
}

QStringList ZLVViewerPreferences::recentCards() const
{
    QStringList cards;
    for (const QString& folder : m_settings->value(kRecentCardsKey).toStringList()) {
        // The limit counts accepted entries only, so damaged or repeated ones don't push out good
        // ones.
        if (isCardPath(folder) && !cards.contains(folder) && cards.size() < kMaxRecentCards)
            cards.append(folder);
    }
    return cards;
}

void ZLVViewerPreferences::noteCardOpened(const QString& folder)
{
    if (!isCardPath(folder))
        return;
    QStringList cards = recentCards();
    // Removing before prepending moves a known card to the front: A, B, C becomes C, A, B when C
    // is opened. Paths are compared as exact text.
    cards.removeAll(folder);
    cards.prepend(folder);
    // The list can be one over the limit after the prepend; the cut drops the card opened longest
    // ago.
    m_settings->setValue(kRecentCardsKey, cards.mid(0, kMaxRecentCards));
    setLastCard(folder);
}

void ZLVViewerPreferences::clearRecentCards()
{
    // The last card has its own key and survives this.
    m_settings->remove(kRecentCardsKey);
}
