#pragma once

#include <QWidget>

class QLabel;
class QProgressBar;

// A panel over the whole of its parent window that says what is being loaded and keeps the user's
// hands off the window meanwhile: it covers every control, takes the keyboard focus and eats the
// input until it is hidden. It only shows and draws; the owner decides when it goes.
class ZLVLoadingOverlay : public QWidget {
    Q_OBJECT
public:
    explicit ZLVLoadingOverlay(QWidget* window);

    // Covers the window with the title and a busy bar.
    void showWithTitle(const QString& title);
    // The share done, 0 to 100; a bar that moves without a known share until the first value.
    void setProgress(double percent);
    void dismiss();

    QString title() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QLabel* m_title;
    QProgressBar* m_bar;
};
