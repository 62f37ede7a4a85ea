#pragma once

#include "platform/ZLVVolumeSource.h"

#include <QWidget>

#include <memory>

class QLabel;
class ZLVFirstFrameWatch;
class QPushButton;
class QVBoxLayout;

// What the recording area shows while it lists nothing: one sentence, the button that opens a card
// or folder, and the mounted removable volumes that hold recordings, each opened with one click.
// The volumes are listed again whenever the machine's volumes change.
class ZLVEmptyStateView : public QWidget {
    Q_OBJECT
public:
    // How many entries of a volume are looked at for a recording before it counts as none: a
    // large drive of other files must not hold up the window.
    static constexpr int kEntriesLookedAt = 2000;

    // Lists the volumes of `source`; without one, those of this machine, watched for changes, from
    // the view's first frame on.
    explicit ZLVEmptyStateView(QWidget* parent = nullptr, std::unique_ptr<ZLVVolumeSource> source = nullptr);
    ~ZLVEmptyStateView() override;

    void setSentence(const QString& sentence);
    QString sentence() const;
    // The mount folders offered, in the source's order.
    QStringList offeredCards() const;
    // True when a recording lies in the folder or below it (within kEntriesLookedAt entries).
    static bool holdsRecordings(const QString& folder);

public slots:
    void refreshVolumes();

protected:
    // Covers its parent (the list's viewport) whatever size that takes.
    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    void openDialogRequested();
    void cardChosen(const QString& folder);

private:
    void watchSystemVolumes();

    std::unique_ptr<ZLVFirstFrameWatch> m_firstFrame;
    std::unique_ptr<ZLVVolumeSource> m_source;
    QLabel* m_sentence;
    QPushButton* m_openButton;
    QLabel* m_cardsCaption;
    QVBoxLayout* m_cardsLayout;
    QStringList m_offeredCards;
};
