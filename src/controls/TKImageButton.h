#pragma once

#include <QIcon>
#include <QString>
#include <QToolButton>

// A button drawn from a family of images: the normal one (its name ends in two characters such as
// "_n"), a hover one ending in "_f" and a pressed one ending in "_p". It counts the pointer's
// entries minus exits, so that the hover image shows exactly while the pointer is over it.
class TKImageButton : public QToolButton {
    Q_OBJECT
public:
    explicit TKImageButton(QWidget* parent = nullptr);

    // Shows the image of that name and takes its family's hover and pressed members.
    void setImageName(const QString& name);
    QString imageName() const { return m_imageName; }
    // The name of the image now shown (normal, hover or disabled member).
    QString shownImageName() const { return m_shownImageName; }
    // The name of the shown image less its last two characters, plus the suffix.
    QString buttonImageNameWithSuffix(const QString& suffix) const;

    qint64 numberOfCaptures() const { return m_numberOfCaptures; }
    // A negative count is ignored: more exits than entries cannot happen under one pointer.
    void setNumberOfCaptures(qint64 captures);
    void resetMouseCaptures();
    bool shouldDisplayRollOver() const { return m_numberOfCaptures > 0; }

    // The area that reports the pointer: the bounds grown by this much on every side.
    static constexpr int kTrackingMargin = 4;
    QRect mouseTrackingArea() const;

protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void setUp();
    void mouseEntered();
    void mouseExited();
    void updateRollOverImage();
    void updateImage();
    void show(const QString& name);

    QString m_imageName;
    QString m_shownImageName;
    QString m_activeImage;
    QString m_inactiveImage;
    QString m_rolloverImage;
    QString m_pressedImage;
    qint64 m_numberOfCaptures = 0;
};
