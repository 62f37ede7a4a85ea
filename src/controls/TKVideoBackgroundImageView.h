#pragma once

#include <QPixmap>
#include <QWidget>

// The framed background behind a video: a nine-part frame image over the whole area and the
// logo of the camera shown there, centred at its own size.
class TKVideoBackgroundImageView : public QWidget {
    Q_OBJECT
public:
    explicit TKVideoBackgroundImageView(QWidget* parent = nullptr);

    // Loads "<name>_top_left_corner" ... "<name>_center_fill"; missing parts are left out.
    void setBackgroundNineImageName(const QString& name);
    void setLogoImage(const QPixmap& logo);
    const QPixmap& logoImage() const { return m_centerLogoImage; }
    // Where the logo is drawn in a view of the given size.
    static QRect logoRect(QSize viewSize, QSize logoSize);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    enum Part { TopLeft, TopRight, BottomLeft, BottomRight, LeftEdge, RightEdge, TopEdge, BottomEdge, Center, PartCount };
    QPixmap m_parts[PartCount];
    QPixmap m_centerLogoImage;
};
