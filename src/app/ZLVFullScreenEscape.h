#pragma once

#include <QObject>

class CustomWindow;

// Escape leaves the window's full screen wherever the focus is inside the window. Some children
// keep every key they get (the map's web page takes Escape and never hands it back), so the key
// is caught on its way to them, before any widget of the window sees it. Keys of other windows
// (a dialog closing on Escape) are left alone.
class ZLVFullScreenEscape : public QObject {
    Q_OBJECT
public:
    // Watches the whole application's keys for `window`.
    ZLVFullScreenEscape(CustomWindow& window, QObject* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CustomWindow& m_window;
};
