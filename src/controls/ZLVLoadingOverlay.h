#pragma once

#include <QWidget>

class QLabel;
class PMProgressIndicator;

// A panel over the whole of its parent window that says what is being loaded and keeps the user's
// hands off the window meanwhile: it covers every control, takes the keyboard focus and eats the
// input until it is hidden. Under its bar it tells the time remaining once the share done is known,
// and the bar is mirrored on the application's icon. It only shows and draws; the owner decides
// when it goes.
class ZLVLoadingOverlay : public QWidget {
    Q_OBJECT
public:
    explicit ZLVLoadingOverlay(QWidget* window);

    // Covers the window with the title and a busy bar.
    void showWithTitle(const QString& title);
    // The share done, 0 to 100; a bar that moves without a known share until the first value.
    void setProgress(double percent);
    // The time remaining as the overlay words it; empty while no estimate exists.
    QString progressText() const;
    void dismiss();

    QString title() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QLabel* m_title;
    PMProgressIndicator* m_bar;
    QLabel* m_progressText;
};
