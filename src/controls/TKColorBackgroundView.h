#pragma once

#include <QColor>
#include <QWidget>

#include <optional>

// A view filled with one colour under whatever it holds; without a colour it is see-through.
class TKColorBackgroundView : public QWidget {
    Q_OBJECT
public:
    explicit TKColorBackgroundView(QWidget* parent = nullptr);

    void setBackgroundColor(std::optional<QColor> color);
    std::optional<QColor> backgroundColor() const { return m_backgroundColor; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<QColor> m_backgroundColor;
};
