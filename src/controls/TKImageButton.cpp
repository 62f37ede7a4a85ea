/*
 * Draws a tool button purely from named images and swaps them as the pointer and the enabled state
 * change. setUp() derives the hover and pressed names from the shown name; Enter and Leave events
 * move a counter, and the counter together with the enabled state decides which name show()
 * stores. paintEvent() reads that name, letting the pressed image take over while the button is
 * down.
 */
#include "TKImageButton.h"

#include "controls/ZLVStrings.h"

#include <QEvent>
#include <QPainter>

namespace {

constexpr int kFamilySuffixLength = 2;

// A missing family member gives no image, so the button keeps what it shows.
QString existingImage(const QString& name)
{
    return ZLVStrings::image(name).isNull() ? QString() : name;
}

} // namespace

TKImageButton::TKImageButton(QWidget* parent)
    : QToolButton(parent)
{
    // The pointer is followed also over an inactive window, as the hover image must be.
    setAttribute(Qt::WA_Hover);
    setMouseTracking(true);
    setUp();
}

void TKImageButton::setImageName(const QString& name)
{
    m_imageName = name;
    // Must be set before setUp(), which builds the family's names from it.
    m_shownImageName = name;
    setUp();
}

QString TKImageButton::buttonImageNameWithSuffix(const QString& suffix) const
{
    // Too short to carry a suffix, as before an image is set. Otherwise "zoom_n" with "_f" gives
    // "zoom_f", provided that image exists.
    if (m_shownImageName.size() < kFamilySuffixLength)
        return QString();
    return existingImage(m_shownImageName.chopped(kFamilySuffixLength) + suffix);
}

void TKImageButton::setUp()
{
    setCheckable(false);
    setAutoRaise(true);
    setText(QString());
    m_rolloverImage = buttonImageNameWithSuffix(QStringLiteral("_f"));
    m_pressedImage = buttonImageNameWithSuffix(QStringLiteral("_p"));
    m_activeImage = m_shownImageName;
    m_inactiveImage = m_shownImageName;
    // Without a name the previous icon size stays.
    if (!m_shownImageName.isEmpty())
        setIconSize(ZLVStrings::pixmap(m_shownImageName).size());
    updateGeometry();
    update();
}

void TKImageButton::setNumberOfCaptures(qint64 captures)
{
    // A Leave with no Enter before it asks for -1 and is dropped, so the next Enter still counts
    // to 1 and shows the hover image.
    if (captures < 0)
        return;
    m_numberOfCaptures = captures;
}

void TKImageButton::resetMouseCaptures()
{
    m_numberOfCaptures = 0;
}

QRect TKImageButton::mouseTrackingArea() const
{
    // A button of 20 by 20 gives a 28 by 28 area starting at (-4, -4).
    return rect().adjusted(-kTrackingMargin, -kTrackingMargin, kTrackingMargin, kTrackingMargin);
}

bool TKImageButton::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::Enter:
        mouseEntered();
        break;
    case QEvent::Leave:
        mouseExited();
        break;
    default:
        break;
    }
    // The base class still gets the event, so the counting only adds to its own handling.
    return QToolButton::event(event);
}

void TKImageButton::mouseEntered()
{
    // The count changes first, because the choice of image reads it.
    setNumberOfCaptures(m_numberOfCaptures + 1);
    updateRollOverImage();
}

void TKImageButton::mouseExited()
{
    setNumberOfCaptures(m_numberOfCaptures - 1);
    updateRollOverImage();
}

void TKImageButton::changeEvent(QEvent* event)
{
    // The enabled state goes straight to updateImage(), so disabling a button under the pointer
    // drops its hover image at once.
    QToolButton::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
        updateImage();
}

void TKImageButton::updateRollOverImage()
{
    if (shouldDisplayRollOver() && isEnabled() && !m_rolloverImage.isEmpty())
        show(m_rolloverImage);
    else
        updateImage();
}

void TKImageButton::updateImage()
{
    show(isEnabled() ? m_activeImage : m_inactiveImage);
}

void TKImageButton::show(const QString& name)
{
    // An unchanged name costs no repaint.
    if (name == m_shownImageName)
        return;
    m_shownImageName = name;
    update();
}

void TKImageButton::paintEvent(QPaintEvent*)
{
    // The button is its image: no bezel, no title; the pressed member while the button is held.
    const QString name = isDown() && !m_pressedImage.isEmpty() ? m_pressedImage : m_shownImageName;
    if (name.isEmpty())
        return;
    QPainter painter(this);
    const QIcon icon = ZLVStrings::image(name);
    // Never dimmed: a disabled button shows its inactive image as it is.
    icon.paint(&painter, rect(), Qt::AlignCenter, QIcon::Normal);
}
