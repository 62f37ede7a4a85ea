/*
 * Shows a sentence, an open button and one button per volume on which a recording was found.
 * Listing goes through the volume source: one passed in is read at once, while the system's own is
 * created after the first frame and read again at each volume change. Each refresh rebuilds the
 * card buttons and the list of offered folders together, so the two stay in step. Clicks leave the
 * view only as signals; opening the folder is up to the receiver.
 */
#include "ZLVEmptyStateView.h"

#include "app/ZLVFirstFrameWatch.h"
#include "app/ZLVVolumeWatch.h"
#include "controls/ZLVStrings.h"
#include "library/ZLVMediaScanner.h"
#include "platform/ZLVVolumeSource.h"

#include <QDir>
#include <QDirIterator>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

ZLVEmptyStateView::ZLVEmptyStateView(QWidget* parent, std::unique_ptr<ZLVVolumeSource> source)
    : QWidget(parent)
    , m_source(std::move(source))
    , m_sentence(new QLabel(this))
    , m_openButton(new QPushButton(ZLVStrings::text("viewer.empty_open_button"), this))
    , m_cardsCaption(new QLabel(ZLVStrings::text("viewer.empty_cards"), this))
    , m_cardsLayout(new QVBoxLayout)
{
    setObjectName(QStringLiteral("emptyStateView"));
    // Buttons on the list's background, in the window's charcoal with the accent on the main one.
    setStyleSheet(QStringLiteral(
        "QPushButton { color: #e8eaec; background: #2b3035; border: 1px solid #4a5157; border-radius: 4px; padding: 5px 14px; }"
        "QPushButton:hover { background: #343a40; }"
        "QPushButton:focus { border-color: #7fdde1; }"
        "QPushButton#emptyStateOpenButton { border-color: #16a2a8; }"
        "QLabel { color: #b8bec4; }"));
    m_sentence->setObjectName(QStringLiteral("emptyStateLabel"));
    m_sentence->setAlignment(Qt::AlignCenter);
    m_sentence->setWordWrap(true);
    m_openButton->setObjectName(QStringLiteral("emptyStateOpenButton"));
    m_openButton->setToolTip(ZLVStrings::text("viewer.open_folder_tip"));
    m_cardsCaption->setObjectName(QStringLiteral("emptyStateCardsCaption"));
    m_cardsCaption->setAlignment(Qt::AlignCenter);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(10);
    // The spare height is shared 1 to 2 with the stretch at the end, so the content sits above the
    // middle: of 300 spare pixels, 100 go above it and 200 below.
    layout->addStretch(1);
    layout->addWidget(m_sentence);
    layout->addWidget(m_openButton, 0, Qt::AlignHCenter);
    layout->addSpacing(8);
    layout->addWidget(m_cardsCaption);
    layout->addLayout(m_cardsLayout);
    layout->addStretch(2);
    connect(m_openButton, &QPushButton::clicked, this, &ZLVEmptyStateView::openDialogRequested);

    // The parent has no layout managing this view here, so its size is copied once now and then
    // again on each resize seen by the event filter.
    if (parent) {
        parent->installEventFilter(this);
        resize(parent->size());
    }
    // A source passed in is listed right here and gets no volume watch; later listings need a call
    // to refreshVolumes().
    if (m_source) {
        refreshVolumes();
        return;
    }
    // The machine's volumes come from its disk service, a round trip on the system bus (or the
    // wait for a bus that is not there); the view's first frame waits for none of it.
    m_firstFrame = std::make_unique<ZLVFirstFrameWatch>(*this, [this] { watchSystemVolumes(); });
}

// Runs once the first frame is reported. The source is set before anything can call
// refreshVolumes() from here, and the explicit refresh at the end is needed because the watch's
// signal stands for later changes, not for the volumes already mounted.
void ZLVEmptyStateView::watchSystemVolumes()
{
    m_source = ZLVVolumeSource::systemSource();
    connect(new ZLVVolumeWatch(this), &ZLVVolumeWatch::volumesChanged, this, &ZLVEmptyStateView::refreshVolumes);
    refreshVolumes();
}

// Defined here because the header only forward-declares ZLVFirstFrameWatch, and unique_ptr needs
// the complete type to delete it.
ZLVEmptyStateView::~ZLVEmptyStateView() = default;

bool ZLVEmptyStateView::eventFilter(QObject* watched, QEvent* event)
{
    // The event is only observed: the base class's result is returned, so the parent still handles
    // its own resize.
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        resize(parentWidget()->size());
    return QWidget::eventFilter(watched, event);
}

void ZLVEmptyStateView::setSentence(const QString& sentence)
{
    m_sentence->setText(sentence);
}

QString ZLVEmptyStateView::sentence() const
{
    return m_sentence->text();
}

QStringList ZLVEmptyStateView::offeredCards() const
{
    return m_offeredCards;
}

bool ZLVEmptyStateView::holdsRecordings(const QString& folder)
{
    QDirIterator entries(folder, QDir::Files | QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Hidden,
                         QDirIterator::Subdirectories);
    // Folders and hidden entries use up the limit too, though only files can match. The walk ends
    // at the first recording; one that comes up as entry 2001 is not found, and the volume is then
    // not offered.
    for (int looked = 0; looked < kEntriesLookedAt && entries.hasNext(); ++looked) {
        const QString path = entries.next();
        if (entries.fileInfo().isFile() && ZLVMediaScanner::createMediaByPath(path.toStdString()))
            return true;
    }
    return false;
}

void ZLVEmptyStateView::refreshVolumes()
{
    // takeAt() hands over ownership of the layout item, and deleting the item does not delete its
    // button, so both are deleted. It returns null once the layout is empty, which ends the loop.
    while (QLayoutItem* item = m_cardsLayout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    m_offeredCards.clear();
    // Before the first frame there may be no source yet; the list is then empty and the caption
    // gets hidden.
    const std::vector<TKUSBDiskEntity> volumes = m_source ? m_source->listVolumes().volumes : std::vector<TKUSBDiskEntity>{};
    for (const TKUSBDiskEntity& volume : volumes) {
        if (!holdsRecordings(volume.mountedURL()))
            continue;
        const QString folder = volume.mountedURL();
        auto* button = new QPushButton(volume.displayString().trimmed(), this);
        button->setObjectName(QStringLiteral("emptyStateCardButton"));
        button->setToolTip(ZLVStrings::format("viewer.empty_card_tip_fmt", QDir::toNativeSeparators(folder)));
        // The folder is captured by value, since the loop's variable is gone by the time the
        // button is clicked.
        connect(button, &QPushButton::clicked, this, [this, folder] { emit cardChosen(folder); });
        m_cardsLayout->addWidget(button);
        m_offeredCards.append(folder);
    }
    m_cardsCaption->setVisible(!m_offeredCards.isEmpty());
}
